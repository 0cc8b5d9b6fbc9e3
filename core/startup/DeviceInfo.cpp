/*
 * Probes the Linux system for processor speed, processor count and memory size, then lets settings
 * replace the results. A probe that fails gives 0 instead of throwing, so one unreadable value
 * does not keep Read from filling the others. The overrides run last, over the finished probes,
 * which is why a refused setting leaves the measured value in place.
 */
#include "core/startup/DeviceInfo.h"

#include "platform/base/Log.h"

#include "platform/io/Settings.h"

#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

namespace Veltrane::Core {
namespace {

// The highest frequency the first processor can run at, in MHz.
int ReadFrequencyMhz() {
    {
        std::ifstream maxFreq("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
        long long kHz = 0;
        if (maxFreq >> kHz && kHz > 0) {
            // The file holds kHz: 2400000 becomes 2400 MHz.
            return static_cast<int>(kHz / 1000);
        }
    }
    // Reached when cpufreq gives no positive number. The largest value over the processors' lines
    // is taken, since their clocks can differ; with no readable line the result stays 0.
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    double best = 0;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("cpu MHz", 0) != 0) {
            continue;
        }
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        try {
            best = std::max(best, std::stod(line.substr(colon + 1)));
        } catch (...) {
            // A line we cannot read tells us nothing.
        }
    }
    return static_cast<int>(best);
}

int ReadProcessorCount() {
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? static_cast<int>(count) : 0;
}

int ReadMemoryMb() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) {
        return 0;
    }
    // totalram counts units of mem_unit bytes, so the product is formed in 64 bits before
    // dividing: 2097152 units of 4096 bytes are 8589934592 bytes, or 8192 MB.
    const std::uint64_t bytes = static_cast<std::uint64_t>(info.totalram) * info.mem_unit;
    return static_cast<int>(bytes / (1024u * 1024u));
}

constexpr const char* FrequencySetting = "cpu_mhz";
constexpr const char* CountSetting = "cpu_count";
constexpr const char* MemorySetting = "memory_mb";

// A test's stand-in for the device; outside 1..1 000 000 it is refused, as a defined setting's is.
void Override(const Platform::Settings* settings, const char* key, int& value) {
    if (settings != nullptr && settings->Has(key)) {
        // The current value doubles as the default, and whatever comes back still has to pass the
        // range check.
        const int read = settings->GetInt(key, value);
        if (read < 1 || read > 1'000'000) {
            Platform::Log::Warning(std::string("Setting '") + key + "' is outside 1..1000000; the device's own value is kept.");
            return;
        }
        value = read;
    }
}

} // namespace

DeviceInfo DeviceInfo::Read(const Platform::Settings* overrides) {
    DeviceInfo info;
    info.processorFrequency = ReadFrequencyMhz();
    info.processorCount = ReadProcessorCount();
    info.systemMemorySize = ReadMemoryMb();
    Override(overrides, FrequencySetting, info.processorFrequency);
    Override(overrides, CountSetting, info.processorCount);
    Override(overrides, MemorySetting, info.systemMemorySize);
    return info;
}

std::vector<std::string> DeviceInfo::SettingKeys() { return {FrequencySetting, CountSetting, MemorySetting}; }

} // namespace Veltrane::Core
