/*
 * Checks how the gun grades a player has bought add up into the battle cooldown. One gun config is
 * shared by the cases, while the player, the context and the container are built anew for each, so
 * no progress leaks from one case to the next. The bindings must be in place before the context
 * runs and the equipment controller is resolved.
 */
#include "abilities/collectors/PassiveCollectors.h"
#include "gamedata/PlayerData.h"
#include "gamedata/configs/UpgradeSupportAbilitiesConfig.h"
#include "meta/MetaBindings.h"
#include "meta/equipment/EquipmentController.h"
#include "platform/di/Context.h"

#include <gtest/gtest.h>

namespace {

using namespace Veltrane::App;

// A grade may lengthen the gun's cooldown (a negative change, as the sheet wrote it) or shorten it;
// the battle's cooldown never goes below 0, however much the grades take off.
TEST(GunCooldown, GradesLengthenOrShortenItAndTheFloorHolds) {
    auto guns = std::make_shared<GunsEquipmentsConfig>();
    GunConfig gun;
    gun.GunType = GunsType::Gun01;
    gun.Cooldown = 0.5f;
    for (const float change : {-0.2f, 0.1f, 1.0f}) {
        GunsUpgradeConfig grade;
        grade.MinusCooldown = change;
        gun.GunUpgradeConfigs.push_back(grade);
    }
    guns->GunsConfigs.push_back(gun);
    struct Case {
        int32_t progress;
        float cooldown;
    };
    // Progress is the index of the last grade counted, and -1 means none. The changes are
    // subtracted in turn: 0.5 + 0.2 = 0.7, then 0.7 - 0.1 = 0.6, then 0.6 - 1.0 = -0.4, which is
    // held at 0.
    for (const Case& c : {Case{-1, 0.5f}, Case{0, 0.7f}, Case{1, 0.6f}, Case{2, 0.0f}}) {
        SCOPED_TRACE(c.progress);
        auto player = std::make_shared<PlayerData>();
        player->GunsProgress[GunsType::Gun01] = c.progress;
        Platform::Context context;
        auto& container = context.GetContainer();
        container.Bind<GunsEquipmentsConfig>().FromInstance(guns);
        // The other equipment configs are bound empty, so the gun's own grades are all that can
        // move the cooldown.
        container.Bind<CharactersEquipmentsConfig>().FromInstance(std::make_shared<CharactersEquipmentsConfig>());
        container.Bind<TalentsUpgradeConfig>().FromInstance(std::make_shared<TalentsUpgradeConfig>());
        container.Bind<UpgradeSupportAbilitiesConfig>().FromInstance(std::make_shared<UpgradeSupportAbilitiesConfig>());
        container.Bind<PlayerData>().FromInstance(player);
        BindMetaValueQueries(container);
        context.Run();
        const auto& equipment = *container.Resolve<Equipment::EquipmentController>();
        EXPECT_NEAR(Abilities::EquipmentStart::GunCooldown(equipment, *player), c.cooldown, 1e-5f);
    }
}

} // namespace
