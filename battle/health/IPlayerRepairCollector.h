#pragma once

#include <utility>

namespace Veltrane::App::Scenes::Game {

// The wall's repair as the abilities set it, read by the wall's health.
class IPlayerRepairCollector {
public:
    virtual ~IPlayerRepairCollector() = default;
    // (delay after a hit in seconds, health per second).
    virtual std::pair<float, float> PlayerTotalRepair() const = 0;
};

} // namespace Veltrane::App::Scenes::Game
