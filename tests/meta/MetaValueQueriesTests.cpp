/*
 * Checks the values the meta controllers report for a player's saved progress: base gun values,
 * equipment bonuses, talent bonuses and support bonuses. A fixture builds small configs in memory
 * and holds them by shared pointer beside an empty player record. A test may write progress into
 * that record, then calls Run, which binds the same objects into a container and starts the
 * context, and then asks the resolved controllers for their sums. One test leaves progress empty,
 * the other fills it.
 */
#include "meta/MetaBindings.h"
#include "meta/equipment/EquipmentController.h"
#include "meta/upgrade/SupportUpgradeControllers.h"
#include "meta/upgrade/UpgradeTalentsController.h"

#include "gamedata/PlayerData.h"
#include "platform/di/Context.h"

#include <gtest/gtest.h>

using namespace Veltrane::App;

namespace {

struct Meta {
    std::shared_ptr<GunsEquipmentsConfig> guns = std::make_shared<GunsEquipmentsConfig>();
    std::shared_ptr<CharactersEquipmentsConfig> skins = std::make_shared<CharactersEquipmentsConfig>();
    std::shared_ptr<TalentsUpgradeConfig> talents = std::make_shared<TalentsUpgradeConfig>();
    std::shared_ptr<UpgradeSupportAbilitiesConfig> support = std::make_shared<UpgradeSupportAbilitiesConfig>();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    Platform::Context context;

    // Fills the configs with one gun, one skin, three default talents, one special talent and one
    // support line, which is enough to tell a partial sum from a full one.
    Meta() {
        GunConfig gun;
        gun.GunType = GunsType::Gun01;
        gun.Damage = 30;
        gun.Cooldown = 1.5f;
        // Three grades of damage 1, 2 and 3 and cooldown 0.1, 0.2 and 0.3: stopping at the second
        // gives 3 damage, where the whole list would give 6.
        for (int i = 1; i <= 3; ++i) {
            GunsUpgradeConfig grade;
            grade.PlusDamage = i;
            grade.MinusCooldown = 0.1f * static_cast<float>(i);
            gun.GunUpgradeConfigs.push_back(grade);
        }
        guns->GunsConfigs.push_back(gun);
        CharacterSkinConfig skin;
        skin.CharacterType = CharacterType::CharacterType01;
        skin.Health = 100;
        skin.Repair = 3;
        CharacterSkinUpgradeConfig skinGrade;
        skinGrade.PlusHealth = 20;
        skinGrade.PlusRepairPerSec = 1;
        // A single grade, so that a saved progress of 5 lies past the end of the list.
        skin.CharacterEquipmentUpgradeConfigs.push_back(skinGrade);
        skins->CharactersEquipmentsConfigs.push_back(skin);

        // Default line: health +10, damage +2, health +5; special line: critical +7.
        UpgradeConfigGroup first;
        auto health = std::make_shared<AdditionalHealthGlobalUpgradeConfig>();
        health->PlusHealth = 10;
        auto damage = std::make_shared<AdditionalDamageGlobalUpgradeConfig>();
        damage->PlusDamage = 2;
        first.AbilitiesList = {{health}, {damage}};
        UpgradeConfigGroup second;
        auto moreHealth = std::make_shared<AdditionalHealthGlobalUpgradeConfig>();
        moreHealth->PlusHealth = 5;
        second.AbilitiesList = {{moreHealth}};
        // The talent counter runs on across groups in this order: a count of 2 uses up the first
        // group and leaves the +5 health of the second unbought.
        talents->DefaultTalentsUpgradeConfigGroups = {first, second};
        TalentsUpgradeConfig::SpecialTalentsUpgradeConfigGroup special;
        auto critical = std::make_shared<CriticalDamageGlobalUpgradeConfig>();
        critical->PlusCriticalDamagePercent = 7;
        special.AbilitiesList = {{critical}};
        talents->SpecialTalentsUpgradeConfigGroups = {special};

        UpgradeSupportAbilitiesConfig::UpgradeSupportAbilitiesConfigGroup saws;
        for (int i = 1; i <= 3; ++i) {
            auto grade = std::make_shared<SawGlobalUpgradeConfig>();
            grade->PlusDamage = 10 * i;
            grade->PlusSawCount = 1;
            grade->AcceleratedCooldownSec = 0.5f;
            saws.AbilitiesList.push_back({grade});
        }
        support->ConfigGroups = {saws};
    }

    void Run() {
        auto& c = context.GetContainer();
        // The configs and the player are bound before the context runs, so the controllers work on
        // the very objects the test has filled.
        c.Bind<GunsEquipmentsConfig>().FromInstance(guns);
        c.Bind<CharactersEquipmentsConfig>().FromInstance(skins);
        c.Bind<TalentsUpgradeConfig>().FromInstance(talents);
        c.Bind<UpgradeSupportAbilitiesConfig>().FromInstance(support);
        c.Bind<PlayerData>().FromInstance(player);
        BindMetaValueQueries(c);
        context.Run();
    }
    template <class T>
    T& Get() {
        return *context.GetContainer().Resolve<T>();
    }
};

} // namespace

TEST(MetaValueQueries, NothingBoughtGivesTheBaseAndZeroBonuses) {
    Meta meta;
    meta.Run();
    auto& equipment = meta.Get<Equipment::EquipmentController>();
    EXPECT_EQ(std::get<0>(equipment.GetGunBaseValues(GunsType::Gun01)), 30);
    // A value-initialised tuple is all zeros, so this compares each bonus with zero at once.
    EXPECT_EQ(equipment.GetGunUpgradeBonusValues(GunsType::Gun01), Equipment::EquipmentController::GunValues{});
    EXPECT_EQ(equipment.GetGunUpgradeTreeValues(), (std::tuple<int32_t, float, float>{}));
    EXPECT_EQ(equipment.GetCharacterSkinUpgradeBonusValues(CharacterType::CharacterType01),
              (std::tuple<int32_t, int32_t, int32_t, float>{}));
    EXPECT_EQ(meta.Get<Upgrade::SawSupportUpgradeController>().GetUpgradeBonus(), (std::tuple<int32_t, int32_t, float>{}));
    // A gun missing from the config is an error for the base values, not a row of zeros.
    EXPECT_THROW(equipment.GetGunBaseValues(GunsType::Gun02), Platform::InvalidOperationException);
}

TEST(MetaValueQueries, SumsOverTheBoughtGradesAndTalents) {
    Meta meta;
    meta.player->GunsProgress[GunsType::Gun01] = 1;                                  // grades 0 and 1
    meta.player->CharacterSkinEquipmentProgress[CharacterType::CharacterType01] = 5; // past the list: all of it
    // Talent progress is a count of talents bought, while gun, skin and support progress is the
    // index of the last bought grade: 2 here means two talents, but 1 for the gun means two
    // grades.
    meta.player->DefaultTalentsProgress.Value(2);                                    // health +10, damage +2
    meta.player->SpecialTalentsProgress.Value(1);
    meta.player->SupportAbilityProgress[AbilityType::Saw] = 1;
    meta.Run();
    auto& equipment = meta.Get<Equipment::EquipmentController>();
    const auto bonus = equipment.GetGunUpgradeBonusValues(GunsType::Gun01);
    // Grades 0 and 1 add 1 + 2 = 3 damage; the talent's +2 is not in this figure but in the tree
    // values below.
    EXPECT_EQ(std::get<0>(bonus), 3);
    // A shorter cooldown is reported as a negative bonus, -(0.1 + 0.2).
    EXPECT_FLOAT_EQ(std::get<5>(bonus), -0.3f);
    EXPECT_EQ(equipment.GetGunUpgradeTreeValues(), (std::tuple<int32_t, float, float>{2, 7.0f, 0.0f}));
    // The skin's health bonus does include talents: 20 from its one grade plus 10 from the bought
    // talent is 30.
    EXPECT_EQ(equipment.GetCharacterSkinUpgradeBonusValues(CharacterType::CharacterType01),
              (std::tuple<int32_t, int32_t, int32_t, float>{0, 30, 1, 0.0f}));
    // Damage 10 + 20, one saw from each grade, and 0.5 + 0.5 seconds.
    EXPECT_EQ(meta.Get<Upgrade::SawSupportUpgradeController>().GetUpgradeBonus(), (std::tuple<int32_t, int32_t, float>{30, 2, 1.0f}));

    std::vector<const AdditionalHealthGlobalUpgradeConfig*> healths;
    auto& talents = meta.Get<Upgrade::UpgradeTalentsController>();
    EXPECT_TRUE(talents.TryGetConfigs(AbilityType::AdditionalHealth, healths));
    EXPECT_EQ(healths.size(), 1u); // the third talent is not bought
    std::vector<const AdditionalDamageGlobalUpgradeConfig*> wrongClass;
    // The config class must fit the ability type; a mismatch gives false and leaves the list
    // empty.
    EXPECT_FALSE(talents.TryGetConfigs(AbilityType::AdditionalHealth, wrongClass));
    EXPECT_TRUE(wrongClass.empty());
}
