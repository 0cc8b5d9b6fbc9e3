/*
 * Turns the first touch into an aim point, hero turns and shots, one InputStep per frame once the
 * hero is initialized. A press starts StartInputDelay, and when that wait ends the input becomes
 * active. From then on each frame's Aim smooths the touch, projects it into the world, places the
 * arrow and calls Rotate and AutoAttack, which publish the point. The frame step and the delay
 * task share the input flags and the pending position, and ReleaseInput resets these together.
 */
#include "hero/PlayerHoldingAttackController.h"

#include "battle/time/GameUtils.h"
#include "hero/PlayerAnimationController.h"
#include "hero/PlayerAutoAttackController.h"
#include "hero/PlayerController.h"
#include "hero/PlayerView.h"
#include "hero/bullets/BulletsFactory.h"
#include "hero/bullets/CartridgesController.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/async/Waits.h"
#include "platform/base/Maths.h"
#include "platform/reactive/FrameStreams.h"
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

namespace Veltrane::App::Scenes::Game {

namespace Maths = Platform::Maths;

void PlayerHoldingAttackController::Construct(
    std::optional<std::shared_ptr<ITutorialManager>> tutorialManager, Platform::Ref<BoardController> boardController,
    Platform::Ref<CamerasController> camerasController, std::shared_ptr<BulletsFactory> bulletsFactory,
    Platform::Lazy<PlayerController> playerController,
    std::shared_ptr<Abilities::SessionPlayerDamageCollector> sessionPlayerDamageCollector,
    std::shared_ptr<Abilities::SessionAcceleratedCooldownCollector> sessionAcceleratedCooldownCollector,
    std::shared_ptr<CartridgesController> cartridgesController, std::shared_ptr<TimeScaleManager> timeScaleManager,
    Platform::Engine& engine, Platform::Input& input, Platform::PhysicsWorld* physics, Platform::EventSystem* events,
    std::optional<std::shared_ptr<ILevelCompletion>> sessionController) {
    _sessionController = sessionController.value_or(nullptr);
    _tutorialManager = tutorialManager.value_or(nullptr);
    _boardController = std::move(boardController);
    _camerasController = std::move(camerasController);
    _bulletsFactory = std::move(bulletsFactory);
    _playerController = std::move(playerController);
    _sessionPlayerDamageCollector = std::move(sessionPlayerDamageCollector);
    _sessionAcceleratedCooldownCollector = std::move(sessionAcceleratedCooldownCollector);
    _cartridgesController = std::move(cartridgesController);
    _timeScaleManager = std::move(timeScaleManager);
    _engine = &engine;
    _input = &input;
    _physics = physics;
    _events = events;
    // Without physics the mask stays 0, and GetWorldPosition then skips its raycast.
    if (_physics != nullptr) {
        _enemyLayerMask = _physics->Layers().GetMask({EnemyLayer});
    }
}

void PlayerHoldingAttackController::Initialize() {
    if (_sessionController != nullptr) {
        _sessionController->OnLevelComplete().First().Subscribe(_life, [this](const Core::LevelsReport&) { Dispose(); });
    }
    auto start = [this] {
        // Terminate covers a controller disposed before the hero was ready; the second test
        // prevents a second frame subscription.
        if (Terminate || !_moveToTargetUpdateDisposable.IsEmpty()) {
            return;
        }
        if (_tutorialManager != nullptr) {
            _life.StartTask(_tutorialManager->TryShowAttackTutorialTutorial());
        }
        // Held in its own disposable and not in _life, so Dispose has to release it separately.
        _moveToTargetUpdateDisposable = Platform::EveryUpdate().Subscribe([this](std::int64_t) { InputStep(); });
    };
    // Initilized fires once, so a hero that is already initialized must be noticed by its flag;
    // waiting for the event would then never start the input.
    if (_playerController->IsInitialized()) {
        start();
    } else {
        _playerController->Initilized().First().Subscribe(_life, [start](Platform::Unit) { start(); });
    }
    DisableArrow();
}

void PlayerHoldingAttackController::Dispose() {
    // Cancelled before _life ends, so a waiting StartInputDelay finds its own token cancelled and
    // leaves quietly instead of rethrowing.
    CancelInputDelay();
    _moveToTargetUpdateDisposable.Dispose();
    Terminate = true;
    _life.End();
}

// Unscaled, like the clock of the start delay, so slowed battle time does not lengthen the hold.
double PlayerHoldingAttackController::RealTime() const { return _engine->Time().UnscaledTime(); }

bool PlayerHoldingAttackController::IsInDepthBand(float z, float minZ, float maxZ) {
    // With ends 8 and 2, a z of 5 passes, while 2 and 8 themselves fail.
    return std::min(minZ, maxZ) < z && z < std::max(minZ, maxZ);
}

glm::vec3 PlayerHoldingAttackController::ArrowPosition(const glm::vec3& root, const glm::vec3& end, float attackArrowShift) {
    // With a shift of 2, a distance of 5 gives a factor of 0.5 * 0.7 + 0.3 = 0.65, so the head
    // stands 1.3 before the end; at 20 the ratio is capped at 1 and it stands the full 2 before
    // it. When the points coincide, the zero direction avoids a division by zero and the end
    // itself is returned.
    const float d = glm::distance(root, end);
    const glm::vec3 u = d <= 0.00001f ? glm::vec3(0.0f) : (end - root) / d;
    return end - u * ((std::min(d / 10.0f, 1.0f) * 0.7f + 0.3f) * attackArrowShift);
}

void PlayerHoldingAttackController::DisableArrow() {
    // Cleared before the board is looked up, so the hold ends even when there is no board.
    IsHolding = false;
    BoardController* board = _boardController.Get();
    if (board == nullptr) {
        return;
    }
    if (Platform::GameObject* arrow = board->AttackArrow.Get(); arrow != nullptr && arrow->ActiveSelf()) {
        arrow->SetActive(false);
    }
    if (Platform::Transform* root = board->AttackPathRoot.Get(); root != nullptr && root->GetGameObject().ActiveSelf()) {
        root->GetGameObject().SetActive(false);
    }
}

void PlayerHoldingAttackController::CancelInputDelay() {
    if (_inputDelayTokenSource) {
        _inputDelayTokenSource->Cancel();
        _inputDelayTokenSource.reset();
    }
}

void PlayerHoldingAttackController::ReleaseInput() {
    CancelInputDelay();
    _isInputActive = false;
    _arrowShouldBeVisible = false;
    _isWaitingForDelay = false;
    _pendingInputPosition.reset();
    DisableArrow();
}

void PlayerHoldingAttackController::InputStep() {
    if (Terminate) {
        return;
    }
    // Also catches a release the switch below does not see, such as a touch that ended over a UI
    // element, where the pointer test returns first.
    if (_input->TouchCount() == 0) {
        ReleaseInput();
        return;
    }
    const Platform::Touch& touch = _input->GetTouch(0);
    if (_events != nullptr && _events->IsPointerOverGameObject(touch.fingerId)) {
        return;
    }
    std::optional<glm::vec2> input;
    switch (touch.phase) {
    case Platform::TouchPhase::Began:
        input = touch.position;
        // A press during a reload starts no delay, so it does not activate the input by itself.
        if (!_cartridgesController->IsReloadingInProgress()) {
            CancelInputDelay();
            _pendingInputPosition = touch.position;
            _isWaitingForDelay = true;
            _life.StartTask(StartInputDelay());
        }
        break;
    case Platform::TouchPhase::Ended:
    case Platform::TouchPhase::Cancelled: ReleaseInput(); return;
    default: input = touch.position; break;
    }
    // Follows the finger during the delay, so that aiming starts from where it is at the end of
    // the wait, not where it was pressed.
    if (_isWaitingForDelay && input) {
        _pendingInputPosition = input;
    }
    if (input && _isInputActive) {
        if (_isWaitingForDelay) {
            return;
        }
        if (!_cartridgesController->IsReloadingInProgress()) {
            // Counted from the end of the start delay: aiming and shooting begin about 0.15 s
            // after the press, the arrow and IsHolding about 0.25 s after it.
            if (!_arrowShouldBeVisible && RealTime() - _inputStartTime >= HOLD_DELAY) {
                _arrowShouldBeVisible = true;
            }
            IsHolding = _arrowShouldBeVisible;
            Aim(*input);
            return;
        }
    }
    // An active hold comes here during a reload. Only the arrow and IsHolding are cleared;
    // _isInputActive stays, so aiming resumes when the reload ends.
    if (!_isWaitingForDelay) {
        DisableArrow();
    }
}

Platform::Task<> PlayerHoldingAttackController::StartInputDelay() {
    Platform::CancellationTokenSource source;
    // The member and the local source share one cancellation state. The task keeps asking its own,
    // even after CancelInputDelay has reset the member or a new press has replaced it.
    _inputDelayTokenSource = source;
    try {
        co_await Platform::Delay(INPUT_START_DELAY, Platform::Clock::Unscaled, source.Token());
    } catch (const Platform::OperationCanceledException&) {
        if (!source.Token().IsCancellationRequested()) {
            throw; // the controller itself is going
        }
        _isWaitingForDelay = false;
        co_return;
    }
    // The wait can finish normally and still be out of date, and the lines below need a pending
    // position to read.
    if (source.Token().IsCancellationRequested() || !_pendingInputPosition) {
        co_return;
    }
    _isInputActive = true;
    _inputStartTime = RealTime();
    _arrowShouldBeVisible = false;
    _isWaitingForDelay = false;
    // Starts the smoothing at the finger, so the aim does not sweep over from where the last hold
    // ended.
    _smoothedTouchPosition = glm::vec3(_pendingInputPosition->x, _pendingInputPosition->y, 0.0f);
}

void PlayerHoldingAttackController::Aim(const glm::vec2& input) {
    BoardController* board = _boardController.Get();
    CamerasController* cameras = _camerasController.Get();
    Platform::Transform* rootTransform = board != nullptr ? board->AttackPathRoot.Get() : nullptr;
    if (cameras == nullptr || rootTransform == nullptr) {
        return;
    }
    const glm::vec3 root = rootTransform->Position();
    const glm::vec3 r = cameras->WorldToScreenPoint(root + glm::vec3(0.0f, board->ZShift, 0.0f));
    const float dx = input.x - r.x;
    const float dy = input.y - r.y;
    const float f = std::atan2(dy, dx) * Maths::Rad2Deg;
    if (std::abs(f) > 1.0f) {
        _velocity *= 0.5f;
    }
    // The radius is at least 50, so a touch almost on the root still gives a target clear of it.
    // The depth r.z counts in the length but the angle stays that of the touch: an offset of (300,
    // 400) with depth 1200 gives a radius of 1300 and a target offset of (780, 1040).
    const float radius = std::max(50.0f, glm::length(glm::vec3(dx, dy, -r.z)));
    const glm::vec3 target(r.x + radius * std::cos(f * Maths::Deg2Rad), r.y + radius * std::sin(f * Maths::Deg2Rad), r.z);
    // After a large jump most of the old speed is dropped, so it does not carry the smoothed point
    // along its former course.
    if (glm::distance(_smoothedTouchPosition, target) > 100.0f) {
        _velocity *= 0.3f;
    }
    // SmoothDamp updates _velocity as well; the cap and the damping below therefore act on the
    // next frame's move, not on this one.
    _smoothedTouchPosition = Maths::SmoothDamp(_smoothedTouchPosition, target, _velocity, board->ArrowSmooth,
                                               static_cast<float>(_engine->Time().UnscaledDeltaTime()));
    if (glm::length(_velocity) > 500.0f) {
        _velocity = glm::normalize(_velocity) * 500.0f;
    }
    _velocity *= 0.98f;

    const glm::vec3 w = GetWorldPosition(_smoothedTouchPosition, root);
    const float yaw = PlayerAnimationController::AimYaw(root, w);
    // Past the limit the last accepted point is kept. At a yaw of 60 the hero still turns to and
    // shoots at the old point, while the arrow is turned to 53.
    if (-YawLimit <= yaw && yaw <= YawLimit) {
        _worldPosition = w;
    }
    if (!IsInDepthBand(_worldPosition.z, board->MinZPosition, board->MaxZPosition)) {
        DisableArrow();
        return;
    }
    if (_arrowShouldBeVisible) {
        MoveArrow(_worldPosition, std::clamp(yaw, -YawLimit, YawLimit));
    }
    // The turn is published before the shot. Neither waits for the arrow to be visible.
    Rotate(_worldPosition);
    AutoAttack(_worldPosition);
}

// Dereferences the board and the cameras without a test, so the caller must have checked both, as
// Aim does.
glm::vec3 PlayerHoldingAttackController::GetWorldPosition(const glm::vec3& screenPoint, const glm::vec3& root) const {
    const BoardController& board = *_boardController;
    const glm::vec3 direction = Maths::Normalize(_camerasController->GetScreenDirection(screenPoint, root));
    glm::vec3 w = root + direction * board.HoldingAttackDistance;
    // An enemy on the ray pulls the aim point in to the hit; otherwise it lies at the full holding
    // distance. A zero direction has no ray to cast and leaves the point at the root.
    if (_physics != nullptr && _enemyLayerMask != 0 && direction != glm::vec3(0.0f)) {
        if (auto hit = _physics->Raycast(root, direction, board.HoldingAttackDistance, _enemyLayerMask)) {
            w = hit->point;
        }
    }
    w.y += board.GroundPlayerShift;
    return w;
}

void PlayerHoldingAttackController::MoveArrow(const glm::vec3& end, float yaw) {
    BoardController& board = *_boardController;
    Platform::GameObject* arrow = board.AttackArrow.Get();
    Platform::Transform* root = board.AttackPathRoot.Get();
    if (arrow == nullptr || root == nullptr) {
        return;
    }
    const glm::vec3 origin = root->Position();
    arrow->GetTransform().SetPositionAndRotation(ArrowPosition(origin, end, board.AttackArrowShift), Maths::Euler(-90.0f, yaw, 0.0f));
    if (!arrow->ActiveSelf()) {
        arrow->SetActive(true);
        root->GetGameObject().SetActive(true);
    }
    if (Platform::SpriteRenderer* path = board.AttackPath.Get()) {
        // Tiled mode repeats the sprite along the path instead of stretching it, so only the
        // length follows the distance and the width is kept.
        path->SetDrawMode(Platform::SpriteDrawMode::Tiled);
        path->SetSize({path->Size().x, glm::distance(origin, end) + board.AttackPathShift});
    }
    root->SetLocalRotation(Maths::Euler(-90.0f, yaw, 0.0f));
}

void PlayerHoldingAttackController::Rotate(const glm::vec3& point) {
    const BoardController& board = *_boardController;
    // Compared with the last published point, not with the last frame, so slow drift adds up: with
    // a threshold of 0.5, moves of 0.2 in one direction publish at the third, 0.6 away.
    if (_lastRotatedPosition && glm::distance(*_lastRotatedPosition, point) <= board.PlayerRotateThreshold) {
        return;
    }
    _lastRotatedPosition = point;
    _onRotate.OnNext(point);
}

void PlayerHoldingAttackController::AutoAttack(const glm::vec3& point) {
    if (_attackInProgress || _cartridgesController->IsReloadingInProgress() || _cooldownInProgress || _timeScaleManager->IsPause.Value()) {
        return;
    }
    // Raised before the event, so a subscriber that leads back here cannot fire a second shot
    // within the first.
    _attackInProgress = true;
    _onAttack.OnNext(point);
    PlayerView* view = _playerController->View();
    const glm::vec3 muzzle = view != nullptr && view->AttackPoint() != nullptr ? view->AttackPoint()->Position() : glm::vec3(0.0f);
    Bullet* bullet = _bulletsFactory->Create(BulletType::Default, muzzle);
    bullet->MoveBullet(
        point, _sessionPlayerDamageCollector->BulletSpeed(),
        [self = _life.Weak(this)](IUnitController* unit) {
            // The handle is weak because a bullet can still be flying when the controller's
            // lifetime ends; its hit then deals no damage.
            if (self && unit != nullptr) {
                PlayerAutoAttackController::ApplyHit(*self->_sessionPlayerDamageCollector, *unit);
            }
        },
        nullptr);
    StartShotCooldown();
    _cartridgesController->RemoveBullet();
    _attackInProgress = false;
}

void PlayerHoldingAttackController::StartShotCooldown() { _life.StartTask(StartCooldown()); }

Platform::Task<> PlayerHoldingAttackController::StartCooldown() {
    _cooldownInProgress = true;
    // The length is read once, when the cooldown starts, so a later change counts from the next
    // shot. The wait runs on the battle's delta time, unlike the aiming, which uses unscaled time.
    co_await GameUtils::Wait(_sessionAcceleratedCooldownCollector->GetValue(), _timeScaleManager->DeltaTime);
    _cooldownInProgress = false;
}

} // namespace Veltrane::App::Scenes::Game
