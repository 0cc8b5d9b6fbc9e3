/*
 * Sets the contract between enemy units and the code that targets or hurts them. A view gives
 * positions, collider and distance, and leads to its controller; the controller leads back through
 * GetView. Callers start effects through the step methods and follow the results through the
 * observables. Parameter order differs between similar steps, and since int, float and bool
 * convert silently, a swapped argument still compiles.
 */
#pragma once

#include "battle/health/IReviveTarget.h"
#include "gamedata/vocabularies/DamageType.h"
#include "gamedata/vocabularies/UnitType.h"
#include "platform/async/CancellationToken.h"
#include "platform/reactive/Observable.h"
#include "platform/reactive/Unit.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace Platform {
class Collider;
class Transform;
} // namespace Platform

namespace Veltrane::App::Scenes::Game {

class AttackUnitStep;
class IBlastWaveFront;
// Needed ahead of its definition because IUnitView returns a pointer to it.
class IUnitController;
class UnitView;

// A unit's view as boosters, bullets and the hero see it.
class IUnitView {
public:
    virtual ~IUnitView() = default;
    // A pointer, so it can be null, unlike the transforms below, which are returned by reference.
    virtual Platform::Collider* Collider() const = 0;
    virtual Platform::Transform& DamagePoint() const = 0;
    virtual Platform::Observable<UnitView*> DestroyObservable() const = 0;
    virtual glm::vec3 TargetPosition() const = 0;
    virtual Platform::Transform& GetTransform() const = 0;
    virtual Platform::Transform& AttackPoint() const = 0;
    virtual IUnitController* GetUnitController() const = 0;
    virtual float GetDistanceToTarget() const = 0;
};

// How the rest of the battle reaches one enemy unit: everything that happens to it enters here.
class IUnitController : public IReviveTarget {
public:
    virtual ~IUnitController() = default;

    virtual Platform::Observable<std::pair<glm::vec3, int>> OnAttackUnit() const = 0;
    // Carries the unit itself, so one handler can serve many units.
    virtual Platform::Observable<IUnitController*> OnDestroyUnit() const = 0;
    virtual Platform::Observable<IUnitController*> OnAttackUnitAborted() const = 0;
    virtual bool IsDestroyed() const = 0;
    virtual bool Interactable() const = 0;
    virtual App::UnitType UnitType() const = 0;
    // Here isCritical comes before delay; TakeDamageUnitStep takes delay first.
    virtual void DestroyUnitStep(App::DamageType damageType, int damage, int grade, bool isCritical, float delay) = 0;
    virtual void OnRemove() = 0;
    // Platform::Unit is the reactive library's signal type, not an enemy unit.
    virtual void OnPlayerAttackAreaEnter(Platform::Unit signal) = 0;
    virtual IUnitView* GetView() const = 0;
    virtual bool IsViewActive() const = 0;
    virtual int GetWay() const = 0;
    // Steps are named by their C++ type, so a caller can ask about them without holding a step
    // object.
    virtual bool IsAnyStepsVisualizing(const std::vector<std::type_index>& unitSteps) const = 0;
    virtual void MoveStep(glm::vec3 unitFromPosition, glm::vec3 targetPosition) = 0;
    virtual void TakeDamageUnitStep(App::DamageType damageType, int damage, int grade, float delay, bool isCritical, bool isRepeat) = 0;
    virtual void HidingStep(float closeDistance, float openDistance) = 0;
    virtual std::shared_ptr<AttackUnitStep> UnitAttackStep() = 0;
    virtual void CancelSteps() = 0;
    virtual void RepeatDamageUnitStep(App::DamageType damageType, int damage, float damageDelay, int durationCount, int grade,
                                      Platform::CancellationTokenSource source, float delay) = 0;
    // Takes damage before grade, while the ball steps below take grade first; both are ints, so
    // the compiler will not notice a swap.
    virtual void FreezeBoosterUnitStep(int damage, int grade, float delay) = 0;
    // The wave comes as a Ref rather than a plain reference, so an implementation can test whether
    // it still exists.
    virtual void BlastWaveBoosterStep(Platform::Ref<IBlastWaveFront> blastWaveEffectView, int damage, float throwDistance, float delay) = 0;
    // Declared again as pure, so each concrete unit must supply its own answer to IReviveTarget.
    // The damage is a percentage here, not an amount.
    void ReviveDamageStep(App::DamageType damageType, float damagePercent, float delay) override = 0;
    virtual void FireBallUnitStep(int grade, int damage, float radius, int damageToNearby, float delay) = 0;
    // The Near variants repeat the parameters of their main step in the same order.
    virtual void FireBallNearUnitStep(int grade, int damage, float radius, int damageToNearby, float delay) = 0;
    virtual void IceBallUnitStep(int grade, float duration, float radius, bool isPrime, float delay,
                                 Platform::CancellationTokenSource source) = 0;
    virtual void IceBallNearUnitStep(int grade, float duration, float radius, bool isPrime, float delay,
                                     Platform::CancellationTokenSource source) = 0;
    // The duration is an int here but a float in the ice steps, so a fractional value would be
    // cut. The source also comes before delay, the reverse of the ice order.
    virtual void ToxicBallUnitStep(int grade, int damage, float radius, bool isPrime, int damageToNearby, int duration, float damageDelay,
                                   Platform::CancellationTokenSource source, float delay) = 0;
    virtual void ToxicBallNearUnitStep(int grade, int damage, float radius, bool isPrime, int damageToNearby, int duration,
                                       float damageDelay, Platform::CancellationTokenSource source, float delay) = 0;
};

} // namespace Veltrane::App::Scenes::Game
