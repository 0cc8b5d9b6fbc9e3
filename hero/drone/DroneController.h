#pragma once

#include "battle/board/BoardController.h"
#include "battle/steps/VisualizedSteps.h"
#include "gamedata/vocabularies/AbilityType.h"
#include "hero/boosters/IBoosterController.h"
#include "hero/drone/DroneSteps.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/di/Lazy.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"
#include "platform/reactive/ReactiveProperty.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <typeindex>
#include <utility>
#include <vector>

namespace Veltrane::App::Scenes::Game {

class BoostersController;
class DroneView;

// The drone's step queue: every booster use becomes a shot step; when the last step ends the
// drone turns back to rest if it was turned. While a shot shows, no other booster fires.
class DroneController final : public Platform::IInitializable, public Platform::IDisposable, public IBoosterStepsView {
public:
    MG_TYPE_NAME(DroneController, "Veltrane.App.Scenes.Game");
    using Interfaces = Platform::InterfaceList<Platform::IInitializable, Platform::IDisposable, IBoosterStepsView>;

    // The boosters controller asks the drone whether it is busy: it comes lazily.
    void Construct(Platform::Ref<BoardController> boardController, Platform::Lazy<BoostersController> boostersController);

    void Initialize() override;
    void Dispose() override;

    void OnBoosterUsed(std::pair<App::AbilityType, glm::vec3> useData);

    void FreezeBoosterStep(glm::vec3 target);
    void HyperAttackBoosterStep(glm::vec3 target);
    void BlastWaveBoosterStep(glm::vec3 target);
    void FireBallStep(glm::vec3 target);
    void IceBallStep(glm::vec3 target);
    void ToxicBallStep(glm::vec3 target);
    void SawStep(glm::vec3 target);
    void AdditionalLightStep(glm::vec3 target);
    void UnitInitializeStep();
    void UnitIdleStep();
    void AddStep(const std::shared_ptr<DroneStep>& step);

    bool IsAnyBoosterVisualizing() const override;
    DroneView* View() const;

    Platform::ReactiveProperty<std::optional<Platform::TaskCompletionSource<bool>>> Visualizing{std::nullopt};
    size_t VisualizingStepsCount() const noexcept { return _visualizingSteps.size(); }

private:
    bool TryApplyStep(const DroneStep& step);
    void StepsPreProcessor(const std::shared_ptr<DroneStep>& step);
    void OnVisualizingComplete(const StepResult& result);
    void StepsPostProcessor(const std::shared_ptr<DroneStep>& step);
    void TryCancelConcreteSteps(const std::vector<std::type_index>& unitSteps);
    Platform::Task<> ShowWhenReloading(App::AbilityType type, glm::vec3 target);
    void AddBoosterStep(App::AbilityType type, glm::vec3 target);

    // Each step's result subscription ends with the step.
    VisualizedSteps<DroneStep> _visualizingSteps;
    std::shared_ptr<DroneStep> _currentStep;
    DroneState _currentState;
    Platform::Ref<BoardController> _boardController;
    Platform::Lazy<BoostersController> _boostersController;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game
