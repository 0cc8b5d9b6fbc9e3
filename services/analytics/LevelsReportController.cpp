/*
 * Builds the levels report afresh on each call from the progression, the game data and the saved
 * stage.
 */
#include "services/analytics/LevelsReportController.h"

#include "platform/base/Exceptions.h"

namespace Veltrane::Core {

LevelsReport LevelsReportController::GetLevelsReport() const {
    // Construct must have run; a single missing dependency is enough to throw.
    if (!_levelsGroupsProgressionServant || !_gameData || !_levelProgressData) {
        throw Platform::InvalidOperationException("LevelsReportController was not constructed");
    }
    const LevelsGroupsPackData& pack = _levelsGroupsProgressionServant->GetCurrentLevelGroupPackData();
    const auto [packName, groupIndex] = _levelsGroupsProgressionServant->GetCurrentGroupInfo();
    // GetCurrentLevelNumber gets this index as it is, while the report counts from 1: a saved 2 is
    // reported as 3.
    const int32_t stageIndex = _levelProgressData->CurrentStage.value_or(0);
    return LevelsReport(_levelsGroupsProgressionServant->GetCurrentLevelNumber(packName, groupIndex, stageIndex),
                        pack.LevelsGroupAttempts.Value(), _gameData->CurrentLevelNumber(), stageIndex + 1, packName);
}

} // namespace Veltrane::Core
