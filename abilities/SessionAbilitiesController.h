#pragma once

#include "abilities/IAbilityController.h"
#include "abilities/SessionAbilitiesUpgradingData.h"
#include "gamedata/SessionAbilityGrades.h"
#include "gamedata/vocabularies/AbilityType.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/di/Container.h"
#include "platform/di/Lazy.h"
#include "platform/reactive/Subject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Veltrane::App::Abilities {

class SessionAbilitiesUpgradingController;

// The battle's owned abilities with their grades: applies every chosen offer, tells boosters and
// collectors what changed, and hands the set out for saving.
class SessionAbilitiesController final : public Platform::IInitializable, public Platform::IDisposable {
public:
    MG_TYPE_NAME(SessionAbilitiesController, "Veltrane.App.Abilities");
    static constexpr int32_t MaxActiveAbilities = 4;
    static constexpr int32_t MaxPassiveAbilities = 4;

    // The offer generator is taken lazily: its collectors take this controller.
    void Construct(Platform::Container& container, Platform::Lazy<SessionAbilitiesUpgradingController> sessionAbilitiesUpgradingController);

    void Initialize() override;
    void Dispose() override;

    // Adds the ability at the offer's grade, or sets the owned one's grade to it; then publishes
    // the type as upgraded (a new active ability is published as a booster first).
    void OnUpgradingAbilities(const SessionAbilitiesUpgradingData& data);
    // Owns the saved abilities again: each grade from 1 up to the saved one is applied in turn, so
    // every listener sees what it saw when the cards were taken. A saved grade past the
    // ability's last one (the grades changed since) stops at the last, with a warning.
    void RestoreAbilities(const SessionAbilityGrades& supportAbilityProgress);
    IAbilityController* TryGetAbility(AbilityType abilityType) const;
    bool TryRemoveAbility(AbilityType abilityType);
    void Debug(AbilityType abilityType) { _onAbilityDebug.OnNext(abilityType); }
    // Type -> grade of the owned abilities, in the order gained (the order a restore replays);
    // empty when none is owned.
    SessionAbilityGrades GetCurrentAbilities() const;

    // In the order gained.
    const std::vector<std::shared_ptr<IAbilityController>>& Abilities() const { return _abilities; }

    Platform::Observable<AbilityType> OnAddBooster() const { return _onAddBooster.AsObservable(); }
    Platform::Observable<AbilityType> OnRemoveBooster() const { return _onRemoveBooster.AsObservable(); }
    Platform::Observable<AbilityType> OnAbilityUpgraded() const { return _onAbilityUpgraded.AsObservable(); }
    Platform::Observable<AbilityType> OnAbilityDebug() const { return _onAbilityDebug.AsObservable(); }

private:
    bool TryAddAbility(const SessionAbilitiesUpgradingData& data);
    std::shared_ptr<IAbilityController> CreateAbility(const SessionAbilitiesUpgradingData& data);

    Platform::Lazy<SessionAbilitiesUpgradingController> _sessionAbilitiesUpgradingController;
    Platform::Container* _diContainer = nullptr;
    std::vector<std::shared_ptr<IAbilityController>> _abilities;
    Platform::Subject<AbilityType> _onAddBooster;
    Platform::Subject<AbilityType> _onRemoveBooster;
    Platform::Subject<AbilityType> _onAbilityUpgraded;
    Platform::Subject<AbilityType> _onAbilityDebug;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Abilities
