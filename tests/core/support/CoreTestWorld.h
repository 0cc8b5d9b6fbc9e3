/*
 * Gives a test its own engine, with clock, log and randomness replaced by local ones, and records
 * what is logged. World declares each service before the scope that installs it and the engine
 * after all of them, so the engine is built with them in place and destroyed before they are
 * withdrawn. The sink turns the log into lines that a test can count or search.
 */
#pragma once

#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"
#include "platform/base/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace CoreTests {

// Keeps every log line of a test.
class CaptureSink final : public Platform::ILogSink {
public:
    struct Line {
        Platform::LogLevel level;
        std::string text;
    };
    // Copies the text, since a view need not outlive the call.
    void Write(Platform::LogLevel level, std::string_view text) override { lines.push_back({level, std::string(text)}); }
    std::vector<Line> lines;

    int Count(std::string_view text) const {
        int n = 0;
        for (const auto& line : lines) {
            n += line.text == text ? 1 : 0;
        }
        return n;
    }
    // Matches a part of a line, where Count compares the whole line: after "saved twice",
    // Contains("saved") is true but Count("saved") is 0.
    bool Contains(std::string_view part) const {
        for (const auto& line : lines) {
            if (line.text.find(part) != std::string::npos) return true;
        }
        return false;
    }
};

// A headless engine, a log captured at debug level, a fake clock and a seeded random service,
// installed for one test.
struct World {
    Platform::FakeClock clock;
    Platform::IClock::Scope clockScope{clock};
    Platform::LogService log;
    std::shared_ptr<CaptureSink> sink = std::make_shared<CaptureSink>();
    Platform::LogService::Scope logScope{log};
    Platform::Random random{1};
    Platform::Random::Scope randomScope{random};
    Platform::Engine engine{Platform::EngineOptions{.headless = true}};
    Platform::Engine::Scope engineScope{engine};

    World() { log.AddSink(sink); }
    Platform::SceneManager& Scenes() { return engine.Scenes(); }
    int64_t Frame() const { return engine.Time().FrameCount(); }
    void Run(int frames) { engine.RunFrames(frames); }
};

} // namespace CoreTests
