#pragma once

#include "abilities/collectors/PassiveCollectors.h"
#include "abilities/collectors/PlayerAggregators.h"
#include "battle/board/BoardController.h"
#include "battle/camera/CamerasController.h"
#include "battle/session/ILevelCompletion.h"
#include "battle/time/TimeScaleManager.h"
#include "battle/tutorials/ITutorialManager.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/di/Lazy.h"
#include "platform/di/Lifecycle.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/ui/EventSystem.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>

namespace Veltrane::App::Scenes::Game {

class BulletsFactory;
class CartridgesController;
class PlayerController;

// The player takes over the gun by holding the first touch (the left mouse button) on the board:
// after a short start delay an arrow and a path show from the hero to the aim point, the hero
// turns to it and shoots straight at it whenever the gun is ready.
class PlayerHoldingAttackController final : public Platform::IInitializable, public Platform::IDisposable {
public:
    MG_TYPE_NAME(PlayerHoldingAttackController, "Veltrane.App.Scenes.Game");

    static constexpr float HOLD_DELAY = 0.1f;
    static constexpr float INPUT_START_DELAY = 0.15f;
    static constexpr float YawLimit = 53.0f;
    static constexpr const char* EnemyLayer = "Enemy";

    void Construct(std::optional<std::shared_ptr<ITutorialManager>> tutorialManager, Platform::Ref<BoardController> boardController,
                   Platform::Ref<CamerasController> camerasController, std::shared_ptr<BulletsFactory> bulletsFactory,
                   Platform::Lazy<PlayerController> playerController,
                   std::shared_ptr<Abilities::SessionPlayerDamageCollector> sessionPlayerDamageCollector,
                   std::shared_ptr<Abilities::SessionAcceleratedCooldownCollector> sessionAcceleratedCooldownCollector,
                   std::shared_ptr<CartridgesController> cartridgesController, std::shared_ptr<TimeScaleManager> timeScaleManager,
                   Platform::Engine& engine, Platform::Input& input, Platform::PhysicsWorld* physics, Platform::EventSystem* events,
                   std::optional<std::shared_ptr<ILevelCompletion>> sessionController);

    void Initialize() override;
    void Dispose() override;
    // The level is won: no touch is read any more.
    void OnLevelComplete() { Dispose(); }

    const Platform::Subject<glm::vec3>& OnAttack() const noexcept { return _onAttack; }
    const Platform::Subject<glm::vec3>& OnRotate() const noexcept { return _onRotate; }
    void DisableArrow();
    // The gun's one cooldown, shared with the automatic attack: a shot of either starts it and
    // neither shoots while it runs.
    bool IsCooldownInProgress() const noexcept { return _cooldownInProgress; }
    void StartShotCooldown();

    bool Terminate = false;
    bool IsHolding = false;

    // Aiming only strictly inside the depth band, whichever way round its ends were authored.
    static bool IsInDepthBand(float z, float minZ, float maxZ);
    // Where the arrow head stands: backed off from the aim point by 30 % of the shift at the
    // root, growing to the full shift from 10 units away.
    static glm::vec3 ArrowPosition(const glm::vec3& root, const glm::vec3& end, float attackArrowShift);

private:
    void InputStep();
    void ReleaseInput();
    void CancelInputDelay();
    Platform::Task<> StartInputDelay();
    void Aim(const glm::vec2& input);
    glm::vec3 GetWorldPosition(const glm::vec3& screenPoint, const glm::vec3& root) const;
    void MoveArrow(const glm::vec3& end, float yaw);
    void Rotate(const glm::vec3& point);
    void AutoAttack(const glm::vec3& point);
    Platform::Task<> StartCooldown();
    double RealTime() const;

    std::shared_ptr<BulletsFactory> _bulletsFactory;
    Platform::Lazy<PlayerController> _playerController;
    bool _cooldownInProgress = false;
    Platform::Subject<glm::vec3> _onAttack;
    Platform::Subject<glm::vec3> _onRotate;
    std::shared_ptr<TimeScaleManager> _timeScaleManager;
    std::shared_ptr<Abilities::SessionPlayerDamageCollector> _sessionPlayerDamageCollector;
    std::shared_ptr<Abilities::SessionAcceleratedCooldownCollector> _sessionAcceleratedCooldownCollector;
    std::shared_ptr<CartridgesController> _cartridgesController;
    std::shared_ptr<ILevelCompletion> _sessionController;
    Platform::Disposable _moveToTargetUpdateDisposable;
    Platform::Ref<CamerasController> _camerasController;
    Platform::Ref<BoardController> _boardController;
    bool _attackInProgress = false;
    std::optional<glm::vec3> _lastRotatedPosition;
    glm::vec3 _velocity{0.0f};
    glm::vec3 _smoothedTouchPosition{0.0f};
    glm::vec3 _worldPosition{0.0f};
    bool _isInputActive = false;
    double _inputStartTime = 0.0;
    bool _arrowShouldBeVisible = false;
    uint32_t _enemyLayerMask = 0;
    std::shared_ptr<ITutorialManager> _tutorialManager;
    std::optional<Platform::CancellationTokenSource> _inputDelayTokenSource;
    bool _isWaitingForDelay = false;
    std::optional<glm::vec2> _pendingInputPosition;
    Platform::Engine* _engine = nullptr;
    Platform::Input* _input = nullptr;
    Platform::PhysicsWorld* _physics = nullptr;
    // The run's pointer events: a touch over a button is not an aim. Null without a UI.
    Platform::EventSystem* _events = nullptr;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game
