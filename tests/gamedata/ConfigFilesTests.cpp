// The config files: their JSON form, what a file may leave out, and what stops the load.
#include "ConfigTestSupport.h"

#include "gamedata/configs/GameConfigs.h"
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Veltrane::App;
using GameDataTest::TempFolder;
namespace fs = std::filesystem;

namespace {

// Returns the top-level names in the order the object yields them. The order checks need that to
// be the order of the text: guns_equipments_config expects "_tabName" before "BonusColor", which
// sorted keys would swap.
std::vector<std::string> Keys(const Platform::Json::Value& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

// Gives each test its own temporary copy of the shipped content, so a test may overwrite or delete
// config files without touching the originals or another test's files.
class ConfigFiles : public ::testing::Test {
protected:
    // The three members initialise in declaration order and each uses the one before it, so temp
    // has to stay first. It is also destroyed last.
    TempFolder temp;
    fs::path content = GameDataTest::CopyContent(temp.path);
    fs::path configs = content / "configs";

    // Replaces the whole file, so the text a test passes is the complete config and not a patch
    // over the shipped one.
    void Write(const std::string& file, const std::string& text) { Platform::Files::WriteText(configs / file, text); }

    // The load's error message; empty when it loaded.
    std::string LoadError() {
        // Only ConfigLoadException is turned into a message. Any other exception leaves this
        // method and fails the test, so a parser or file error that the load does not wrap is
        // noticed too.
        try {
            GameConfigs::Load(configs);
        } catch (const ConfigLoadException& e) {
            return e.what();
        }
        return {};
    }
};

TEST_F(ConfigFiles, EveryRecordRoundTripsInDeclaredMemberOrder) {
    // Expected top-level members by asset name, without the .json ending. A member that is added,
    // renamed or moved in a record has to be changed here as well, and a new config file needs its
    // own entry.
    const std::map<std::string, std::vector<std::string>> order = {
        {"fx_config", {"DamageColor", "_fxSettingsList"}},
        {"icons_config",
         {"SelectTextBaseColor", "ParametersIconConfigs", "CurrenciesIconConfigs", "AbilitiesIconConfigs", "CharactersIconConfigs",
          "GunsIconConfigs"}},
        {"units_config",
         {"DefaultUnitSettings", "BigGuyUnitSettings", "HelmetManUnitSettings", "DiggerUnitSettings", "BombermanUnitSettings",
          "HelmetDiggerUnitSettings", "SnowmanUnitSettings", "ToxicmanUnitSettings"}},
        {"session_config", {"_winDelay"}},
        {"rewards_config", {"DefaultHealthAdRewardPercent", "RefreshPrice", "RewardTable", "_resourcePrices"}},
        {"reward_table_config", {"Profiles"}},
        {"resources_config", {"LivesData", "_defaultResourceData"}},
        {"boosters_config",
         {"BlastWaveBoosterThrowAnimationCurve", "SawSpawnDelay", "MovingDuration", "FreezeScaleMultiplier", "HyperAttackStartDelay",
          "HyperAttackFinishDelay", "HyperAttackDamageDelay", "FireBallSpeed", "IceBallSpeed", "ToxicBallDamageDelay", "ToxicBallSpeed",
          "SoulObject"}},
        {"in_game_experience_config", {"SoulObject", "UnitExperienceWeights", "_minKillsPerLevel"}},
        {"bullets_config", {"_bulletSettingsList"}},
        {"boosters_buttons_config", {"TimerActivatedBoosterButton"}},
        {"boosters_objects_config", {"_boosterObjectsSettingsList"}},
        {"tween_animation_config", {"DurationFromField", "ScaleFromField", "MoveShift", "EaseMove"}},
        {"text_fx_config", {"_textFXSettingsList"}},
        {"panels_config",
         {"ShopWindow", "ShowWindowCurrenciesPanel", "RefillWindow", "GetEnergyWindow", "EquipmentUpgradeResetWindow",
          "TapDamageTutorialWindow"}},
        {"tutorial_config", {"_tutorialSettings"}},
        {"default_abilities_config", {"_tabName", "DefaultAbilitiesConfigs"}},
        {"session_upgrade_abilities_config",
         {"_tabName", "CriticalDamageConfigs", "AdditionalHealthConfigs", "AcceleratedCooldownConfigs", "AttackDistanceConfigs",
          "AcceleratedActiveAbilityConfigs", "AdditionalDamageConfigs", "AcceleratedRepairConfigs", "DamageReflectionConfigs",
          "CriticalDamageChanceConfigs", "AcceleratedExperienceConfigs", "BlastWaveSettings", "FreezeSettings", "LightingConfigs",
          "HyperAttackSettings", "FireBallConfigs", "IceBallConfigs", "ToxicBallConfigs", "SawConfigs"}},
        {"talents_upgrade_config",
         {"UpgradeTalentsGroupView", "_tabName", "DefaultTalentsUpgradeConfigGroups", "SpecialTalentsUpgradeConfigGroups"}},
        {"upgrade_support_abilities_config", {"_tabName", "BonusColor", "UpgradeSupportAbilityItemView", "ConfigGroups"}},
        {"guns_equipments_config",
         {"_tabName", "BonusColor", "SpeedBullet", "GunViewPrefab", "CharactersSkinsEquipmentSelectorItem", "GunsConfigs"}},
        {"characters_equipments_config",
         {"_tabName", "BonusColor", "CharacterViewPrefab", "CharacterEquipmentViewPrefab", "CharactersSkinSelectorItem",
          "CharactersEquipmentsConfigs"}},
        {"drones_equipments_config", {"DroneEquipmentContainerViewPrefab", "DroneEquipmentView"}},
    };
    const GameConfigs loaded = GameConfigs::Load(configs);
    std::vector<std::string> seen;
    // The lambda is generic because every file has its own record type. T is that type without
    // const and reference, so that it can be read back and default-constructed below.
    loaded.ForEachFile([&](std::string_view asset, const auto& record) {
        using T = std::decay_t<decltype(record)>;
        const std::string name(asset);
        seen.push_back(name);
        const std::string text = Platform::Json::ToText(record);
        // An asset that has no entry in the table makes order.at throw, which fails the test.
        EXPECT_EQ(Keys(Platform::Json::Parse(text)), order.at(name)) << name;
        const T copy = Platform::Json::FromText<T>(text);
        // Texts are compared, so the records need no equality operator. A member the writer skips
        // would be absent from both texts and pass here; for top-level members the key check above
        // catches that.
        EXPECT_EQ(Platform::Json::ToText(copy), text) << name;
        // A new asset round-trips too.
        const std::string fresh = Platform::Json::ToText(T{});
        // Also shows that members nobody has set are written in a form the reader accepts.
        EXPECT_EQ(Platform::Json::ToText(Platform::Json::FromText<T>(fresh)), fresh) << name;
    });
    // The reverse of the order.at check: an entry in the table that no loaded file matches leaves
    // the counts unequal.
    EXPECT_EQ(seen.size(), order.size());
}

TEST_F(ConfigFiles, FloatsColoursEasingsAndTypeNamesHaveTheirForms) {
    const std::string boosters = Platform::Json::ToText(BoostersConfig{});
    // A whole number keeps its decimal point, so 6 is written as 6.0.
    EXPECT_NE(boosters.find("\"MovingDuration\":6.0"), std::string::npos) << boosters;
    // The trailing comma pins the end of the number. 1.6 held as a float and widened to double
    // would print as 1.600000023841858, which this search would not find.
    EXPECT_NE(boosters.find("\"HyperAttackFinishDelay\":1.6,"), std::string::npos) << boosters;

    FxConfig fx;
    fx.DamageColor = Platform::Color(1, 0.5f, 0, 1);
    // Comparing the whole text also pins the compact form without spaces, the r, g, b, a order and
    // that an empty list is still written.
    EXPECT_EQ(Platform::Json::ToText(fx), R"({"DamageColor":{"r":1.0,"g":0.5,"b":0.0,"a":1.0},"_fxSettingsList":[]})");

    TweenAnimationConfig tween;
    tween.EaseMove = Platform::Ease::OutBack;
    EXPECT_NE(Platform::Json::ToText(tween).find("\"EaseMove\":\"OutBack\""), std::string::npos);

    // Only an entry whose class differs from the declared one names it.
    Write("resources_config.json", R"({"LivesData": {"_type": 400, "_value": 3},
        "_defaultResourceData": [{"_type": 100, "_value": 1},
            {"$type": "Veltrane.App.LivesResourceData, Mossgate", "_type": 400, "_value": 9, "MaxLivesCount": 8}]})");
    const GameConfigs loaded = GameConfigs::Load(configs);
    const auto& defaults = loaded.Resources->DefaultResources();
    ASSERT_EQ(defaults.size(), 2u);
    // The cast succeeds only if "$type" made the reader create the derived class; an object of the
    // list's declared class would give null here.
    const auto* lives = dynamic_cast<const LivesResourceData*>(defaults[1].get());
    ASSERT_NE(lives, nullptr);
    EXPECT_EQ(lives->MaxLivesCount, 8);
    // The value 3 comes from LivesData. The list also has an entry of type 400, with 9, and the
    // lookup must not take it.
    EXPECT_EQ(loaded.Resources->GetDefaultResourceValue("energy"), Platform::Decimal(3));
    const auto json = Platform::Json::Parse(Platform::Json::ToText(*loaded.Resources));
    // LivesData and the first list entry are of their declared classes, so neither writes a type
    // name; the second entry does, and it must be the first key there.
    EXPECT_FALSE(json["LivesData"].contains("$type"));
    EXPECT_FALSE(json["_defaultResourceData"][0].contains("$type"));
    EXPECT_EQ(Keys(json["_defaultResourceData"][1]).front(), "$type");
    EXPECT_EQ(json["_defaultResourceData"][1]["$type"], "Veltrane.App.LivesResourceData, Mossgate");
}

TEST_F(ConfigFiles, AMemberTheFileLeavesOutKeepsTheNewAssetValue) {
    // One member is given and the others are left out: SawSpawnDelay becomes 0.75, while
    // MovingDuration stays 6.0 and HyperAttackFinishDelay 1.6, as in a default-constructed record.
    Write("boosters_config.json", R"({"SawSpawnDelay": 0.75})");
    Write("resources_config.json", "{}");
    Write("in_game_experience_config.json", "{}");
    const GameConfigs loaded = GameConfigs::Load(configs);
    EXPECT_EQ(loaded.Boosters->SawSpawnDelay, 0.75f);
    EXPECT_EQ(loaded.Boosters->MovingDuration, 6.0f);
    EXPECT_EQ(loaded.Boosters->HyperAttackFinishDelay, 1.6f);
    EXPECT_EQ(loaded.Resources->LivesData.MaxLivesCount, 5);
    EXPECT_EQ(loaded.Resources->LivesData.RestoreTimeSec, 1800);
    EXPECT_TRUE(loaded.Resources->DefaultResources().empty());
    // The rewards files are the shipped ones here. RewardTable is a reference by name to another
    // config file, so it has to be resolved before the lookup below can go through it.
    ASSERT_TRUE(loaded.Rewards->RewardTable);
    EXPECT_EQ(loaded.Rewards->RewardTable.Name(), "reward_table_config");
    EXPECT_EQ((*loaded.Rewards->RewardTable)[UnitDifficultType::Elite].GoldPerKill, 13);
}

TEST_F(ConfigFiles, ADamagedConfigStopsTheLoadNamingTheFileAndTheMember) {
    struct Case {
        const char* file;
        const char* text; // nullptr: the file is removed
        // Fragments that must each appear somewhere in the message; the wording between them is
        // free to change.
        std::vector<std::string> said;
    };
    // A bad table reference is reported in two ways: a name with path parts is blamed on the
    // member that holds it, while a plain name without a file is blamed on the missing
    // no_such_table.json. In the last case 1.5 for the whole number XpPerKill is refused, not cut
    // to 1.
    const std::vector<Case> cases = {
        {"units_config.json", nullptr, {"units_config.json: the config file is missing"}},
        {"resources_config.json",
         R"({"_defaultResourceData": [{"$type": "Veltrane.App.Nope, Mossgate"}]})",
         {"resources_config.json: ", "$._defaultResourceData[0]", "unknown class", "Veltrane.App.Nope, Mossgate"}},
        {"fx_config.json", R"({"DamageColor": )", {"fx_config.json: "}},
        {"icons_config.json", R"({"SelectTextBaseColor": {"r": "red"}})", {"icons_config.json: ", "$.SelectTextBaseColor.r"}},
        {"units_config.json",
         R"({"DiggerUnitSettings": [{"SkinType": "skin_99"}]})",
         {"units_config.json: ", "$.DiggerUnitSettings[0].SkinType", "skin_99"}},
        {"tween_animation_config.json", R"({"EaseMove": "Wobbly"})", {"tween_animation_config.json: ", "$.EaseMove", "Wobbly"}},
        {"boosters_config.json", R"({"SoulObject": 5})", {"boosters_config.json: ", "$.SoulObject"}},
        {"rewards_config.json", R"({"RewardTable": "../../etc/passwd"})", {"rewards_config.json: $.RewardTable", "../../etc/passwd"}},
        {"rewards_config.json", R"({"RewardTable": "no_such_table"})", {"no_such_table.json: the config file is missing"}},
        {"reward_table_config.json",
         R"({"Profiles": [{"Type": 1, "XpPerKill": 1.5}]})",
         {"reward_table_config.json: ", "$.Profiles[0].XpPerKill"}},
    };
    for (const Case& c : cases) {
        const fs::path file = configs / c.file;
        // Has to be read before the damage, since the first case deletes the file; it is written
        // back at the end of the pass.
        const std::string original = Platform::Files::ReadText(file);
        if (c.text == nullptr) {
            fs::remove(file);
        } else {
            Write(c.file, c.text);
        }
        const std::string error = LoadError();
        // LoadError returns an empty text when the load succeeds, so this catches damage that went
        // unnoticed.
        EXPECT_FALSE(error.empty()) << c.file;
        for (const std::string& part : c.said) {
            EXPECT_NE(error.find(part), std::string::npos) << c.file << ": " << error << "\n  lacks: " << part;
        }
        // Without this, the file damaged in one case would still be broken in the next and could
        // stop the load before the intended one is reached.
        Write(c.file, original);
    }
    // With every file restored the load succeeds again, so the errors above came from the damage
    // alone.
    EXPECT_EQ(LoadError(), "");
}

} // namespace
