/*
 * Declares the time services' settings and reads them back over built-in defaults. Define
 * registers a fallback switch and four numbered keys per default service; From walks the same
 * default list with the same key builder, so names and count agree between the two. The retry,
 * interval and time-change fields have no setting here and keep the values the struct gives them.
 */
#include "services/time/ValidationSettings.h"

#include "platform/base/Log.h"
#include "platform/io/Settings.h"

namespace Veltrane::Core::TimeValidator {
namespace {

// Names count from 1 while the list counts from 0: Key("url", 0) is "time.url1".
std::string Key(const char* what, std::size_t index) { return std::string("time.") + what + std::to_string(index + 1); }

} // namespace

// The position in this list fixes the number in the setting names, so reordering the entries moves
// an existing override to another service.
std::vector<TimeApiConfig> ValidationSettings::DefaultTimeApis() {
    return {
        {"https://worldtimeapi.org/api/timezone/UTC", TimeApiType::WorldTimeApi, 10, 0},
        {"https://timeapi.io/api/Time/current/zone?timeZone=UTC", TimeApiType::TimeApi, 10, 1},
        {"https://worldclockapi.com/api/json/utc/now", TimeApiType::WorldClockApi, 10, 2},
    };
}

void ValidationSettings::Define(Platform::Settings& settings) {
    // Without any service answering, the device clock stands in (timers keep working offline).
    settings.Define(FallbackSetting, true);
    const std::vector<TimeApiConfig> defaults = DefaultTimeApis();
    for (std::size_t i = 0; i < defaults.size(); ++i) {
        settings.Define(Key("url", i), defaults[i].url);
        settings.Define(Key("kind", i), Platform::Enums::ToString(defaults[i].apiType));
        settings.Define(Key("priority", i), static_cast<std::int64_t>(defaults[i].priority), {-1000.0, 1000.0});
        settings.Define(Key("timeout", i), static_cast<double>(defaults[i].timeoutSeconds), {0.1, 120.0});
    }
}

ValidationSettings ValidationSettings::From(const Platform::Settings& settings) {
    ValidationSettings read;
    read.allowSystemTimeFallback = settings.GetBool(FallbackSetting, read.allowSystemTimeFallback);
    read.timeApis = DefaultTimeApis();
    for (std::size_t i = 0; i < read.timeApis.size(); ++i) {
        TimeApiConfig& api = read.timeApis[i];
        api.url = settings.GetString(Key("url", i), api.url);
        const std::string kind = settings.GetString(Key("kind", i), Platform::Enums::ToString(api.apiType));
        // Parsing alone is not enough: the value must also be a declared kind. Otherwise the
        // default kind stays, while the url, priority and timeout are still read from the
        // settings.
        if (auto parsed = Platform::Enums::Parse<TimeApiType>(kind); parsed && Platform::Enums::IsDefined(*parsed)) {
            api.apiType = *parsed;
        } else {
            Platform::Log::Warning("Unknown time service kind " + kind + " in " + Key("kind", i) + "; keeping " +
                                   Platform::Enums::ToString(api.apiType));
        }
        api.priority = settings.GetInt(Key("priority", i), api.priority);
        api.timeoutSeconds = static_cast<float>(settings.GetDouble(Key("timeout", i), api.timeoutSeconds));
    }
    return read;
}

} // namespace Veltrane::Core::TimeValidator
