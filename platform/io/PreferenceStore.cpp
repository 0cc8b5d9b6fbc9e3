#include "platform/io/PreferenceStore.h"

#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/io/Files.h"

namespace Platform {

namespace {

DateTime ClockUtcNow() { return IClock::Current().UtcNow(); }

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, std::function<DateTime()> utcNow)
    : _file(std::move(file)), _utcNow(utcNow ? std::move(utcNow) : ClockUtcNow) {}

bool PreferenceStore::Load() {
    _values = nlohmann::ordered_json::object();
    _dirty = false;
    if (!Files::FileExists(_file)) {
        return true;
    }
    std::optional<std::string> text = Files::TryReadText(_file);
    std::string problem;
    nlohmann::ordered_json parsed;
    if (!text) {
        problem = "cannot be read";
    } else if (text->size() > MaxFileSize) {
        problem = "is too large";
    } else {
        parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            problem = "is not a JSON object";
        } else {
            for (const auto& [key, value] : parsed.items()) {
                if (!value.is_string()) {
                    problem = "holds a value that is not a text";
                    break;
                }
            }
        }
    }
    if (problem.empty()) {
        _values = std::move(parsed);
        return true;
    }
    const auto aside = Files::MoveAside(_file, _utcNow());
    Log::Warning("The preference file '" + _file.string() + "' " + problem + "; it was moved aside" +
                 (aside ? " to '" + aside->filename().string() + "'" : std::string(" (failed)")) + " and the preferences start empty.");
    return false;
}

std::optional<std::string> PreferenceStore::Get(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) {
        return std::nullopt;
    }
    return it->get<std::string>();
}

std::string PreferenceStore::GetOr(std::string_view key, std::string_view fallback) const {
    auto value = Get(key);
    return value ? std::move(*value) : std::string(fallback);
}

bool PreferenceStore::Has(std::string_view key) const { return _values.find(key) != _values.end(); }

void PreferenceStore::Set(std::string_view key, std::string_view value) {
    auto it = _values.find(key);
    if (it != _values.end() && it->get_ref<const std::string&>() == value) {
        return;
    }
    _values[std::string(key)] = std::string(value);
    _dirty = true;
}

bool PreferenceStore::Delete(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) {
        return false;
    }
    _values.erase(it);
    _dirty = true;
    return true;
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : _values.items()) {
        keys.push_back(key);
    }
    return keys;
}

bool PreferenceStore::Flush() {
    if (!_dirty) {
        return true;
    }
    try {
        if (_file.has_parent_path()) {
            Files::CreateFolders(_file.parent_path());
        }
        Files::ReplaceAtomically(_file, _values.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
        _dirty = false;
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("Cannot write the preferences: ") + e.what());
        return false;
    }
}

} // namespace Platform
