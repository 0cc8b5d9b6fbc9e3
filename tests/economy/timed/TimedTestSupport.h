#pragma once

#include "platform/base/Clock.h"
#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"
#include "platform/io/PreferenceStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "services/time/TimeValidationSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace Veltrane::App::TimeBased::Testing {

// A scene with a validator that answers at once from the fake device clock (no network: the
// device time stands in when allowed, and is refused when not), a preference store in a fresh
// folder and a recorded log.
class TimedTest : public ::testing::Test {
protected:
    static constexpr double Step = 0.05;

    TimedTest() {
        logService.AddSink(log);
        folder = std::filesystem::temp_directory_path() /
                 ("mossgate-timed-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        store = std::make_unique<Platform::PreferenceStore>(folder / "prefs.json", [this] { return clock.UtcNow(); });
        store->Load();
        scene = engine->Scenes().CreateScene("Test");
        settings.maxRetryAttempts = 1;
        settings.retryDelay = 0;
        settings.detectTimeManipulation = false;
    }
    ~TimedTest() override {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // The validator, validated from its start unless `valid` is false.
    Core::TimeValidator::TimeValidationSystem& MakeValidator(bool valid = true) {
        settings.allowSystemTimeFallback = valid;
        Platform::GameObject& object = scene.CreateGameObject("TimeValidationSystem");
        validator = &object.AddComponent<Core::TimeValidator::TimeValidationSystem>();
        validator->Configure(nullptr, &clock, settings);
        return *validator;
    }
    Platform::Ref<Core::TimeValidator::TimeValidationSystem> ValidatorRef() {
        return Platform::Ref<Core::TimeValidator::TimeValidationSystem>(*validator);
    }
    // A new validation that succeeds (the device time) or fails (the fallback refused).
    void Validate(bool valid) {
        settings.allowSystemTimeFallback = valid;
        validator->Configure(nullptr, &clock, settings);
        Platform::Task<bool> done = validator->ValidateTimeAsync();
        Frames(1);
    }

    void Frames(int count) { engine->RunFrames(count); }
    // Game time passes (frames), and the device clock with it.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds / Step + 0.5);
        for (int i = 0; i < frames; ++i) {
            clock.Advance(Platform::TimeSpan::FromSeconds(Step));
            engine->RunFrames(1);
        }
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : log->Texts()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    std::string Pref(const std::string& key) const { return store->GetOr(key, ""); }

    Platform::LogService logService;
    Platform::LogService::Scope logScope{logService};
    std::shared_ptr<Platform::RecordingLogSink> log = std::make_shared<Platform::RecordingLogSink>();
    Platform::FakeClock clock{Platform::DateTime(2025, 3, 1, 9, 30, 0, Platform::DateTimeKind::Utc)};
    Platform::IClock::Scope clockScope{clock};
    std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>(Platform::EngineOptions{true, Step});
    Platform::Engine::Scope engineScope{*engine};
    Platform::Scene scene;
    std::filesystem::path folder;
    std::unique_ptr<Platform::PreferenceStore> store;
    Core::TimeValidator::ValidationSettings settings;
    Core::TimeValidator::TimeValidationSystem* validator = nullptr;
};

} // namespace Veltrane::App::TimeBased::Testing
