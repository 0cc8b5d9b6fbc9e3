#include "platform/sdk/SdkSettings.h"

#include "platform/base/Log.h"
#include "platform/io/Settings.h"

namespace Platform {

std::string_view PlatformName(RuntimePlatform platform) { return Enums::TextOf(platform).value_or("android"); }

std::optional<RuntimePlatform> ParsePlatform(std::string_view text) { return Enums::FromText<RuntimePlatform>(text); }

void SdkSettings::Define(Settings& settings) {
    settings.Define(PlatformKey, std::string("android"));
    settings.Define("sdk.latency", 0.1, {0.0, 60.0});
    settings.Define("sdk.faces", std::string("auto"));
    settings.Define("sdk.ads.countdown", 5.0, {0.0, 60.0});
    // How the store stand-in answers its start and its product fetches ("ok", "fail" or "hang"):
    // a run with the store down.
    settings.Define("sdk.store.init", std::string("ok"));
    settings.Define("sdk.store.fetch", std::string("ok"));
    settings.Define("sdk.remote.file", std::string());
    // An HTTP(S) address serving the values' JSON object; set, it is read in place of the file.
    settings.Define("sdk.remote.url", std::string());
}

std::vector<std::string> SdkSettings::Keys() {
    Settings settings;
    Define(settings);
    return settings.Keys();
}

RuntimePlatform SdkSettings::ReadPlatform(const Settings& settings) {
    const std::string text = settings.GetString(PlatformKey, "android");
    if (auto parsed = ParsePlatform(text)) {
        return *parsed;
    }
    Log::Warning("The setting \"platform\" is not android, ios, desktop or editor; android is used.");
    return RuntimePlatform::Android;
}

} // namespace Platform
