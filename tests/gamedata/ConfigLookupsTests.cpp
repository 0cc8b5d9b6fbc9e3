// The configs' lookups: the first matching entry wins, and every miss says what it missed.
#include "ConfigTestSupport.h"

#include "gamedata/configs/BoostersObjectsConfig.h"
#include "gamedata/configs/BulletsConfig.h"
#include "gamedata/configs/FxConfig.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/configs/ResourcesConfig.h"
#include "gamedata/configs/RewardTable.h"
#include "gamedata/configs/RewardsConfig.h"
#include "gamedata/configs/TextFxConfig.h"
#include "gamedata/configs/UnitsConfig.h"
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Veltrane::App;
using GameDataTest::LogCapture;

namespace {

// Parses one record straight from text, with no folder and no GameConfigs::Load. Work that belongs
// after parsing is left to the test, as with the OnLoaded call on the reward table below.
template <class T>
T Read(std::string_view json) {
    return Platform::Json::FromText<T>(json);
}

TEST(ResourcesConfig, DefaultValuesComeFromTheFirstEntryAndEnergyFromLivesData) {
    // Type 100 appears twice, and type 400 appears both in LivesData and in the list, so each
    // wrong choice would give a different number: 999 for coins or 42 for energy.
    const auto config = Read<ResourcesConfig>(R"({
        "LivesData": {"_type": 400, "_value": 7},
        "_defaultResourceData": [
            {"_type": 100, "_value": 250}, {"_type": 100, "_value": 999}, {"_type": 400, "_value": 42}
        ]})");
    struct Case {
        const char* currency;
        int value;
    };
    // A known currency without an entry, such as scrolls, gives 0 and does not throw.
    for (const Case& c : {Case{"coins", 250}, Case{"energy", 7}, Case{"scrolls", 0}, Case{"none", 0}}) {
        EXPECT_EQ(config.GetDefaultResourceValue(c.currency), Platform::Decimal(c.value)) << c.currency;
    }
    // The text gives LivesData only a type and a value, so these two keep their defaults.
    EXPECT_EQ(config.LivesData.MaxLivesCount, 5);
    EXPECT_EQ(config.LivesData.RestoreTimeSec, 1800);
    // Currency names are case-sensitive: "coins" is found, while "Coins" is an unknown name and
    // throws instead of giving 0.
    EXPECT_THROW(config.GetDefaultResourceValue("Coins"), Platform::ArgumentException);
}

TEST(RewardsConfig, ResourcePriceIsTheFirstEntryOrNothingWithALog) {
    const auto config = Read<RewardsConfig>(R"({"_resourcePrices": [
        {"ItemCurrenciesType": 200, "Count": 1, "InGamePrices": [{"_currenciesType": 101, "_priceValue": 10}]},
        {"ItemCurrenciesType": 200, "Count": 2, "InGamePrices": []}]})");
    // Created after parsing, so the texts compared below come from the lookups alone.
    LogCapture log;
    const CurrenciesPrice* revive = config.GetResourcePrice(CurrenciesType::Revives);
    ASSERT_NE(revive, nullptr);
    EXPECT_EQ(revive->Count, 1);
    EXPECT_EQ(revive->InGamePrices, (std::vector<InGamePrice>{InGamePrice(CurrenciesType::Diamonds, 10)}));
    EXPECT_TRUE(log.Texts().empty());

    // A valid currency without a price is an ordinary miss: the caller gets null and has to check
    // for it, and one line is logged.
    EXPECT_EQ(config.GetResourcePrice(CurrenciesType::Energy), nullptr);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"cant find energy"}));
    // A config with no entries at all behaves the same. The capture keeps earlier lines, hence
    // back().
    EXPECT_EQ(RewardsConfig().GetResourcePrice(CurrenciesType::Revives), nullptr);
    EXPECT_EQ(log.Texts().back(), "cant find revives");
    // 300 is no currency, and that throws where a mere miss returns null.
    EXPECT_THROW(config.GetResourcePrice(static_cast<CurrenciesType>(300)), Platform::ArgumentOutOfRangeException);
}

TEST(RewardTable, NewTableRowsAndTheLastRowOfAClassAfterLoading) {
    // A new table answers lookups from its built-in rows without OnLoaded having been called.
    const RewardTable fresh;
    EXPECT_EQ(fresh[UnitDifficultType::Grunt], (RewardProfile{UnitDifficultType::Grunt, 12, 10, 0.001f, 0.02f}));
    EXPECT_EQ(fresh[UnitDifficultType::Boss].CardChance, 0.6f);

    auto table = Read<RewardTable>(R"({"Profiles": [
        {"Type": 1, "XpPerKill": 1}, {"Type": 1, "XpPerKill": 2}]})");
    // After this call the lookup answers from the parsed Profiles. Of the two rows of type 1 the
    // later one wins, giving 2, unlike the other configs here, which take the first match.
    table.OnLoaded();
    EXPECT_EQ(table[UnitDifficultType::Grunt].XpPerKill, 2);
    // Parsed rows replace the built-in ones and are not merged with them, so a class the file
    // leaves out has no row and the lookup throws.
    EXPECT_THROW(table[UnitDifficultType::Elite], Platform::KeyNotFoundException);
}

TEST(IconsConfig, EachLookupTakesTheFirstEntryAndAMissNamesTheKeyText) {
    // Every key appears twice with different icons, so a lookup that took the last entry would
    // return "p2", "c2" and so on.
    const auto config = Read<IconsConfig>(R"({
        "ParametersIconConfigs": [{"ParametersType": 4, "BaseIcon": "p1"}, {"ParametersType": 4, "BaseIcon": "p2"}],
        "CurrenciesIconConfigs": [{"CurrenciesType": 100, "BaseIcon": "c1"}, {"CurrenciesType": 100, "BaseIcon": "c2"}],
        "AbilitiesIconConfigs": [{"AbilityType": 105, "BaseIcon": "a1"}, {"AbilityType": 105, "BaseIcon": "a2"}],
        "CharactersIconConfigs": [{"Type": 2, "BaseIcon": "h1"}, {"Type": 2, "BaseIcon": "h2"}],
        "GunsIconConfigs": [{"Type": 3, "BaseIcon": "g1"}, {"Type": 3, "BaseIcon": "g2"}]})");
    // Count is an ordinary parameter with the value 4 here, not the number of enumerators.
    EXPECT_EQ(config.GetParametersIconConfig(ParametersType::Count).BaseIcon.Key(), "p1");
    EXPECT_EQ(config.GetCurrenciesIconConfig(CurrenciesType::Coins).BaseIcon.Key(), "c1");
    EXPECT_EQ(config.GetAbilityIconConfig(AbilityType::FireBall).BaseIcon.Key(), "a1");
    EXPECT_EQ(config.GetCharactersIconConfig(CharacterType::CharacterType02).BaseIcon.Key(), "h1");
    EXPECT_EQ(config.GetGunIconConfig(GunsType::Gun03).BaseIcon.Key(), "g1");

    struct Miss {
        // The five lookups take different enum types, so each call is wrapped in a function
        // without arguments to share one loop.
        std::function<void()> lookup;
        std::string message;
    };
    // The messages carry the key text, such as damage_near or iceball, and not the enumerator's
    // name. None is treated as a miss like any other value.
    const std::vector<Miss> misses = {
        {[&] { config.GetParametersIconConfig(ParametersType::DamageNear); }, "Can't find config for damage_near"},
        {[&] { config.GetCurrenciesIconConfig(CurrenciesType::None); }, "Can't find config for none"},
        {[&] { config.GetAbilityIconConfig(AbilityType::IceBall); }, "Can't find config for iceball"},
        {[&] { config.GetCharactersIconConfig(CharacterType::CharacterType01); }, "Can't find config for character_type_01"},
        {[&] { config.GetGunIconConfig(GunsType::None); }, "Can't find config for none"},
    };
    for (const Miss& miss : misses) {
        try {
            miss.lookup();
            // Reached only if the lookup returned without throwing. An exception of another type
            // is not caught here and fails the test.
            ADD_FAILURE() << miss.message << ": found";
        } catch (const Platform::ArgumentNullException& e) {
            EXPECT_EQ(std::string(e.what()), miss.message);
        }
    }
    try {
        // 7 is outside the enum and has no key text, so a different exception is thrown and its
        // message gives the parameter name and the raw number.
        config.GetParametersIconConfig(static_cast<ParametersType>(7));
        ADD_FAILURE() << "7 is no parameter";
    } catch (const Platform::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(std::string(e.what()), "parametersType: 7");
    }
}

TEST(UnitsConfig, SettingsAreFoundInTheKindsOwnListOnly) {
    const auto config = Read<UnitsConfig>(R"({
        "DefaultUnitSettings": [{"SkinType": 1, "UnitView": "d1"}, {"SkinType": 1, "UnitView": "d1-second"}],
        "DiggerUnitSettings": [{"SkinType": 2, "UnitView": "dig2", "DistanceUnderground": 2.5, "DistanceAboveGround": 1.5}],
        "HelmetDiggerUnitSettings": [{"SkinType": 3, "UnitView": "hd3", "DistanceUnderground": 4.0}]})");
    LogCapture log;
    struct Case {
        UnitType unit;
        SkinType skin;
        const char* view; // nullptr: not found
    };
    const std::vector<Case> cases = {
        {UnitType::Default, SkinType::SkinType1, "d1"},       {UnitType::Digger, SkinType::SkinType2, "dig2"},
        {UnitType::HelmetDigger, SkinType::SkinType3, "hd3"}, {UnitType::BigGuy, SkinType::SkinType1, nullptr}, // another kind's skin
        {UnitType::Digger, SkinType::SkinType3, nullptr},     {UnitType::WombOfEnemies, SkinType::SkinType1, nullptr},
        {UnitType::ShowMan, SkinType::SkinType1, nullptr},    {static_cast<UnitType>(42), SkinType::SkinType1, nullptr},
    };
    std::vector<std::string> expectedLog;
    for (const Case& c : cases) {
        // Starts out pointing at a real entry, so the null check after a miss proves that the
        // lookup clears the pointer and does not just leave it alone.
        const ConfigUnitSettings* found = &config.DefaultUnitSettings.front();
        const bool ok = config.TryGetUnitSettings(c.unit, c.skin, found);
        EXPECT_EQ(ok, c.view != nullptr);
        if (c.view != nullptr) {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->UnitView.Key(), c.view);
        } else {
            EXPECT_EQ(found, nullptr);
            // Collected in case order, because the captured log is compared as a whole: one line
            // for each miss and none for a hit.
            expectedLog.push_back("Cant find " + Platform::Enums::ToString(c.unit) + "-" + Platform::Enums::ToString(c.skin));
        }
    }
    EXPECT_EQ(log.Texts(), expectedLog);
    // The expected lines are built with Enums::ToString, so a change in its output would go
    // unnoticed above; this literal pins the actual text. Index 1 is the second miss, after
    // BigGuy.
    EXPECT_EQ(log.Texts()[1], "Cant find Digger-SkinType3");

    const ConfigUnitSettings* digger = nullptr;
    ASSERT_TRUE(config.TryGetUnitSettings(UnitType::HelmetDigger, SkinType::SkinType3, digger));
    // The result is a pointer to the base settings, but the entry behind it is a digger's and
    // keeps its distances. The text sets only DistanceUnderground, so DistanceAboveGround stays 0.
    const auto* distances = dynamic_cast<const DiggerConfigUnitSettings*>(digger);
    ASSERT_NE(distances, nullptr);
    EXPECT_EQ(distances->DistanceUnderground, 4.0f);
    EXPECT_EQ(distances->DistanceAboveGround, 0.0f);
}

TEST(BattleAssetConfigs, TemplateTablesTakeTheFirstEntryAndAnEmptyTemplateGivesNothing) {
    const auto boosters = Read<BoostersObjectsConfig>(R"({"_boosterObjectsSettingsList": [
        {"_type": 105, "_boosterObject": "fire-1"}, {"_type": 105, "_boosterObject": "fire-2"}, {"_type": 106, "_boosterObject": ""}]})");
    const auto bullets =
        Read<BulletsConfig>(R"({"_bulletSettingsList": [{"_bulletType": 2, "_bullet": "ice"}, {"_bulletType": 2, "_bullet": "x"}]})");
    const auto fx = Read<FxConfig>(R"({"_fxSettingsList": [{"_fxType": 8, "_fxObject": "blood"}, {"_fxType": 8, "_fxObject": "x"}]})");
    const auto texts = Read<TextFxConfig>(R"({"_textFXSettingsList": [{"_type": 20, "_tweenTextObject": "crit"}]})");
    LogCapture log;
    ASSERT_NE(boosters.GetBoosterObject(AbilityType::FireBall), nullptr);
    EXPECT_EQ(boosters.GetBoosterObject(AbilityType::FireBall)->Key(), "fire-1");
    // Type 106 has an entry, but its template key is empty. That gives null without a log line, as
    // the empty log below confirms, whereas a missing entry logs one.
    EXPECT_EQ(boosters.GetBoosterObject(AbilityType::IceBall), nullptr);
    EXPECT_EQ(bullets.GetBullet(Scenes::BulletType::IceBall)->Key(), "ice");
    EXPECT_EQ(fx.GetFXObject(Scenes::Game::FXType::Blood)->Key(), "blood");
    EXPECT_EQ(texts.GetFXObject(Scenes::Game::TextFXType::CriticalDamage)->Key(), "crit");
    EXPECT_TRUE(log.Texts().empty());

    // From here on no entry matches: each lookup returns null and adds one line.
    EXPECT_EQ(BoostersObjectsConfig().GetBoosterObject(AbilityType::FireBall), nullptr);
    EXPECT_EQ(bullets.GetBullet(Scenes::BulletType::Default), nullptr);
    EXPECT_EQ(fx.GetFXObject(Scenes::Game::FXType::SawHit), nullptr);
    EXPECT_EQ(texts.GetFXObject(Scenes::Game::TextFXType::Double), nullptr);
    // The booster lookup logs the ability's key text, "fireball", while the other three log the
    // enumerator's name, such as "SawHit".
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Cant find fireball", "Cant find Default", "Cant find SawHit", "Cant find Double"}));

    // 104 and 2 are not values of their enums, so these lookups throw instead of logging a miss
    // and returning null.
    EXPECT_THROW(boosters.GetBoosterObject(static_cast<AbilityType>(104)), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(fx.GetFXObject(static_cast<Scenes::Game::FXType>(2)), Platform::ArgumentOutOfRangeException);
}

} // namespace
