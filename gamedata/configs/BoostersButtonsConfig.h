#pragma once

#include "gamedata/configs/ConfigAsset.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <string_view>

namespace Veltrane::App {

// The booster button placed in the boosters panel for each active booster.
class BoostersButtonsConfig {
public:
    MG_TYPE_NAME(BoostersButtonsConfig, "Veltrane.App");
    static constexpr std::string_view AssetName = "boosters_buttons_config";

    TemplateKey TimerActivatedBoosterButton;

    MG_JSON_MEMBERS(BoostersButtonsConfig, TimerActivatedBoosterButton)
};

} // namespace Veltrane::App
