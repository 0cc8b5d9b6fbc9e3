#pragma once

#include "battle/scenes/GameManager.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

#include <memory>

namespace Platform {
class Scene;
}

namespace Veltrane::App::Scenes {

// The battle module's screen until the battle itself arrives: a title and a button that leaves
// the battle the way the Escape key does.
class BattleScreen : public Platform::Component, public Platform::IInjectable {
    MG_INJECTABLE(BattleScreen)
public:
    MG_TYPE_NAME(BattleScreen, "Veltrane.App.Scenes");

    static constexpr const char* TitleText = "Battle";
    static constexpr const char* LeaveLabel = "Leave battle";

    void Construct(std::shared_ptr<GameManager> gameManager);

    // The screen-space canvas "BattleCanvas" with the title and "LeaveBattleButton".
    static BattleScreen& Build(Platform::Scene scene);

    Platform::Ref<Platform::Button> _leaveButton;

private:
    std::shared_ptr<GameManager> _gameManager;
};

} // namespace Veltrane::App::Scenes
