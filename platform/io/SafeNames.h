#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace Platform {

// Checks for names that come from outside (level packs, level names, hashes) before they
// become part of a path.
class SafeNames {
public:
    static constexpr size_t DefaultMaxLength = 128;

    // Non-empty, at most `maxLength` bytes, no "/" or "\", no "..", not ".", no NUL or other
    // control character.
    static bool IsSafeName(std::string_view name, size_t maxLength = DefaultMaxLength);
    // Exactly 8 hexadecimal characters (either letter case).
    static bool IsLevelHash(std::string_view text);
    // folder / name when the name is safe, else nullopt.
    static std::optional<std::filesystem::path> Combine(const std::filesystem::path& folder, std::string_view name,
                                                        size_t maxLength = DefaultMaxLength);
};

} // namespace Platform
