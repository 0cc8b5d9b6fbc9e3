#include "platform/io/Resources.h"

#include "platform/io/Files.h"

#include <algorithm>
#include <set>

namespace fs = std::filesystem;

namespace Platform {

namespace {

constexpr std::string_view PreferredExtensions[] = {".json", ".txt", ".csv", ".bytes"};

// Splits "a/b/c" into a relative path; nullopt when any segment is unsafe.
std::optional<fs::path> RelativePath(std::string_view path, bool allowEmpty) {
    fs::path result;
    if (path.empty()) {
        return allowEmpty ? std::optional<fs::path>(result) : std::nullopt;
    }
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view segment = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return std::nullopt;
        }
        result /= fs::path(std::string(segment));
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return result;
}

int ExtensionRank(const std::string& extension) {
    for (size_t i = 0; i < std::size(PreferredExtensions); ++i) {
        if (extension == PreferredExtensions[i]) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(std::size(PreferredExtensions));
}

} // namespace

std::optional<fs::path> Resources::Find(std::string_view path) const {
    const auto relative = RelativePath(path, false);
    if (!relative) {
        return std::nullopt;
    }
    const fs::path folder = (_root / *relative).parent_path();
    const std::string stem = relative->filename().string();
    std::optional<fs::path> best;
    int bestRank = 0;
    // ListFiles is sorted, so among equal ranks the first name wins.
    for (const auto& file : Files::ListFiles(folder, stem + ".*")) {
        if (file.stem().string() != stem) {
            continue; // "level_7.backup.json" has the stem "level_7.backup"
        }
        const int rank = ExtensionRank(file.extension().string());
        if (!best || rank < bestRank) {
            best = file;
            bestRank = rank;
        }
    }
    return best;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    const auto file = Find(path);
    return file ? Files::TryReadText(*file) : std::nullopt;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) const {
    const auto file = Find(path);
    return file ? Files::TryReadBytes(*file) : std::nullopt;
}

std::vector<std::string> Resources::List(std::string_view folder) const {
    std::set<std::string> names;
    const auto relative = RelativePath(folder, true);
    if (!relative) {
        return {};
    }
    for (const auto& file : Files::ListFiles(_root / *relative)) {
        names.insert(file.stem().string());
    }
    std::vector<std::string> result;
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    for (const auto& name : names) {
        result.push_back(prefix + name);
    }
    return result;
}

} // namespace Platform
