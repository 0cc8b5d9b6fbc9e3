#pragma once

#include "battle/tutorials/ITutorialManager.h"
#include "gamedata/GameData.h"
#include "gamedata/PlayerData.h"
#include "gamedata/TutorialData.h"
#include "gamedata/vocabularies/TutorialType.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/di/TypeInfo.h"
#include "platform/reactive/Observable.h"
#include "platform/reactive/Subject.h"

#include <memory>
#include <optional>

namespace Veltrane::App {

// Decides which tutorial is due and records the tutorials the player has done or has passed.
// The battle asks for the attack tutorial, the menu for the talents, gun and support ones. Their
// overlays are not written yet: a menu tutorial that is due is recorded at once, which unlocks its
// tab as its first step would; the attack tutorial completes at once and records nothing.
class TutorialManager final : public Scenes::Game::ITutorialManager {
public:
    MG_TYPE_NAME(TutorialManager, "Veltrane.App");
    using Interfaces = Platform::InterfaceList<Scenes::Game::ITutorialManager>;

    void Construct(std::optional<std::shared_ptr<TutorialData>> tutorialData, std::optional<std::shared_ptr<GameData>> gameData,
                   std::optional<std::shared_ptr<PlayerData>> playerData) {
        _tutorialData = tutorialData.value_or(nullptr);
        _gameData = gameData.value_or(nullptr);
        _playerData = playerData.value_or(nullptr);
    }

    Platform::Task<> TryShowAttackTutorialTutorial() override { co_return; }
    Platform::Task<> TryShowUpgradeTreeTutorial() { return ShowDue(TutorialType::UpgradeTreeTutorial); }
    Platform::Task<> ShowUpgradeGunTutorial() { return ShowDue(TutorialType::UpgradeGunTutorial); }
    Platform::Task<> ShowUpgradeSupportTutorial() { return ShowDue(TutorialType::UpgradeSupportTutorial); }

    // The due rule at the current level: records a tutorial whose moment has passed, and says
    // whether this one is to be shown now.
    void ValidateTutorialLevels(TutorialType tutorialType, bool& isNeedShow);
    // Records the tutorial (once) and tells the followers.
    void Record(TutorialType tutorialType);
    bool IsRecorded(TutorialType tutorialType) const;

    // Every tutorial recorded from now on, the passed ones too.
    Platform::Observable<TutorialType> TutorialRecorded() const { return _recorded.AsObservable(); }

private:
    Platform::Task<> ShowDue(TutorialType tutorialType);

    std::shared_ptr<TutorialData> _tutorialData;
    std::shared_ptr<GameData> _gameData;
    std::shared_ptr<PlayerData> _playerData;
    Platform::Subject<TutorialType> _recorded;
};

} // namespace Veltrane::App
