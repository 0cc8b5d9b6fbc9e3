#pragma once

#include "platform/base/ServiceSlot.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/AnalyticsFirst.h"
#include "platform/sdk/AnalyticsSecond.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/CrashReporting.h"
#include "platform/sdk/Culture.h"
#include "platform/sdk/DependencyCheck.h"
#include "platform/sdk/HttpRemoteValuesSource.h"
#include "platform/sdk/NativeAlert.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/SdkContext.h"
#include "platform/sdk/Social.h"
#include "platform/sdk/Store.h"

#include <filesystem>
#include <memory>

namespace Platform {

class Engine;
class Settings;

struct SdkServicesOptions {
    // The data folder (records, store state, analytics lines); empty: memory only.
    std::filesystem::path dataFolder;
    // content/sdk of the repository.
    std::filesystem::path contentFolder;
    // Headless runs never show the desktop faces.
    bool headless = true;
    // The web client for remote values from "sdk.remote.url" (none: that setting is not read).
    HttpClient* http = nullptr;
};

// Every SDK stand-in of a run, with what they share (records, script, answer queue). Made by
// the Runtime after the engine; reached through Current() by the platform's own wiring and the
// scenario steps, and handed to the game's services by injection.
class SdkServices {
public:
    SdkServices(Engine& engine, const Settings* settings, SdkServicesOptions options);
    ~SdkServices();
    SdkServices(const SdkServices&) = delete;
    SdkServices& operator=(const SdkServices&) = delete;

    static SdkServices* TryCurrent() noexcept { return ServiceSlot<SdkServices>::Get(); }
    static SdkServices& Current() { return ServiceSlot<SdkServices>::Require("SDK stand-in set"); }
    using Scope = ServiceSlot<SdkServices>::Scope;

    RuntimePlatform Platform() const noexcept { return _context.platform; }
    SdkRecorder& Records() noexcept { return _records; }
    SdkScript& Script() noexcept { return _script; }
    SdkAnswers& Answers() noexcept { return _answers; }
    Culture& GetCulture() noexcept { return _culture; }

    AdMediation& Ads() noexcept { return _ads; }
    Store& GetStore() noexcept { return *_store; }
    AnalyticsFirst& FirstAnalytics() noexcept { return _first; }
    AnalyticsSecond& SecondAnalytics() noexcept { return _second; }
    Attribution& GetAttribution() noexcept { return _attribution; }
    Social& GetSocial() noexcept { return _social; }
    CrashReporting& Crashes() noexcept { return _crashes; }
    DependencyCheck& Dependencies() noexcept { return _dependencies; }
    RemoteConfig& Remote() noexcept { return _remote; }
    NativeAlert& Alert() noexcept { return _alert; }

    // The desktop faces (core/sdkfaces registers them). They show when the run has a window and
    // "sdk.faces" is "auto" (default) or "on"; "off", or headless, answers from the script.
    void SetFaces(std::shared_ptr<ISdkFaces> faces) { _faces = std::move(faces); }
    ISdkFaces* ActiveFaces() const;

private:
    SdkRecorder _records;
    SdkScript _script;
    SdkAnswers _answers;
    std::shared_ptr<ISdkFaces> _faces;
    bool _headless;
    std::string _facesMode;
    SdkContext _context;
    Culture _culture;
    AdMediation _ads;
    std::unique_ptr<Store> _store;
    AnalyticsFirst _first;
    AnalyticsSecond _second;
    Attribution _attribution;
    Social _social;
    CrashReporting _crashes;
    DependencyCheck _dependencies;
    // Before _remote, which reads through it: it goes after it.
    std::unique_ptr<HttpRemoteValuesSource> _remoteHttp;
    RemoteConfig _remote;
    NativeAlert _alert;
};

} // namespace Platform
