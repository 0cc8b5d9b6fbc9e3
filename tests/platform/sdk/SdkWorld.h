#pragma once

// A bare headless engine with the SDK stand-ins over a fresh data folder, a log record and a
// fixed clock, for the stand-in tests.

#include "platform/base/Clock.h"
#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"
#include "platform/io/Files.h"
#include "platform/io/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/SdkServices.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace SdkTests {

using Pairs = std::map<std::string, std::string>;

// Without the environment variable the path is relative, so the tests then have to run from the
// source root.
inline std::filesystem::path ContentSdkFolder() {
    const char* source = std::getenv("MOSSGATE_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "content" / "sdk";
}

struct SdkWorld {
    SdkWorld() : SdkWorld(std::map<std::string, std::string>{}) {}
    // `withHttp`: a web client for the stand-ins that read over HTTP ("sdk.remote.url").
    explicit SdkWorld(const std::map<std::string, std::string>& settings, bool withHttp = false) : _withHttp(withHttp) {
        // The sink goes in first, so anything logged while the settings are set up or the services
        // start is recorded too.
        log.AddSink(record);
        // The constructor's parameter hides the member of the same name, hence the this->.
        Platform::SdkSettings::Define(this->settings);
        this->settings.ApplyOverrides(settings, "test");
        Start(temp.Path());
    }
    ~SdkWorld() { Stop(); }

    void Start(const std::filesystem::path& folder) {
        // The fixed step of 1/60 s lets tests turn time into frame counts, for example 60 frames
        // for one second.
        engine = std::make_unique<Platform::Engine>(Platform::EngineOptions{true, 1.0 / 60.0});
        engineScope = std::make_unique<Platform::Engine::Scope>(*engine);
        Platform::SdkServicesOptions options;
        options.dataFolder = folder;
        options.contentFolder = ContentSdkFolder();
        options.headless = true;
        if (_withHttp) {
            http = std::make_unique<Platform::HttpClient>();
            // The options carry a plain pointer; this struct keeps ownership, so http has to
            // outlive sdk.
            options.http = http.get();
        }
        sdk = std::make_unique<Platform::SdkServices>(*engine, &settings, options);
    }
    // A clean quit and a new start over the same folder.
    void Restart() {
        // Start assigns over the old engine, so the old services must be gone before that.
        Stop();
        Start(temp.Path());
    }
    void Stop() {
        // The engine is null after an earlier Stop and may already have quit, so Stop can be
        // called more than once.
        if (engine && !engine->HasQuit()) {
            engine->Quit();
        }
        // The services use both the web client and the engine, so they go first.
        sdk.reset();
        http.reset();
        engineScope.reset();
        engine.reset();
    }

    int64_t Frame() const { return engine->Time().FrameCount(); }
    void Frames(int count) { engine->RunFrames(count); }
    std::string ReadData(const std::string& relative) const {
        // A missing file reads the same as an empty one.
        return Platform::Files::TryReadText(temp.Path() / relative).value_or(std::string());
    }

    // Declared first and so destroyed last: the folder outlasts the other members.
    Platform::Testing::TempFolder temp{"mossgate-sdk"};
    Platform::LogService log;
    Platform::LogService::Scope logScope{log};
    std::shared_ptr<Platform::RecordingLogSink> record = std::make_shared<Platform::RecordingLogSink>();
    Platform::FakeClock clock{Platform::DateTime(2024, 1, 1, 12, 0, 0, Platform::DateTimeKind::Utc)};
    Platform::IClock::Scope clockScope{clock};
    Platform::Settings settings;
    std::unique_ptr<Platform::Engine> engine;
    std::unique_ptr<Platform::Engine::Scope> engineScope;
    std::unique_ptr<Platform::HttpClient> http;
    std::unique_ptr<Platform::SdkServices> sdk;

private:
    bool _withHttp = false;
};

} // namespace SdkTests
