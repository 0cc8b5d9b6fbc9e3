#include "gamedata/GameData.h"

namespace Veltrane::App {

void GameData::IncreaseLevelNumber() {
    ++MainLevelsCompleted;
    Save();
}

void GameData::ModuleLoaded() {
    DataModule::ModuleLoaded();
    if (SpeedUpEndTime && !SpeedUpBought.Value() && _clock->UtcNow() >= *SpeedUpEndTime) {
        SpeedUpEndTime.reset();
        Save();
    }
}

} // namespace Veltrane::App
