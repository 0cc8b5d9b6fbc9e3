#pragma once

#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltrane::Core {

// The authored activation settings of the second analytics network (sdk_config.json). The
// repository's key is a placeholder; the real one is the setting "sdk.key.analytics".
class SDKConfig {
public:
    MG_TYPE_NAME(SDKConfig, "Veltrane.Core");
    static constexpr std::string_view AssetName = "sdk_config";

    const std::string& AppMetricaApiKey() const noexcept { return _appMetricaApiKey; }
    bool AppMetricaExceptionsReporting() const noexcept { return _appMetricaExceptionsReporting; }
    uint32_t AppMetricaSessionTimeoutSec() const noexcept { return _appMetricaSessionTimeoutSec; }
    bool AppMetricaLocationTracking() const noexcept { return _appMetricaLocationTracking; }
    bool AppMetricaHandleFirstActivationAsUpdate() const noexcept { return _appMetricaHandleFirstActivationAsUpdate; }
    bool AppMetricaHandleStatisticsSending() const noexcept { return _appMetricaHandleStatisticsSending; }

    // The deployment key from settings replaces the authored placeholder.
    void SetAppMetricaApiKey(std::string key) { _appMetricaApiKey = std::move(key); }

private:
    std::string _appMetricaApiKey;
    bool _appMetricaExceptionsReporting = true;
    uint32_t _appMetricaSessionTimeoutSec = 10;
    bool _appMetricaLocationTracking = false;
    bool _appMetricaHandleFirstActivationAsUpdate = false;
    bool _appMetricaHandleStatisticsSending = true;

    MG_JSON_MEMBERS(SDKConfig, _appMetricaApiKey, _appMetricaExceptionsReporting, _appMetricaSessionTimeoutSec, _appMetricaLocationTracking,
                    _appMetricaHandleFirstActivationAsUpdate, _appMetricaHandleStatisticsSending)
};

} // namespace Veltrane::Core
