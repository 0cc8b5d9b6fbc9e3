#pragma once

#include "battle/scenes/GameManager.h"
#include "core/app/ModuleScreen.h"

#include <memory>

namespace Veltrane::App::Scenes {

// The battle module's screen until the battle itself arrives: a title and a button that leaves
// the battle the way the Escape key does.
class BattleScreen final : public Core::ModuleScreen {
    MG_CLASS(BattleScreen, "Veltrane.App.Scenes");

    static constexpr const char* TitleText = "Battle";
    static constexpr const char* LeaveLabel = "Leave battle";

    void Construct(std::shared_ptr<GameManager> gameManager);

    // The screen-space canvas "BattleCanvas" with the title and "LeaveBattleButton".
    static BattleScreen& Build(Platform::Scene scene);
};

} // namespace Veltrane::App::Scenes
