#pragma once

#include "gamedata/levels/LevelsReport.h"
#include "platform/async/Task.h"

namespace Veltrane::App::Scenes::Game {

// The rewards of a won level, as the battle starts it.
class IWinLevelFlow {
public:
    virtual ~IWinLevelFlow() = default;
    // Pays the win rewards and ends once the player has claimed them.
    virtual Platform::Task<> StartAndWait(Core::LevelsReport levelsReport) = 0;
    // Hides what the flow still shows (not awaited).
    virtual void Dispose() = 0;
};

} // namespace Veltrane::App::Scenes::Game
