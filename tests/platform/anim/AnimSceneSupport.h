#pragma once

#include "platform/anim/AnimationSystem.h"
#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Platform::Testing {

// A headless engine (1/60 s per frame) with the animation system hooked into its frame loop and
// one empty scene.
class AnimSceneTest : public ::testing::Test {
protected:
    AnimSceneTest() {
        log.AddSink(logSink);
        scene = engine->Scenes().CreateScene("Test");
    }
    ~AnimSceneTest() override {
        engine.reset(); // tear the world down while the services are still installed
    }

    void Frames(int count) { engine->RunFrames(count); }
    TweenEngine& Tweens() { return animation.Tweens(); }
    std::function<void()> Record(std::string name) {
        return [this, name = std::move(name)] { events.push_back(name); };
    }

    LogService log;
    LogService::Scope logScope{log};
    std::shared_ptr<RecordingLogSink> logSink = std::make_shared<RecordingLogSink>();
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Engine::Scope engineScope{*engine};
    AnimationSystem animation{*engine};
    AnimationSystem::Scope animationScope{animation};
    Scene scene;
    std::vector<std::string> events;
};

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace Platform::Testing
