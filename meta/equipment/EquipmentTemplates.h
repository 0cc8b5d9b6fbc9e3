#pragma once

#include <string_view>

namespace Platform {
class PrefabRegistry;
class SpriteLibrary;
} // namespace Platform

namespace Veltrane::App::Equipment {

// The character tab's pieces in the game's look: the selector cells, the popup, the reset window
// with its refund cell, the guns window and the tab's screen.
struct EquipmentTemplates {
    static constexpr std::string_view GunSelectorItemKey = "UI/Equipment/GunSelectorItem";
    static constexpr std::string_view SkinSelectorItemKey = "UI/Equipment/SkinSelectorItem";
    static constexpr std::string_view ResetWindowKey = "UI/Equipment/EquipmentUpgradeResetWindow";
    static constexpr std::string_view GunsUpgradeWindowKey = "UI/Equipment/GunsEquipmentUpgradeWindow";
    static constexpr std::string_view SkinUpgradeWindowKey = "UI/Equipment/CharacterSkinUpgradeWindow";
    static constexpr std::string_view GunsWindowKey = "UI/Equipment/GunsEquipmentWindow";
    static constexpr std::string_view ScreenPanelKey = "UI/Equipment/EquipmentScreenPanel";

    // The popup's frame (its height shrinks by the price row at the last grade).
    static constexpr float PopupWidth = 960.0f;
    static constexpr float PopupHeight = 1620.0f;
    static constexpr float PricesRowHeight = 100.0f;

    // Every template the registry does not have yet.
    static void Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites);
};

} // namespace Veltrane::App::Equipment
