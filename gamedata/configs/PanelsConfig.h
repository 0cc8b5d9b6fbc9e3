#pragma once

#include "gamedata/configs/ConfigAsset.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <string_view>

namespace Veltrane::App {

// The window templates that the economy and meta screens load on demand.
class PanelsConfig {
public:
    MG_TYPE_NAME(PanelsConfig, "Veltrane.App");
    static constexpr std::string_view AssetName = "panels_config";

    TemplateKey ShopWindow;
    // The currency counters shown over windows.
    TemplateKey ShowWindowCurrenciesPanel;
    TemplateKey RefillWindow;
    TemplateKey GetEnergyWindow;
    TemplateKey EquipmentUpgradeResetWindow;
    TemplateKey TapDamageTutorialWindow;

    MG_JSON_MEMBERS(PanelsConfig, ShopWindow, ShowWindowCurrenciesPanel, RefillWindow, GetEnergyWindow, EquipmentUpgradeResetWindow,
                    TapDamageTutorialWindow)
};

} // namespace Veltrane::App
