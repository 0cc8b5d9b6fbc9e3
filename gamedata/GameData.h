#pragma once

#include "core/data/DataModule.h"
#include "platform/base/Clock.h"
#include "platform/base/DateTime.h"
#include "platform/reactive/ReactiveProperty.h"

#include <cstdint>
#include <optional>

namespace Veltrane::App {

// Won levels and the speed-up boost.
class GameData final : public Core::DataModule {
public:
    MG_DATA_MODULE(GameData, "Veltrane.App");

    void Construct(Platform::IClock& clock) { _clock = &clock; }

    // The speed-up is owned for good.
    Platform::ReactiveProperty<bool> SpeedUpBought{false};
    // UTC end of a timed speed-up.
    std::optional<Platform::DateTime> SpeedUpEndTime;
    // Levels won, both packs counted; 0 for a new player.
    int32_t MainLevelsCompleted = 0;

    // The number of the level the player plays next.
    int32_t CurrentLevelNumber() const { return MainLevelsCompleted + 1; }
    // One more level won, saved.
    void IncreaseLevelNumber();

    // Ends a timed speed-up whose time has passed.
    void ModuleLoaded() override;

    MG_JSON_MEMBERS_WITH_BASE(GameData, Core::DataModule, SpeedUpBought, SpeedUpEndTime, MainLevelsCompleted)

private:
    Platform::IClock* _clock = nullptr;
};

} // namespace Veltrane::App
