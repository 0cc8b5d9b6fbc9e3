#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Read-only built-in resources under one root (the repository's content/resources, or an
// installed copy), addressed by a "/"-separated path without extension:
// "Levels/main/level_7" finds Levels/main/level_7.json (or .txt, .csv, .bytes, in that order,
// then any other extension, sorted). Paths with empty, "." or ".." segments or a backslash
// find nothing, so a name from a level pack can't reach outside the root. Values are owned
// copies: there is nothing to release.
class Resources {
public:
    explicit Resources(std::filesystem::path root) : _root(std::move(root)) {}

    const std::filesystem::path& Root() const { return _root; }

    std::optional<std::filesystem::path> Find(std::string_view path) const;
    bool Exists(std::string_view path) const { return Find(path).has_value(); }
    // Text without a leading byte-order mark.
    std::optional<std::string> LoadText(std::string_view path) const;
    std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path) const;
    // Paths (without extension, relative to the root) of the resources directly in `folder`,
    // sorted.
    std::vector<std::string> List(std::string_view folder) const;

private:
    std::filesystem::path _root;
};

} // namespace Platform
