/*
 * Carries a battle through its stages up to the win. Initialize prepares a stage,
 * StartGenerateUnits waits and then spawns, and each removed unit arrives through SubscribeUnit
 * and leads to CheckCompletion, which waits, starts the finish wave or completes the stage.
 * CompleteStage then ends the session or moves on and calls Initialize and StartGenerateUnits
 * again. These steps share the unit counters and flags, and their tasks are held by _life.
 */
#include "battle/stages/SessionController.h"

#include "abilities/SessionAbilitiesController.h"
#include "abilities/experience/InGameExperienceController.h"
#include "abilities/window/AbilitiesUpgradingLoop.h"
#include "battle/health/HealthController.h"
#include "battle/time/GameUtils.h"
#include "hero/boosters/BoostersController.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

namespace Veltrane::App::Scenes::Game {

void SessionController::Construct(Platform::CancellationToken cancellationToken, std::shared_ptr<TimerController> timerController,
                                  std::shared_ptr<LevelProgressData> levelProgressData,
                                  std::shared_ptr<Core::LevelsReportController> levelsReportController,
                                  std::shared_ptr<SubLevelsController> subLevelsController,
                                  std::shared_ptr<UnitsSpawnerController> unitsSpawnerController,
                                  std::shared_ptr<SessionManager> sessionManager, std::shared_ptr<GameSceneFinisher> gameSceneFinisher,
                                  std::shared_ptr<StagesProgressController> stagesProgressController,
                                  std::shared_ptr<TimeScaleManager> timeScaleManager, Platform::Lazy<HealthController> healthController,
                                  Platform::Factory<std::shared_ptr<ICompleteStageFlow>>* completeStageFlows,
                                  std::optional<std::shared_ptr<Abilities::AbilitiesUpgradingLoop>> abilitiesUpgradingLoop,
                                  std::optional<Platform::Lazy<BoostersController>> boosters,
                                  std::optional<Platform::Lazy<Abilities::SessionAbilitiesController>> abilities,
                                  std::optional<Platform::Lazy<Abilities::InGameExperienceController>> experience) {
    // An absent loop and one bound to null both end as null, so a single null test is enough
    // later.
    _abilitiesUpgradingLoop = abilitiesUpgradingLoop.value_or(nullptr);
    _boosters = std::move(boosters);
    _abilities = std::move(abilities);
    _experience = std::move(experience);
    _cancellationToken = std::move(cancellationToken);
    _timerController = std::move(timerController);
    _levelProgressData = std::move(levelProgressData);
    _levelsReportController = std::move(levelsReportController);
    _subLevelsController = std::move(subLevelsController);
    _unitsSpawnerController = std::move(unitsSpawnerController);
    _sessionManager = std::move(sessionManager);
    _gameSceneFinisher = std::move(gameSceneFinisher);
    _stagesProgressController = std::move(stagesProgressController);
    _timeScaleManager = std::move(timeScaleManager);
    _healthController = std::move(healthController);
    _completeStageFlows = completeStageFlows;
}

// The order matters: the counts are set before the spawner is initialised and the stage start is
// signalled. The save comes last because on first entry it would otherwise replace the stored
// progress with starting values.
void SessionController::Initialize(bool isFirstEntry) {
    _totalUnits = _subLevelsController->GetLevelTotalUnitsCount();
    _finishUnits = _subLevelsController->GetFinishUnitsCount();
    // Stays set while CompleteStage waits for cards, a pause or the stage flow, so a check made in
    // that time starts no second completion.
    _isStageCompleting = false;
    if (isFirstEntry) {
        ApplySavedProgress();
        // Cards dealt and cards taken are saved at once: a restart shows the same cards and
        // keeps the one taken.
        if (_abilitiesUpgradingLoop) {
            // Subscribed once the saved state is back, and on first entry alone, so later stages
            // add no second saver. After the level is completed, a card change no longer writes a
            // mid-level save.
            _abilitiesUpgradingLoop->ProgressChanged().Subscribe(_life, [this](Platform::Unit) {
                if (!_isLevelCompleted) {
                    SaveProgress();
                }
            });
        }
    }
    _unitsSpawnerController->Initialize();
    _onSubLevelStarted.OnNext();
    SaveProgress();
}

void SessionController::ApplySavedProgress() {
    // The buttons follow the owned abilities, so they listen before the saved ones come back.
    if (BoostersController* boosters = Bound(_boosters)) {
        boosters->Initialize();
    }
    if (_levelProgressData->SupportAbilityProgress) {
        if (Abilities::SessionAbilitiesController* abilities = Bound(_abilities)) {
            abilities->RestoreAbilities(*_levelProgressData->SupportAbilityProgress);
        }
    }
    if (Abilities::InGameExperienceController* experience = Bound(_experience)) {
        std::vector<LevelExperienceData> levels;
        for (const LevelData& level : _subLevelsController->LevelsGroup()) {
            // Stages with default experience data add nothing, so positions in this list need not
            // match stage indexes.
            if (!level.LevelExperienceData.IsDefault()) {
                levels.push_back(level.LevelExperienceData);
            }
        }
        experience->Initialize(levels, _subLevelsController->GetTotalUnitsExperience(experience->Config()),
                               _levelProgressData->ExperienceState);
    }
    _healthController->Initialize(_levelProgressData->Health);
    _timerController->Initialize(_levelProgressData->ElapsedTime);
}

// Returns without waiting for the delay; the task runs under _life.
void SessionController::StartGenerateUnits(Platform::CancellationToken cancellationToken) {
    _life.StartTask(_sessionManager->FaultOnError("SessionController", StartGenerate(std::move(cancellationToken))));
}

Platform::Task<> SessionController::StartGenerate(Platform::CancellationToken cancellationToken) {
    co_await GameUtils::Wait(StartDelay, _timeScaleManager->DeltaTime, cancellationToken);
    _unitsSpawnerController->MainSpawnGenerator(cancellationToken);
    // A stage of nothing is done at once; one of only finish units starts its finish wave.
    CheckCompletion();
}

// Each signal takes one unit off the count, so a unit that signalled twice would complete the
// stage too early. The callback holds a bare pointer to this controller, so the returned
// subscription must not outlive it.
Platform::Disposable SessionController::SubscribeUnit(Platform::Observable<Platform::Unit> removal) {
    return removal.Subscribe([this](Platform::Unit) { OnUnitRemoved(); });
}

// The panel is told first, so the last kill is counted for the running stage before the move to
// the next one can begin.
void SessionController::OnUnitRemoved() {
    _stagesProgressController->AddUnit(1);
    --_totalUnits;
    CheckCompletion();
}

// With 10 units of which 3 are finish units, removals down to 4 left do nothing, 3 left starts the
// finish wave, 2 and 1 left are held back by the flag, and 0 left completes the stage.
void SessionController::CheckCompletion() {
    if (_totalUnits >= 1) {
        if (_totalUnits <= _finishUnits && _finishUnits >= 1 && !_isFinishUnitsGenerateStarted) {
            StartFinishWave();
        }
        return;
    }
    if (!_isStageCompleting) {
        _isStageCompleting = true;
        _life.StartTask(_sessionManager->FaultOnError("SessionController", CompleteStage()));
    }
}

void SessionController::StartFinishWave() {
    // Set before the wait begins, so further removals during the delay do not start a second wave.
    _isFinishUnitsGenerateStarted = true;
    _life.StartTask(_sessionManager->FaultOnError("SessionController", RunFinishWave()));
}

Platform::Task<> SessionController::RunFinishWave() {
    co_await GameUtils::Wait(FinishWaveDelay, _timeScaleManager->DeltaTime, _cancellationToken);
    // Listeners hear of the wave after the delay and before its units are requested.
    _finishWaveStarted.OnNext();
    _unitsSpawnerController->FinishSpawnGenerator(_cancellationToken);
}

Platform::Task<> SessionController::CompleteStage() {
    // The last unit may go while a fail flow is running. If the player leaves through it, the
    // stage is not completed, and _isStageCompleting stays set so that no later check tries again.
    if (co_await _gameSceneFinisher->IsLevelFailed(_cancellationToken)) {
        co_return;
    }
    if (BoostersController* boosters = Bound(_boosters)) {
        std::vector<IBoosterController*> all;
        boosters->TryGetBoosters(all);
        for (IBoosterController* booster : all) {
            booster->Cancel();
        }
    }
    Abilities::InGameExperienceController* experience = Bound(_experience);
    // With three stages, index 2 gives 3 <= 3 and ends the session, while index 1 gives 3 <= 2 and
    // goes on to the next stage.
    if (_subLevelsController->LevelsCount() <= _subLevelsController->CurrentLevelIndex() + 1) {
        // The last souls land and every owed card is chosen before the win.
        if (experience) {
            co_await experience->WaitSettled();
        }
        CompleteSession();
        co_return;
    }
    // Initialize does not reset this flag, so it is cleared here for the next stage. No wave can
    // start early, since the old count is below 1 until Initialize sets the new one.
    _isFinishUnitsGenerateStarted = false;
    // Must precede the save, which stores the current index: a restart then resumes at the next
    // stage and not at the one just finished.
    _subLevelsController->IncreaseSubLevel();
    // Saved before the owed cards are chosen, so a game killed with the choice open offers it
    // again at the next start.
    SaveProgress();
    if (experience) {
        co_await experience->WaitSettled();
    }
    // Checked once a frame, so the stage flow and the next stage do not begin while the game is
    // paused.
    while (_timeScaleManager->IsPause.Value()) {
        co_await Platform::NextFrame(_cancellationToken);
    }
    // Without a factory the battle goes straight on to the next stage.
    if (_completeStageFlows != nullptr) {
        std::shared_ptr<ICompleteStageFlow> flow = _completeStageFlows->Create();
        co_await flow->StartAndWait(_subLevelsController->CurrentLevelIndex(), _cancellationToken);
    }
    // False keeps the live health, time and abilities; true would restore the saved ones and
    // subscribe the card saver again.
    Initialize(false);
    StartGenerateUnits(_cancellationToken);
}

void SessionController::SaveProgress() {
    SessionAbilityGrades abilities;
    if (const Abilities::SessionAbilitiesController* owned = Bound(_abilities)) {
        abilities = owned->GetCurrentAbilities();
    }
    // The live controller's state wins. Without a controller the stored state is written back
    // unchanged, so saving does not lose it.
    InGameExperienceState experience = _levelProgressData->ExperienceState.value_or(InGameExperienceState{});
    if (const Abilities::InGameExperienceController* controller = Bound(_experience)) {
        experience = controller->CurrentState();
    }
    _levelProgressData->SaveProgress(_subLevelsController->CurrentLevelIndex(), _timerController->ElapsedTime, experience,
                                     _healthController->Health.Value(), abilities);
}

void SessionController::CompleteSession() {
    if (_isLevelCompleted) {
        return;
    }
    // Set before the signals below, so a listener that calls back in returns at once and the win
    // is reported a single time.
    _isLevelCompleted = true;
    // The battle's time is what it took to win: the timer stands behind the win window.
    _timerController->Stop();
    _onLevelComplete.OnNext(_levelsReportController->GetLevelsReport());
    _sessionManager->Win();
}

} // namespace Veltrane::App::Scenes::Game
