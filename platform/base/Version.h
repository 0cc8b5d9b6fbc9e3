#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// A dotted version of 2 to 4 non-negative parts: major.minor[.build[.revision]]. A missing part
// is -1 and so ranks below any present one: 1.2 < 1.2.0 < 1.2.0.0 < 1.2.1.
class Version {
public:
    constexpr Version() = default; // 0.0
    // Negative major/minor, a build below -1, or a revision without a build throws
    // ArgumentOutOfRangeException.
    Version(int32_t major, int32_t minor, int32_t build = -1, int32_t revision = -1);

    constexpr int32_t Major() const { return _major; }
    constexpr int32_t Minor() const { return _minor; }
    constexpr int32_t Build() const { return _build; }
    constexpr int32_t Revision() const { return _revision; }
    // 2, 3 or 4.
    constexpr int PartCount() const { return _build < 0 ? 2 : (_revision < 0 ? 3 : 4); }

    // Whole text of 2 to 4 parts of digits ("1.0", "1.0.0", "10.2.3.4"); anything else (blanks,
    // signs, empty parts, values above INT32_MAX) gives nullopt.
    static std::optional<Version> TryParse(std::string_view text);
    // As TryParse; bad text throws FormatException naming it.
    static Version Parse(std::string_view text);

    // The present parts, dotted.
    std::string ToString() const;

    constexpr auto operator<=>(const Version&) const = default;

private:
    int32_t _major = 0;
    int32_t _minor = 0;
    int32_t _build = -1;
    int32_t _revision = -1;
};

// Facts fixed when the program was built.
namespace BuildInfo {

#ifdef MOSSGATE_APP_VERSION
inline constexpr std::string_view AppVersionText = MOSSGATE_APP_VERSION;
#else
inline constexpr std::string_view AppVersionText = "1.0.0";
#endif

#ifdef MOSSGATE_DEV
inline constexpr bool IsDevelopment = true;
#else
inline constexpr bool IsDevelopment = false;
#endif

// Editor-only behaviour (tools, debug panels) follows the development build.
#ifdef MOSSGATE_EDITOR
inline constexpr bool IsEditor = true;
#else
inline constexpr bool IsEditor = IsDevelopment;
#endif

// The application's version text as a Version.
Version AppVersion();

} // namespace BuildInfo

} // namespace Platform
