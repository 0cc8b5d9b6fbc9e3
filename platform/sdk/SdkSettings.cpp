#include "platform/sdk/SdkSettings.h"

#include "platform/base/Log.h"
#include "platform/io/Settings.h"

#include <array>
#include <utility>

namespace Platform {

namespace {

constexpr std::array<std::pair<RuntimePlatform, std::string_view>, 4> PlatformNames{{
    {RuntimePlatform::Android, "android"},
    {RuntimePlatform::Ios, "ios"},
    {RuntimePlatform::Desktop, "desktop"},
    {RuntimePlatform::Editor, "editor"},
}};

} // namespace

std::string_view PlatformName(RuntimePlatform platform) {
    for (const auto& [value, name] : PlatformNames) {
        if (value == platform) {
            return name;
        }
    }
    return "android";
}

std::optional<RuntimePlatform> ParsePlatform(std::string_view text) {
    for (const auto& [value, name] : PlatformNames) {
        if (name == text) {
            return value;
        }
    }
    return std::nullopt;
}

void SdkSettings::Define(Settings& settings) {
    settings.Define(PlatformKey, std::string("android"));
    settings.Define("sdk.latency", 0.1);
    settings.Define("sdk.faces", std::string("auto"));
    settings.Define("sdk.ads.countdown", 5.0);
    settings.Define("sdk.remote.file", std::string());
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
