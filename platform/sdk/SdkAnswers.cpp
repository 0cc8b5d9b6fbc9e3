#include "platform/sdk/SdkAnswers.h"

#include "platform/base/Log.h"
#include "platform/scene/Engine.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace Platform {

namespace {
// A latency that is a whole number of frames must not miss its frame by a rounding error.
constexpr double Slack = 1e-6;
} // namespace

SdkAnswers::SdkAnswers(Engine& engine) : _engine(engine) {
    _hook = engine.AddHook(
        FramePhase::Update, [this] { Tick(); }, std::numeric_limits<int>::min() + 1);
    _shutdown = engine.AddShutdownHook([this] {
        _stopped = true;
        _waiting.clear();
    });
}

SdkAnswers::~SdkAnswers() = default;

uint64_t SdkAnswers::After(double latency, std::function<void()> answer) {
    const uint64_t id = _nextId++;
    if (latency < 0 || _stopped) {
        return id; // a hang: nothing will ever answer
    }
    _waiting.push_back(Pending{id, _engine.Time().FrameCount(), _engine.Time().UnscaledTime() + latency, std::move(answer)});
    return id;
}

bool SdkAnswers::Cancel(uint64_t id) {
    auto it = std::find_if(_waiting.begin(), _waiting.end(), [id](const Pending& w) { return w.id == id; });
    if (it == _waiting.end()) {
        return false;
    }
    _waiting.erase(it);
    return true;
}

void SdkAnswers::Tick() {
    const int64_t frame = _engine.Time().FrameCount();
    const double now = _engine.Time().UnscaledTime();
    // Due answers in the order they fall due, requests of equal time in the order made. Taken
    // out before running, so an answer may make new requests (they wait for a later frame).
    std::vector<Pending> due;
    for (auto it = _waiting.begin(); it != _waiting.end();) {
        if (it->frame < frame && it->due <= now + Slack) {
            due.push_back(std::move(*it));
            it = _waiting.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
    for (Pending& w : due) {
        if (_stopped) {
            return;
        }
        try {
            w.answer();
        } catch (const std::exception& e) {
            Log::Error(std::string("A stand-in's answer failed: ") + e.what());
        }
    }
}

} // namespace Platform
