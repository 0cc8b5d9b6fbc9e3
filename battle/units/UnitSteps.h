/*
 * Declares the steps of an enemy unit as data carriers on top of Step<UnitState>. The concrete
 * classes inherit the constructor that takes the state, CreateStep calls it through make_shared,
 * and the public fields are then filled in for the code that plays the step. Steps should be made
 * with CreateStep and not with the bare constructor, because the validity checks, the clamped
 * health and the linked cancellation are set up only there. Type and StepKind together let a step
 * be matched by its exact class.
 */
#pragma once

#include "battle/steps/Step.h"
#include "battle/units/UnitState.h"
#include "gamedata/vocabularies/DamageType.h"
#include "platform/async/CancellationToken.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <memory>
#include <typeindex>

namespace Veltrane::App::Scenes::Game {

// Names are enough for the pointers and the Ref below. The source file includes the full
// IBlastWaveFront because it calls a method on it.
class IUnitController;
class UnitView;
class IBlastWaveFront;

// A step of an enemy unit. Type() is the exact kind, for the queries over showing steps.
class UnitStep : public Step<UnitState> {
public:
    using Step<UnitState>::Step;
    // typeid on *this finds the derived class at run time only if the base has a virtual function;
    // without one it would name UnitStep for every step.
    std::type_index Type() const { return typeid(*this); }
};

// The other half of the comparison with Type(): a move step's Type() equals
// StepKind<MoveUnitStep>(). The match is exact, so StepKind<UnitStep>() equals none of the
// concrete kinds below.
template <class T>
std::type_index StepKind() {
    return typeid(T);
}

class InitializeUnitStep final : public UnitStep {
public:
    using UnitStep::UnitStep;
    // A bare pointer that does not keep the controller alive, so the controller must last as long
    // as the step may use it.
    IUnitController* UnitController = nullptr;
    static std::shared_ptr<InitializeUnitStep> CreateStep(const UnitState& state, IUnitController* unitController);
};

class MoveUnitStep final : public UnitStep {
public:
    using UnitStep::UnitStep;
    glm::vec3 From{0.0f};
    glm::vec3 To{0.0f};
    static std::shared_ptr<MoveUnitStep> CreateStep(const UnitState& state, glm::vec3 from, glm::vec3 to);
};

class AttackUnitStep final : public UnitStep {
public:
    using UnitStep::UnitStep;
    // Empty by default, and CreateStep stores what it gets without a check; calling it while empty
    // would throw.
    std::function<void(int)> OnAttack;
    int Damage = 0;
    float AttackDelay = 0.0f;
    static std::shared_ptr<AttackUnitStep> CreateStep(const UnitState& state, std::function<void(int)> onAttack, float attackDelay);
};

class TakeDamageUnitStep final : public UnitStep {
public:
    using UnitStep::UnitStep;
    // The member hides the enum of the same name inside the class, which is why the type is
    // written with App:: in front.
    App::DamageType DamageType = App::DamageType::Auto;
    bool IsCritical = false;
    // The damage of the hit, not the health lost: a hit of 25 on a unit with 10 health keeps 25
    // here.
    int Damage = 0;
    bool IsRepeat = false;
    int Grade = 0;
    // Invalid on a unit with no health left; the final health never drops below 0.
    static std::shared_ptr<TakeDamageUnitStep> CreateStep(const UnitState& state, App::DamageType damageType, int damage, int grade,
                                                          bool isCritical, bool isRepeat);
};

class DestroyUnitStep final : public UnitStep {
public:
    using UnitStep::UnitStep;
    float Delay = 0.0f;
    App::DamageType DamageType = App::DamageType::Auto;
    int Grade = 0;
    bool IsCritical = false;
    int Damage = 0;
    static std::shared_ptr<DestroyUnitStep> CreateStep(const UnitState& state, int damage, App::DamageType damageType, int grade,
                                                       bool isCritical, float delay);
};

class RepeatDamageUnitStep final : public UnitStep {
public:
    using UnitStep::UnitStep;
    int Damage = 0;
    App::DamageType DamageType = App::DamageType::Auto;
    float DamageDelay = 0.0f;
    int DurationCount = 0;
    float Delay = 0.0f;
    int Grade = 0;
    // Invalid when no tick is left (a count of 0 or less). Cancelling the caller's source or the
    // step stops the tick.
    static std::shared_ptr<RepeatDamageUnitStep> CreateStep(const UnitState& state, UnitView* view, App::DamageType damageType, int damage,
                                                            float damageDelay, int durationCount, int grade,
                                                            const Platform::CancellationTokenSource& source, float delay);
};

class FreezeBoosterUnitStep final : public UnitStep {
public:
    using UnitStep::UnitStep;
    float Delay = 0.0f;
    static std::shared_ptr<FreezeBoosterUnitStep> CreateStep(const UnitState& state, float delay);
};

class BlastWaveBoosterStep final : public UnitStep {
public:
    using UnitStep::UnitStep;
    float Delay = 0.0f;
    int Damage = 0;
    // CreateStep accepts a reference with nothing behind it; ShowToken then stays at its default.
    Platform::Ref<Game::IBlastWaveFront> BlastWaveEffectView;
    // The show the step waits for: once it has ended the step ends too, even on a reused view.
    Platform::CancellationToken ShowToken;
    std::function<void()> OnEnter;
    static std::shared_ptr<BlastWaveBoosterStep> CreateStep(const UnitState& state, Platform::Ref<Game::IBlastWaveFront> effect, int damage,
                                                            float delay, std::function<void()> onEnter);
};

class ThrowUnitStep final : public UnitStep {
public:
    using UnitStep::UnitStep;
    float Delay = 0.0f;
    float ThrowDistance = 0.0f;
    // Only stored: creating the step does not run it, even when the throw is refused.
    std::function<void()> CancelMoveAction;
    // Whether the unit may be thrown is decided here, once.
    static std::shared_ptr<ThrowUnitStep> CreateStep(const UnitState& state, float throwDistance, float delay,
                                                     std::function<void()> cancelMoveAction, const std::function<bool()>& isCanThrow);
};

class HidingUnitStep final : public UnitStep {
public:
    using UnitStep::UnitStep;
    float CloseDistance = 0.0f;
    float OpenDistance = 0.0f;
    static std::shared_ptr<HidingUnitStep> CreateStep(const UnitState& state, float closeDistance, float openDistance);
};

class FireBallDamageUnitStep final : public UnitStep {
public:
    using UnitStep::UnitStep;
    int Grade = 0;
    int Damage = 0;
    float Radius = 0.0f;
    // Grade comes before damage, the reverse of TakeDamageUnitStep. Both are ints, so swapped
    // arguments still compile.
    static std::shared_ptr<FireBallDamageUnitStep> CreateStep(const UnitState& state, UnitView* view, int grade, int damage, float radius,
                                                              int damageToNearby, float delay);
};

class IceBallDamageUnitStep final : public UnitStep {
public:
    using UnitStep::UnitStep;
    int Grade = 0;
    float Duration = 0.0f;
    bool IsPrime = false;
    float Delay = 0.0f;
    float Radius = 0.0f;
    std::function<void()> CancelMoveAction;
    // Supplied by the caller, and separate from the source that the step inherits.
    Platform::CancellationTokenSource CancellationTokenSource;
    static std::shared_ptr<IceBallDamageUnitStep> CreateStep(const UnitState& state, int grade, float duration, bool isPrime, float radius,
                                                             float delay, std::function<void()> cancelMoveAction, bool isValid,
                                                             Platform::CancellationTokenSource source);
};

class ToxicBallDamageUnitStep final : public UnitStep {
public:
    using UnitStep::UnitStep;
    int Grade = 0;
    int Damage = 0;
    int DamageToNearby = 0;
    float Delay = 0.0f;
    // A whole number, unlike the float Duration of IceBallDamageUnitStep, so a fraction passed in
    // is cut off: 2.7 becomes 2.
    int Duration = 0;
    float DamageDelay = 0.0f;
    float Radius = 0.0f;
    bool IsPrime = false;
    Platform::CancellationTokenSource CancellationTokenSource;
    // The validity flag comes right after the state here, while IceBallDamageUnitStep takes it
    // near the end. A bool converts to a number without an error, so check the order when changing
    // a call.
    static std::shared_ptr<ToxicBallDamageUnitStep> CreateStep(const UnitState& state, bool isValid, int grade, int damage, float radius,
                                                               bool isPrime, int damageToNearby, int duration, float damageDelay,
                                                               Platform::CancellationTokenSource source, float delay);
};

} // namespace Veltrane::App::Scenes::Game
