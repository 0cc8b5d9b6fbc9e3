#pragma once

#include <string_view>

namespace Platform {
class PrefabRegistry;
class SpriteLibrary;
} // namespace Platform

namespace Veltrane::App::Upgrade {

// The support tab's screen, its cell and the ability's grade window, in the core's look.
struct UpgradeSupportTemplates {
    static constexpr std::string_view ItemViewKey = "UI/Upgrade/UpgradeSupportAbilityItemView";
    static constexpr std::string_view WindowKey = "UI/Upgrade/UpgradeSupportAbilityWindow";
    // Points a cell is made with; an ability with more grades gets more.
    static constexpr int CellPoints = 5;

    static void Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites);
};

} // namespace Veltrane::App::Upgrade
