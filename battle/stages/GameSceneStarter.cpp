/*
 * Turns the current levels group into checked copies, settles the stage to resume from and then
 * starts the battle's controllers one after another. Each step feeds a later one: the sublevels
 * controller takes the group, the rewards read it back from there, and the session controller
 * prepares its stage before the progress controller subscribes to its stage starts. Unit
 * generation is requested last, once the bars are shown.
 */
#include "battle/stages/GameSceneStarter.h"

#include "battle/hud/BottomHUDPanel.h"
#include "battle/hud/TopHUDPanel.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

#include <cmath>
#include <string>

namespace Veltrane::App::Scenes::Game {

void GameSceneStarter::Construct(
    Platform::CancellationToken cancellationToken, std::shared_ptr<SessionRewardsController> sessionRewardsController,
    std::shared_ptr<LevelProgressData> levelProgressData, std::shared_ptr<SubLevelsController> subLevelsController,
    std::shared_ptr<Core::LevelsGroupsProgressionServant> levelsGroupsProgressionServant,
    std::shared_ptr<LevelPoolsController> levelPoolsController, std::shared_ptr<SessionController> sessionController,
    std::shared_ptr<StagesProgressController> stagesProgressController, std::optional<Platform::Lazy<TopHUDPanel>> topHUDPanel,
    std::optional<Platform::Lazy<BottomHUDPanel>> bottomHUDPanel) {
    _topHUDPanel = std::move(topHUDPanel);
    _bottomHUDPanel = std::move(bottomHUDPanel);
    _cancellationToken = std::move(cancellationToken);
    _sessionRewardsController = std::move(sessionRewardsController);
    _levelProgressData = std::move(levelProgressData);
    _subLevelsController = std::move(subLevelsController);
    _levelsGroupsProgressionServant = std::move(levelsGroupsProgressionServant);
    _levelPoolsController = std::move(levelPoolsController);
    _sessionController = std::move(sessionController);
    _stagesProgressController = std::move(stagesProgressController);
}

// Null levels are dropped and the rest close up, so a group of A, null, B comes back with B at
// index 1.
std::vector<LevelData> GameSceneStarter::CheckedGroup(const std::vector<std::shared_ptr<LevelData>>& levels) {
    std::vector<LevelData> group;
    for (const auto& level : levels) {
        if (!level) {
            continue;
        }
        LevelData checked = *level;
        for (auto& entry : checked.UnitSettings) {
            // Copying a level copies just the pointers to its entries, so each entry is cloned
            // before it is corrected; otherwise the changes would reach the shared source data.
            auto copy = std::make_shared<UnitSettings>(*entry);
            const std::string what = Platform::Enums::ToString(copy->UnitType);
            // A count of -5 becomes 0 and one above the limit becomes the limit, so the stage
            // totals summed later have no negative parts.
            if (copy->Count < 0 || copy->Count > MaxUnitsPerEntry) {
                Platform::Log::Error("Level entry " + what + ": count " + std::to_string(copy->Count) + " out of range");
                copy->Count = copy->Count < 0 ? 0 : MaxUnitsPerEntry;
            }
            if (copy->Health <= 0) {
                Platform::Log::Error("Level entry " + what + ": health " + std::to_string(copy->Health) + " taken as 1");
                copy->Health = 1;
            }
            // The negated comparison also catches NaN, which compares false with everything;
            // isfinite catches infinity.
            if (!(copy->Speed > 0.0f) || !std::isfinite(copy->Speed)) {
                Platform::Log::Error("Level entry " + what + ": speed taken as 1");
                copy->Speed = 1.0f;
            }
            entry = std::move(copy);
        }
        group.push_back(std::move(checked));
    }
    return group;
}

void GameSceneStarter::StartGame() {
    auto levels = _levelsGroupsProgressionServant->GetCurrentGroupLevels();
    if (!levels || levels->empty()) {
        throw Platform::InvalidOperationException("GameSceneStarter: the current levels group has no levels");
    }
    std::vector<LevelData> group = CheckedGroup(*levels);
    // Without a saved stage the battle starts at 0. In a group of three, 0 to 2 are accepted and a
    // saved 3 is reset.
    int32_t stage = _levelProgressData->CurrentStage.value_or(0);
    if (stage < 0 || stage >= static_cast<int32_t>(group.size())) {
        // The group changed under a saved level: its state belongs to no stage of this one.
        Platform::Log::Error("GameSceneStarter: saved stage " + std::to_string(stage) + " is outside the group; starting at 0");
        // Must come before the session controller's first entry, which would otherwise restore the
        // old health, time and abilities into stage 0.
        _levelProgressData->Clear();
        stage = 0;
    }
    Platform::Log::Debug("GameSceneStarter: starting at stage " + std::to_string(stage));
    // The group is moved away here, so the rewards below take it from the sublevels controller.
    _subLevelsController->Initialize(stage, std::move(group));
    _sessionRewardsController->Initialize(_subLevelsController->LevelsGroup());
    _levelPoolsController->Initialize();
    _sessionController->Initialize(true);
    // The session controller has already signalled the first stage, so the progress controller
    // draws that one itself and uses the signal for the later ones.
    _stagesProgressController->Initialize(_sessionController->OnSubLevelStarted());
    // The bars (initialised with the scene's container), the top first; a board without a
    // screen has none.
    if (_topHUDPanel) {
        (*_topHUDPanel)->Show();
    }
    if (_bottomHUDPanel) {
        (*_bottomHUDPanel)->Show();
    }
    _sessionController->StartGenerateUnits(_cancellationToken);
}

} // namespace Veltrane::App::Scenes::Game
