#include "gamedata/GameData.h"

#include "platform/base/Clock.h"

namespace Veltrane::App {

void GameData::IncreaseLevelNumber() {
    ++MainLevelsCompleted;
    Save();
}

void GameData::ModuleLoaded() {
    DataModule::ModuleLoaded();
    if (SpeedUpEndTime && !SpeedUpBought.Value() && Platform::IClock::Current().UtcNow() >= *SpeedUpEndTime) {
        SpeedUpEndTime.reset();
        Save();
    }
}

} // namespace Veltrane::App
