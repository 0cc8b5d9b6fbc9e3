#pragma once

#include "platform/base/EnumInfo.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Settings;

// Which device the game believes it runs on. Android is the default, so the desktop exercises
// the mobile branches (mediation adapter, consent alert, toast); Desktop and Editor take the
// branches of other platforms and of the engine's editor. The dev build flag does not set it.
enum class RuntimePlatform { Android, Ios, Desktop, Editor };
template <>
struct EnumInfo<RuntimePlatform> {
    static constexpr std::string_view Name = "RuntimePlatform";
    static constexpr EnumMember<RuntimePlatform> Members[] = {
        {RuntimePlatform::Android, "Android", "android"},
        {RuntimePlatform::Ios, "Ios", "ios"},
        {RuntimePlatform::Desktop, "Desktop", "desktop"},
        {RuntimePlatform::Editor, "Editor", "editor"},
    };
};

std::string_view PlatformName(RuntimePlatform platform);
std::optional<RuntimePlatform> ParsePlatform(std::string_view text);

// The settings the stand-ins read ("platform" and the "sdk.*" keys of settings.json; see
// platform/sdk/README.md). Define gives their compiled defaults.
struct SdkSettings {
    static constexpr const char* PlatformKey = "platform";
    static void Define(Settings& settings);
    static std::vector<std::string> Keys();
    // The platform setting; an unknown value is logged and read as Android.
    static RuntimePlatform ReadPlatform(const Settings& settings);
};

} // namespace Platform
