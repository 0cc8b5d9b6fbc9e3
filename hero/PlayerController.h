#pragma once

#include "battle/board/BoardController.h"
#include "battle/steps/VisualizedSteps.h"
#include "hero/PlayerSteps.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/di/Container.h"
#include "platform/di/Lifecycle.h"
#include "platform/reactive/ReactiveProperty.h"
#include "platform/reactive/Subject.h"
#include "platform/reactive/Unit.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Veltrane::App::Scenes::Game {

class CartridgesController;
class PlayerAutoAttackController;
class PlayerHoldingAttackController;
class PlayerView;
class UnitsController;

// The hero's step queue: the attacks, the magazine and the units registry publish events, and
// each event becomes a step that the hero's view shows at once, beside any still showing.
class PlayerController final : public Platform::IInitializable, public Platform::IDisposable {
public:
    MG_TYPE_NAME(PlayerController, "Veltrane.App.Scenes.Game");

    void Construct(std::shared_ptr<CartridgesController> cartridgesController, Platform::Ref<BoardController> boardController,
                   std::shared_ptr<PlayerAutoAttackController> playerAutoAttackController,
                   std::shared_ptr<PlayerHoldingAttackController> playerHoldingAttackController,
                   std::shared_ptr<UnitsController> unitsController);

    void Initialize() override;
    void Dispose() override;

    void UnitDamageStep(glm::vec3 position);
    void UnitRotateStep(glm::vec3 position);
    void UnitIdleStep();
    void ReloadStep(float reloadingTime);
    void UnitInitializeStep();
    void AddStep(const std::shared_ptr<PlayerStep>& step);

    PlayerView* View() const;
    // Once, when the equip animation has ended.
    const Platform::Subject<Platform::Unit>& Initilized() const noexcept { return _initilized; }
    bool IsInitialized() const noexcept { return _isInitialized; }

    // Holds a source exactly while some hero step shows.
    Platform::ReactiveProperty<std::optional<Platform::TaskCompletionSource<bool>>> Visualizing{std::nullopt};
    size_t VisualizingStepsCount() const noexcept { return _visualizingSteps.size(); }

private:
    void OnVisualizingComplete(const StepResult& result);
    void StepsPostProcessor(const std::shared_ptr<PlayerStep>& step);

    // Each step's result subscription ends with the step.
    VisualizedSteps<PlayerStep> _visualizingSteps;
    std::shared_ptr<PlayerStep> _currentStep;
    PlayerState _currentState;
    Platform::Ref<BoardController> _boardController;
    std::shared_ptr<PlayerAutoAttackController> _playerAutoAttackController;
    std::shared_ptr<UnitsController> _unitsController;
    std::shared_ptr<CartridgesController> _cartridgesController;
    std::shared_ptr<PlayerHoldingAttackController> _playerHoldingAttackController;
    Platform::Subject<Platform::Unit> _initilized;
    bool _isInitialized = false;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game
