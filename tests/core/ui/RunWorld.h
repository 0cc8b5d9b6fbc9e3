#pragma once

// A headless run of the platform (engine, tweens, input, audio with the recording backend, the
// asset loader) with one empty start scene, for the tests of panels, audio and fly-ins.

#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/base/LogSinks.h"
#include "platform/input/Input.h"
#include "platform/io/AssetLoader.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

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
    Platform::Scene scene = run.GetEngine().Scenes().CreateScene("StartScene");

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

    bool LogContains(std::string_view part) { return run.LogRecord()->Contains(part); }
};

} // namespace CoreUiTests
