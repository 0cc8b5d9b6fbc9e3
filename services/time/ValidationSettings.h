#pragma once

#include "services/time/TimeApiConfig.h"

#include <vector>

namespace Platform {
class Settings;
}

namespace Veltrane::Core::TimeValidator {

struct ValidationSettings {
    // Settings "time.urlN", "time.kindN", "time.priorityN", "time.timeoutN" (N = 1..3) give the
    // three services (tests point them at loopback); "time.fallback" (true) allows the device
    // clock when none answers.
    static constexpr const char* FallbackSetting = "time.fallback";
    static void Define(Platform::Settings& settings);
    static ValidationSettings From(const Platform::Settings& settings);
    static std::vector<TimeApiConfig> DefaultTimeApis();

    // Empty: the three defaults are used.
    std::vector<TimeApiConfig> timeApis;
    float periodicValidationInterval = 300;
    int maxRetryAttempts = 3;
    float retryDelay = 2;
    bool allowSystemTimeFallback = true;
    bool detectTimeManipulation = true;
    float suspiciousTimeChangeThreshold = 300;
};

} // namespace Veltrane::Core::TimeValidator
