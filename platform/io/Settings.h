#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Platform {

// The run's settings, in three layers (later wins): compiled defaults (Define), settings.json
// in the data folder (LoadFile), then command-line overrides. A defined key takes only values
// of its default's type ("42" is fine for an integer, "abc" is not): a bad value is logged,
// without the value itself (it may be a key), and the value below it stays. Unknown keys are
// kept as they come and can be read with a caller-given fallback.
class Settings {
public:
    using Value = std::variant<bool, int64_t, double, std::string>;
    // The values a numeric setting may take, both ends included.
    struct Range {
        double min = 0;
        double max = 0;
    };

    Settings() = default;
    Settings(std::initializer_list<std::pair<std::string, Value>> defaults);

    // A compiled default; its type is the key's type. Defining again replaces the default and
    // the current value. A numeric setting names its range: a value outside it is refused as a
    // value of the wrong type is (logged with the key, the value below it stays).
    void Define(const std::string& key, Value defaultValue);
    void Define(const std::string& key, Value defaultValue, Range range);
    // Defined numeric keys without a range.
    std::vector<std::string> UnboundedKeys() const;
    std::optional<Range> RangeOf(const std::string& key) const;

    // Reads a JSON object from `file`. A missing file is fine (true, nothing changes); an
    // unreadable file or one that is not a JSON object is logged and ignored (false).
    bool LoadFile(const std::filesystem::path& file);
    // Applies the members of a JSON object; `origin` names the source in log lines.
    void ApplyJson(const nlohmann::ordered_json& object, std::string_view origin);
    // "key=value" texts; an item without "=" is logged and skipped.
    void ApplyCommandLine(std::span<const std::string> pairs);
    void ApplyOverrides(const std::map<std::string, std::string>& overrides, std::string_view origin = "command line");
    void Set(const std::string& key, std::string_view text, std::string_view origin);

    bool Has(const std::string& key) const { return _entries.count(key) != 0; }
    bool IsDefined(const std::string& key) const;
    std::vector<std::string> Keys() const;

    // Typed reads. For a defined key the fallback is ignored (its value is always of its type);
    // an unknown key or one that doesn't convert gives the fallback.
    std::string GetString(const std::string& key, std::string_view fallback = {}) const;
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    int64_t GetInt64(const std::string& key, int64_t fallback = 0) const;
    double GetDouble(const std::string& key, double fallback = 0) const;
    bool GetBool(const std::string& key, bool fallback = false) const;

private:
    struct Entry {
        std::optional<Value> defaultValue;
        Value value;
        std::optional<Range> range;
    };

    void SetValue(const std::string& key, const Value& incoming, std::string_view origin);

    std::map<std::string, Entry> _entries;
};

} // namespace Platform
