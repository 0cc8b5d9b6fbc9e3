#pragma once

#include "battle/board/BoardController.h"
#include "battle/camera/CamerasController.h"
#include "battle/fx/UnitDamageFeedback.h"
#include "battle/health/IReviveTargetView.h"
#include "battle/materials/UnitsDamageMaterialsController.h"
#include "battle/steps/InteractableElementView.h"
#include "battle/time/TimeScaleManager.h"
#include "battle/units/GameFeedbacksManager.h"
#include "battle/units/IRangeZones.h"
#include "battle/units/IUnitController.h"
#include "battle/units/UnitAnimationController.h"
#include "battle/units/UnitSteps.h"
#include "gamedata/configs/BoostersConfig.h"
#include "gamedata/configs/FxConfig.h"
#include "gamedata/vocabularies/DamageType.h"
#include "platform/anim/TweenEngine.h"
#include "platform/async/Task.h"
#include "platform/io/AssetLoader.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <optional>
#include <tuple>

namespace Platform {
class Text;
class Collider;
class MeshRenderer;
class PhysicsWorld;
class TweenEngine;
class AnimationCurve;
class Transform;
} // namespace Platform

namespace Veltrane::App {
class BoostersConfig;
class FxConfig;
} // namespace Veltrane::App

namespace Veltrane::App::Scenes::Game {

class BoardController;
class TimeScaleManager;
class UnitAnimationController;
class HelmetManUnitAnimationController;

enum class ContinueMoveResult : int32_t { Throw = 0, Freeze = 1 };

// (damage type, damage, damage delay, remaining count, grade, delay)
using RepeatDamageInfo = std::tuple<App::DamageType, int, float, int, int, float>;

// The engine object of one enemy unit: shows each step its controller accepts, and reports what
// only the scene can measure (range entries, a free way ahead, a due damage tick, the end of its
// death). Pooled: one view serves many units in turn, from Initialize to Dispose.

class UnitView : public BoardObjectView<UnitStep, UnitState>, public IUnitView, public IReviveTargetView {
    MG_CLASS(UnitView, "Veltrane.App.Scenes.Game");
    using InjectBase = BoardObjectView<UnitStep, UnitState>;

    // Below this a unit would never arrive (and its digging waits would divide by zero).
    static constexpr float MinSpeed = 0.1f;
    static constexpr float ArriveDistance = 0.25f;
    static constexpr float ThrowDuration = 0.75f;

    void Construct(std::shared_ptr<IRangeZones> distanceController, std::shared_ptr<Game::TimeScaleManager> timeScaleManager,
                   Platform::Ref<Game::BoardController> boardController, std::shared_ptr<App::BoostersConfig> boostersConfig,
                   Platform::PhysicsWorld& physics, Platform::TweenEngine& tweens, Platform::AssetLoader* assets,
                   std::optional<std::shared_ptr<UnitDamageFeedback>> damageFeedback = std::nullopt,
                   std::optional<std::shared_ptr<UnitsDamageMaterialsController>> damageMaterials = std::nullopt,
                   std::optional<std::shared_ptr<App::FxConfig>> fxConfig = std::nullopt,
                   std::optional<Platform::Ref<GameFeedbacksManager>> gameFeedbacksManager = std::nullopt,
                   std::optional<Platform::Ref<CamerasController>> camerasController = std::nullopt);

    // IUnitView
    Platform::Collider* Collider() const override;
    Platform::Transform& DamagePoint() const override;
    Platform::Observable<UnitView*> DestroyObservable() const override;
    glm::vec3 TargetPosition() const override { return _targetPosition; }
    Platform::Transform& GetTransform() const override { return Component::GetTransform(); }
    Platform::Transform& AttackPoint() const override;
    IUnitController* GetUnitController() const override { return UnitController; }
    float GetDistanceToTarget() const override;
    // IReviveTargetView
    IReviveTarget* GetReviveTarget() const override { return UnitController; }

    void Initialize() override;
    // Takes the handles to its own parts again: a pool that hands the view out anew moves its
    // whole object to a new generation, which leaves every handle taken before reading as gone.
    virtual void RenewOwnParts();
    void Dispose() override;
    void Click() override;
    void VisualizeStep(const std::shared_ptr<UnitStep>& step) override;

    virtual void StartRunAnimation();
    bool TryMoveContinue() const;

    Platform::Observable<std::pair<ContinueMoveResult, UnitView*>> OnMoveContinue() const;
    Platform::Observable<RepeatDamageInfo> RepeatDamageReceived() const;
    Platform::Observable<Platform::Unit> PlayerAttackAreaEnter() const;
    Platform::Observable<Platform::Unit> AbilitiesAttackAreaEnter() const;

    // Which step kinds this kind of unit shows; the others are answered at once.
    virtual bool Visualizes(std::type_index kind) const;
    UnitAnimationController* Animation() const { return _unitAnimationController.Get(); }
    bool IsMoving() const noexcept { return _move.has_value(); }
    float CachedSpeed() const noexcept { return _cachedSpeed; }

    Game::UnitState CurrentUnitState;
    IUnitController* UnitController = nullptr;

    // Authored on the template.
    Platform::Ref<UnitAnimationController> _unitAnimationController;
    float _distance = 0.1f;
    Platform::Ref<Platform::Transform> _attackPoint;
    Platform::Ref<Platform::Transform> _damagePoint;
    Platform::Ref<Platform::Transform> _head;
    // The body picture that the pose moves (bob, lunge, flinch, sway, sink).
    Platform::Ref<Platform::Transform> _body;
    Platform::Ref<Platform::Collider> _collider;
    // Numbers, effects and sounds of hits and deaths; none on a bare board.
    UnitDamageFeedback* DamageFeedback = nullptr;
    std::shared_ptr<UnitDamageFeedback> _damageFeedback;
    Platform::Ref<Platform::MeshRenderer> BodyMeshRenderer;
    std::vector<Platform::Ref<Platform::MeshRenderer>> ClothesMeshRenderers;
    // The unit's normal materials.
    Game::DamageMaterialData DamageMaterialData;
    // The health over the unit; only big guys of skins 2 to 8 show it, for a moment after each
    // gun hit and at their death.
    Platform::Ref<Platform::Text> HealthText;
    static constexpr float HealthFade = 0.15f;
    static constexpr float HealthHold = 2.0f;
    bool ShowsHealth() const noexcept { return _isNeedShowHealth; }
    // The label's canvas object, on only while the label shows.
    Platform::GameObject* HealthLabelRoot() const;

    // A hit's flash: a borrowed set of materials blinks to the damage colour and back (0.3 s of
    // battle time); a hit while one runs does not restart it.
    Platform::Task<> ShowDamageHighlight(Platform::CancellationToken token);
    void ReturnDamageMaterial();
    bool IsDamageHighlightAnimating() const noexcept { return _isDamageHighlightAnimating; }

protected:
    void Update() override;

    virtual Platform::Task<> InitializeVisualization(std::shared_ptr<InitializeUnitStep> step);
    virtual Platform::Task<> HidingVisualization(std::shared_ptr<HidingUnitStep> step);
    virtual Platform::Task<> FreezeBoosterUnitVisualization(std::shared_ptr<FreezeBoosterUnitStep> step);
    virtual Platform::Task<> FireBallDamageUnitStepVisualization(std::shared_ptr<FireBallDamageUnitStep> step);
    virtual Platform::Task<> IceBallDamageUnitStepVisualization(std::shared_ptr<IceBallDamageUnitStep> step);
    virtual Platform::Task<> BlastWaveBoosterVisualization(std::shared_ptr<BlastWaveBoosterStep> step);
    virtual Platform::Task<> ThrowUnitVisualization(std::shared_ptr<ThrowUnitStep> step);
    virtual Platform::Task<> AttackVisualization(std::shared_ptr<AttackUnitStep> step);
    virtual Platform::Task<> TakeDamageUnitVisualization(std::shared_ptr<TakeDamageUnitStep> step);
    virtual Platform::Task<> DestroyVisualization(std::shared_ptr<DestroyUnitStep> step);
    void MoveVisualization(const std::shared_ptr<MoveUnitStep>& step);
    Platform::Task<> ToxicBallDamageUnitStepVisualization(std::shared_ptr<ToxicBallDamageUnitStep> step);
    Platform::Task<> RepeatDamageUnitStepVisualization(std::shared_ptr<RepeatDamageUnitStep> step);

    // Waits on the battle clock; false when the token ended the wait.
    Platform::Task<bool> WaitBattle(float seconds, Platform::CancellationToken token);
    Platform::CancellationToken StepToken(UnitStep& step) {
        return step.OwnLinked({SceneCancellationToken, step.StepCancellationTokenSource.Token()}).Token();
    }
    static void Finish(UnitStep& step, bool completed) { step.SetResult(completed ? Result::Completed : Result::Aborted); }

    void CheckPlayerAttackRadiusEnter();
    void CheckAbilitiesAttackRadiusEnter();
    // Both checks of a walk's frame (the abilities zone's first), from one distance while neither
    // zone is entered.
    void CheckZonesOnWalk();
    // Marks the zone entered and tells its subscribers.
    void EnterPlayerAttackArea();
    void EnterAbilitiesAttackArea();
    // Fades the health label in, holds it and fades it out; a hit while it shows holds it longer.
    void ChangeHealthState();
    void SetHealthText(int health);
    void PlayHitAnimations(int count);
    UnitDamageFeedback::Place FeedbackPlace() const;
    // Ends an effect of the unit's own unless it already ended (a pooled effect may be out again).
    static void EndEffect(Platform::Ref<FXObject>& effect);
    void LookAtFlat(const glm::vec3& target);
    // Where the body picture stands off its rest for the animator's state.
    glm::vec3 Pose() const;

    std::shared_ptr<IRangeZones> _distanceController;
    std::shared_ptr<Game::TimeScaleManager> _timeScaleManager;
    Platform::Ref<Game::BoardController> _boardController;
    std::shared_ptr<App::BoostersConfig> _boostersConfig;
    Platform::AssetLoader* _assets = nullptr;
    Platform::PhysicsWorld* _physics = nullptr;
    Platform::TweenEngine* _tweens = nullptr;
    std::shared_ptr<UnitsDamageMaterialsController> _damageMaterials;
    std::shared_ptr<App::FxConfig> _fxConfig;
    Platform::Ref<GameFeedbacksManager> _gameFeedbacksManager;
    Platform::Ref<CamerasController> _camerasController;

    // The pose the picture shows: 0 none; sinking while dying or hidden.
    float _sink = 0.0f;
    float _poseTime = 0.0f;
    // Where the body picture rests (authored).

public:
    glm::vec3 _bodyRest{0.0f};

protected:
private:
    struct Move {
        std::shared_ptr<MoveUnitStep> step;
        // On the step's token: sets _moveCancelled, so a frame's walk reads the view and not the
        // token's state.
        Platform::CancellationRegistration watch;
    };

    Platform::Task<> DamageBlinkAsync(Platform::MeshRenderer* renderer, glm::vec4 damageColor, const char* colorPropertyName,
                                      float duration, Platform::CancellationToken token);
    Platform::Task<> LerpColorAsync(Platform::Ref<Platform::MeshRenderer> renderer, const char* colorPropertyName, glm::vec4 from,
                                    glm::vec4 to, float duration, Platform::CancellationToken token);

    std::optional<Game::DamageMaterialData> _damageMaterialData;
    bool _isDamageHighlightAnimating = false;
    bool _isNeedShowHealth = false;
    // The health label's root was switched on (only ChangeHealthState does) and not off by
    // Dispose since: while false the label is hidden and Update leaves it alone.
    bool _healthLabelOn = false;
    Platform::Sequence _healthTextTween;
    float _cachedSpeed = 0.0f;
    glm::vec3 _targetPosition{0.0f};
    mutable int _hitLayer = -1;
    bool _isOnPlayerAttackAreaEnter = false;
    bool _isOnAbilitiesAttackAreaEnter = false;
    std::optional<Move> _move;
    bool _moveCancelled = false;
    std::optional<Platform::Subject<UnitView*>> _destroy;
    std::optional<Platform::Subject<Platform::Unit>> _playerAttackAreaEnter;
    std::optional<Platform::Subject<Platform::Unit>> _abilitiesAttackAreaEnter;
    std::optional<Platform::Subject<std::pair<ContinueMoveResult, UnitView*>>> _onMoveContinue;
    std::optional<Platform::Subject<RepeatDamageInfo>> _repeatDamageReceived;
};

// The kinds. Default and BigGuy show every step; the others skip the balls and the throw, the
// bomberman skips hits too, and only the diggers go under ground.
class DefaultUnitView : public UnitView {
    MG_CLASS(DefaultUnitView, "Veltrane.App.Scenes.Game");
    using InjectBase = UnitView;
};
class BigGuyUnitView : public UnitView {
    MG_CLASS(BigGuyUnitView, "Veltrane.App.Scenes.Game");
    using InjectBase = UnitView;
};
class BombermanUnitView : public UnitView {
    MG_CLASS(BombermanUnitView, "Veltrane.App.Scenes.Game");
    using InjectBase = UnitView;
    bool Visualizes(std::type_index kind) const override;
};
// Loses his helmet once, when a hit brings him to half his health or below.
class HelmetManUnitView : public UnitView {
    MG_CLASS(HelmetManUnitView, "Veltrane.App.Scenes.Game");
    using InjectBase = UnitView;
    bool Visualizes(std::type_index kind) const override;
    void Initialize() override;
    bool HelmetRemoved() const noexcept { return _helmetRemoved; }

protected:
    Platform::Task<> InitializeVisualization(std::shared_ptr<InitializeUnitStep> step) override;
    Platform::Task<> TakeDamageUnitVisualization(std::shared_ptr<TakeDamageUnitStep> step) override;

private:
    Platform::Ref<HelmetManUnitAnimationController> _helmetManUnitAnimation;
    int _initialHealth = 0;
    bool _helmetRemoved = false;
};
class SnowmanUnitView : public UnitView {
    MG_CLASS(SnowmanUnitView, "Veltrane.App.Scenes.Game");
    using InjectBase = UnitView;
    bool Visualizes(std::type_index kind) const override;
};
class ToxicmanUnitView : public UnitView {
    MG_CLASS(ToxicmanUnitView, "Veltrane.App.Scenes.Game");
    using InjectBase = UnitView;
    bool Visualizes(std::type_index kind) const override;
};
// Walks under ground for a stretch, then surfaces; hits are ignored while it is down (the
// controller's part). A freeze brings it up at once.
class DiggerUnitView : public UnitView {
    MG_CLASS(DiggerUnitView, "Veltrane.App.Scenes.Game");
    using InjectBase = UnitView;
    bool Visualizes(std::type_index kind) const override;
    bool IsHidden() const noexcept { return _isHiding; }
    void StartRunAnimation() override;

protected:
    Platform::Task<> HidingVisualization(std::shared_ptr<HidingUnitStep> step) override;
    Platform::Task<> FreezeBoosterUnitVisualization(std::shared_ptr<FreezeBoosterUnitStep> step) override;

private:
    Platform::Task<> DigOut();

    bool _isHiding = false;
    std::shared_ptr<HidingUnitStep> _hidingStep;
};
// Its helmet shows each hit as a move between two health states.
class HelmetDiggerUnitView : public DiggerUnitView {
    MG_CLASS(HelmetDiggerUnitView, "Veltrane.App.Scenes.Game");
    using InjectBase = DiggerUnitView;

protected:
    Platform::Task<> TakeDamageUnitVisualization(std::shared_ptr<TakeDamageUnitStep> step) override;
};

} // namespace Veltrane::App::Scenes::Game
