#pragma once

#include <glm/vec2.hpp>

#include <string_view>

namespace Platform {
class GameObject;
class PrefabRegistry;
class SpriteLibrary;
} // namespace Platform

namespace Veltrane::App::Scenes::Game {

class InGameRewardsPanel;

// The authored look of the battle's level-end windows, stage panel and currency bar, in the
// core's style.
struct LevelFlowTemplates {
    static constexpr std::string_view StageCompletePanelKey = "UI/Battle/StageCompletePanel";
    static constexpr std::string_view FailWindowKey = "UI/Battle/FailWindow";
    static constexpr std::string_view ExtraRewardWindowKey = "UI/Battle/ExtraRewardWindow";
    // One multiplied currency's icon on the double button.
    static constexpr std::string_view RewardIconKey = "UI/Battle/ExtraRewardWindow/RewardIcon";
    static constexpr std::string_view GameSceneCurrenciesPanelKey = "UI/Battle/GameSceneCurrenciesPanel";

    // A rewards panel: one row of cells in its base section, faded out as a whole.
    static InGameRewardsPanel& MakeRewardsPanel(Platform::GameObject& parent, glm::vec2 position);

    // Registers every template the registry does not know yet.
    static void Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites);
    // Paints the win screen's and the stage panel's own sprites into the run's library (the
    // templates take them from there).
    static void RegisterSprites(Platform::SpriteLibrary& sprites);
};

} // namespace Veltrane::App::Scenes::Game
