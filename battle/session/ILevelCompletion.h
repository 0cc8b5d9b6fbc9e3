#pragma once

#include "gamedata/levels/LevelsReport.h"
#include "platform/reactive/Observable.h"

namespace Veltrane::App::Scenes::Game {

// The end of the level as the parts of the battle that stop with it hear it: the stage driver
// that reports it stands above them.
class ILevelCompletion {
public:
    virtual ~ILevelCompletion() = default;
    // Once, when the last stage of the level is cleared.
    virtual Platform::Observable<Core::LevelsReport> OnLevelComplete() const = 0;
};

} // namespace Veltrane::App::Scenes::Game
