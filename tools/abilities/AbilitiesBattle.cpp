/*
 * Binds the source objects into a container, adds the meta queries and the session abilities on
 * top, and runs the context. The order matters: the bindings come before context.Run(), and the
 * upgrading controller is resolved and initialised only after it. Later calls go through Get,
 * which resolves from the same container.
 */
#include "tools/abilities/AbilitiesBattle.h"

#include "abilities/SessionAbilitiesBindings.h"
#include "abilities/SessionAbilitiesController.h"
#include "abilities/SessionAbilitiesUpgradingController.h"
#include "meta/MetaBindings.h"

namespace Mossgate::Tools {

using namespace Veltrane::App;

AbilitiesBattle::AbilitiesBattle(const AbilitiesSources& sources, uint64_t seed) : random(seed) {
    Platform::Container& c = context.GetContainer();
    c.Bind<IconsConfig>().FromInstance(sources.icons);
    c.Bind<DefaultAbilitiesConfig>().FromInstance(sources.defaults);
    c.Bind<SessionUpgradeAbilitiesConfig>().FromInstance(sources.grades);
    c.Bind<TalentsUpgradeConfig>().FromInstance(sources.talents);
    c.Bind<UpgradeSupportAbilitiesConfig>().FromInstance(sources.support);
    c.Bind<GunsEquipmentsConfig>().FromInstance(sources.guns);
    c.Bind<CharactersEquipmentsConfig>().FromInstance(sources.skins);
    c.Bind<PlayerData>().FromInstance(sources.player);
    c.Bind<LevelProgressData>().FromInstance(sources.progress);
    // A local copy of the pointer, so the fallback stage stays out of the caller's sources.
    auto stages = sources.stages;
    if (!stages) {
        stages = std::make_shared<Scenes::Game::SubLevelsController>();
        stages->Initialize(0, {LevelData{}});
    }
    c.Bind<Scenes::Game::SubLevelsController>().FromInstance(stages);
    // The container gets the address of a member; random is declared before context and so is
    // destroyed after it.
    c.Bind<Platform::Random>().FromInstance(&random);
    BindMetaValueQueries(c);
    Abilities::BindSessionAbilities(c);
    context.Run();
    Get<Abilities::SessionAbilitiesUpgradingController>().Initialize();
}

// The pointers are borrowed from the controller, which keeps ownership.
std::vector<Abilities::IAbilityController*> AbilitiesBattle::Owned() {
    std::vector<Abilities::IAbilityController*> owned;
    for (const auto& ability : Get<Abilities::SessionAbilitiesController>().Abilities()) {
        owned.push_back(ability.get());
    }
    return owned;
}

} // namespace Mossgate::Tools
