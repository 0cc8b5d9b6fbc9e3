#pragma once

#include "platform/async/Task.h"
#include "platform/base/EnumInfo.h"

namespace Veltrane::App::Scenes::Game {

// How a pause ended: the battle goes on, or the player left for the menu. Settings and Restart
// never end one.
enum class PauseWindowResult : int { Continue = 0, Settings = 1, Restart = 2, Home = 3 };
MG_ENUM_NAMED(PauseWindowResult, "Result", Continue, Settings, Restart, Home);

// One pause of the battle, as the bottom bar starts it: made per pause, awaited once.
class IPauseFlow {
public:
    using Result = PauseWindowResult;
    virtual ~IPauseFlow() = default;
    // Continue: the battle clock runs again. Home: the level is failed and the battle is leaving.
    virtual Platform::Task<Result> StartAndWait() = 0;
    // The back key while the pause runs: closes the window on top, and the pause window itself
    // goes back to the battle. Nothing while no window is up yet.
    virtual void Back() = 0;
};

} // namespace Veltrane::App::Scenes::Game
