/*
 * Turns the JSON reply of a time service into a UTC DateTime. ReadTimeResponse picks the fields by
 * service kind; text dates go through ParseIsoUtc, separate numbers through CheckRange, and any
 * failure leaves as an exception for the caller to handle.
 */
#include "services/time/TimeResponses.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Veltrane::Core::TimeValidator {
namespace {

Platform::DateTime ParseIsoUtc(const std::string& text, const char* field) {
    const std::optional<Platform::DateTime> parsed = Platform::DateTime::TryParseIso(text);
    if (!parsed) {
        // The reply is outside text, so at most 64 characters of it are quoted in the message.
        throw std::invalid_argument(std::string("'") + field + "' is not an ISO 8601 date-time: " + text.substr(0, 64));
    }
    // These services report UTC; a text without an offset is taken as UTC.
    return Platform::DateTime::SpecifyKind(*parsed, Platform::DateTimeKind::Utc);
}

void CheckRange(int value, int low, int high, const char* field) {
    if (value < low || value > high) {
        throw std::out_of_range(std::string("'") + field + "' out of range: " + std::to_string(value));
    }
}

} // namespace

Platform::DateTime ReadTimeResponse(std::string_view response, TimeApiType apiType) {
    const nlohmann::json json = nlohmann::json::parse(response);
    switch (apiType) {
    case TimeApiType::WorldTimeApi: {
        WorldTimeApiResponse reply;
        reply.datetime = json.at("datetime").get<std::string>();
        return ParseIsoUtc(reply.datetime, "datetime");
    }
    case TimeApiType::TimeApi: {
        TimeApiResponse reply;
        reply.year = json.at("year").get<int>();
        reply.month = json.at("month").get<int>();
        reply.day = json.at("day").get<int>();
        reply.hour = json.at("hour").get<int>();
        reply.minute = json.at("minute").get<int>();
        reply.seconds = json.at("seconds").get<int>();
        CheckRange(reply.year, 1, 9999, "year");
        CheckRange(reply.month, 1, 12, "month");
        // The order matters: DaysInMonth needs a year and month already known to be in range. For
        // 2023 and month 2 it gives 28, so day 29 is rejected, while 2024 allows it.
        CheckRange(reply.day, 1, Platform::DateTime::DaysInMonth(reply.year, reply.month), "day");
        CheckRange(reply.hour, 0, 23, "hour");
        CheckRange(reply.minute, 0, 59, "minute");
        // A leap second written as 60 is rejected as well.
        CheckRange(reply.seconds, 0, 59, "seconds");
        return Platform::DateTime(reply.year, reply.month, reply.day, reply.hour, reply.minute, reply.seconds, Platform::DateTimeKind::Utc);
    }
    case TimeApiType::WorldClockApi: {
        WorldClockApiResponse reply;
        reply.currentDateTime = json.at("currentDateTime").get<std::string>();
        return ParseIsoUtc(reply.currentDateTime, "currentDateTime");
    }
    // Leaves the switch for the throw below, which also catches enum values outside the named
    // ones.
    case TimeApiType::Custom: break;
    }
    throw std::invalid_argument("no reader for this kind of time service");
}

} // namespace Veltrane::Core::TimeValidator
