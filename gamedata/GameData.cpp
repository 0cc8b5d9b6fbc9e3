/*
 * Counts won levels up to a cap and drops an expired speed-up at load.
 */
#include "gamedata/GameData.h"

#include "core/data/LevelsGroupsPackData.h"

namespace Veltrane::App {

void GameData::IncreaseLevelNumber() {
    if (MainLevelsCompleted < Core::LevelsGroupsPackData::MaxCount) {
        ++MainLevelsCompleted;
    }
    Save();
}

void GameData::ModuleLoaded() {
    DataModule::ModuleLoaded();
    // An end time equal to now already counts as passed.
    if (SpeedUpEndTime && !SpeedUpBought.Value() && _clock->UtcNow() >= *SpeedUpEndTime) {
        SpeedUpEndTime.reset();
        Save();
    }
}

} // namespace Veltrane::App
