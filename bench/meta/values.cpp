// The meta values a battle reads, after one wallet event: the support collection over 8 abilities
// and the equipment values of 9 guns and 9 skins (goal: under 0.1 ms with 10 grades each, and
// linear at 10 times the grades), and the player level's recompute over 10 000 stage records
// (goal: under 50 us).

#include "gamedata/PlayerData.h"
#include "meta/PlayerExperienceConfig.h"
#include "meta/equipment/EquipmentController.h"
#include "meta/upgrade/SupportUpgradeControllers.h"
#include "meta/upgrade/UpgradeSupportController.h"
#include "meta/upgrade/UpgradeTalentsController.h"
#include "platform/base/LogService.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace Veltrane;
using namespace Veltrane::App;

// Appends one ability's group to config, with `grades` entries that each hold their own
// default-made T. The group is built locally and copied in, but the copy still points to the same
// grade objects. With zero grades the list would be empty, and Meta's later front() call on it
// would be undefined.
template <class T>
void AddGroup(UpgradeSupportAbilitiesConfig& config, int grades) {
    UpgradeSupportAbilitiesConfig::UpgradeSupportAbilitiesConfigGroup group;
    for (int i = 0; i < grades; ++i) {
        auto grade = std::make_shared<T>();
        grade->AvailableFromLevel = 1;
        group.AbilitiesList.push_back({grade});
    }
    config.ConfigGroups.push_back(group);
}

// Everything one run reads, built once and kept alive together. Member order matters: logScope
// takes log, so log is declared first, and since members are destroyed in reverse, both outlive
// the configs and controllers declared below them.
struct Meta {
    Platform::LogService log;
    Platform::LogService::Scope logScope{log};
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<UpgradeSupportAbilitiesConfig> support = std::make_shared<UpgradeSupportAbilitiesConfig>();
    std::shared_ptr<GunsEquipmentsConfig> guns = std::make_shared<GunsEquipmentsConfig>();
    std::shared_ptr<CharactersEquipmentsConfig> skins = std::make_shared<CharactersEquipmentsConfig>();
    std::shared_ptr<Upgrade::UpgradeTalentsController> talents = std::make_shared<Upgrade::UpgradeTalentsController>();
    std::vector<std::shared_ptr<Upgrade::IUpgradeSupportController>> controllers;
    std::unique_ptr<Upgrade::UpgradeSupportController> collection;
    Equipment::EquipmentController equipment;

    // Fills the configs first, then the controllers, then the objects that take both. `grades`
    // must be at least 1. Each ability type appears once in the AddGroup calls and once in the Add
    // calls, so a new ability needs a line in both lists.
    explicit Meta(int grades) {
        AddGroup<FireBallGlobalUpgradeConfig>(*support, grades);
        AddGroup<IceBallGlobalUpgradeConfig>(*support, grades);
        AddGroup<ToxicBallGlobalUpgradeConfig>(*support, grades);
        AddGroup<LightningGlobalUpgradeConfig>(*support, grades);
        AddGroup<SawGlobalUpgradeConfig>(*support, grades);
        AddGroup<BlastWaveGlobalUpgradeConfig>(*support, grades);
        AddGroup<FreezeGlobalUpgradeConfig>(*support, grades);
        AddGroup<HyperAttackGlobalUpgradeConfig>(*support, grades);
        Add<Upgrade::FireBallSupportUpgradeController>();
        Add<Upgrade::IceBallSupportUpgradeController>();
        Add<Upgrade::ToxicBallSupportUpgradeController>();
        Add<Upgrade::LightningSupportUpgradeController>();
        Add<Upgrade::SawSupportUpgradeController>();
        Add<Upgrade::BlastWaveSupportUpgradeController>();
        Add<Upgrade::FreezeSupportUpgradeController>();
        Add<Upgrade::HyperAttackSupportUpgradeController>();
        // The type comes from the first grade's config, as all grades in a group share one T.
        // Progress is set to the last zero-based position: 10 grades give 9, and 100 give 99.
        for (const auto& group : support->ConfigGroups) {
            player->SupportAbilityProgress[group.AbilitiesList.front().UpgradeConfig->AbilityType] = grades - 1;
        }
        // The enum values are made by casting 1 to 9, so value 0 is not used. Each number gives
        // one gun and one skin, both with `grades` default-made upgrade entries and progress at
        // the last of them.
        for (int g = 1; g <= 9; ++g) {
            GunConfig gun;
            gun.GunType = static_cast<GunsType>(g);
            gun.GunUpgradeConfigs.resize(static_cast<size_t>(grades));
            guns->GunsConfigs.push_back(gun);
            player->GunsProgress[gun.GunType] = grades - 1;
            CharacterSkinConfig skin;
            skin.CharacterType = static_cast<CharacterType>(g);
            skin.CharacterEquipmentUpgradeConfigs.resize(static_cast<size_t>(grades));
            skins->CharactersEquipmentsConfigs.push_back(skin);
            player->CharacterSkinEquipmentProgress[skin.CharacterType] = grades - 1;
        }
        // Talents go first because equipment.Construct below receives them. They get a
        // default-made config, so this setup adds no talent entries of its own.
        talents->Construct(std::make_shared<TalentsUpgradeConfig>(), player);
        collection = std::make_unique<Upgrade::UpgradeSupportController>();
        // The controllers list must already be full here, which is why the Add calls come earlier.
        // The four nullopt arguments leave those inputs unset.
        collection->Construct(std::nullopt, std::nullopt, player, support, std::nullopt, std::nullopt, controllers);
        equipment.Construct(skins, guns, player, talents);
    }
    // Makes one ability's controller over the shared support config and keeps it for the
    // collection. Construct runs before the push, so the list holds only constructed controllers.
    template <class T>
    void Add() {
        auto controller = std::make_shared<T>();
        controller->Construct(std::nullopt, support);
        controllers.push_back(controller);
    }
};

// Meta is built before the loop, so the time covers reads and not setup. One iteration is one
// collection update, 18 gun calls and 9 skin calls, whatever the number of grades.
void BM_WalletEventValues(benchmark::State& state) {
    Meta meta(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        meta.collection->Update();
        for (const GunConfig& gun : meta.guns->GunsConfigs) {
            benchmark::DoNotOptimize(meta.equipment.GetGunUpgradeBonusValues(gun.GunType));
            // Takes no gun, yet runs once per gun, so its cost counts nine times in each
            // iteration.
            benchmark::DoNotOptimize(meta.equipment.GetGunUpgradeTreeValues());
        }
        for (const CharacterSkinConfig& skin : meta.skins->CharactersEquipmentsConfigs) {
            benchmark::DoNotOptimize(meta.equipment.GetCharacterSkinUpgradeBonusValues(skin.CharacterType));
        }
    }
}
// The argument is the grade count. Comparing the two rows shows the growth: linear work takes at
// most about ten times as long at 100 as at 10.
BENCHMARK(BM_WalletEventValues)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_LevelRecompute(benchmark::State& state) {
    Platform::LogService log;
    Platform::LogService::Scope logScope{log};
    PlayerExperienceConfig config;
    for (int i = 0; i < 10000; ++i) {
        // Thresholds rise evenly: stage 0 gets 100, stage 1 gets 200 and stage 9999 gets 1 000
        // 000. The int64_t factor keeps the product in 64 bits.
        config.ExperienceStages.push_back({i, int64_t{100} * (i + 1)});
    }
    // Runs once the list is complete and before the first StateForBalance; stages added later
    // would come after this step.
    config.OnLoaded();
    int64_t balance = 0;
    for (auto _ : state) {
        // Moves the balance so that successive calls ask about different stages. It wraps below
        // the top threshold: after 126 steps it is 997 794, and the next step gives 5 713. As 7919
        // shares no factor with 1 000 000, every balance in the range comes up before one repeats.
        balance = (balance + 7919) % 1000000;
        benchmark::DoNotOptimize(config.StateForBalance(balance));
    }
}
BENCHMARK(BM_LevelRecompute)->Unit(benchmark::kMicrosecond);

} // namespace
