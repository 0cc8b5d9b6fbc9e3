/*
 * Sets up the world the render tests run in and tears it down again. RenderFixture installs a log,
 * a render system and an engine through scope objects, then creates one scene and attaches the
 * render system to the engine. Derived fixtures can pass RenderOptions to change how it draws.
 */
#pragma once

#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Platform::RenderTests {

// A headless engine with one scene and a headless render system attached to it.
class RenderFixture : public ::testing::Test {
protected:
    explicit RenderFixture(RenderOptions options = {}) : render(std::make_unique<RenderSystem>(std::move(options))) {
        log.AddSink(sink);
        scene = engine->Scenes().CreateScene("Test");
        render->Attach(*engine);
    }

    ~RenderFixture() override {
        // The world goes first, while the services are still installed.
        engine.reset();
    }

    // A camera at `position` looking along +Z (or turned by `euler`).
    Camera& MakeCamera(const std::string& name, glm::vec3 position = glm::vec3(0.0f, 0.0f, -10.0f), glm::vec3 euler = glm::vec3(0.0f)) {
        GameObject& o = scene.CreateGameObject(name);
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetEulerAngles(euler);
        return o.AddComponent<Camera>();
    }

    // The order of these members matters: they are built from top to bottom, so the log is
    // installed before the render system exists, and each scope refers to an object already made.
    LogService log;
    LogService::Scope logScope{log};
    std::shared_ptr<RecordingLogSink> sink = std::make_shared<RecordingLogSink>();
    std::unique_ptr<RenderSystem> render;
    RenderSystem::Scope renderScope{*render};
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Engine::Scope engineScope{*engine};
    Scene scene;
};

// Compares each component against eps, the limit included, and prints both vectors on failure.
inline ::testing::AssertionResult Near(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    if (glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(eps)))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z
                                         << ")";
}

} // namespace Platform::RenderTests
