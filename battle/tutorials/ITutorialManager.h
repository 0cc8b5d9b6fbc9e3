#pragma once

#include "platform/async/Task.h"

namespace Veltrane::App::Scenes::Game {

// The tutorials the battle starts; the menus and flows provide them.
class ITutorialManager {
public:
    virtual ~ITutorialManager() = default;
    // Shows the attack tutorial when it is due; completes when it is done or not due.
    virtual Platform::Task<> TryShowAttackTutorialTutorial() = 0;
};

} // namespace Veltrane::App::Scenes::Game
