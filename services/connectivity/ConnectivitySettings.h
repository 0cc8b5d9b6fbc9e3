#pragma once

#include <array>
#include <string>

namespace Platform {
class Settings;
}

namespace Veltrane::Core {

// Where and how often the connection is probed (settings "connectivity.*"; tests point the
// endpoints at loopback).
struct ConnectivitySettings {
    static constexpr const char* IntervalSetting = "connectivity.interval";
    static constexpr const char* TimeoutSetting = "connectivity.timeout";
    static void Define(Platform::Settings& settings);
    static ConnectivitySettings From(const Platform::Settings& settings);

    float checkInterval = 5;
    float requestTimeout = 10;
    std::array<std::string, 3> testUrls{
        "https://www.google.com/",
        "https://www.cloudflare.com/cdn-cgi/trace",
        "https://httpbin.org/ip",
    };
};

} // namespace Veltrane::Core
