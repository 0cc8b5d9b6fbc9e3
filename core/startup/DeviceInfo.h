#pragma once

#include <string>
#include <vector>

namespace Platform {
class Settings;
}

namespace Veltrane::Core {

// What start-up needs to know about the machine to pick a frame rate.
struct DeviceInfo {
    int processorFrequency = 0; // MHz
    int processorCount = 0;
    int systemMemorySize = 0; // MB

    // The machine's own values: cpufreq (or /proc/cpuinfo), the online processors and sysinfo.
    // A value that cannot be read is 0. The settings "cpu_mhz", "cpu_count" and "memory_mb"
    // (command line or settings.json) replace each one.
    static DeviceInfo Read(const Platform::Settings* overrides = nullptr);
    // Those settings' keys.
    static std::vector<std::string> SettingKeys();
};

} // namespace Veltrane::Core
