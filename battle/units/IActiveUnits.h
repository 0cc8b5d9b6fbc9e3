#pragma once

#include <vector>

namespace Veltrane::App::Scenes::Game {

class IUnitController;

// The board-wide list of live units as the hero's boosters pick their targets from it: the
// containers that spawn the units stand above the hero.
class IActiveUnits {
public:
    virtual ~IActiveUnits() = default;
    // A snapshot: later spawns and removals do not change it.
    virtual std::vector<IUnitController*> GetActiveControllers() const = 0;
};

} // namespace Veltrane::App::Scenes::Game
