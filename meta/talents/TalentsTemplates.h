#pragma once

#include <string_view>

namespace Platform {
class PrefabRegistry;
class SpriteLibrary;
} // namespace Platform

namespace Veltrane::App::Upgrade {

// The talents tab in the core's look: its screen, the tree's cell and the talent popup.
struct TalentsTemplates {
    static constexpr std::string_view ScreenPanelKey = "UI/Talents/UpgradeTalentsScreenPanel";
    static constexpr std::string_view GroupViewKey = "UI/Talents/UpgradeTalentsGroupView";
    static constexpr std::string_view PopupViewKey = "UI/Talents/UpgradeTalentPopupView";

    // Registers the three templates (and the price rows they use) once; keys already there stay.
    static void Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites);
};

} // namespace Veltrane::App::Upgrade
