#pragma once

// A headless run of the platform (engine, tweens, input, audio with the recording backend, the
// asset loader) with one empty start scene, for the tests of panels, audio and fly-ins.

#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/base/LogSinks.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/io/AssetLoader.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/UiSystem.h"

#include <memory>
#include <optional>

#include <string>
#include <string_view>

namespace CoreUiTests {

inline Platform::RuntimeOptions QuietRun() {
    Platform::RuntimeOptions options;
    options.headless = true;
    options.temporaryDataDir = true;
    options.logToStdout = false;
    options.logToFile = false;
    options.recordLog = true;
    return options;
}

struct RunWorld {
    Platform::Runtime run{QuietRun()};
    // The UI system, when the run does not bring one.
    std::unique_ptr<Platform::UiSystem> ownUi =
        Platform::UiSystem::TryCurrent() ? nullptr : std::make_unique<Platform::UiSystem>(run.GetEngine());
    std::optional<Platform::UiSystem::Scope> uiScope =
        ownUi ? std::optional<Platform::UiSystem::Scope>(std::in_place, *ownUi) : std::nullopt;
    Platform::Scene scene = run.GetEngine().Scenes().CreateScene("StartScene");

    ~RunWorld() {
        // Scenes go (their components still find the UI) before the UI system does.
        run.Quit();
    }

    Platform::Engine& Engine() { return run.GetEngine(); }
    Platform::AudioSystem& Audio() { return run.Audio(); }
    Platform::RecordingAudioBackend& AudioRecord() { return *run.AudioRecord(); }
    Platform::AssetLoader& Assets() { return run.Assets(); }
    Platform::Input& Input() { return run.GetInput(); }
    int64_t Frame() { return run.GetEngine().Time().FrameCount(); }
    void Frames(int count) { run.RunFrames(count); }
    // Runs frames until `done` holds (at most `limit`); false when it never did.
    template <class F>
    bool FramesUntil(F done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            run.RunFrames(1);
        }
        return done();
    }
    Platform::GameObject& Create(std::string name) { return scene.CreateGameObject(std::move(name)); }
    // A root canvas laid out for 1080 x 1920.
    Platform::GameObject& Canvas(std::string name = "Canvas") {
        Platform::GameObject& object = Create(std::move(name));
        object.AddComponent<Platform::Canvas>();
        return object;
    }
    Platform::ScriptedInput& Script() { return run.Scripted(); }
    // Where a script clicks an element.
    static glm::vec2 CenterOf(const Platform::GameObject& object) {
        Platform::Canvas::ForceUpdateCanvases();
        return Platform::RectUtility::ScreenCenter(static_cast<const Platform::RectTransform&>(object.GetTransform()), nullptr);
    }

    bool LogContains(std::string_view part) { return run.LogRecord()->Contains(part); }
};

} // namespace CoreUiTests
