/*
 * Holds the abilities owned in the battle and applies chosen offers to them. After Initialize, an
 * offer published by SessionAbilitiesUpgradingController reaches OnUpgradingAbilities, which
 * creates a controller for a new type or sets the grade of the owned one, then tells the
 * listeners. RestoreAbilities feeds saved grades through the same method, so both paths publish
 * alike. The list has at most one entry per type, and a grade is stored before listeners hear of
 * it.
 */
#include "abilities/SessionAbilitiesController.h"

#include "abilities/SessionAbilitiesUpgradingController.h"
#include "gamedata/abilities/AbilityUtils.h"
#include "gamedata/configs/ConfigLookup.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

#include <algorithm>

namespace Veltrane::App::Abilities {

void SessionAbilitiesController::Construct(Platform::Container& container,
                                           Platform::Lazy<SessionAbilitiesUpgradingController> sessionAbilitiesUpgradingController) {
    // A plain pointer: the container must outlive this object's use of it, since abilities are
    // created from it during the battle.
    _diContainer = &container;
    _sessionAbilitiesUpgradingController = std::move(sessionAbilitiesUpgradingController);
}

void SessionAbilitiesController::Initialize() {
    // The callback captures this, so the subscription is tied to _life, which Dispose ends.
    _sessionAbilitiesUpgradingController->UpgradingAbilities().Subscribe(
        _life, [this](const SessionAbilitiesUpgradingData& data) { OnUpgradingAbilities(data); });
}

void SessionAbilitiesController::Dispose() { _life.End(); }

void SessionAbilitiesController::OnUpgradingAbilities(const SessionAbilitiesUpgradingData& data) {
    // TryAddAbility returns false only for a type already owned. The result of UpdateGrade is not
    // used: a grade past the last one is kept and still published.
    if (!TryAddAbility(data)) {
        if (IAbilityController* owned = TryGetAbility(data.AbilityType)) {
            owned->UpdateGrade(data);
        }
    }
    _onAbilityUpgraded.OnNext(data.AbilityType);
}

void SessionAbilitiesController::RestoreAbilities(const SessionAbilityGrades& supportAbilityProgress) {
    // Offers are applied by a direct call below, so a restore does not depend on the subscription
    // made in Initialize.
    SessionAbilitiesUpgradingController& offers = *_sessionAbilitiesUpgradingController;
    for (const auto& [type, savedGrade] : supportAbilityProgress) {
        int32_t grade = savedGrade;
        const int32_t maxGrade = offers.MaxGrade(type);
        if (grade > maxGrade) {
            Platform::Log::Warning("Saved " + ConfigLookup::KeyText(type) + " grade " + std::to_string(grade) + " is past its last grade " +
                                   std::to_string(maxGrade));
            grade = maxGrade;
        }
        // A saved 3 applies grades 1, 2 and 3: the first creates the ability, the others raise it.
        // A saved 7 with a last grade of 5 stops at 5, and a grade of 0 or less applies nothing.
        for (int32_t g = 1; g <= grade; ++g) {
            OnUpgradingAbilities(offers.GetAbilitiesUpgradingData(type, g));
        }
    }
}

// The pointer is borrowed from the list, so use it only while the ability stays owned.
IAbilityController* SessionAbilitiesController::TryGetAbility(AbilityType abilityType) const {
    for (const auto& ability : _abilities) {
        if (ability->AbilityType() == abilityType) {
            return ability.get();
        }
    }
    return nullptr;
}

bool SessionAbilitiesController::TryRemoveAbility(AbilityType abilityType) {
    auto found =
        std::find_if(_abilities.begin(), _abilities.end(), [&](const auto& ability) { return ability->AbilityType() == abilityType; });
    if (found == _abilities.end()) {
        return false;
    }
    // Published before the erase, so a listener can still look the ability up and read its grade.
    // Passive abilities leave without a notice.
    if (AbilityUtils::IsActiveAbility(abilityType)) {
        _onRemoveBooster.OnNext(abilityType);
    }
    // The publish may have changed the set: look again.
    found = std::find_if(_abilities.begin(), _abilities.end(), [&](const auto& ability) { return ability->AbilityType() == abilityType; });
    if (found != _abilities.end()) {
        _abilities.erase(found);
    }
    // True also when a listener has already removed the entry during the publish.
    return true;
}

SessionAbilityGrades SessionAbilitiesController::GetCurrentAbilities() const {
    SessionAbilityGrades current;
    for (const auto& ability : _abilities) {
        current.emplace(ability->AbilityType(), ability->Grade());
    }
    return current;
}

bool SessionAbilitiesController::TryAddAbility(const SessionAbilitiesUpgradingData& data) {
    if (TryGetAbility(data.AbilityType) != nullptr) {
        return false;
    }
    std::shared_ptr<IAbilityController> ability = CreateAbility(data);
    _abilities.push_back(ability);
    // The grade goes in before the booster notice; otherwise a listener asking for the new ability
    // would read 0.
    ability->UpdateGrade(data);
    if (AbilityUtils::IsActiveAbility(data.AbilityType)) {
        _onAddBooster.OnNext(data.AbilityType);
    }
    return true;
}

namespace {

template <class T>
std::shared_ptr<IAbilityController> Make(Platform::Container* container) {
    if (container != nullptr) {
        return container->Instantiate<T>();
    }
    // Made without a container, the object has a null config, so its UpdateGrade returns true for
    // any grade.
    return std::make_shared<T>();
}

} // namespace

// A new AbilityType needs both a class from the macro in IAbilityController.h and a case here;
// without the case its first offer throws before anything is added to the list.
std::shared_ptr<IAbilityController> SessionAbilitiesController::CreateAbility(const SessionAbilitiesUpgradingData& data) {
    switch (data.AbilityType) {
    case AbilityType::BlastWave: return Make<BlastWaveSessionAbilityController>(_diContainer);
    case AbilityType::Freeze: return Make<FreezeSessionAbilityController>(_diContainer);
    case AbilityType::HyperAttack: return Make<HyperAttackSessionAbilityController>(_diContainer);
    case AbilityType::Lightning: return Make<LightningSessionAbilityController>(_diContainer);
    case AbilityType::FireBall: return Make<FireBallSessionAbilityController>(_diContainer);
    case AbilityType::IceBall: return Make<IceBallSessionAbilityController>(_diContainer);
    case AbilityType::ToxicBall: return Make<ToxicBallSessionAbilityController>(_diContainer);
    case AbilityType::Saw: return Make<SawSessionAbilityController>(_diContainer);
    case AbilityType::CriticalDamage: return Make<CriticalDamageAbilityController>(_diContainer);
    case AbilityType::AdditionalHealth: return Make<AdditionalHealthAbilityController>(_diContainer);
    case AbilityType::AcceleratedCooldown: return Make<AcceleratedCooldownAbilityController>(_diContainer);
    case AbilityType::AdditionalDamage: return Make<AdditionalDamageAbilityController>(_diContainer);
    case AbilityType::AcceleratedRepair: return Make<AcceleratedRepairAbilityController>(_diContainer);
    case AbilityType::AcceleratedExperience: return Make<AcceleratedExperienceAbilityController>(_diContainer);
    case AbilityType::AcceleratedActiveAbility: return Make<AcceleratedActiveAbilityController>(_diContainer);
    case AbilityType::AttackDistance: return Make<AttackDistanceAbilityController>(_diContainer);
    case AbilityType::CriticalDamageChance: return Make<CriticalDamageChanceAbilityController>(_diContainer);
    case AbilityType::DamageReflection: return Make<DamageReflectionAbilityController>(_diContainer);
    default: break;
    }
    throw Platform::ArgumentOutOfRangeException("AbilityType: " + std::to_string(static_cast<int>(data.AbilityType)) +
                                                ": Unknown ability type");
}

} // namespace Veltrane::App::Abilities
