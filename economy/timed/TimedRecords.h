#pragma once

#include "gamedata/configs/ConfigJson.h"
#include "platform/base/DateTime.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/io/PreferenceStore.h"
#include "platform/json/Json.h"
#include "platform/json/JsonDirect.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Veltrane::App::TimeBased {

// How the module's systems keep their records in the preference store: one JSON object under a
// key of each system's own, instants as UTC round-trip text. A stored text is outside input: one
// that is not the record's JSON, or is larger than the cap, gives a fresh record (logged), never a
// failed start.
struct TimedRecords {
    static constexpr std::size_t MaxRecordBytes = 64u * 1024u;

    // The record under `key`: fresh when absent or empty, or when it cannot be read (logged,
    // with `systemId` and the key). `fresh` tells the caller which one it got.
    template <class T>
    static T Load(const Platform::PreferenceStore& store, std::string_view key, std::string_view systemId, bool* fresh = nullptr) {
        const std::string text = store.GetOr(key, "");
        if (fresh != nullptr) {
            *fresh = true;
        }
        if (text.empty()) {
            return T{};
        }
        if (text.size() > MaxRecordBytes) {
            Platform::Log::Warning("[" + std::string(systemId) + "] The record " + std::string(key) + " holds " +
                                   std::to_string(text.size()) + " bytes (at most " + std::to_string(MaxRecordBytes) +
                                   " are read); starting with a fresh record");
            return T{};
        }
        try {
            Platform::Json::ReadOptions options;
            options.caps.maxTextSize = MaxRecordBytes;
            options.typeNames = false;
            T record = Platform::Json::FromTextDirect<T>(text, options);
            if (fresh != nullptr) {
                *fresh = false;
            }
            return record;
        } catch (...) {
            Platform::Log::Warning("[" + std::string(systemId) + "] The record " + std::string(key) + " cannot be read (" +
                                   Platform::Describe(std::current_exception()) + "); starting with a fresh record");
            return T{};
        }
    }

    // Writes the record as JSON under `key`; with `flush`, the store is written to disk at once.
    template <class T>
    static void Save(Platform::PreferenceStore& store, std::string_view key, const T& record, bool flush = true) {
        store.Set(key, Platform::Json::ToTextDirect(record));
        if (flush) {
            store.Flush();
        }
    }

    // "2025-03-01T09:30:00.0000000Z".
    static std::string Stamp(Platform::DateTime time) {
        return Platform::DateTime::SpecifyKind(time, Platform::DateTimeKind::Utc).ToIsoString();
    }
    // The instant of a stored stamp (offsets read into UTC; no suffix read as UTC); none when the
    // text is empty or unreadable.
    static std::optional<Platform::DateTime> ReadStamp(std::string_view text) {
        if (text.empty()) {
            return std::nullopt;
        }
        std::optional<Platform::DateTime> read = Platform::DateTime::TryParseIso(text);
        if (!read) {
            return std::nullopt;
        }
        return Platform::DateTime::SpecifyKind(*read, Platform::DateTimeKind::Utc);
    }
    // Whole UTC days from the day of `from` to the day of `to` (negative when `to` is earlier).
    static int64_t DaysBetween(Platform::DateTime from, Platform::DateTime to) {
        return to.Date().Ticks() / Platform::TimeSpan::TicksPerDay - from.Date().Ticks() / Platform::TimeSpan::TicksPerDay;
    }
    // The start of the UTC day after `now`.
    static Platform::DateTime NextDay(Platform::DateTime now) { return now.Date() + Platform::TimeSpan::FromDays(1); }
};

} // namespace Veltrane::App::TimeBased
