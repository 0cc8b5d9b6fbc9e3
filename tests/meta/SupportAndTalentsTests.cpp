/*
 * Checks how bought support grades, talents and gun grades turn into bonuses and into the texts
 * shown to the player. The support fixture loads a wallet and a shop, and its collection walks
 * each ability's grades up to the saved progress and the player's level and hands the result to
 * the FireBall and Saw controllers. The talent and equipment fixtures need no loading: they share
 * one player record, whose counters the talent controller follows by itself. Expected sums and
 * rich-text strings are written out in full.
 */
#include "tests/core/data/DataTestSupport.h"

#include "economy/CurrencyServant.h"
#include "economy/InGamePurchasingServant.h"
#include "gamedata/CurrenciesData.h"
#include "gamedata/PlayerData.h"
#include "meta/equipment/EquipmentController.h"
#include "meta/upgrade/SupportUpgradeControllers.h"
#include "meta/upgrade/UpgradeSupportController.h"
#include "meta/upgrade/UpgradeTalentsController.h"
#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Veltrane::App;
using namespace Veltrane::App::Upgrade;
using Platform::Decimal;

namespace {

template <class T>
std::shared_ptr<T> SupportGrade(int32_t level, std::string description = {}) {
    auto grade = std::make_shared<T>();
    grade->AvailableFromLevel = level;
    grade->Description = std::move(description);
    return grade;
}

// A wallet and the purchasing service over fresh sections, with the support collection and the
// FireBall and Saw controllers on top.
class SupportWalkTest : public DataTest::DataFolderTest {
protected:
    // Builds the wallet before the shop that uses it, then the ability controllers before the
    // collection that feeds them. The collection is initialized ahead of the data start, and the
    // frames let the two loads finish before a test goes on.
    void Start() {
        currencies = start.Add<CurrenciesData>();
        player = start.Add<PlayerData>();
        wallet = std::make_shared<CurrencyServant>();
        wallet->Construct(currencies, player);
        shop = std::make_shared<InGamePurchasingServant>();
        shop->Construct(nullptr, player, wallet, currencies, std::nullopt);
        walletLoad = wallet->Load();
        shopLoad = shop->Load();
        fireBall->Construct(defaults, support);
        saw->Construct(defaults, support);
        collection.Construct(defaults, std::nullopt, player, support, shop, wallet, {fireBall, saw});
        collection.Initialize();
        start.Run(Settings("1.0.0", false));
        for (int i = 0; i < 4; ++i) {
            Frame();
        }
        ASSERT_TRUE(shop->IsLoaded());
    }
    // The level shown to the player is the zero-based stage plus one, so a shown level 3 is stored
    // as stage 2.
    void SetLevel(int32_t shownLevel) { player->PlayerExperienceState.Value(ExperienceState{shownLevel - 1, 0}); }

    // FireBall: +10 damage from level 1, +20 from level 3, +40 from level 3 again; Saw: +5 damage.
    std::shared_ptr<UpgradeSupportAbilitiesConfig> support = [] {
        auto config = std::make_shared<UpgradeSupportAbilitiesConfig>();
        UpgradeSupportAbilitiesConfig::UpgradeSupportAbilitiesConfigGroup fire;
        int32_t damage = 10;
        // The damage doubles at each step, giving 10, 20 and 40, so a sum tells which grades were
        // counted: 10 is the first alone and 70 is all three.
        for (int32_t level : {1, 3, 3}) {
            auto grade = SupportGrade<FireBallGlobalUpgradeConfig>(level, "+{damage} damage, {cooldown} s faster");
            grade->PlusDamage = damage;
            grade->AcceleratedCooldownSec = 0.5f;
            damage *= 2;
            fire.AbilitiesList.push_back({grade});
        }
        UpgradeSupportAbilitiesConfig::UpgradeSupportAbilitiesConfigGroup saws;
        auto sawGrade = SupportGrade<SawGlobalUpgradeConfig>(1);
        sawGrade->PlusDamage = 5;
        saws.AbilitiesList.push_back({sawGrade});
        // A FireBall record in the Saw line counts for the walk's index but adds nothing.
        saws.AbilitiesList.push_back({SupportGrade<FireBallGlobalUpgradeConfig>(1)});
        auto third = SupportGrade<SawGlobalUpgradeConfig>(1);
        third->PlusDamage = 7;
        saws.AbilitiesList.push_back({third});
        config->ConfigGroups = {fire, saws};
        // Full red, which the texts below show as #FF0000.
        config->BonusColor = Platform::Color{1.0f, 0.0f, 0.0f, 1.0f};
        return config;
    }();
    std::shared_ptr<DefaultAbilitiesConfig> defaults = [] {
        auto config = std::make_shared<DefaultAbilitiesConfig>();
        auto fire = std::make_shared<FireBallDefaultConfig>();
        fire->Damage = 20;
        fire->DamageToNear = 5;
        fire->CooldownSec = 10.0f;
        config->DefaultAbilitiesConfigs.push_back(fire);
        auto hyper = std::make_shared<HyperAttackDefaultConfig>();
        hyper->Damage = 12;
        hyper->ExplosionsCount = 3;
        hyper->Count = 2;
        hyper->CooldownSec = 8.0f;
        config->DefaultAbilitiesConfigs.push_back(hyper);
        return config;
    }();
    DataTest::DataStart start;
    std::shared_ptr<CurrenciesData> currencies;
    std::shared_ptr<PlayerData> player;
    std::shared_ptr<CurrencyServant> wallet;
    std::shared_ptr<InGamePurchasingServant> shop;
    std::shared_ptr<FireBallSupportUpgradeController> fireBall = std::make_shared<FireBallSupportUpgradeController>();
    std::shared_ptr<SawSupportUpgradeController> saw = std::make_shared<SawSupportUpgradeController>();
    UpgradeSupportController collection;
    Platform::Task<> walletLoad;
    Platform::Task<> shopLoad;
};

TEST_F(SupportWalkTest, TheWalkStopsAtTheFirstGradeAboveThePlayerLevel) {
    Start();
    // After loading, an ability without saved progress has an entry of -1, meaning no grade
    // bought.
    EXPECT_EQ(player->SupportAbilityProgress.at(AbilityType::FireBall), -1);
    EXPECT_EQ(fireBall->GetUpgradeBonus(), (std::tuple<int32_t, int32_t, float>{}));
    player->SupportAbilityProgress[AbilityType::FireBall] = 2;
    // The progress map was written directly, so the collection is asked to walk the grades again.
    collection.Update();
    // Level 1: grade 0 only, though 1 and 2 are saved as bought.
    EXPECT_EQ(fireBall->GetUpgradeBonus(), (std::tuple<int32_t, int32_t, float>{10, 0, 0.5f}));
    // Level 3 opens both later grades, of one level: the collection follows the level by itself.
    SetLevel(3);
    // 10 + 20 + 40 = 70 damage and three times 0.5 seconds; no Update is needed after a level
    // change.
    EXPECT_EQ(fireBall->GetUpgradeBonus(), (std::tuple<int32_t, int32_t, float>{70, 0, 1.5f}));
    // A level lowered (the debug menu) takes them away again; nothing bought: the list is emptied.
    SetLevel(1);
    // The saved progress is still 2, but the level limit applies again and leaves the first grade.
    EXPECT_EQ(std::get<0>(fireBall->GetUpgradeBonus()), 10);
    player->SupportAbilityProgress[AbilityType::FireBall] = -1;
    collection.Update();
    EXPECT_EQ(fireBall->GetUpgradeBonus(), (std::tuple<int32_t, int32_t, float>{}));
    // An ability with nothing bought has no entry at all, rather than an empty list.
    EXPECT_FALSE(collection.AvailableUpgradedSupportAbilities().contains(AbilityType::FireBall));
}

TEST_F(SupportWalkTest, AForeignRecordCountsForTheIndexButAddsNothing) {
    Start();
    player->SupportAbilityProgress[AbilityType::Saw] = 2;
    // The foreign grade's status is asked of its own ability's progress.
    player->SupportAbilityProgress[AbilityType::FireBall] = 1;
    collection.Update();
    // The collection keeps all three records of the line, the foreign one included, while the Saw
    // controller below keeps the two of its own class: 5 + 7 = 12.
    EXPECT_EQ(collection.AvailableUpgradedSupportAbilities().at(AbilityType::Saw).size(), 3u);
    EXPECT_EQ(saw->BoughtConfigs().size(), 2u);
    EXPECT_EQ(std::get<0>(saw->GetUpgradeBonus()), 12);
}

TEST_F(SupportWalkTest, AWalletEventCollectsAgain) {
    Start();
    player->SupportAbilityProgress[AbilityType::FireBall] = 0;
    // The amount does not matter: a change in the wallet is enough to make the collection walk
    // again, without a call to Update.
    wallet->AddResource(CurrenciesType::Coins, Decimal(1));
    EXPECT_EQ(std::get<0>(fireBall->GetUpgradeBonus()), 10);
}

TEST_F(SupportWalkTest, ParametersShowTheDefaultThenTheBonusAndGradesTheirOwnValues) {
    Start();
    player->SupportAbilityProgress[AbilityType::FireBall] = 0;
    collection.Update();
    const SupportParameters rows = fireBall->GetParameters();
    // A row stays even when its bonus is 0, as near damage does here, and cooldown is written with
    // a minus because the bonus shortens it.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::pair<ParametersType, std::string>{ParametersType::Damage, "20 + <color=#FF0000>10</color>"}));
    EXPECT_EQ(rows[1], (std::pair<ParametersType, std::string>{ParametersType::DamageNear, "5 + <color=#FF0000>0</color>"}));
    EXPECT_EQ(rows[2], (std::pair<ParametersType, std::string>{ParametersType::Cooldown, "10 - <color=#FF0000>0.5</color>"}));
    const auto* second = support->ConfigGroups[0].AbilitiesList[1].UpgradeConfig.get();
    // A description uses the values of the grade it is given, 20 for the second, and not the sum
    // of the bought ones.
    EXPECT_EQ(fireBall->GetDescription(*second), "+20 damage, 0.5 s faster");
    // A FireBall grade given to the Saw controller is refused instead of being described with
    // empty values.
    EXPECT_THROW(saw->GetDescription(*second), Platform::ArgumentOutOfRangeException);

    HyperAttackSupportUpgradeController hyper;
    // This controller is not handed to any collection, so its bonuses are 0 and the rows show the
    // defaults.
    hyper.Construct(defaults, support);
    const SupportParameters hyperRows = hyper.GetParameters();
    ASSERT_EQ(hyperRows.size(), 4u);
    EXPECT_EQ(hyperRows[0].second, "12 + <color=#FF0000>0/per Explosion</color>");
    EXPECT_EQ(hyperRows[1].first, ParametersType::ExplosionCount);
    EXPECT_EQ(hyperRows[3].second, "8 - <color=#FF0000>0</color>");
}

TEST(ToxicBallSupport, ExplosionsAreNamedUnderBothNames) {
    ToxicBallSupportUpgradeController toxic;
    toxic.Construct(std::nullopt, std::make_shared<UpgradeSupportAbilitiesConfig>());
    ToxicBallGlobalUpgradeConfig grade;
    grade.PlusExplosionsCount = 2;
    grade.Description = "{explosion_count} more, {duration} as before";
    // The explosion count of 2 fills both placeholders, so the text under {duration} is a count
    // and not a time.
    EXPECT_EQ(toxic.GetDescription(grade), "2 more, 2 as before");
}

// Default line: damage +2, critical +3; special line: damage +10.
struct Talents {
    std::shared_ptr<TalentsUpgradeConfig> config = std::make_shared<TalentsUpgradeConfig>();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    UpgradeTalentsController controller;

    Talents() {
        UpgradeConfigGroup line;
        auto damage = std::make_shared<AdditionalDamageGlobalUpgradeConfig>();
        damage->PlusDamage = 2;
        auto critical = std::make_shared<CriticalDamageGlobalUpgradeConfig>();
        critical->PlusCriticalDamagePercent = 3;
        // Each inner list entry is one talent, so a counter of 1 buys the damage and 2 adds the
        // critical.
        line.AbilitiesList = {{damage}, {critical}};
        config->DefaultTalentsUpgradeConfigGroups = {line};
        TalentsUpgradeConfig::SpecialTalentsUpgradeConfigGroup special;
        auto bigDamage = std::make_shared<AdditionalDamageGlobalUpgradeConfig>();
        bigDamage->PlusDamage = 10;
        special.AbilitiesList = {{bigDamage}};
        config->SpecialTalentsUpgradeConfigGroups = {special};
        controller.Construct(config, player);
    }
    // Sums the damage talents currently bought in both lines. The result of TryGetConfigs can be
    // ignored: with none bought the list stays empty and the total is 0.
    int32_t Damage() const {
        std::vector<const AdditionalDamageGlobalUpgradeConfig*> configs;
        controller.TryGetConfigs(AbilityType::AdditionalDamage, configs);
        int32_t total = 0;
        for (const auto* c : configs) {
            total += c->PlusDamage;
        }
        return total;
    }
};

TEST(UpgradeTalentsController, FollowsTheCountersAndCountsBothLinesOfAType) {
    Talents talents;
    EXPECT_EQ(talents.Damage(), 0);
    // A purchase raises a counter; nobody calls Update.
    talents.player->SpecialTalentsProgress.Value(1);
    EXPECT_EQ(talents.Damage(), 10);
    talents.player->DefaultTalentsProgress.Value(1);
    EXPECT_EQ(talents.Damage(), 12); // the special one stays counted
    talents.player->DefaultTalentsProgress.Value(0);
    // Lowering a counter takes its talent away again, 12 - 2 = 10.
    EXPECT_EQ(talents.Damage(), 10);
}

// A gun of 30 damage, 50 % critical, 1.5 s; two grades; one skin of 100 health.
struct Equipment {
    std::shared_ptr<GunsEquipmentsConfig> guns = std::make_shared<GunsEquipmentsConfig>();
    std::shared_ptr<CharactersEquipmentsConfig> skins = std::make_shared<CharactersEquipmentsConfig>();
    Talents talents;
    // The controller is a member of talents, so this pointer has a deleter that does nothing;
    // deleting it here would destroy the member twice. It must stay declared after talents, whose
    // address it takes.
    std::shared_ptr<UpgradeTalentsController> talentsController =
        std::shared_ptr<UpgradeTalentsController>(&talents.controller, [](auto*) {});
    // The full name is needed because this struct has the same name as the namespace.
    Veltrane::App::Equipment::EquipmentController controller;

    Equipment() {
        GunConfig gun;
        gun.GunType = GunsType::Gun01;
        gun.Damage = 30;
        gun.CriticalDamagePercent = 0.5f;
        gun.CriticalDamageChance = 0.1f;
        gun.CartridgesCount = 12;
        gun.AttackDistance = 8.0f;
        gun.Cooldown = 0.5f;
        for (float minus : {0.1f, 0.2f}) {
            GunsUpgradeConfig grade;
            grade.PlusDamage = 4;
            grade.PlusCriticalDamage = 0.05f;
            grade.MinusCooldown = minus;
            gun.GunUpgradeConfigs.push_back(grade);
        }
        guns->GunsConfigs = {gun};
        guns->BonusColor = Platform::Color{0.0f, 1.0f, 0.0f, 1.0f};
        CharacterSkinConfig skin;
        skin.CharacterType = CharacterType::CharacterType01;
        skin.Health = 100;
        skin.Repair = 2;
        skins->CharactersEquipmentsConfigs = {skin};
        skins->BonusColor = Platform::Color{1.0f, 1.0f, 1.0f, 1.0f};
        // The talent fixture's player is passed on, so gun progress and talent counters are set on
        // one record.
        controller.Construct(skins, guns, talents.player, talentsController);
    }
};

TEST(EquipmentController, ParameterTextsShowTheBaseAndTheWholeBonus) {
    Equipment equipment;
    equipment.talents.player->GunsProgress[GunsType::Gun01] = 1;
    // With both gun grades bought, damage is 4 + 4 + 2 = 10 and critical damage 5 % + 5 % + 3 % =
    // 13 %. Guns store percentages as fractions and talents as whole numbers, so they must be
    // brought to one scale before adding.
    equipment.talents.player->DefaultTalentsProgress.Value(2); // +2 damage, +3 % critical
    const auto texts = equipment.controller.GetGunParamsStrings(GunsType::Gun01);
    const std::vector<std::pair<ParametersType, std::string>> expected{
        {ParametersType::Damage, "30 + <color=#00FF00>10</color>"},
        {ParametersType::CriticalDamage, "50% + <color=#00FF00>13%</color>"},
        {ParametersType::CriticalDamageChance, "10% + <color=#00FF00>0%</color>"},
        {ParametersType::CartridgesCount, "12 + <color=#00FF00>0</color>"},
        {ParametersType::AttackDistance, "8 + <color=#00FF00>0</color>"},
        {ParametersType::Cooldown, "0.5 - <color=#00FF00>0.3</color>"},
    };
    EXPECT_EQ(texts, expected);
    const auto skin = equipment.controller.GetCharacterSkinParamsStrings(CharacterType::CharacterType01);
    ASSERT_EQ(skin.size(), 2u);
    // The skin has no grades and no health talent is configured, so the bonus is 0, in the skins'
    // own white.
    EXPECT_EQ(skin[0].second, "100 + <color=#FFFFFF>0</color>");
}

TEST(EquipmentController, DescriptionsFillTheGradesOwnValues) {
    Equipment equipment;
    GunsUpgradeConfig gun;
    gun.PlusDamage = 3;
    // Stored as a fraction and filled in as 5; the percent sign comes from the description text.
    gun.PlusCriticalDamage = 0.05f;
    CharacterSkinUpgradeConfig skin;
    skin.PlusHealth = 25;
    struct Case {
        // A pointer to the base class lets gun and skin grades share one table, and GetDescription
        // must find out which kind it has.
        const UpgradeEquipmentConfig* grade;
        std::string description;
        std::string expected;
    };
    // A placeholder may repeat, and may carry a number format after a colon, which turns 3 into
    // 3.0. An unknown name stays in the text, braces included.
    const std::vector<Case> cases{
        {&gun, "+{damage} damage, {critical_damage}% crit", "+3 damage, 5% crit"},
        {&gun, "{damage} and {damage} again", "3 and 3 again"},
        {&gun, "No values here", "No values here"},
        {&gun, "{damage:0.0} damage", "3.0 damage"},
        {&gun, "{health} health", "{health} health"}, // not a gun's value: left as written
        {&skin, "+{health} health", "+25 health"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // The grades are plain local objects, so writing through the cast is allowed. Several rows
        // share the same gun grade, so its text is set again before each check.
        const_cast<UpgradeEquipmentConfig*>(c.grade)->Description = c.description;
        EXPECT_EQ(equipment.controller.GetDescription(*c.grade), c.expected);
    }
}

TEST(EquipmentController, InitializeGivesEveryConfiguredItemAProgressEntry) {
    Equipment equipment;
    GunConfig second;
    second.GunType = GunsType::Gun02;
    // Added after the controller was constructed but before Initialize; the controller shares this
    // config and so still finds the second gun.
    equipment.guns->GunsConfigs.push_back(second);
    int saves = 0;
    Platform::Lifetime life;
    equipment.talents.player->OnSaveRequested().Subscribe(life, [&](auto*) { ++saves; });
    equipment.controller.Initialize();
    EXPECT_EQ(equipment.talents.player->GunsProgress.at(GunsType::Gun02), -1);
    EXPECT_EQ(equipment.talents.player->GunsProgress.at(GunsType::Gun01), -1);
    // Two guns and one skin are configured, yet two saves are expected, so a save is not asked for
    // once per item.
    EXPECT_EQ(saves, 2);
}

} // namespace
