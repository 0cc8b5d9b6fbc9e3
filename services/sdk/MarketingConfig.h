#pragma once

#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltrane::Core {

// The authored ad and attribution settings (marketing_config.json). The repository holds
// placeholder keys the stand-ins accept; the deployment's keys come from settings (SdkKeys).
class MarketingConfig {
public:
    MG_TYPE_NAME(MarketingConfig, "Veltrane.Core");
    static constexpr std::string_view AssetName = "marketing_config";

    std::string RewardedVideoAdUnitId;
    std::string InterstitalAdUnitId;
    std::string BannerAdUnitId;
    std::string LevelPlayAppKeyAndroid;
    std::string LevelPlayAppKeyIOS;
    // The most load attempts of one loading pass of an ad unit.
    int32_t MaxInitRetries = 3;
    std::string TenjinKey;

    MG_JSON_MEMBERS(MarketingConfig, RewardedVideoAdUnitId, InterstitalAdUnitId, BannerAdUnitId, LevelPlayAppKeyAndroid, LevelPlayAppKeyIOS,
                    MaxInitRetries, TenjinKey)
};

} // namespace Veltrane::Core
