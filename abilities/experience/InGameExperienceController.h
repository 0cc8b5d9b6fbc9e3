#pragma once

#include "abilities/experience/ExperienceSteps.h"
#include "abilities/experience/IExperienceStepsView.h"
#include "gamedata/experience/InGameExperienceState.h"
#include "gamedata/levels/LevelExperienceData.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/di/Lifecycle.h"
#include "platform/reactive/Observable.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace Veltrane::App {
class InGameExperienceConfig;
}
namespace Veltrane::App::Scenes::Game {
class UnitView;
}
namespace Veltrane::Core {
class InternetConnectionServant;
}

namespace Veltrane::App::Abilities {

class AbilitiesUpgradingLoop;
class SessionAcceleratedExperienceCollector;

// The battle's experience: each removed unit becomes a step that the bar shows with a soul; a
// step that reached new levels hands them to the level-up queue once it has been shown. The state
// is applied when a step is made, so a save always holds the raised experience, and levels gained
// but not chosen yet are saved with it.
class InGameExperienceController final : public Platform::IDisposable {
public:
    MG_TYPE_NAME(InGameExperienceController, "Veltrane.App.Abilities");

    void Construct(std::shared_ptr<InGameExperienceConfig> inGameExperienceConfig,
                   std::shared_ptr<IExperienceStepsView> inGameExperienceProgressBar,
                   std::shared_ptr<AbilitiesUpgradingLoop> abilitiesUpgradingLoop,
                   std::shared_ptr<SessionAcceleratedExperienceCollector> sessionAcceleratedExperienceCollector,
                   std::optional<std::shared_ptr<Core::InternetConnectionServant>> internetConnectionServant);

    // Builds the level table and shows the start (or the saved state, whose pending level-ups are
    // offered again).
    void Initialize(const std::vector<LevelExperienceData>& levelsExperienceData, int32_t totalEnemies,
                    std::optional<InGameExperienceState> state);

    // The level table and the kinds' weights it counts with.
    const InGameExperienceConfig* Config() const noexcept { return _inGameExperienceConfig.get(); }

    Platform::Disposable OnUnitRemove(Platform::Observable<Scenes::Game::UnitView*> removed);
    void AddSoul(const Scenes::Game::UnitView& view);
    // One unit's experience; a kind without a weight gives 0 and the kill path never throws.
    void AddSoul(const SoulInfo& soul);

    void ForceAddExpPoints();
    void ForceComplete();

    // The applied state with the levels not chosen yet.
    InGameExperienceState CurrentState() const;
    const std::shared_ptr<ExperienceStep>& CurrentStep() const noexcept { return _currentStep; }
    // Present while steps are being shown.
    const std::optional<Platform::TaskCompletionSource<>>& Visualizing() const noexcept { return _visualizing; }
    // Ends once no step is shown and no level-up waits or runs.
    Platform::Task<> WaitSettled();

    void Dispose() override;

private:
    void AddStep(const std::shared_ptr<ExperienceStep>& step);
    void TryApplyStep(const ExperienceStep& step);
    void VisualizeSteps();
    void OnVisualizingFinished(const std::shared_ptr<ExperienceStep>& step);
    Platform::Task<> FinishVisualizing();

    std::shared_ptr<IExperienceStepsView> _inGameExperienceProgressBar;
    std::shared_ptr<InGameExperienceConfig> _inGameExperienceConfig;
    std::shared_ptr<AbilitiesUpgradingLoop> _abilitiesUpgradingLoop;
    std::shared_ptr<SessionAcceleratedExperienceCollector> _sessionAcceleratedExperienceCollector;
    std::shared_ptr<Core::InternetConnectionServant> _internetConnectionServant;
    int32_t _stepsInProgress = 0;
    // Levels of steps handed to the bar and not shown yet.
    int32_t _stagesInFlight = 0;
    std::deque<std::shared_ptr<ExperienceStep>> _steps;
    // Handed to the bar, kept until shown.
    std::vector<std::shared_ptr<ExperienceStep>> _showing;
    std::optional<Platform::TaskCompletionSource<>> _visualizing;
    std::shared_ptr<ExperienceStep> _currentStep;
    InGameExperienceState _currentState;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Abilities
