/*
 * Puts one enemy unit's steps on the board and reports the range zones its walk enters.
 * VisualizeStep sorts each step by its runtime type: kinds the view does not show are answered at
 * once, a move is kept in _move, and the other shown kinds run as tasks. Update then carries the
 * stored move forward frame by frame, asks the zones at the new place, and lays the animator's
 * pose over the body picture. Initialize has to run before a unit's steps, because it clears the
 * zone flags and makes the subjects; Dispose aborts a walk still open and hides the label.
 */
#include "battle/units/UnitView.h"

#include "battle/fx/UnitDamageFeedback.h"

#include "battle/board/BoardController.h"
#include "battle/time/GameUtils.h"
#include "battle/time/TimeScaleManager.h"
#include "battle/units/IBlastWaveFront.h"
#include "battle/units/UnitAnimationController.h"
#include "gamedata/configs/BoostersConfig.h"
#include "gamedata/configs/FxConfig.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/TweenAwait.h"
#include "platform/anim/TweenEngine.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/async/Lifetime.h"
#include "platform/async/WhenAll.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <array>
#include <cmath>

namespace Veltrane::App::Scenes::Game {

namespace {

// Compares exact types: a class derived from T does not match here, although the dynamic casts in
// VisualizeStep would accept it.
template <class T>
bool Is(std::type_index kind) {
    return kind == std::type_index(typeid(T));
}

} // namespace

// The optional parts end up as empty handles or null pointers when they are not given, so code
// that uses them has to test first. The physics world and the tween engine are kept as plain
// pointers and must outlive the view.
void UnitView::Construct(std::shared_ptr<IRangeZones> distanceController, std::shared_ptr<Game::TimeScaleManager> timeScaleManager,
                         Platform::Ref<Game::BoardController> boardController, std::shared_ptr<App::BoostersConfig> boostersConfig,
                         Platform::PhysicsWorld& physics, Platform::TweenEngine& tweens, Platform::AssetLoader* assets,
                         std::optional<std::shared_ptr<UnitDamageFeedback>> damageFeedback,
                         std::optional<std::shared_ptr<UnitsDamageMaterialsController>> damageMaterials,
                         std::optional<std::shared_ptr<App::FxConfig>> fxConfig,
                         std::optional<Platform::Ref<GameFeedbacksManager>> gameFeedbacksManager,
                         std::optional<Platform::Ref<CamerasController>> camerasController) {
    _camerasController = camerasController.value_or(Platform::Ref<CamerasController>());
    _gameFeedbacksManager = gameFeedbacksManager.value_or(Platform::Ref<GameFeedbacksManager>());
    _damageMaterials = damageMaterials.value_or(nullptr);
    _fxConfig = fxConfig.value_or(nullptr);
    // Either the optional or the pointer inside it may be empty. The shared pointer keeps the
    // object alive for the raw DamageFeedback pointer, which is left as it was when nothing is
    // given.
    if (damageFeedback && *damageFeedback) {
        _damageFeedback = *damageFeedback;
        DamageFeedback = _damageFeedback.get();
    }
    _distanceController = std::move(distanceController);
    _timeScaleManager = std::move(timeScaleManager);
    _boardController = std::move(boardController);
    _boostersConfig = std::move(boostersConfig);
    _physics = &physics;
    _tweens = &tweens;
    _assets = assets;
}

// The authored handle wins; without one the unit's own object is searched. The result can still be
// null, so Initialize tests it.
Platform::Collider* UnitView::Collider() const {
    if (Platform::Collider* collider = _collider.Get()) {
        return collider;
    }
    return GetGameObject().GetComponent<Platform::Collider>();
}

// Falls back to the unit's own transform, so a template without this point still gives callers a
// valid reference.
Platform::Transform& UnitView::DamagePoint() const {
    Platform::Transform* point = _damagePoint.Get();
    return point != nullptr ? *point : GetTransform();
}

Platform::Transform& UnitView::AttackPoint() const {
    Platform::Transform* point = _attackPoint.Get();
    return point != nullptr ? *point : GetTransform();
}

// Measured to the target that the latest MoveVisualization stored, which is the origin until the
// first walk.
float UnitView::GetDistanceToTarget() const { return glm::distance(GetTransform().Position(), _targetPosition); }

// Before the first Initialize there is no subject, and the caller gets a stream that never emits.
// Such a subscription is not carried over to the subject made later, so subscribe after
// Initialize, and again for each unit served. The four streams below work the same way.
Platform::Observable<UnitView*> UnitView::DestroyObservable() const {
    return _destroy ? _destroy->AsObservable() : Platform::Never<UnitView*>();
}
Platform::Observable<std::pair<ContinueMoveResult, UnitView*>> UnitView::OnMoveContinue() const {
    return _onMoveContinue ? _onMoveContinue->AsObservable() : Platform::Never<std::pair<ContinueMoveResult, UnitView*>>();
}
Platform::Observable<RepeatDamageInfo> UnitView::RepeatDamageReceived() const {
    return _repeatDamageReceived ? _repeatDamageReceived->AsObservable() : Platform::Never<RepeatDamageInfo>();
}
Platform::Observable<Platform::Unit> UnitView::PlayerAttackAreaEnter() const {
    return _playerAttackAreaEnter ? _playerAttackAreaEnter->AsObservable() : Platform::Never<Platform::Unit>();
}
Platform::Observable<Platform::Unit> UnitView::AbilitiesAttackAreaEnter() const {
    return _abilitiesAttackAreaEnter ? _abilitiesAttackAreaEnter->AsObservable() : Platform::Never<Platform::Unit>();
}

void UnitView::RenewOwnParts() {
    _unitAnimationController = _unitAnimationController.Renewed();
    _attackPoint = _attackPoint.Renewed();
    _damagePoint = _damagePoint.Renewed();
    _head = _head.Renewed();
    _body = _body.Renewed();
    _collider = _collider.Renewed();
    BodyMeshRenderer = BodyMeshRenderer.Renewed();
    HealthText = HealthText.Renewed();
    // Taken by reference, so the stored handles are replaced and not copies of them.
    for (Platform::Ref<Platform::MeshRenderer>& clothes : ClothesMeshRenderers) {
        clothes = clothes.Renewed();
    }
    // This has to follow the renewal of the controller's own handle above: the old handle would
    // read as gone and the controller's parts would be skipped.
    if (UnitAnimationController* animation = _unitAnimationController.Get()) {
        animation->RenewOwnParts();
    }
}

void UnitView::Initialize() {
    InteractableElementView::Initialize();
    ReturnDamageMaterial();
    if (Platform::Collider* collider = Collider()) {
        collider->SetEnabled(true);
    }
    _isOnPlayerAttackAreaEnter = false;
    _isOnAbilitiesAttackAreaEnter = false;
    // A walk dropped here gets no answer; Dispose is where an open one is aborted.
    _move.reset();
    _sink = 0.0f;
    if (UnitAnimationController* animation = _unitAnimationController.Get()) {
        animation->Initialize(SceneCancellationToken, _timeScaleManager.get(), *CommonDisposable);
    }
    // Each emplace replaces the subject of the previous unit, so that unit's subscribers hear
    // nothing from the next one.
    _destroy.emplace();
    _playerAttackAreaEnter.emplace();
    _abilitiesAttackAreaEnter.emplace();
    _onMoveContinue.emplace();
    _repeatDamageReceived.emplace();
}

void UnitView::Dispose() {
    // A move still under way ends with its unit.
    if (_move) {
        // The step is taken out and _move emptied before the answer, so whatever the answer sets
        // off finds no walk under way. The reset also lets go of the token registration. The other
        // places that end a walk keep this order.
        std::shared_ptr<MoveUnitStep> step = std::move(_move->step);
        _move.reset();
        Finish(*step, false);
    }
    InteractableElementView::Dispose();
    if (UnitAnimationController* animation = _unitAnimationController.Get()) {
        animation->Reset();
    }
    // The label goes with its unit: the next unit on this view starts without it.
    if (_healthTextTween.IsActive()) {
        _healthTextTween.Kill();
    }
    _healthTextTween = {};
    if (Platform::GameObject* label = HealthLabelRoot()) {
        label->SetActive(false);
    }
    _healthLabelOn = false;
}

// The root is the direct parent of the text's transform; null when there is no label or the text
// has no parent.
Platform::GameObject* UnitView::HealthLabelRoot() const {
    Platform::Text* label = HealthText.Get();
    Platform::Transform* root = label != nullptr ? label->GetTransform().Parent() : nullptr;
    return root != nullptr ? &root->GetGameObject() : nullptr;
}

// A click only asks the hero's zone once more: it reports an entry if the unit is in range and has
// not reported one since Initialize.
void UnitView::Click() { CheckPlayerAttackRadiusEnter(); }

bool UnitView::Visualizes(std::type_index) const { return true; }

namespace {
bool IsBallOrThrow(std::type_index kind) {
    return Is<FireBallDamageUnitStep>(kind) || Is<IceBallDamageUnitStep>(kind) || Is<ToxicBallDamageUnitStep>(kind) ||
           Is<RepeatDamageUnitStep>(kind) || Is<ThrowUnitStep>(kind);
}
} // namespace

// A kind refused here is still answered as completed by VisualizeStep. A TakeDamageUnitStep, for
// example, starts no task on this view, while the helmet man runs one for it.
bool BombermanUnitView::Visualizes(std::type_index kind) const {
    return !IsBallOrThrow(kind) && !Is<TakeDamageUnitStep>(kind) && !Is<HidingUnitStep>(kind);
}
bool HelmetManUnitView::Visualizes(std::type_index kind) const { return !IsBallOrThrow(kind) && !Is<HidingUnitStep>(kind); }
bool SnowmanUnitView::Visualizes(std::type_index kind) const { return !IsBallOrThrow(kind) && !Is<HidingUnitStep>(kind); }
bool ToxicmanUnitView::Visualizes(std::type_index kind) const { return !IsBallOrThrow(kind) && !Is<HidingUnitStep>(kind); }
bool DiggerUnitView::Visualizes(std::type_index kind) const { return !IsBallOrThrow(kind); }

void UnitView::VisualizeStep(const std::shared_ptr<UnitStep>& step) {
    if (!step) {
        return;
    }
    const std::type_index kind = step->Type();
    if (!Visualizes(kind) || (Is<HidingUnitStep>(kind) && !Visualizes(typeid(HidingUnitStep)))) {
        // Nothing to show: answered at once, so the step does not stay among the showing ones.
        step->SetResult(Result::Completed);
        return;
    }
    // The cast makes a second owner of the step, which is moved into the task and keeps the step
    // alive while it is being shown.
    if (auto s = std::dynamic_pointer_cast<InitializeUnitStep>(step)) {
        StartTask(InitializeVisualization(std::move(s)));
    } else if (auto s = std::dynamic_pointer_cast<MoveUnitStep>(step)) {
        // The one kind that is no task: it is only stored here, and its answer comes later, on
        // arrival, cancellation, replacement or Dispose.
        MoveVisualization(s);
    } else if (auto s = std::dynamic_pointer_cast<DestroyUnitStep>(step)) {
        StartTask(DestroyVisualization(std::move(s)));
    } else if (auto s = std::dynamic_pointer_cast<AttackUnitStep>(step)) {
        StartTask(AttackVisualization(std::move(s)));
    } else if (auto s = std::dynamic_pointer_cast<FreezeBoosterUnitStep>(step)) {
        StartTask(FreezeBoosterUnitVisualization(std::move(s)));
    } else if (auto s = std::dynamic_pointer_cast<BlastWaveBoosterStep>(step)) {
        StartTask(BlastWaveBoosterVisualization(std::move(s)));
    } else if (auto s = std::dynamic_pointer_cast<FireBallDamageUnitStep>(step)) {
        StartTask(FireBallDamageUnitStepVisualization(std::move(s)));
    } else if (auto s = std::dynamic_pointer_cast<IceBallDamageUnitStep>(step)) {
        StartTask(IceBallDamageUnitStepVisualization(std::move(s)));
    } else if (auto s = std::dynamic_pointer_cast<ToxicBallDamageUnitStep>(step)) {
        StartTask(ToxicBallDamageUnitStepVisualization(std::move(s)));
    } else if (auto s = std::dynamic_pointer_cast<RepeatDamageUnitStep>(step)) {
        StartTask(RepeatDamageUnitStepVisualization(std::move(s)));
    } else if (auto s = std::dynamic_pointer_cast<TakeDamageUnitStep>(step)) {
        StartTask(TakeDamageUnitVisualization(std::move(s)));
    } else if (auto s = std::dynamic_pointer_cast<ThrowUnitStep>(step)) {
        StartTask(ThrowUnitVisualization(std::move(s)));
    } else if (auto s = std::dynamic_pointer_cast<HidingUnitStep>(step)) {
        StartTask(HidingVisualization(std::move(s)));
    } else {
        // A kind that none of the casts know is answered too, so nobody is left waiting for it.
        step->SetResult(Result::Completed);
    }
}

// Turns cancellation into a return value, so callers test a bool and need no catch. A token that
// has already ended gives false even when there is no clock.
Platform::Task<bool> UnitView::WaitBattle(float seconds, Platform::CancellationToken token) {
    if (token.IsCancellationRequested()) {
        co_return false;
    }
    // Without a clock the wait takes no time and counts as completed.
    if (_timeScaleManager == nullptr) {
        co_return true;
    }
    try {
        co_await GameUtils::Wait(seconds, _timeScaleManager->DeltaTime, token);
    } catch (const Platform::OperationCanceledException&) {
        co_return false;
    }
    co_return true;
}

// Reads _cachedSpeed, so a new speed has to be stored before this is called, as MoveVisualization
// does.
void UnitView::StartRunAnimation() {
    if (UnitAnimationController* animation = _unitAnimationController.Get()) {
        animation->Walk(_cachedSpeed);
    }
}

// The flag is tested before the distance, so an entry is reported once per unit and later calls
// cost no zone query.
void UnitView::CheckPlayerAttackRadiusEnter() {
    if (_distanceController && !_isOnPlayerAttackAreaEnter && _distanceController->IsEnterOnPlayerDamageZone(GetTransform())) {
        EnterPlayerAttackArea();
    }
}

void UnitView::CheckAbilitiesAttackRadiusEnter() {
    if (_distanceController && !_isOnAbilitiesAttackAreaEnter && _distanceController->IsEnterOnAbilitiesZone(GetTransform())) {
        EnterAbilitiesAttackArea();
    }
}

// The flag goes up before subscribers are told: a subscriber that leads back to the check finds
// the zone entered and does not report it twice.
void UnitView::EnterPlayerAttackArea() {
    _isOnPlayerAttackAreaEnter = true;
    if (_playerAttackAreaEnter) {
        _playerAttackAreaEnter->OnNext();
    }
}

void UnitView::EnterAbilitiesAttackArea() {
    _isOnAbilitiesAttackAreaEnter = true;
    if (_abilitiesAttackAreaEnter) {
        _abilitiesAttackAreaEnter->OnNext();
    }
}

// While neither zone is entered, one query answers for both. Afterwards each check stops at its
// own flag, so once both are entered a frame asks nothing.
void UnitView::CheckZonesOnWalk() {
    if (!_distanceController || _isOnAbilitiesAttackAreaEnter || _isOnPlayerAttackAreaEnter) {
        // One zone is entered already: the other is asked alone.
        CheckAbilitiesAttackRadiusEnter();
        CheckPlayerAttackRadiusEnter();
        return;
    }
    const IRangeZones::Entered entered = _distanceController->EnteredZones(GetTransform());
    if (entered.abilities) {
        EnterAbilitiesAttackArea();
        // What that set off may have moved the unit or changed a range: the hero's is asked anew.
        CheckPlayerAttackRadiusEnter();
    } else if (entered.player) {
        EnterPlayerAttackArea();
    }
}

// Looks for other units up to _distance ahead, from one unit above the position. The way counts as
// free when there is no physics world.
bool UnitView::TryMoveContinue() const {
    if (_physics == nullptr) {
        return true;
    }
    const Platform::Transform& t = GetTransform();
    glm::vec3 forward = t.Forward();
    // Normalizing a vector of no length would give NaN components, so it becomes a zero direction
    // instead.
    forward = glm::length(forward) < 0.00001f ? glm::vec3(0.0f) : glm::normalize(forward);
    std::vector<UnitView*> hits;
    GameUtils::TryGetObjects<UnitView>(*_physics, t.Position() + glm::vec3(0, 1, 0), forward, _distance, hits);
    // The query may find this very unit, which must not block itself. The const_cast only serves
    // the pointer comparison.
    std::erase(hits, const_cast<UnitView*>(this));
    return hits.empty();
}

void UnitView::LookAtFlat(const glm::vec3& target) {
    Platform::Transform& t = GetTransform();
    const glm::vec3 direction = target - t.Position();
    const float length = glm::length(direction);
    // A unit standing on its target keeps its facing; one already facing it is left alone.
    if (length < 1e-5f || glm::dot(t.Forward(), direction / length) > 0.99999f) {
        return;
    }
    t.LookAt(target);
}

// Never suspends, so the step is answered as soon as the task runs.
Platform::Task<> UnitView::InitializeVisualization(std::shared_ptr<InitializeUnitStep> step) {
    CurrentUnitState = step->InitialState;
    UnitController = step->UnitController;
    // Relies on the SkinType values running in order from SkinType2 to SkinType8. It is decided
    // anew for each unit, as the view is reused.
    _isNeedShowHealth = CurrentUnitState.UnitType == UnitType::BigGuy && CurrentUnitState.SkinType >= SkinType::SkinType2 &&
                        CurrentUnitState.SkinType <= SkinType::SkinType8;
    // Before the first gun hit the label shows the unit's whole health.
    SetHealthText(step->FinalState.Health);
    ChangeHealthState();
    step->SetResult(Result::Completed);
    co_return;
}

void UnitView::MoveVisualization(const std::shared_ptr<MoveUnitStep>& step) {
    if (_move) {
        // A new walk replaces the one under way.
        std::shared_ptr<MoveUnitStep> previous = std::move(_move->step);
        _move.reset();
        Finish(*previous, false);
    }
    CurrentUnitState = step->InitialState;
    _cachedSpeed = step->InitialState.Speed;
    // Written as a negated comparison so that NaN is caught as well: both 0.05 and NaN become 0.1,
    // while 0.1 itself passes without a warning.
    if (!(_cachedSpeed >= MinSpeed)) {
        Platform::Log::Warning("Unit speed " + std::to_string(_cachedSpeed) + " raised to " + std::to_string(MinSpeed));
        _cachedSpeed = MinSpeed;
    }
    _targetPosition = step->To;
    StartRunAnimation();
    // Cleared before the registration below, so a cancellation arriving from then on is not wiped
    // out. The callback only raises the flag; Update gives the answer, not the code that cancels.
    _moveCancelled = false;
    _move = Move{step, StepToken(*step).Register([this] { _moveCancelled = true; })};
}

void UnitView::Update() {
    // Read at the end, after the walk: on its way meanwhile.
    _body.Prefetch();
    _poseTime += _timeScaleManager ? _timeScaleManager->DeltaTime.Value() : 0.0f;
    if (_move) {
        // Tested before any movement, so a cancelled unit does not take another stride; its step
        // is answered as aborted in this frame.
        if (_moveCancelled) {
            std::shared_ptr<MoveUnitStep> step = std::move(_move->step);
            _move.reset();
            Finish(*step, false);
        } else {
            Platform::Transform& t = GetTransform();
            // The step's own copy lies apart on the heap; the view keeps the target at hand.
            const glm::vec3 to = _targetPosition;
            // The stride of this frame in battle time: speed 2 and a delta of 0.016 give 0.032.
            // Without a clock it is zero and the unit stands still.
            const float frame = _cachedSpeed * (_timeScaleManager ? _timeScaleManager->DeltaTime.Value() : 0.0f);
            glm::vec3 position = t.Position();
            const glm::vec3 delta = to - position;
            const float left = glm::length(delta);
            // A target within one stride is taken exactly, which prevents overshooting and also
            // keeps a remaining distance of zero out of the division.
            position = left <= frame ? to : position + delta / left * frame;
            t.SetPosition(position);
            LookAtFlat(to);
            // Asked at the new position and before arrival is judged, so the last frame of a walk
            // can still report an entry.
            CheckZonesOnWalk();
            // Arrival needs only closeness, and the unit is not snapped to the target. With 0.5
            // left and strides of 0.2, the first frame leaves 0.3 and the walk goes on; the second
            // leaves 0.1, below 0.25, and completes the step there.
            if (glm::distance(position, to) < ArriveDistance) {
                std::shared_ptr<MoveUnitStep> step = std::move(_move->step);
                _move.reset();
                Finish(*step, true);
            }
        }
    }
    // The label reads straight on, whichever way the unit turns.
    if (Platform::Text* label = _healthLabelOn ? HealthText.Get() : nullptr;
        label != nullptr && label->GetGameObject().ActiveInHierarchy()) {
        const CamerasController* cameras = _camerasController.Get();
        Platform::Transform* root = label->GetTransform().Parent();
        Platform::Camera* camera = cameras != nullptr ? cameras->_gameCamera.Get() : nullptr;
        if (camera != nullptr && root != nullptr) {
            // The root turns rather than the text, so everything under it faces the camera
            // together.
            root->SetRotation(camera->GetTransform().Rotation());
            // The canvas gets the game camera only while it has none, so one already assigned is
            // kept.
            if (auto* canvas = root->GetGameObject().GetComponent<Platform::Canvas>();
                canvas != nullptr && canvas->WorldCamera() == nullptr) {
                canvas->SetWorldCamera(camera);
            }
        }
    }
    if (Platform::Transform* body = _body.Get()) {
        // Built from the rest position each frame and not added to the last pose, so offsets
        // cannot pile up. The transform is written only when the result differs.
        const glm::vec3 posed = _bodyRest + Pose();
        if (posed != body->LocalPosition()) {
            body->SetLocalPosition(posed);
        }
    }
}

// Returns an offset from _bodyRest: y for the walk's bob and the sink, x for the dizzy sway, z for
// the lunge and the flinch. The sink applies in every state, even without an animator.
glm::vec3 UnitView::Pose() const {
    // Hashed once: the pose is read every frame for every unit.
    static const std::array<int32_t, 3> Walks{Platform::AnimatorHash("walk_1"), Platform::AnimatorHash("walk_2"),
                                              Platform::AnimatorHash("walk_3")};
    static const std::array<int32_t, 2> Attacks{Platform::AnimatorHash("attack_0"), Platform::AnimatorHash("attack_1")};
    static const int32_t DizzyState = Platform::AnimatorHash("dizzy");
    static const int32_t HitState = Platform::AnimatorHash("HitBlendTree");
    glm::vec3 pose(0.0f, -_sink, 0.0f);
    Platform::Animator* animator = _unitAnimationController ? _unitAnimationController->UnitAnimatorController() : nullptr;
    if (animator == nullptr || !animator->HasController()) {
        return pose;
    }
    const int32_t state = animator->CurrentStateHash(0);
    const float time = animator->CurrentNormalizedTime(0);
    if (std::find(Walks.begin(), Walks.end(), state) != Walks.end()) {
        // The absolute sine gives two hops per animation cycle and never dips below rest: 0.12 at
        // times 0.25 and 0.75, nothing at 0, 0.5 and 1.
        pose.y += 0.12f * std::abs(std::sin(time * 6.2831853f));
    } else if (std::find(Attacks.begin(), Attacks.end(), state) != Attacks.end()) {
        // The lunge goes towards the wall: the unit faces along its local z.
        pose.z += 0.35f * std::sin(std::min(time, 1.0f) * 3.1415926f);
    } else if (state == DizzyState) {
        // Two full sways per cycle, to both sides: about +0.15 at time 0.125 and -0.15 at 0.375.
        pose.x += 0.15f * std::sin(time * 12.566f);
    }
    // The index is looked up once and kept; while the lookup gives a negative value it is tried
    // again on the next call.
    if (_hitLayer < 0) {
        _hitLayer = animator->GetLayerIndex("HitLayer");
    }
    // The flinch is read from its own layer and added to the offset of the base state: a hit in
    // the middle of a lunge leaves 0.35 - 0.2 = 0.15.
    if (_hitLayer >= 0 && animator->CurrentStateHash(_hitLayer) == HitState) {
        pose.z -= 0.2f;
    }
    return pose;
}

} // namespace Veltrane::App::Scenes::Game
