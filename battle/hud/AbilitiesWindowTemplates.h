#pragma once

#include <string_view>

namespace Platform {
class GameObject;
class PrefabRegistry;
class SpriteLibrary;
} // namespace Platform
namespace Veltrane::App::Scenes::Game {
class BoostersPanel;
}

namespace Veltrane::App::Abilities {

class InGameExperienceProgressBar;
class SessionSelectedAbilitiesPanelController;
class UIUnitsController;

// The look of the level-up window, its cards and reels, the owned-ability cells, the souls, the
// booster buttons and the HUD's experience bar and boosters panel.
struct AbilitiesWindowTemplates {
    static constexpr std::string_view WindowKey = "UI/Battle/AbilitiesUpgradingWindow";
    static constexpr std::string_view CardKey = "UI/Battle/AbilityCard";
    static constexpr std::string_view SlotKey = "UI/Battle/AbilitySlot";
    static constexpr std::string_view OwnedCellKey = "UI/Battle/OwnedAbilityCell";
    static constexpr std::string_view InfoBubbleKey = "UI/Battle/AbilitiesInfoBubble";
    static constexpr std::string_view InfoBubbleItemKey = "UI/Battle/AbilitiesInfoBubbleItem";
    static constexpr std::string_view SoulKey = "Battle/SoulObject";
    static constexpr std::string_view BoosterButtonKey = "Battle/TimerActivatedBoosterButton";
    // The ring over the hero's target (the tap hint).
    static constexpr std::string_view TapHintKey = "UI/Battle/TapHint";
    // A card holds as many pips as the highest grade count of any ability.
    static constexpr int GradePips = 5;

    // Registers every template the registry does not know yet.
    static void Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites);
    // The owned abilities' two rows (active over passive), centred at `y` in `parent`: the level-up
    // window's and the pause window's.
    static SessionSelectedAbilitiesPanelController& BuildOwnedRows(Platform::GameObject& parent, float y);

    struct Hud {
        InGameExperienceProgressBar* Bar = nullptr;
        UIUnitsController* Units = nullptr;
        Scenes::Game::BoostersPanel* Boosters = nullptr;
    };
    // The experience bar under the top edge and the boosters panel above the bottom one; the UI
    // units' container over the board, with the tap hint's template in it (inactive).
    static Hud BuildHud(Platform::SpriteLibrary* sprites, Platform::GameObject& canvasRoot);
};

} // namespace Veltrane::App::Abilities
