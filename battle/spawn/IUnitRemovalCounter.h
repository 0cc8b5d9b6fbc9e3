#pragma once

#include "platform/reactive/Observable.h"
#include "platform/reactive/Unit.h"

namespace Veltrane::App::Scenes::Game {

// Counts the running stage's units as they leave the board (the stage driver).
class IUnitRemovalCounter {
public:
    virtual ~IUnitRemovalCounter() = default;
    // Each value is one unit gone; the subscription belongs to the caller.
    virtual Platform::Disposable SubscribeUnit(Platform::Observable<Platform::Unit> removal) = 0;
};

} // namespace Veltrane::App::Scenes::Game
