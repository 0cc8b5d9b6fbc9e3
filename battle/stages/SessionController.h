/*
 * Links what leaves the board to what happens next in a battle: removal signals come in through
 * SubscribeUnit, and stage starts, finish waves and the level's completion go out as observables.
 * After Construct, a caller uses Initialize(true) and then StartGenerateUnits once; later stages
 * are prepared from inside. Abilities, boosters and experience are optional and looked up when
 * needed.
 */
#pragma once

#include "battle/flows/ICompleteStageFlow.h"
#include "battle/session/ILevelCompletion.h"
#include "battle/session/SessionManager.h"
#include "battle/session/SubLevelsController.h"
#include "battle/spawn/IUnitRemovalCounter.h"
#include "battle/spawn/UnitsSpawnerController.h"
#include "battle/stages/GameSceneFinisher.h"
#include "battle/stages/StagesProgressController.h"
#include "battle/stages/TimerController.h"
#include "battle/time/TimeScaleManager.h"
#include "gamedata/GameData.h"
#include "gamedata/LevelProgressData.h"
#include "gamedata/levels/LevelsReport.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"
#include "platform/reactive/Subject.h"
#include "services/analytics/LevelsReportController.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltrane::App::Abilities {
// Declared without their headers, which the source file includes; the pointers and lazy holders
// below do not need the full definitions.
class AbilitiesUpgradingLoop;
class InGameExperienceController;
class SessionAbilitiesController;
} // namespace Veltrane::App::Abilities

namespace Veltrane::App::Scenes::Game {

class BoostersController;
class HealthController;

// Drives the stages of the levels group: counts the running stage's units down as they leave
// the board, starts its finish wave when only those remain, completes it when none remain,
// saves the mid-level state at every stage start and completion, restores it on entry, and
// completes the level after the last stage.
class SessionController final : public IUnitRemovalCounter, public ILevelCompletion, public Platform::IDisposable {
public:
    MG_TYPE_NAME(SessionController, "Veltrane.App.Scenes.Game");
    using Interfaces = Platform::InterfaceList<IUnitRemovalCounter, ILevelCompletion, Platform::IDisposable>;

    // Waited before the units of each stage, not just the first.
    static constexpr float StartDelay = 3.0f;
    // Runs from the moment only finish units remain to the moment they are requested.
    static constexpr float FinishWaveDelay = 5.0f;

    // The flow factory is a bare pointer that is not owned here, so it must outlive the
    // controller; null means that no flow is played between stages. The defaulted arguments allow
    // a battle without abilities, boosters or experience.
    void Construct(Platform::CancellationToken cancellationToken, std::shared_ptr<TimerController> timerController,
                   std::shared_ptr<LevelProgressData> levelProgressData,
                   std::shared_ptr<Core::LevelsReportController> levelsReportController,
                   std::shared_ptr<SubLevelsController> subLevelsController, std::shared_ptr<UnitsSpawnerController> unitsSpawnerController,
                   std::shared_ptr<SessionManager> sessionManager, std::shared_ptr<GameSceneFinisher> gameSceneFinisher,
                   std::shared_ptr<StagesProgressController> stagesProgressController, std::shared_ptr<TimeScaleManager> timeScaleManager,
                   Platform::Lazy<HealthController> healthController,
                   Platform::Factory<std::shared_ptr<ICompleteStageFlow>>* completeStageFlows,
                   std::optional<std::shared_ptr<Abilities::AbilitiesUpgradingLoop>> abilitiesUpgradingLoop = std::nullopt,
                   std::optional<Platform::Lazy<BoostersController>> boosters = std::nullopt,
                   std::optional<Platform::Lazy<Abilities::SessionAbilitiesController>> abilities = std::nullopt,
                   std::optional<Platform::Lazy<Abilities::InGameExperienceController>> experience = std::nullopt);

    // Prepares the running stage; the first entry also restores the saved state.
    void Initialize(bool isFirstEntry);
    // After 3 s of the battle clock the stage's units begin to come.
    void StartGenerateUnits(Platform::CancellationToken cancellationToken);
    Platform::Disposable SubscribeUnit(Platform::Observable<Platform::Unit> removal) override;
    // Stores the current stage index with the live time, health, experience and abilities. Call it
    // only after the first entry has restored the saved values, or starting values would replace
    // them.
    void SaveProgress();
    // Completes the level once.
    void CompleteSession();

    // Fires inside Initialize, after the counts are set and the spawner is initialised, and before
    // the progress is saved.
    Platform::Observable<Platform::Unit> OnSubLevelStarted() const { return _onSubLevelStarted.AsObservable(); }
    Platform::Observable<Platform::Unit> FinishWaveStarted() const { return _finishWaveStarted.AsObservable(); }
    // Fires at most once, with the report, after the timer has stopped and before the session
    // manager is told of the win.
    Platform::Observable<Core::LevelsReport> OnLevelComplete() const override { return _onLevelComplete.AsObservable(); }

    // Units of the running stage still to be removed, including those that have not been spawned
    // yet.
    int32_t TotalUnits() const noexcept { return _totalUnits; }
    int32_t FinishUnits() const noexcept { return _finishUnits; }

    // Ends the lifetime that holds the stage tasks and the card subscription.
    void Dispose() override { _life.End(); }

private:
    void ApplySavedProgress();
    void OnUnitRemoved();
    // Runs after each removal and once after each stage's units are requested; the flags keep
    // repeated calls from starting anything twice.
    void CheckCompletion();
    void StartFinishWave();
    Platform::Task<> StartGenerate(Platform::CancellationToken cancellationToken);
    Platform::Task<> RunFinishWave();
    // Spans the whole change of stage, from the fail check to the next stage's start, and can stay
    // suspended for many frames.
    Platform::Task<> CompleteStage();

    // The object behind an optional collaborator, made on first use; null when none is bound.
    template <class T>
    static T* Bound(const std::optional<Platform::Lazy<T>>& collaborator) {
        return collaborator ? collaborator->Get() : nullptr;
    }

    // Held lazily, so an optional collaborator is fetched through Bound when a step needs it and
    // not during Construct.
    std::optional<Platform::Lazy<BoostersController>> _boosters;
    std::optional<Platform::Lazy<Abilities::SessionAbilitiesController>> _abilities;
    std::optional<Platform::Lazy<Abilities::InGameExperienceController>> _experience;
    // Used for the waits of the finish wave and of stage completion; StartGenerate uses the token
    // passed to it.
    Platform::CancellationToken _cancellationToken;
    std::shared_ptr<TimerController> _timerController;
    std::shared_ptr<LevelProgressData> _levelProgressData;
    std::shared_ptr<Core::LevelsReportController> _levelsReportController;
    std::shared_ptr<SubLevelsController> _subLevelsController;
    std::shared_ptr<UnitsSpawnerController> _unitsSpawnerController;
    std::shared_ptr<SessionManager> _sessionManager;
    std::shared_ptr<GameSceneFinisher> _gameSceneFinisher;
    std::shared_ptr<StagesProgressController> _stagesProgressController;
    std::shared_ptr<TimeScaleManager> _timeScaleManager;
    Platform::Lazy<HealthController> _healthController;
    Platform::Factory<std::shared_ptr<ICompleteStageFlow>>* _completeStageFlows = nullptr;

    // Set by Initialize and lowered by one for each removal.
    int32_t _totalUnits = 0;
    // Fixed for the stage: the finish wave is due once _totalUnits has come down to this number.
    int32_t _finishUnits = 0;
    // Cleared by CompleteStage when it moves on, not by Initialize.
    bool _isFinishUnitsGenerateStarted = false;
    // Cleared by Initialize once the next stage has its counts.
    bool _isStageCompleting = false;
    // Not cleared again once set: one controller completes one level.
    bool _isLevelCompleted = false;
    Platform::Subject<Platform::Unit> _onSubLevelStarted;
    Platform::Subject<Platform::Unit> _finishWaveStarted;
    Platform::Subject<Core::LevelsReport> _onLevelComplete;
    std::shared_ptr<Abilities::AbilitiesUpgradingLoop> _abilitiesUpgradingLoop;
    // Declared last and so destroyed first, before the members that its tasks and subscription
    // use.
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game
