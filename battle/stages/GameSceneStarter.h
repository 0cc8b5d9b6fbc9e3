#pragma once

#include "battle/rewards/SessionRewardsController.h"
#include "battle/session/SubLevelsController.h"
#include "battle/spawn/LevelPoolsController.h"
#include "battle/stages/SessionController.h"
#include "battle/stages/StagesProgressController.h"
#include "gamedata/LevelProgressData.h"
#include "gamedata/levels/LevelsGroupsProgressionServant.h"
#include "platform/async/CancellationToken.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Veltrane::App::Scenes::Game {

class BottomHUDPanel;
class TopHUDPanel;

// The battle's ordered start: the group's stages from the saved stage, the pre-rolled rewards,
// the pools, the first stage with the saved state, its panel, and the first units after 3 s.
class GameSceneStarter final : public Platform::IInitializable, public Platform::IDisposable {
public:
    MG_TYPE_NAME(GameSceneStarter, "Veltrane.App.Scenes.Game");
    using Interfaces = Platform::InterfaceList<Platform::IInitializable, Platform::IDisposable>;

    // Above this a level entry is taken as damaged (a level file or a remote value).
    static constexpr int32_t MaxUnitsPerEntry = LevelData::MaxUnitsPerEntry;

    // The bars are optional (a board without a screen has none) and read when the game starts.
    void Construct(Platform::CancellationToken cancellationToken, std::shared_ptr<SessionRewardsController> sessionRewardsController,
                   std::shared_ptr<LevelProgressData> levelProgressData, std::shared_ptr<SubLevelsController> subLevelsController,
                   std::shared_ptr<Core::LevelsGroupsProgressionServant> levelsGroupsProgressionServant,
                   std::shared_ptr<LevelPoolsController> levelPoolsController, std::shared_ptr<SessionController> sessionController,
                   std::shared_ptr<StagesProgressController> stagesProgressController,
                   std::optional<Platform::Lazy<TopHUDPanel>> topHUDPanel, std::optional<Platform::Lazy<BottomHUDPanel>> bottomHUDPanel);

    void Initialize() override {}
    void Dispose() override {}

    // Throws when the group cannot be played (no levels); the caller leaves the battle then.
    void StartGame();

    // Counts within [0, MaxUnitsPerEntry], health and speed above 0; each change is logged.
    static std::vector<LevelData> CheckedGroup(const std::vector<std::shared_ptr<LevelData>>& levels);

private:
    std::optional<Platform::Lazy<TopHUDPanel>> _topHUDPanel;
    std::optional<Platform::Lazy<BottomHUDPanel>> _bottomHUDPanel;
    Platform::CancellationToken _cancellationToken;
    std::shared_ptr<SessionRewardsController> _sessionRewardsController;
    std::shared_ptr<LevelProgressData> _levelProgressData;
    std::shared_ptr<SubLevelsController> _subLevelsController;
    std::shared_ptr<Core::LevelsGroupsProgressionServant> _levelsGroupsProgressionServant;
    std::shared_ptr<LevelPoolsController> _levelPoolsController;
    std::shared_ptr<SessionController> _sessionController;
    std::shared_ptr<StagesProgressController> _stagesProgressController;
};

} // namespace Veltrane::App::Scenes::Game
