#pragma once

#include "platform/async/Disposable.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Platform {

class Engine;

// When the stand-ins answer: on the main thread, in the Update phase of the first frame whose
// unscaled time has reached the request's time plus its latency (never in the frame of the
// request itself, so a caller never hears back inside its own call). Headless frames are fixed
// steps, so a latency lands on a known frame. A negative latency never answers. Answers still
// waiting at quit are dropped, never run.
class SdkAnswers {
public:
    explicit SdkAnswers(Engine& engine);
    ~SdkAnswers();
    SdkAnswers(const SdkAnswers&) = delete;
    SdkAnswers& operator=(const SdkAnswers&) = delete;

    // Runs `answer` once, `latency` seconds from now. Returns an id for Cancel.
    uint64_t After(double latency, std::function<void()> answer);
    // Drops a waiting answer (true when it was still waiting).
    bool Cancel(uint64_t id);
    size_t Waiting() const noexcept { return _waiting.size(); }

private:
    struct Pending {
        uint64_t id;
        int64_t frame;
        double due;
        std::function<void()> answer;
    };
    void Tick();

    Engine& _engine;
    std::vector<Pending> _waiting;
    uint64_t _nextId = 1;
    bool _stopped = false;
    Disposable _hook;
    Disposable _shutdown;
};

} // namespace Platform
