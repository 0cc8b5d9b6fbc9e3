#pragma once

#include "platform/base/DateTime.h"
#include "services/time/TimeApiType.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltrane::Core::TimeValidator {

// The reply shapes of the three kinds of time service (field names are the JSON keys).
struct WorldTimeApiResponse {
    std::string datetime;
    std::string timezone;
    int day_of_week = 0;
    int day_of_year = 0;
    std::string utc_datetime;
    std::int64_t unixtime = 0;
};

struct TimeApiResponse {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int seconds = 0;
    int milliSeconds = 0;
    std::string timeZone;
};

struct WorldClockApiResponse {
    std::string currentDateTime;
    std::string utcOffset;
    bool isDayLightSavingsTime = false;
    std::string dayOfTheWeek;
    std::string timeZoneName;
};

// Replies are outside input: larger ones are cut off by the request.
inline constexpr std::size_t MaxTimeReplyBytes = 16 * 1024;

// The UTC time a reply gives. Throws (std::exception) when the reply cannot be read: bad JSON, a
// missing or mistyped field, an impossible date. Custom has no reader and throws
// std::invalid_argument.
Platform::DateTime ReadTimeResponse(std::string_view response, TimeApiType apiType);

} // namespace Veltrane::Core::TimeValidator
