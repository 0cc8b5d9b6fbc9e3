/*
 * Gives the UI tests a complete engine run without a window, together with helpers to build
 * elements, find their screen points, step frames and compare results. A test adds elements under
 * the canvas, queues input on the script and calls Frames, which is when the input is played and
 * the widgets react. The services are members of the fixture, so each test starts with new ones.
 */
#pragma once

#include "platform/anim/AnimationSystem.h"
#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Platform::UiTests {

// A headless run with everything the UI uses: engine, render system (540 x 960), input with a
// script, animation (tweens), and the UI system, plus one scene with an overlay canvas laid out
// for 1080 x 1920 (scale 0.5).
class UiFixture : public ::testing::Test {
public:
    UiFixture() {
        log.AddSink(sink);
        // The systems are attached before the scene and its canvas exist, so they are in place
        // when the first objects are created.
        input.Attach(*engine);
        render->Attach(*engine);
        ui.Attach(*engine);
        scene = engine->Scenes().CreateScene("Test");
        canvasObject = &scene.CreateGameObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }

    // Ends the engine while the UI system, input, animation, render system and log are still
    // there, since members are destroyed only after this body. Whatever the engine's objects do on
    // their way out can still reach those services.
    ~UiFixture() override { engine.reset(); }

    RectTransform& Root() { return canvas->GetRectTransform(); }

    // A child rect at a fixed point: anchors at the parent's centre, pivot centre, `position` is the
    // anchored position (reference units, 0 = the parent's centre).
    GameObject& Element(GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
        GameObject& o = parent.CreateChild(name);
        // Anchors and pivot are left at their defaults, which are the centre. Callers that want
        // others set them afterwards, and then usually set the anchored position again.
        auto& rect = o.AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return o;
    }
    Image& ImageAt(GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
        return Element(parent, name, position, size).AddComponent<Image>();
    }
    // Screen point of an element's centre.
    glm::vec2 CenterOf(const GameObject& o) {
        // Brings the layout up to date first, so that a point taken right after building or moving
        // an element is right without running a frame.
        Canvas::ForceUpdateCanvases();
        // The object must have a RectTransform, as the cast is not checked. The null camera makes
        // this fit for overlay canvases only.
        return RectUtility::ScreenCenter(static_cast<const RectTransform&>(o.GetTransform()), nullptr);
    }
    void Frames(int n) { engine->RunFrames(n); }

    // Members are built in this order and destroyed in reverse, so each may refer only to what
    // stands above it: the animation system needs the engine, the script needs the input, and a
    // scope needs its service.
    LogService log;
    LogService::Scope logScope{log};
    std::shared_ptr<RecordingLogSink> sink = std::make_shared<RecordingLogSink>();
    std::unique_ptr<RenderSystem> render = std::make_unique<RenderSystem>();
    RenderSystem::Scope renderScope{*render};
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Engine::Scope engineScope{*engine};
    AnimationSystem animation{*engine};
    AnimationSystem::Scope animationScope{animation};
    Input input;
    Input::Scope inputScope{input};
    ScriptedInput script{input};
    UiSystem ui;
    UiSystem::Scope uiScope{ui};
    Scene scene;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

// A difference equal to eps still passes. A NaN on either side fails, because comparisons with it
// are false.
inline ::testing::AssertionResult Near(glm::vec2 a, glm::vec2 b, float eps = 1e-3f) {
    if (std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

// Compares the lower-left corner and the size, each within eps, so the far edges may differ by up
// to twice eps.
inline ::testing::AssertionResult Near(const Rect& a, const Rect& b, float eps = 1e-3f) {
    if (std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.width - b.width) <= eps &&
        std::abs(a.height - b.height) <= eps) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.width << ", " << a.height << ") vs (" << b.x << ", "
                                         << b.y << ", " << b.width << ", " << b.height << ")";
}

} // namespace Platform::UiTests
