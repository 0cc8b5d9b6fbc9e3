/*
 * Registers the probe endpoints, interval and timeout with their defaults, then reads them back
 * into a ConnectivitySettings. Both methods use the same keys, so what one defines the other
 * finds.
 */
#include "services/connectivity/ConnectivitySettings.h"

#include "platform/io/Settings.h"

namespace Veltrane::Core {
namespace {

// Keys count from 1: index 0 gives connectivity.url1 and index 2 gives connectivity.url3.
std::string UrlSetting(std::size_t index) { return "connectivity.url" + std::to_string(index + 1); }

} // namespace

void ConnectivitySettings::Define(Platform::Settings& settings) {
    const ConnectivitySettings defaults;
    for (std::size_t i = 0; i < defaults.testUrls.size(); ++i) {
        settings.Define(UrlSetting(i), defaults.testUrls[i]);
    }
    // Probes back to back (an interval of 0) would flood the network and stall the frame.
    settings.Define(IntervalSetting, static_cast<double>(defaults.checkInterval), {1.0, 3600.0});
    settings.Define(TimeoutSetting, static_cast<double>(defaults.requestTimeout), {0.1, 120.0});
}

ConnectivitySettings ConnectivitySettings::From(const Platform::Settings& settings) {
    // Starts from the defaults, which serve as the fallback for each read below.
    ConnectivitySettings read;
    for (std::size_t i = 0; i < read.testUrls.size(); ++i) {
        read.testUrls[i] = settings.GetString(UrlSetting(i), read.testUrls[i]);
    }
    read.checkInterval = static_cast<float>(settings.GetDouble(IntervalSetting, read.checkInterval));
    read.requestTimeout = static_cast<float>(settings.GetDouble(TimeoutSetting, read.requestTimeout));
    return read;
}

} // namespace Veltrane::Core
