#pragma once

#include "platform/base/DateTime.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Small strings under exact keys ("LivesSystemData", the install id, ...), kept as one JSON
// object of strings in the data folder. Changes stay in memory until Flush, which replaces the
// file atomically. A file that can't be read as such an object is moved aside
// ("<name>.bad-<UTC stamp>") and the store starts empty.
class PreferenceStore {
public:
    static constexpr size_t MaxFileSize = 8u << 20;

    // `utcNow` stamps a moved-aside file (default: the run's clock, IClock::Current()).
    explicit PreferenceStore(std::filesystem::path file, std::function<DateTime()> utcNow = {});

    // Reads the file (a missing file is an empty store). False when it was damaged.
    bool Load();

    std::optional<std::string> Get(std::string_view key) const;
    std::string GetOr(std::string_view key, std::string_view fallback) const;
    bool Has(std::string_view key) const;
    void Set(std::string_view key, std::string_view value);
    // True when the key was there.
    bool Delete(std::string_view key);
    std::vector<std::string> Keys() const;

    bool IsDirty() const { return _dirty; }
    // Writes the store when it changed since the last Load/Flush. Failures are logged and
    // return false; the store stays dirty so a later Flush tries again.
    bool Flush();

    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
    std::function<DateTime()> _utcNow;
    nlohmann::ordered_json _values = nlohmann::ordered_json::object();
    bool _dirty = false;
};

} // namespace Platform
