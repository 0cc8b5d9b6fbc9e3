/*
 * Builds each kind of unit step through a static CreateStep: the step is made from the unit's
 * current state, its fields are filled from the arguments, and for some kinds its validity is
 * settled before it is handed out. Depending on the kind, validity comes from the unit's health, a
 * tick count, a callback or a flag given by the caller. TakeDamageUnitStep is the one factory here
 * that writes to FinalState; the others leave it as the constructor set it.
 */
#include "battle/units/UnitSteps.h"

#include "battle/units/IBlastWaveFront.h"

#include <algorithm>

namespace Veltrane::App::Scenes::Game {

std::shared_ptr<InitializeUnitStep> InitializeUnitStep::CreateStep(const UnitState& state, IUnitController* unitController) {
    auto step = std::make_shared<InitializeUnitStep>(state);
    step->UnitController = unitController;
    return step;
}

std::shared_ptr<MoveUnitStep> MoveUnitStep::CreateStep(const UnitState& state, glm::vec3 from, glm::vec3 to) {
    auto step = std::make_shared<MoveUnitStep>(state);
    step->From = from;
    step->To = to;
    return step;
}

std::shared_ptr<AttackUnitStep> AttackUnitStep::CreateStep(const UnitState& state, std::function<void(int)> onAttack, float attackDelay) {
    auto step = std::make_shared<AttackUnitStep>(state);
    step->OnAttack = std::move(onAttack);
    // Copied when the step is created, so a step already made keeps its number if the unit's
    // damage changes afterwards.
    step->Damage = state.Damage;
    step->AttackDelay = attackDelay;
    return step;
}

std::shared_ptr<TakeDamageUnitStep> TakeDamageUnitStep::CreateStep(const UnitState& state, App::DamageType damageType, int damage,
                                                                   int grade, bool isCritical, bool isRepeat) {
    auto step = std::make_shared<TakeDamageUnitStep>(state);
    step->DamageType = damageType;
    step->IsCritical = isCritical;
    step->Damage = damage;
    step->IsRepeat = isRepeat;
    step->Grade = grade;
    // Judged by the health before this hit, so the blow that kills is still valid: health 30 with
    // damage 50 gives a valid step, while health 0 gives an invalid one whatever the damage.
    step->SetIsValid(state.Health != 0);
    // 30 health less 12 damage leaves 18; 30 less 50 would be -20 and is raised to 0.
    step->FinalState.Health = std::max(0, state.Health - damage);
    return step;
}

std::shared_ptr<DestroyUnitStep> DestroyUnitStep::CreateStep(const UnitState& state, int damage, App::DamageType damageType, int grade,
                                                             bool isCritical, float delay) {
    // The step only carries the details of the blow. Unlike TakeDamageUnitStep it works out no new
    // health.
    auto step = std::make_shared<DestroyUnitStep>(state);
    step->Delay = delay;
    step->DamageType = damageType;
    step->Grade = grade;
    step->IsCritical = isCritical;
    step->Damage = damage;
    return step;
}

std::shared_ptr<RepeatDamageUnitStep> RepeatDamageUnitStep::CreateStep(const UnitState& state, UnitView*, App::DamageType damageType,
                                                                       int damage, float damageDelay, int durationCount, int grade,
                                                                       const Platform::CancellationTokenSource& source, float delay) {
    auto step = std::make_shared<RepeatDamageUnitStep>(state);
    step->Damage = damage;
    step->DamageType = damageType;
    step->DamageDelay = damageDelay;
    step->DurationCount = durationCount;
    step->Delay = delay;
    step->Grade = grade;
    // A negative count would tick for ever.
    step->SetIsValid(durationCount > 0);
    // The step's first source is kept aside because the next line overwrites the member, and the
    // old one must still be linked and then disposed.
    Platform::CancellationTokenSource own = step->StepCancellationTokenSource;
    // The member has to be the linked source, so that cancelling through the step and cancelling
    // the caller's source both reach the same token. Only the caller's token is read, and the
    // caller keeps its source.
    step->StepCancellationTokenSource = Platform::CancellationTokenSource::CreateLinked({source.Token(), own.Token()});
    // Comes after the linking, which still needs this source's token.
    own.Dispose();
    return step;
}

std::shared_ptr<FreezeBoosterUnitStep> FreezeBoosterUnitStep::CreateStep(const UnitState& state, float delay) {
    auto step = std::make_shared<FreezeBoosterUnitStep>(state);
    step->Delay = delay;
    return step;
}

std::shared_ptr<BlastWaveBoosterStep> BlastWaveBoosterStep::CreateStep(const UnitState& state, Platform::Ref<Game::IBlastWaveFront> effect,
                                                                       int damage, float delay, std::function<void()> onEnter) {
    auto step = std::make_shared<BlastWaveBoosterStep>(state);
    step->Delay = delay;
    step->Damage = damage;
    // Without a live effect the token keeps its default value. It has to be read here, before the
    // reference is moved into the step.
    if (const IBlastWaveFront* live = effect.Get()) {
        step->ShowToken = live->ShowToken();
    }
    step->BlastWaveEffectView = std::move(effect);
    step->OnEnter = std::move(onEnter);
    return step;
}

std::shared_ptr<ThrowUnitStep> ThrowUnitStep::CreateStep(const UnitState& state, float throwDistance, float delay,
                                                         std::function<void()> cancelMoveAction, const std::function<bool()>& isCanThrow) {
    auto step = std::make_shared<ThrowUnitStep>(state);
    step->Delay = delay;
    step->ThrowDistance = throwDistance;
    step->CancelMoveAction = std::move(cancelMoveAction);
    // An empty callback counts as permission. The test is needed because calling an empty
    // std::function throws std::bad_function_call.
    step->SetIsValid(isCanThrow ? isCanThrow() : true);
    return step;
}

std::shared_ptr<HidingUnitStep> HidingUnitStep::CreateStep(const UnitState& state, float closeDistance, float openDistance) {
    auto step = std::make_shared<HidingUnitStep>(state);
    step->CloseDistance = closeDistance;
    step->OpenDistance = openDistance;
    return step;
}

std::shared_ptr<FireBallDamageUnitStep> FireBallDamageUnitStep::CreateStep(const UnitState& state, UnitView*, int grade, int damage,
                                                                           float radius, int, float) {
    auto step = std::make_shared<FireBallDamageUnitStep>(state);
    step->Grade = grade;
    step->Damage = damage;
    step->Radius = radius;
    return step;
}

std::shared_ptr<IceBallDamageUnitStep> IceBallDamageUnitStep::CreateStep(const UnitState& state, int grade, float duration, bool isPrime,
                                                                         float radius, float delay, std::function<void()> cancelMoveAction,
                                                                         bool isValid, Platform::CancellationTokenSource source) {
    auto step = std::make_shared<IceBallDamageUnitStep>(state);
    step->Grade = grade;
    step->Duration = duration;
    step->IsPrime = isPrime;
    step->Delay = delay;
    step->Radius = radius;
    step->CancelMoveAction = std::move(cancelMoveAction);
    // Kept beside the inherited StepCancellationTokenSource and not linked with it, unlike in
    // RepeatDamageUnitStep.
    step->CancellationTokenSource = std::move(source);
    step->SetIsValid(isValid);
    return step;
}

std::shared_ptr<ToxicBallDamageUnitStep> ToxicBallDamageUnitStep::CreateStep(const UnitState& state, bool isValid, int grade, int damage,
                                                                             float radius, bool isPrime, int damageToNearby, int duration,
                                                                             float damageDelay, Platform::CancellationTokenSource source,
                                                                             float delay) {
    auto step = std::make_shared<ToxicBallDamageUnitStep>(state);
    step->Grade = grade;
    step->Damage = damage;
    step->DamageToNearby = damageToNearby;
    step->Delay = delay;
    step->Duration = duration;
    step->DamageDelay = damageDelay;
    step->Radius = radius;
    step->IsPrime = isPrime;
    step->CancellationTokenSource = std::move(source);
    // The caller alone decides this; the unit's health is not looked at here.
    step->SetIsValid(isValid);
    return step;
}

} // namespace Veltrane::App::Scenes::Game
