#pragma once

#include <string_view>

namespace Platform {
class PrefabRegistry;
}

namespace Veltrane::App::Scenes::Game {

// The authored look of the battle's level-end windows, stage panel and currency bar, in the
// core's style.
struct LevelFlowTemplates {
    static constexpr std::string_view StageCompletePanelKey = "UI/Battle/StageCompletePanel";
    static constexpr std::string_view FailWindowKey = "UI/Battle/FailWindow";
    static constexpr std::string_view ExtraRewardWindowKey = "UI/Battle/ExtraRewardWindow";
    static constexpr std::string_view GameSceneCurrenciesPanelKey = "UI/Battle/GameSceneCurrenciesPanel";

    // Registers every template the registry does not know yet.
    static void Register(Platform::PrefabRegistry& prefabs);
};

} // namespace Veltrane::App::Scenes::Game
