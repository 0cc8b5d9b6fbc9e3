#pragma once

#include "gamedata/GameData.h"
#include "gamedata/LevelProgressData.h"
#include "gamedata/levels/LevelsGroupsProgressionServant.h"
#include "gamedata/levels/LevelsReport.h"
#include "platform/base/TypeName.h"

#include <memory>

namespace Veltrane::Core {

// Describes the level being played now, for the events that carry the levels report.
class LevelsReportController {
public:
    MG_TYPE_NAME(LevelsReportController, "Veltrane.Core");

    void Construct(std::shared_ptr<LevelsGroupsProgressionServant> levelsGroupsProgressionServant, std::shared_ptr<App::GameData> gameData,
                   std::shared_ptr<App::LevelProgressData> levelProgressData) {
        _levelsGroupsProgressionServant = std::move(levelsGroupsProgressionServant);
        _gameData = std::move(gameData);
        _levelProgressData = std::move(levelProgressData);
    }

    // The current pack and group, the saved stage (0 when none) counted from 1, and the pack's
    // attempts at the group. Throws while the progression has no record of the pack.
    LevelsReport GetLevelsReport() const;

private:
    std::shared_ptr<LevelsGroupsProgressionServant> _levelsGroupsProgressionServant;
    std::shared_ptr<App::GameData> _gameData;
    std::shared_ptr<App::LevelProgressData> _levelProgressData;
};

} // namespace Veltrane::Core
