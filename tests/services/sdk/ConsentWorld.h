#pragma once

// The consent service, the SDK start-up services and the two analytics networks over the
// stand-ins, with AppData kept on a pretend disk (the text each save would write) so that a
// restart reads back what was saved.

#include "core/data/AppData.h"
#include "core/startup/UserInfo.h"
#include "platform/base/Random.h"
#include "platform/json/Json.h"
#include "services/analytics/AnalyticsServant.h"
#include "services/analytics/AppMetricaNetwork.h"
#include "services/analytics/FirebaseAnalyticsNetwork.h"
#include "services/sdk/AppMetricaServant.h"
#include "services/sdk/FirebaseServant.h"
#include "services/sdk/GDPRServant.h"
#include "tests/platform/sdk/SdkWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ConsentTests {

using namespace Veltrane::Core;

inline std::shared_ptr<SDKConfig> TestSdkConfig() {
    auto config = std::make_shared<SDKConfig>();
    config->SetAppMetricaApiKey("analytics-placeholder-key");
    return config;
}

struct ConsentWorld {
    using Settings = std::map<std::string, std::string>;
    explicit ConsentWorld(const Settings& settings = {}) : sdk(settings) { Start(); }
    ~ConsentWorld() { Stop(); }

    // Makes the servants (not yet loading): call Load() after adding any of your own.
    void Start() {
        appData = std::make_shared<AppData>();
        if (!disk.empty()) {
            Platform::Json::Populate(static_cast<DataModule&>(*appData), disk);
        }
        saveCount = 0;
        saves = appData->OnSaveRequested().Subscribe([this](DataModule* section) {
            disk = Platform::Json::ToText(*section);
            ++saveCount;
        });
        gdpr = std::make_shared<GDPRServant>();
        gdpr->Configure(appData, sdk.sdk.get(), ConsentPages{"https://terms.test/", "https://privacy.test/"});
        userInfo = std::make_shared<UserInfo>();
        userInfo->Construct(std::nullopt);
        firebase = std::make_shared<FirebaseServant>();
        firebase->Construct(userInfo, gdpr, sdk.sdk.get());
        appMetrica = std::make_shared<AppMetricaServant>();
        appMetrica->Construct(gdpr, TestSdkConfig(), sdk.sdk.get());
        firstNetwork = std::make_shared<FirebaseAnalyticsNetwork>();
        firstNetwork->Construct(sdk.sdk.get());
        secondNetwork = std::make_shared<AppMetricaNetwork>();
        secondNetwork->Construct(appMetrica, sdk.sdk.get());
        analytics = std::make_shared<AnalyticsServant>();
        analytics->Construct({firstNetwork, secondNetwork});
        servants = {gdpr, userInfo, firebase, appMetrica, firstNetwork, secondNetwork, analytics};
    }
    void Load() {
        for (const auto& servant : servants) {
            servant->CollectDependencies(servants);
        }
        for (const auto& servant : servants) {
            loads.push_back(servant->Load());
        }
    }
    // The engine goes first: its pending waits end while the servants they touch still live.
    void Stop() {
        sdk.Stop();
        loads.clear();
        servants.clear();
        analytics.reset();
        secondNetwork.reset();
        firstNetwork.reset();
        appMetrica.reset();
        firebase.reset();
        userInfo.reset();
        gdpr.reset();
        saves.Dispose();
    }
    // A clean quit and a new start over the same data folder and disk.
    void Restart() {
        Stop();
        sdk.Start(sdk.temp.Path());
        Start();
    }

    void Frames(int count) { sdk.Frames(count); }
    // Lines of a stand-in's JSON-lines file, without the frame and time stamps.
    std::vector<nlohmann::ordered_json> Lines(const std::string& file) const {
        std::vector<nlohmann::ordered_json> lines;
        const std::string text = sdk.ReadData(file);
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) {
                end = text.size();
            }
            if (end > start) {
                nlohmann::ordered_json line = nlohmann::ordered_json::parse(text.substr(start, end - start));
                line.erase("frame");
                line.erase("utc");
                lines.push_back(std::move(line));
            }
            start = end + 1;
        }
        return lines;
    }
    std::vector<std::string> Names(const std::string& file) const {
        std::vector<std::string> names;
        for (const auto& line : Lines(file)) {
            names.push_back(line.value("name", std::string()));
        }
        return names;
    }

    Platform::Random random{7};
    Platform::Random::Scope randomScope{random};
    SdkTests::SdkWorld sdk;
    std::string disk;
    int saveCount = 0;
    std::shared_ptr<AppData> appData;
    Platform::Disposable saves;
    std::shared_ptr<GDPRServant> gdpr;
    std::shared_ptr<UserInfo> userInfo;
    std::shared_ptr<FirebaseServant> firebase;
    std::shared_ptr<AppMetricaServant> appMetrica;
    std::shared_ptr<FirebaseAnalyticsNetwork> firstNetwork;
    std::shared_ptr<AppMetricaNetwork> secondNetwork;
    std::shared_ptr<AnalyticsServant> analytics;
    std::vector<std::shared_ptr<Servant>> servants;
    std::vector<Platform::Task<>> loads;
};

} // namespace ConsentTests
