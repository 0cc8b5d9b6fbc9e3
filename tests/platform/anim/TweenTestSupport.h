#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/TweenEngine.h"
#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Platform::Testing {

// A fresh engine and a recording log per test; Frame() plays one tween phase.
class TweenTest : public ::testing::Test {
protected:
    TweenTest() { log.AddSink(logSink); }

    void Frame(float dt = 0.25f) { engine.Tick(dt, dt); }
    void Frames(int count, float dt = 0.25f) {
        for (int i = 0; i < count; ++i) {
            Frame(dt);
        }
    }
    // A float the tweens move, read back through a getter.
    Tween FloatTo(float end, float duration) {
        return engine.To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    // Appends a name to the event list when called.
    std::function<void()> Record(std::string name) {
        return [this, name = std::move(name)] { events.push_back(name); };
    }

    LogService log;
    LogService::Scope logScope{log};
    std::shared_ptr<RecordingLogSink> logSink = std::make_shared<RecordingLogSink>();
    TweenEngine engine;
    TweenEngine::Scope engineScope{engine};
    float value = 0.0f;
    std::vector<std::string> events;
};

} // namespace Platform::Testing
