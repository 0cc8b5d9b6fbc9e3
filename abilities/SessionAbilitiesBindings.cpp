/*
 * Registers the battle's ability services with the container in one call. Collectors bound under
 * ISessionCollector make up the list that SessionAbilitiesUpgradingController receives, while the
 * player's damage, health and repair collectors stay outside it. The sequence of calls matters,
 * since that controller takes the first collector that accepts an ability type.
 */
#include "abilities/SessionAbilitiesBindings.h"

#include "abilities/SessionAbilitiesController.h"
#include "abilities/SessionAbilitiesUpgradingController.h"
#include "abilities/collectors/ActiveCollectors.h"
#include "abilities/collectors/PlayerAggregators.h"

namespace Veltrane::App::Abilities {
namespace {

template <class T>
void BindCollector(Platform::Container& container) {
    // What Bind returns depends on T, so the template keyword is needed for To<T> to parse.
    container.Bind<ISessionCollector, T>().template To<T>();
}

} // namespace

void BindSessionAbilities(Platform::Container& container) {
    container.Bind<SessionAbilitiesController>();
    container.Bind<SessionAbilitiesUpgradingController>();
    BindCollector<SessionAcceleratedCooldownCollector>(container);
    BindCollector<SessionAdditionalHealthCollector>(container);
    BindCollector<SessionAdditionalDamageCollector>(container);
    BindCollector<SessionCriticalDamageCollector>(container);
    BindCollector<SessionCriticalDamageChanceCollector>(container);
    BindCollector<SessionAcceleratedRepairCollector>(container);
    BindCollector<SessionAcceleratedActiveAbilityCollector>(container);
    BindCollector<SessionPlayerAttackDistanceCollector>(container);
    // Not bound under ISessionCollector, so CollectorOf cannot return it.
    container.Bind<SessionPlayerDamageCollector>();
    // Written out because the helper binds one class and one interface: this collector must also
    // answer for Scenes::Game::IDamageReflection.
    container.Bind<ISessionCollector, SessionDamageReflectionCollector, Scenes::Game::IDamageReflection>()
        .To<SessionDamageReflectionCollector>();
    BindCollector<SessionAcceleratedExperienceCollector>(container);
    container.Bind<SessionPlayerHealthCollector, Scenes::Game::IPlayerHealthCollector>().To<SessionPlayerHealthCollector>();
    container.Bind<SessionPlayerRepairCollector, Scenes::Game::IPlayerRepairCollector>().To<SessionPlayerRepairCollector>();
    BindCollector<SessionFreezeCollector>(container);
    BindCollector<SessionBlastWaveCollector>(container);
    BindCollector<SessionSawCollector>(container);
    BindCollector<SessionFireBallCollector>(container);
    BindCollector<SessionIceBallCollector>(container);
    BindCollector<SessionToxicBallCollector>(container);
    BindCollector<SessionLightningCollector>(container);
    BindCollector<SessionHyperAttackCollector>(container);
}

} // namespace Veltrane::App::Abilities
