#pragma once

#include "gamedata/experience/InGameExperienceConfig.h"
#include "gamedata/levels/LevelData.h"
#include "gamedata/levels/UnitSettings.h"
#include "platform/base/TypeName.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltrane::App::Scenes::Game {

// The stages of the levels group in play and the one running.
class SubLevelsController final {
public:
    MG_TYPE_NAME(SubLevelsController, "Veltrane.App.Scenes.Game");

    // Keeps the group and starts at `index`, which must lie within it (else
    // ArgumentOutOfRangeException). Entries of kinds that never spawn (WombOfEnemies, ShowMan) are
    // left out here, once, with a warning, so counts, spawner, pools and rewards agree.
    void Initialize(int32_t index, std::vector<LevelData> levelsGroup);
    // The caller makes sure a next stage exists.
    void IncreaseSubLevel();

    const std::vector<LevelData>& LevelsGroup() const { return _levelsGroup; }
    int32_t CurrentLevelIndex() const { return _currentLevelIndex; }
    const LevelData& CurrentLevelData() const { return _levelsGroup.at(static_cast<size_t>(_currentLevelIndex)); }

    int32_t LevelsCount() const { return static_cast<int32_t>(_levelsGroup.size()); }
    int32_t GetLevelTotalUnitsCount() const;
    int32_t GetFinishUnitsCount() const;
    // Count x kind weight x 100 over every entry of every stage, with the content's weights when
    // given (else the built-in ones); a kind without weight adds 0.
    int32_t GetTotalUnitsExperience(const InGameExperienceConfig* weights = nullptr) const;
    // The first entry of each (unit type, skin type) look, in stage and entry order.
    static std::vector<std::shared_ptr<UnitSettings>> GetUniqueLevelData(const std::vector<LevelData>& levels);

    // Kinds a level may name that no spawner makes.
    static bool IsSpawnable(UnitType unitType);

private:
    std::vector<LevelData> _levelsGroup;
    int32_t _currentLevelIndex = 0;
};

} // namespace Veltrane::App::Scenes::Game
