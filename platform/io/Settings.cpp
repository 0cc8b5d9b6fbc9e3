#include "platform/io/Settings.h"

#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/io/Files.h"

#include <cmath>
#include <limits>

namespace Platform {

namespace {

constexpr size_t MaxSettingsFileSize = 1 << 20;

const char* TypeName(const Settings::Value& v) {
    switch (v.index()) {
    case 0: return "a flag (true/false)";
    case 1: return "a whole number";
    case 2: return "a number";
    default: return "a text";
    }
}

std::optional<bool> ToBool(const Settings::Value& v) {
    if (auto b = std::get_if<bool>(&v)) {
        return *b;
    }
    if (auto s = std::get_if<std::string>(&v)) {
        if (*s == "1") {
            return true;
        }
        if (*s == "0") {
            return false;
        }
        return ParseBool(*s);
    }
    if (auto i = std::get_if<int64_t>(&v); i && (*i == 0 || *i == 1)) {
        return *i == 1;
    }
    return std::nullopt;
}

std::optional<int64_t> ToInt(const Settings::Value& v) {
    if (auto i = std::get_if<int64_t>(&v)) {
        return *i;
    }
    if (auto d = std::get_if<double>(&v)) {
        if (std::isfinite(*d) && std::floor(*d) == *d && std::fabs(*d) < 9.2e18) {
            return static_cast<int64_t>(*d);
        }
        return std::nullopt;
    }
    if (auto s = std::get_if<std::string>(&v)) {
        return ParseInt64(*s);
    }
    return std::nullopt;
}

std::optional<double> ToDouble(const Settings::Value& v) {
    std::optional<double> result;
    if (auto d = std::get_if<double>(&v)) {
        result = *d;
    } else if (auto i = std::get_if<int64_t>(&v)) {
        result = static_cast<double>(*i);
    } else if (auto s = std::get_if<std::string>(&v)) {
        result = ParseDouble(*s);
    }
    if (result && !std::isfinite(*result)) {
        return std::nullopt;
    }
    return result;
}

std::optional<std::string> ToText(const Settings::Value& v) {
    if (auto s = std::get_if<std::string>(&v)) {
        return *s;
    }
    if (auto b = std::get_if<bool>(&v)) {
        return std::string(*b ? "true" : "false");
    }
    if (auto i = std::get_if<int64_t>(&v)) {
        return std::to_string(*i);
    }
    return ToString(std::get<double>(v));
}

// The incoming value in the type of `like`, if it converts.
std::optional<Settings::Value> ConvertLike(const Settings::Value& like, const Settings::Value& incoming) {
    switch (like.index()) {
    case 0:
        if (auto b = ToBool(incoming)) return Settings::Value(*b);
        return std::nullopt;
    case 1:
        if (auto i = ToInt(incoming)) return Settings::Value(*i);
        return std::nullopt;
    case 2:
        if (auto d = ToDouble(incoming)) return Settings::Value(*d);
        return std::nullopt;
    default:
        // A text setting takes text only; a JSON number for a text key is a mistake worth a log.
        if (std::holds_alternative<std::string>(incoming)) return incoming;
        return std::nullopt;
    }
}

std::optional<Settings::Value> FromJson(const nlohmann::ordered_json& j) {
    switch (j.type()) {
    case nlohmann::ordered_json::value_t::boolean: return Settings::Value(j.get<bool>());
    case nlohmann::ordered_json::value_t::number_integer: return Settings::Value(j.get<int64_t>());
    case nlohmann::ordered_json::value_t::number_unsigned: {
        const auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return Settings::Value(static_cast<double>(u));
        return Settings::Value(static_cast<int64_t>(u));
    }
    case nlohmann::ordered_json::value_t::number_float: return Settings::Value(j.get<double>());
    case nlohmann::ordered_json::value_t::string: return Settings::Value(j.get<std::string>());
    case nlohmann::ordered_json::value_t::null: return std::nullopt;
    default: return Settings::Value(j.dump()); // objects and arrays are kept as their JSON text
    }
}

} // namespace

Settings::Settings(std::initializer_list<std::pair<std::string, Value>> defaults) {
    for (const auto& [key, value] : defaults) {
        Define(key, value);
    }
}

void Settings::Define(const std::string& key, Value defaultValue) { _entries[key] = Entry{defaultValue, defaultValue, std::nullopt}; }

void Settings::Define(const std::string& key, Value defaultValue, Range range) { _entries[key] = Entry{defaultValue, defaultValue, range}; }

std::vector<std::string> Settings::UnboundedKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : _entries) {
        const bool numeric = entry.defaultValue && (entry.defaultValue->index() == 1 || entry.defaultValue->index() == 2);
        if (numeric && !entry.range) {
            keys.push_back(key);
        }
    }
    return keys;
}

std::optional<Settings::Range> Settings::RangeOf(const std::string& key) const {
    auto it = _entries.find(key);
    return it == _entries.end() ? std::nullopt : it->second.range;
}

bool Settings::IsDefined(const std::string& key) const {
    auto it = _entries.find(key);
    return it != _entries.end() && it->second.defaultValue.has_value();
}

std::vector<std::string> Settings::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const auto& [key, entry] : _entries) {
        keys.push_back(key);
    }
    return keys;
}

void Settings::SetValue(const std::string& key, const Value& incoming, std::string_view origin) {
    auto it = _entries.find(key);
    if (it == _entries.end() || !it->second.defaultValue) {
        _entries[key] = Entry{std::nullopt, incoming};
        return;
    }
    if (auto converted = ConvertLike(*it->second.defaultValue, incoming)) {
        if (const auto& range = it->second.range) {
            const double number = ToDouble(*converted).value_or(0);
            if (number < range->min || number > range->max) {
                Log::Warning("Setting '" + key + "' from " + std::string(origin) + " is outside " + ToString(range->min) + ".." +
                             ToString(range->max) + "; the previous value is kept.");
                return;
            }
        }
        it->second.value = std::move(*converted);
        return;
    }
    Log::Warning("Setting '" + key + "' from " + std::string(origin) + " is not " + TypeName(*it->second.defaultValue) +
                 "; the previous value is kept.");
}

bool Settings::LoadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        return true;
    }
    std::string text;
    try {
        text = Files::ReadRegularText(file, MaxSettingsFileSize);
    } catch (const std::exception& e) {
        Log::Warning(std::string(e.what()) + "; the settings file is ignored.");
        return false;
    }
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Warning("The settings file '" + file.string() + "' is not a JSON object; it is ignored.");
        return false;
    }
    ApplyJson(json, file.filename().string());
    return true;
}

void Settings::ApplyJson(const nlohmann::ordered_json& object, std::string_view origin) {
    if (!object.is_object()) {
        Log::Warning("Settings from " + std::string(origin) + " are not a JSON object; they are ignored.");
        return;
    }
    for (const auto& [key, value] : object.items()) {
        if (auto v = FromJson(value)) {
            SetValue(key, *v, origin);
        }
    }
}

void Settings::ApplyCommandLine(std::span<const std::string> pairs) {
    for (const auto& pair : pairs) {
        const auto eq = pair.find('=');
        if (eq == std::string::npos || eq == 0) {
            Log::Warning("Command-line setting '" + pair.substr(0, eq) + "' has no key=value form; it is skipped.");
            continue;
        }
        SetValue(pair.substr(0, eq), Value(pair.substr(eq + 1)), "command line");
    }
}

void Settings::ApplyOverrides(const std::map<std::string, std::string>& overrides, std::string_view origin) {
    for (const auto& [key, text] : overrides) {
        SetValue(key, Value(text), origin);
    }
}

void Settings::Set(const std::string& key, std::string_view text, std::string_view origin) {
    SetValue(key, Value(std::string(text)), origin);
}

std::string Settings::GetString(const std::string& key, std::string_view fallback) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        return std::string(fallback);
    }
    return *ToText(it->second.value);
}

int64_t Settings::GetInt64(const std::string& key, int64_t fallback) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        return fallback;
    }
    return ToInt(it->second.value).value_or(fallback);
}

int32_t Settings::GetInt(const std::string& key, int32_t fallback) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        return fallback;
    }
    auto value = ToInt(it->second.value);
    if (value && *value >= std::numeric_limits<int32_t>::min() && *value <= std::numeric_limits<int32_t>::max()) {
        return static_cast<int32_t>(*value);
    }
    if (it->second.defaultValue) {
        if (auto d = ToInt(*it->second.defaultValue);
            d && *d >= std::numeric_limits<int32_t>::min() && *d <= std::numeric_limits<int32_t>::max()) {
            Log::Warning("Setting '" + key + "' is out of the 32-bit range; the default is used.");
            return static_cast<int32_t>(*d);
        }
    }
    return fallback;
}

double Settings::GetDouble(const std::string& key, double fallback) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        return fallback;
    }
    return ToDouble(it->second.value).value_or(fallback);
}

bool Settings::GetBool(const std::string& key, bool fallback) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        return fallback;
    }
    return ToBool(it->second.value).value_or(fallback);
}

} // namespace Platform
