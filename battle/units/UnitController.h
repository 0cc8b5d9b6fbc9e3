/*
 * Turns requests on an enemy unit into steps for its view and reacts to their results in
 * StepsPostProcessor. A completed walk registers the unit for attacking and adds an attack step,
 * and an attack that was not aborted adds the next one, which forms the loop at the wall. Damage
 * is weighed against current health: a survivable hit adds a damage step, while a lethal one
 * announces the death and then adds the destroy step, after which further damage is refused. Area
 * effects find neighbours through physics and call them through IUnitController. Construct must
 * precede Initialize, and Dispose ends the subscriptions and running tasks.
 */
#pragma once

#include "battle/board/BoardController.h"
#include "battle/health/WallController.h"
#include "battle/steps/BoardObjectController.h"
#include "battle/time/GameUtils.h"
#include "battle/time/TimeScaleManager.h"
#include "battle/units/IUnitController.h"
#include "battle/units/UnitSteps.h"
#include "battle/units/UnitView.h"
#include "battle/units/UnitsAttackController.h"
#include "battle/units/UnitsController.h"
#include "gamedata/configs/UnitsConfig.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Waits.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reactive/Subject.h"

#include <memory>
#include <optional>

namespace Veltrane::App::Scenes::Game {

// The logic of one enemy unit: every request becomes steps for its view, and the steps' results
// drive what follows (the attack loop at the wall, the removal after death).
template <class TView>
class UnitController : public BoardObjectController<TView, UnitStep, UnitState>, public IUnitController {
public:
    using Engine = BoardObjectController<TView, UnitStep, UnitState>;
    using InjectBase = Engine;
    // Handed to every attack step that UnitAttackStep creates.
    static constexpr float AttackDelay = 2.0f;

    explicit UnitController(TView* view) : Engine(view) {}
    // The attack and digging tasks run on _life and use this after their waits, so it must end
    // before the members go. Dispose ends it as well, which means End can run twice on one
    // controller.
    ~UnitController() override { _life.End(); }

    // Has to run before Initialize, which reads the wall and units controllers to subscribe to
    // them. A dependency left empty is skipped where it is used, so the unit still works without
    // it.
    void Construct(std::shared_ptr<Game::TimeScaleManager> timeScaleManager, std::shared_ptr<App::UnitsConfig> unitsConfig,
                   Platform::Ref<Game::BoardController> boardController, Platform::Ref<Game::WallController> wallController,
                   std::shared_ptr<Game::UnitsAttackController> unitsAttackController,
                   std::shared_ptr<Game::UnitsController> unitsController) {
        TimeScaleManager = std::move(timeScaleManager);
        UnitsConfig = std::move(unitsConfig);
        BoardController = std::move(boardController);
        WallController = std::move(wallController);
        UnitsAttackController = std::move(unitsAttackController);
        UnitsController = std::move(unitsController);
    }

    void Initialize(App::UnitType unitType) {
        // Stored first, so the kind is already known to whatever the initialization sets off. The
        // snowman, toxic and digger rules all depend on it.
        _unitType = unitType;
        Initialize();
    }

    void Initialize() override {
        Engine::Initialize();
        TView* view = this->View;
        // Without a view only the base part is initialized and none of the subscriptions below are
        // made.
        if (view == nullptr) {
            return;
        }
        view->Initialize();
        if (Game::WallController* wall = WallController.Get()) {
            // The wall listens to this unit's attack stream; UnitAttack feeds it when an attack
            // step calls back.
            _wallSubscription = wall->SubscribeUnit(OnAttackUnit());
        }
        if (UnitsController) {
            // Created on first use, or again after DestroyUnitStep has reset it.
            if (!_areaSubscriptions) {
                _areaSubscriptions.emplace();
            }
            // The subjects are dereferenced without a check here. Dispose empties them and nothing
            // builds them again, so Initialize must not be called on a disposed controller.
            _areaSubscriptions->Add(UnitsController->SubscribeOnDamageAreaEnter(_onPlayerAttackAreaEnter->AsObservable()));
            _areaSubscriptions->Add(UnitsController->SubscribeOnAbilitiesAreaEnter(_onAbilitiesAttackAreaEnter->AsObservable()));
            _areaSubscriptions->Add(UnitsController->SubscribeOnDestroyUnit(_onDestroyUnit->AsObservable()));
        }
        // The handlers capture this, so they are bound to the controller's own lifetime and not to
        // the view's.
        Platform::Lifetime& life = *this->CommonDisposable;
        view->OnMoveContinue().Subscribe(life, [this](const std::pair<ContinueMoveResult, UnitView*>& pair) { OnMoveContinue(pair); });
        view->RepeatDamageReceived().Subscribe(life, [this](const RepeatDamageInfo& info) { OnRepeatDamageReceived(info); });
        view->PlayerAttackAreaEnter().Subscribe(life, [this](Platform::Unit signal) { OnPlayerAttackAreaEnter(signal); });
        view->AbilitiesAttackAreaEnter().Subscribe(life, [this](Platform::Unit) { OnAbilitiesAttackAreaEnter(); });
    }

    void Dispose() override {
        Engine::Dispose();
        // Steps are cancelled while the subjects still exist. Once those are reset below, the
        // accessors return streams that never emit and the notifying methods do nothing.
        CancelSteps();
        _wallSubscription.Dispose();
        _areaSubscriptions.reset();
        _onDestroyUnit.reset();
        _onRemoveUnit.reset();
        _onAttackUnit.reset();
        _onPlayerAttackAreaEnter.reset();
        _onAbilitiesAttackAreaEnter.reset();
        _life.End();
    }

    void Click() override { Engine::Click(); }
    void Enter() override {}
    void Continue(App::FailType) override {}
    void Fail(App::FailType) override {}

    // IUnitController
    Platform::Observable<std::pair<glm::vec3, int>> OnAttackUnit() const override {
        // After Dispose a caller still gets a valid stream, just one that never emits, so it can
        // subscribe without checking. The other accessors with an optional subject follow the same
        // pattern.
        return _onAttackUnit ? _onAttackUnit->AsObservable() : Platform::Never<std::pair<glm::vec3, int>>();
    }
    Platform::Observable<IUnitController*> OnDestroyUnit() const override {
        return _onDestroyUnit ? _onDestroyUnit->AsObservable() : Platform::Never<IUnitController*>();
    }
    // This subject is a plain member that Dispose leaves in place, so no fallback is needed.
    Platform::Observable<IUnitController*> OnAttackUnitAborted() const override { return _onAttackAbortedUnit.AsObservable(); }
    Platform::Observable<TView*> OnRemoveUnit() const { return _onRemoveUnit ? _onRemoveUnit->AsObservable() : Platform::Never<TView*>(); }
    Platform::Observable<IUnitController*> PlayerAttackAreaEnterObservable() const {
        return _onPlayerAttackAreaEnter ? _onPlayerAttackAreaEnter->AsObservable() : Platform::Never<IUnitController*>();
    }
    Platform::Observable<IUnitController*> AbilitiesAttackAreaEnter() const {
        return _onAbilitiesAttackAreaEnter ? _onAbilitiesAttackAreaEnter->AsObservable() : Platform::Never<IUnitController*>();
    }

    // True as soon as DestroyUnitStep has added its step, which is before the view has finished
    // showing the death.
    bool IsDestroyed() const override { return this->DisableAddSteps; }
    bool Interactable() const override { return Engine::Interactable(); }
    App::UnitType UnitType() const override { return _unitType; }
    bool IsFreeze() const noexcept { return _isFreeze; }
    int InitialHealth() const noexcept { return _initialHealth; }

    void DestroyUnitStep(App::DamageType damageType, int damage, int grade, bool isCritical, float delay) override {
        // Clears what the unit was doing, so that the destroy step does not compete with a walk or
        // an attack.
        CancelSteps();
        auto step = Game::DestroyUnitStep::CreateStep(this->CurrentState, damage, damageType, grade, isCritical, delay);
        // Skip(1) passes over the value the result already holds on subscription, and First takes
        // the next one, so OnRemove runs once when the view answers. The subscription comes before
        // AddStep because a view may answer at once.
        step->StepResult.Skip(1).First().Subscribe(*this->CommonDisposable, [this](const StepResult&) { OnRemove(); });
        this->AddStep(step);
        // Raised only after the destroy step has been added. From here on TakeDamageUnitStep and
        // RepeatDamageUnitStep return early, so later damage cannot start a second death.
        this->DisableAddSteps = true;
        // A dying unit stops feeding the units controller's area and destroy streams.
        _areaSubscriptions.reset();
    }

    void OnRemove() override {
        if (_onRemoveUnit && this->View != nullptr) {
            _onRemoveUnit->OnNext(this->View);
        }
    }

    void OnPlayerAttackAreaEnter(Platform::Unit) override {
        if (_onPlayerAttackAreaEnter) {
            _onPlayerAttackAreaEnter->OnNext(this);
        }
    }

    IUnitView* GetView() const override { return this->View; }
    bool IsViewActive() const override { return this->View != nullptr && this->View->GetGameObject().ActiveInHierarchy(); }
    int GetWay() const override { return this->CurrentState.Way; }

    // True if at least one step being shown has a type in the list; an empty list gives false.
    bool IsAnyStepsVisualizing(const std::vector<std::type_index>& unitSteps) const override {
        return this->AnyVisualizing(
            [&](const UnitStep& step) { return std::find(unitSteps.begin(), unitSteps.end(), step.Type()) != unitSteps.end(); });
    }

    void MoveStep(glm::vec3 from, glm::vec3 to) override {
        // Kept so that OnMoveContinue can resume an interrupted walk towards the same goal.
        _cachedTargetPosition = to;
        this->AddStep(MoveUnitStep::CreateStep(this->CurrentState, from, to));
    }

    // Decides between a hit and a death. With 30 health, 20 damage leaves 10 and adds a damage
    // step, while 30 damage leaves 0 and destroys the unit. The delay is used on the lethal path
    // alone. Zero or negative damage is ignored, which ThrowStep relies on when it passes 0.
    void TakeDamageUnitStep(App::DamageType damageType, int damage, int grade, float delay, bool isCritical, bool isRepeat) override {
        if (damage <= 0 || this->DisableAddSteps) {
            return;
        }
        // A digger under ground cannot be reached.
        if (IsAnyStepsVisualizing({StepKind<HidingUnitStep>()}) && IsHiddenKind()) {
            // The hit is dropped, not postponed: health stays as it was and no step is added.
            return;
        }
        if (this->CurrentState.Health - damage > 0) {
            this->AddStep(Game::TakeDamageUnitStep::CreateStep(this->CurrentState, damageType, damage, grade, isCritical, isRepeat));
            return;
        }
        // Must come before DestroyUnitStep, which resets _areaSubscriptions and with it the units
        // controller's link to this stream. In the other order the units controller would miss the
        // death.
        if (_onDestroyUnit) {
            _onDestroyUnit->OnNext(this);
        }
        DestroyUnitStep(damageType, damage, grade, isCritical, delay);
    }

    void HidingStep(float closeDistance, float openDistance) override {
        this->AddStep(HidingUnitStep::CreateStep(this->CurrentState, closeDistance, openDistance));
    }

    // Adds one round of the attack loop. Damage is not dealt here: the step gets a callback that
    // passes the hit on through UnitAttack. OnMoveFinished starts the first round and
    // AttackPostProcess each later one.
    std::shared_ptr<AttackUnitStep> UnitAttackStep() override {
        auto step = AttackUnitStep::CreateStep(
            this->CurrentState, [this](int damage) { UnitAttack(damage); }, AttackDelay);
        this->AddStep(step);
        return step;
    }

    void CancelSteps() override { Engine::CancelSteps(); }

    void RepeatDamageUnitStep(App::DamageType damageType, int damage, float damageDelay, int durationCount, int grade,
                              Platform::CancellationTokenSource source, float delay) override {
        // Also what stops a damage series after death: a repeat that the view still reports ends
        // here.
        if (this->DisableAddSteps) {
            return;
        }
        // The series can be stopped from two sides, by the unit's own token or by the caller's
        // source.
        auto linked = Platform::CancellationTokenSource::CreateLinked({this->CancellationToken, source.Token()});
        auto step = Game::RepeatDamageUnitStep::CreateStep(this->CurrentState, this->View, damageType, damage, damageDelay, durationCount,
                                                           grade, linked, delay);
        this->AddStep(step);
        linked.Dispose();
        // A valid step deals its first hit right away, marked as a repeat. Later hits come back
        // from the view through OnRepeatDamageReceived, which calls this method again with the
        // count it was given.
        if (step->IsValid()) {
            TakeDamageUnitStep(damageType, damage, grade, delay, false, true);
        }
    }

    void FreezeBoosterUnitStep(int damage, int grade, float delay) override {
        // A second freeze is ignored entirely, its damage included, until StepsPostProcessor sees
        // the running freeze step finish and clears the flag.
        if (_isFreeze) {
            return;
        }
        _isFreeze = true;
        // The damage carries no delay of its own; the delay goes to the freeze step.
        TakeDamageUnitStep(App::DamageType::Freeze, damage, grade, 0.0f, false, false);
        auto step = Game::FreezeBoosterUnitStep::CreateStep(this->CurrentState, delay);
        Platform::Log::Debug("freezeBoosterUnitStepCompletedStart " + step->Guid.ToString());
        this->AddStep(step);
    }

    // Nothing hits the unit yet: the step receives the effect and a callback that throws and
    // damages it. The throw is given 0 damage, which TakeDamageUnitStep ignores, so the blast's
    // damage counts once.
    void BlastWaveBoosterStep(Platform::Ref<IBlastWaveFront> effect, int damage, float throwDistance, float delay) override {
        this->AddStep(Game::BlastWaveBoosterStep::CreateStep(
            this->CurrentState, std::move(effect), damage, delay, [this, damage, throwDistance, delay] {
                ThrowStep(throwDistance, 0, delay);
                TakeDamageUnitStep(App::DamageType::BlastWave, damage, 1, 0.0f, false, false);
            }));
    }

    void ReviveDamageStep(App::DamageType damageType, float damagePercent, float delay) override {
        // A share of the initial health, not of what is left, with the fraction cut off: 75 health
        // at 0.5 gives 37. Before the initialize step has been processed the initial health is 0,
        // so no damage results.
        const int damage = static_cast<int>(static_cast<float>(_initialHealth) * damagePercent);
        TakeDamageUnitStep(damageType, damage, 1, delay, false, false);
    }

    // The direct target takes the full damage and the units around it take damageToNearby. The
    // spread still runs when the direct hit was lethal.
    void FireBallUnitStep(int grade, int damage, float radius, int damageToNearby, float delay) override {
        this->AddStep(FireBallDamageUnitStep::CreateStep(this->CurrentState, this->View, grade, damage, radius, damageToNearby, delay));
        TakeDamageUnitStep(App::DamageType::FireBall, damage, grade, 0.0f, false, false);
        FireBallNearUnitStep(grade, damage, radius, damageToNearby, delay);
    }

    // Neighbours receive plain damage and not a fireball of their own, so an explosion does not
    // set off further ones.
    void FireBallNearUnitStep(int grade, int, float radius, int damageToNearby, float) override {
        for (IUnitController* unit : Neighbours(radius)) {
            unit->TakeDamageUnitStep(App::DamageType::FireballExplosion, damageToNearby, grade, 0.0f, false, false);
        }
    }

    void IceBallUnitStep(int grade, float duration, float radius, bool isPrime, float delay,
                         Platform::CancellationTokenSource source) override {
        auto linked = Platform::CancellationTokenSource::CreateLinked({this->CancellationToken, source.Token()});
        // A snowman or a unit already frozen by the booster still gets the step, but marked as not
        // valid. The spread to neighbours happens either way.
        const bool valid = !IsAnyStepsVisualizing({StepKind<Game::FreezeBoosterUnitStep>()}) && _unitType != App::UnitType::SnowMan;
        this->AddStep(IceBallDamageUnitStep::CreateStep(
            this->CurrentState, grade, duration, isPrime, radius, delay, [this] { CancelMove(); }, valid, linked));
        IceBallNearUnitStep(grade, duration, radius, false, delay, source);
    }

    void IceBallNearUnitStep(int grade, float duration, float radius, bool, float delay, Platform::CancellationTokenSource) override {
        for (IUnitController* unit : Neighbours(radius)) {
            // Radius 0 makes Neighbours return nothing on the next level, which stops the spread
            // after one ring; otherwise two close units would hit each other endlessly. The new
            // source means that cancelling the caller's source does not reach the neighbours.
            unit->IceBallUnitStep(grade, duration, 0.0f, false, delay, Platform::CancellationTokenSource());
        }
    }

    void ToxicBallUnitStep(int grade, int damage, float radius, bool isPrime, int damageToNearby, int duration, float damageDelay,
                           Platform::CancellationTokenSource source, float delay) override {
        auto linked = Platform::CancellationTokenSource::CreateLinked({this->CancellationToken, source.Token()});
        // A toxic man is spared the repeated damage, yet still gets the step, with its flag off,
        // and still passes the poison on.
        const bool toxic = _unitType == App::UnitType::ToxicMan;
        this->AddStep(ToxicBallDamageUnitStep::CreateStep(this->CurrentState, !toxic, grade, damage, radius, isPrime, damageToNearby,
                                                          duration, damageDelay, linked, delay));
        if (!toxic) {
            // Given a fresh source, so the damage series is stopped by the unit's own token and
            // not by the source that controls the ball step.
            RepeatDamageUnitStep(App::DamageType::ToxicBall, damage, damageDelay, duration, grade, Platform::CancellationTokenSource(),
                                 delay);
        }
        ToxicBallNearUnitStep(grade, damage, radius, isPrime, damageToNearby, duration, damageDelay, source, delay);
    }

    void ToxicBallNearUnitStep(int grade, int, float radius, bool, int damageToNearby, int duration, float damageDelay,
                               Platform::CancellationTokenSource, float) override {
        for (IUnitController* unit : Neighbours(radius)) {
            // The nearby damage becomes the neighbour's main damage, and radius 0 keeps it from
            // spreading further.
            unit->ToxicBallUnitStep(grade, damageToNearby, 0.0f, false, damageToNearby, duration, damageDelay,
                                    Platform::CancellationTokenSource(), 0.0f);
        }
    }

    // Covers the attack as well as the walk, because a unit may be thrown or iced while it is
    // already hitting the wall.
    void CancelMove() { this->TryCancelConcreteSteps({StepKind<MoveUnitStep>(), StepKind<AttackUnitStep>()}); }

    // A unit held by ice or by the freeze booster stays where it is.
    bool IsCanThrow() const { return !IsAnyStepsVisualizing({StepKind<IceBallDamageUnitStep>(), StepKind<Game::FreezeBoosterUnitStep>()}); }

    // The throw's effects sit in callbacks, and so does the IsCanThrow check, which lets the step
    // test it when the throw is due instead of when it is queued. A unit iced in between can then
    // still be held.
    void ThrowStep(float throwDistance, int damage, float delay) {
        this->AddStep(ThrowUnitStep::CreateStep(
            this->CurrentState, throwDistance, delay,
            [this, damage] {
                // Stops the walk or attack before the damage is applied, as that damage may itself
                // replace everything with a destroy step.
                CancelMove();
                TakeDamageUnitStep(App::DamageType::BlastWave, damage, 1, 0.0f, false, false);
            },
            [this] { return IsCanThrow(); }));
    }

    // These members share the names of their types, so inside the class the types have to be
    // written with Game:: or App::.
    std::shared_ptr<Game::TimeScaleManager> TimeScaleManager;
    std::shared_ptr<App::UnitsConfig> UnitsConfig;
    Platform::Ref<Game::BoardController> BoardController;
    Platform::Ref<Game::WallController> WallController;
    std::shared_ptr<Game::UnitsAttackController> UnitsAttackController;
    std::shared_ptr<Game::UnitsController> UnitsController;

protected:
    // Where the unit's behaviour continues after a step: the step's type selects the reaction, and
    // steps of other types need none here. Subclasses that override this should call it, or the
    // attack loop and the freeze flag stop working.
    void StepsPostProcessor(const std::shared_ptr<UnitStep>& step) override {
        if (!step) {
            return;
        }
        if (std::dynamic_pointer_cast<InitializeUnitStep>(step)) {
            // Taken once the initialize step has been processed, when the state holds the starting
            // health; ReviveDamageStep calculates from it.
            _initialHealth = this->CurrentState.Health;
        } else if (auto attack = std::dynamic_pointer_cast<AttackUnitStep>(step)) {
            // Runs as a task because it may wait for frames. The nested flag is read now, since it
            // describes the current pass and could differ once the task resumes.
            _life.StartTask(AttackPostProcess(attack, this->IsPostProcessingNested()));
        } else if (auto move = std::dynamic_pointer_cast<MoveUnitStep>(step)) {
            // A walk that was stopped (a throw, a stun) resumes later; only an arrival attacks.
            if (move->StepResult.Value().Result == Result::Completed) {
                OnMoveFinished();
            }
        } else if (auto freeze = std::dynamic_pointer_cast<Game::FreezeBoosterUnitStep>(step)) {
            Platform::Log::Debug("freezeBoosterUnitStepCompleted");
            // From here the unit can be frozen again.
            _isFreeze = false;
            Platform::Log::Debug("freezeBoosterUnitStepCompletedFinish " + freeze->Guid.ToString());
        }
    }

    // Lets a kind ignore damage while a hiding step is being shown; the digger returns true.
    virtual bool IsHiddenKind() const { return false; }

    // A cycle that a view answered at once yields a frame before its next round.
    Platform::Task<> YieldIfNested(bool nested) {
        if (nested) {
            co_await Platform::NextFrame();
        }
    }

    Platform::Lifetime& Life() noexcept { return _life; }

private:
    // Holds the step by shared pointer, as its result is read after the waits. Yielding on nested
    // passes matters: if the view answers at once, UnitAttackStep leads straight back here, and
    // without a frame in between the calls would pile up.
    Platform::Task<> AttackPostProcess(std::shared_ptr<AttackUnitStep> step, bool nested) {
        co_await YieldIfNested(nested);
        // Polls frame by frame, so no new attack is added during a pause. The result is read
        // afterwards, which means an abort is also announced only once the pause is over.
        while (TimeScaleManager && TimeScaleManager->IsPause.Value()) {
            co_await Platform::NextFrame();
        }
        // An abort ends the loop; any other result starts the next round.
        if (step->StepResult.Value().Result == Result::Aborted) {
            _onAttackAbortedUnit.OnNext(this);
        } else {
            UnitAttackStep();
        }
    }

    void OnMoveFinished() {
        if (UnitsAttackController) {
            // The unit is registered before its first attack step is added.
            UnitsAttackController->AddUnit(this);
        }
        UnitAttackStep();
    }

    void OnMoveContinue(const std::pair<ContinueMoveResult, UnitView*>&) {
        // Ice or a freeze outranks a request to walk on, which is dropped and not remembered.
        if (IsAnyStepsVisualizing({StepKind<IceBallDamageUnitStep>(), StepKind<Game::FreezeBoosterUnitStep>()})) {
            return;
        }
        if (this->View != nullptr) {
            // Starts from where the view stands now, for instance after a throw, and heads for the
            // target of the last MoveStep.
            MoveStep(this->View->GetTransform().Position(), _cachedTargetPosition);
        }
    }

    void OnRepeatDamageReceived(const RepeatDamageInfo& info) {
        // Bound by position, so these names must keep the field order of RepeatDamageInfo.
        const auto& [damageType, damage, damageDelay, count, grade, delay] = info;
        RepeatDamageUnitStep(damageType, damage, damageDelay, count, grade, Platform::CancellationTokenSource(), delay);
    }

    void OnAbilitiesAttackAreaEnter() {
        if (_onAbilitiesAttackAreaEnter) {
            _onAbilitiesAttackAreaEnter->OnNext(this);
        }
    }

    void UnitAttack(int damage) {
        if (_onAttackUnit && this->View != nullptr) {
            // The attack point is read at the moment of the hit, so the position is current even
            // if the unit has been moved.
            _onAttackUnit->OnNext({this->View->AttackPoint().Position(), damage});
        }
    }

    // Collects the controllers of other units around the centre of this unit's collider. The
    // result is empty for radius 0 or when the view, its collider or the physics world is missing.
    // Callers walk this separate list, so hits that change the scene do not disturb the loop.
    std::vector<IUnitController*> Neighbours(float radius) const {
        std::vector<IUnitController*> units;
        TView* view = this->View;
        Platform::Collider* collider = view != nullptr ? view->Collider() : nullptr;
        Platform::PhysicsWorld* world = collider != nullptr ? collider->World() : nullptr;
        if (radius == 0.0f || world == nullptr) {
            return units;
        }
        std::vector<UnitView*> views;
        GameUtils::TryGetObjectsSphere<UnitView>(*world, collider->GetBounds().center, glm::vec3(0, 0, 1), radius, 0.0f, views);
        for (UnitView* other : views) {
            // The search can find the unit itself, which must not take its own splash, and views
            // that have no controller.
            if (other != view && other->GetUnitController() != nullptr) {
                units.push_back(other->GetUnitController());
            }
        }
        return units;
    }

    // Built in place so that others can subscribe even before Initialize; optional so that Dispose
    // can drop the subject together with its subscribers.
    std::optional<Platform::Subject<TView*>> _onRemoveUnit{std::in_place};
    std::optional<Platform::Subject<std::pair<glm::vec3, int>>> _onAttackUnit{std::in_place};
    std::optional<Platform::Subject<IUnitController*>> _onDestroyUnit{std::in_place};
    Platform::Subject<IUnitController*> _onAttackAbortedUnit;
    std::optional<Platform::Subject<IUnitController*>> _onPlayerAttackAreaEnter{std::in_place};
    std::optional<Platform::Subject<IUnitController*>> _onAbilitiesAttackAreaEnter{std::in_place};
    glm::vec3 _cachedTargetPosition{0.0f};
    App::UnitType _unitType = App::UnitType::None;
    bool _isFreeze = false;
    Platform::Disposable _wallSubscription;
    // The unit's entries in the units controller's area and destroy streams, until it is destroyed.
    std::optional<Platform::Lifetime> _areaSubscriptions;
    int _initialHealth = 0;

protected:
    // Protected because the digger starts its own tasks on it. It is declared last and therefore
    // destroyed before the members those tasks use.
    Platform::Lifetime _life;
};

// This kind and the five after it add no behaviour, only a distinct type to pair with a view.
// Differences between kinds, such as the snowman's and the toxic man's immunity, are decided in
// the base through _unitType.
template <class TView>
class DefaultUnitController final : public UnitController<TView> {
public:
    using UnitController<TView>::UnitController;
};
template <class TView>
class BombermanUnitController final : public UnitController<TView> {
public:
    using UnitController<TView>::UnitController;
};
template <class TView>
class SnowmanUnitController final : public UnitController<TView> {
public:
    using UnitController<TView>::UnitController;
};
template <class TView>
class HelmetManUnitController final : public UnitController<TView> {
public:
    using UnitController<TView>::UnitController;
};
template <class TView>
class ToxicmanUnitController final : public UnitController<TView> {
public:
    using UnitController<TView>::UnitController;
};
template <class TView>
class BigGuyUnitController final : public UnitController<TView> {
public:
    using UnitController<TView>::UnitController;
};

// After a freeze the digger starts going under ground and surfacing for the rest of its life.
template <class TView>
class DiggerUnitController : public UnitController<TView> {
public:
    using UnitController<TView>::UnitController;

protected:
    // Makes TakeDamageUnitStep drop hits while a hiding step is being shown.
    bool IsHiddenKind() const override { return true; }

    void StepsPostProcessor(const std::shared_ptr<UnitStep>& step) override {
        // The base goes first, so the freeze flag is already cleared when Dig starts after a
        // freeze.
        UnitController<TView>::StepsPostProcessor(step);
        if (step) {
            // Started for every step; Dig itself returns without effect unless the step was a
            // hiding or a freeze.
            this->_life.StartTask(Dig(step, this->IsPostProcessingNested()));
        }
    }

private:
    // Keeps the digging cycle going: a finished hiding step waits out the stretch above ground and
    // adds the next hiding step, whose end leads back here.
    Platform::Task<> Dig(std::shared_ptr<UnitStep> step, bool nested) {
        const ConfigUnitSettings* settings = nullptr;
        // The distances depend on both the kind and the skin. Without settings, or with settings
        // that are not a digger's, the unit never digs.
        if (!this->UnitsConfig || !this->UnitsConfig->TryGetUnitSettings(this->UnitType(), this->CurrentState.SkinType, settings)) {
            co_return;
        }
        const auto* digger = dynamic_cast<const DiggerConfigUnitSettings*>(settings);
        if (digger == nullptr) {
            co_return;
        }
        const float under = digger->DistanceUnderground;
        const float above = digger->DistanceAboveGround;
        if (auto hiding = std::dynamic_pointer_cast<HidingUnitStep>(step)) {
            // An aborted dive ends the cycle; a later freeze starts it again through the branch
            // below.
            if (hiding->StepResult.Value().Result == Result::Aborted) {
                co_return;
            }
            co_await this->YieldIfNested(nested);
            const float cell = this->BoardController ? this->BoardController->SpawnStep() : 2.0f;
            // The floor at MinSpeed limits how long a slow or stopped unit would have to wait.
            const float speed = this->View != nullptr ? std::max(this->View->CachedSpeed(), UnitView::MinSpeed) : UnitView::MinSpeed;
            if (this->TimeScaleManager) {
                // Time to walk the open stretch: distance in cells times cell size, divided by
                // speed. An OpenDistance of 3 with cells of 2.0 at speed 1.5 gives 4. Without a
                // time manager there is no wait and the next dive is added at once.
                co_await GameUtils::Wait(hiding->OpenDistance * cell / speed, this->TimeScaleManager->DeltaTime, this->CancellationToken);
            }
            this->HidingStep(under, above);
        } else if (std::dynamic_pointer_cast<Game::FreezeBoosterUnitStep>(step)) {
            co_await this->YieldIfNested(nested);
            this->HidingStep(under, above);
        }
    }
};
// Shares all digging behaviour with its base and differs only in type.
template <class TView>
class HelmetDiggerUnitController final : public DiggerUnitController<TView> {
public:
    using DiggerUnitController<TView>::DiggerUnitController;
};

// Every kind's controller and the bases under it are built once, in UnitController.cpp: a file
// that spawns units links to them instead of compiling every kind again.
#define MG_UNIT_CONTROLLER_CHAIN(Storage, View)                              \
    Storage template class InteractableElementController<View>;              \
    Storage template class BoardObjectController<View, UnitStep, UnitState>; \
    Storage template class UnitController<View>;
// A new kind needs two entries, a chain for its view and a line for its controller.
// DiggerUnitController appears with HelmetDiggerUnitView too, since it is the base of the helmet
// digger's controller. UnitView has a chain but no kind of its own.
#define MG_UNIT_CONTROLLERS(Storage)                                   \
    MG_UNIT_CONTROLLER_CHAIN(Storage, UnitView)                        \
    MG_UNIT_CONTROLLER_CHAIN(Storage, DefaultUnitView)                 \
    MG_UNIT_CONTROLLER_CHAIN(Storage, BombermanUnitView)               \
    MG_UNIT_CONTROLLER_CHAIN(Storage, DiggerUnitView)                  \
    MG_UNIT_CONTROLLER_CHAIN(Storage, SnowmanUnitView)                 \
    MG_UNIT_CONTROLLER_CHAIN(Storage, HelmetManUnitView)               \
    MG_UNIT_CONTROLLER_CHAIN(Storage, ToxicmanUnitView)                \
    MG_UNIT_CONTROLLER_CHAIN(Storage, BigGuyUnitView)                  \
    MG_UNIT_CONTROLLER_CHAIN(Storage, HelmetDiggerUnitView)            \
    Storage template class DiggerUnitController<HelmetDiggerUnitView>; \
    Storage template class DefaultUnitController<DefaultUnitView>;     \
    Storage template class BombermanUnitController<BombermanUnitView>; \
    Storage template class DiggerUnitController<DiggerUnitView>;       \
    Storage template class SnowmanUnitController<SnowmanUnitView>;     \
    Storage template class HelmetManUnitController<HelmetManUnitView>; \
    Storage template class ToxicmanUnitController<ToxicmanUnitView>;   \
    Storage template class BigGuyUnitController<BigGuyUnitView>;       \
    Storage template class HelmetDiggerUnitController<HelmetDiggerUnitView>;

// With extern these are declarations that keep including files from instantiating the listed
// classes; the same macro with an empty argument in UnitController.cpp creates them. It has to
// follow all the templates it names.
MG_UNIT_CONTROLLERS(extern)

} // namespace Veltrane::App::Scenes::Game
