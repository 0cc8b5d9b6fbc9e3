// tools/gamedata on a copy of the content and on fixtures made from it.
#include "ConfigTestSupport.h"

#include "tools/gamedata/GameDataTool.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using GameDataTest::TempFolder;
namespace fs = std::filesystem;

namespace {

// Runs the tool in-process on a private copy of the content. Google Test builds a new fixture for
// each test, so a config overwritten in one test is whole again in the next.
class GameDataTool : public ::testing::Test {
protected:
    TempFolder temp;
    // Initialised from temp.path, so it must stay declared after temp: members are initialised in
    // the order of their declaration.
    fs::path content = GameDataTest::CopyContent(temp.path);
    std::string out;
    std::string err;

    // Replaces out and err on each call, so the output of one run must be checked before the next
    // run is started.
    int Run(std::vector<std::string> args) {
        std::ostringstream o, e;
        const int code = Mossgate::Tools::GameDataMain(args, o, e);
        out = o.str();
        err = e.str();
        return code;
    }
    void Write(const std::string& file, const std::string& text) { Platform::Files::WriteText(content / "configs" / file, text); }
    // The added newline ties the match to the end of a printed line, but not to its start.
    // "Fx/Blood" would be found in "  = Fx/Blood", while "  = Fx" would not.
    bool Says(const std::string& line) const { return out.find(line + "\n") != std::string::npos; }
    // Puts `with` in place of the quoted key in a shipped config.
    void ReplaceKey(const std::string& file, const std::string& key, const std::string& with) {
        const fs::path path = content / "configs" / file;
        std::string text = Platform::Files::ReadText(path);
        const std::string quoted = "\"" + key + "\"";
        const auto at = text.find(quoted);
        // Reports the lost key as a failure and leaves the file alone. The test goes on, so its
        // later checks may fail as well.
        if (at == std::string::npos) {
            ADD_FAILURE() << file << " no longer names " << key;
            return;
        }
        text.replace(at, quoted.size(), "\"" + with + "\"");
        Platform::Files::WriteText(path, text);
    }
};

TEST_F(GameDataTool, ConfigsPrintsTheLookupsOfTheContent) {
    // Energy is given twice, as 5 in LivesData and as 77 in the list under type 400. The expected
    // answer below is 5, so LivesData must win.
    Write("resources_config.json", R"({"LivesData": {"_type": 400, "_value": 5},
        "_defaultResourceData": [{"_type": 100, "_value": 120}, {"_type": 400, "_value": 77}]})");
    // The price entry asks 10 of currency type 101 for one of type 200, which the tool prints as
    // "Count 1, InGamePrices diamonds 10".
    Write("rewards_config.json", R"({"RewardTable": "reward_table_config", "_resourcePrices": [
        {"ItemCurrenciesType": 200, "Count": 1, "InGamePrices": [{"_currenciesType": 101, "_priceValue": 10}]}]})");
    Write("units_config.json", R"({"DiggerUnitSettings": [
        {"SkinType": 1, "UnitView": "Units/Digger", "DistanceUnderground": 2.5, "DistanceAboveGround": 1.5}]})");
    Write("fx_config.json", R"({"_fxSettingsList": [{"_fxType": 8, "_fxObject": "Fx/Blood"}]})");
    Write("boosters_objects_config.json", R"({"_boosterObjectsSettingsList": [{"_type": 105, "_boosterObject": "Boosters/FireBall"}]})");
    Write("icons_config.json",
          R"({"CurrenciesIconConfigs": [{"CurrenciesType": 100, "BaseIcon": "Icons/Coins", "SmallPackIcon": "Icons/CoinsPack"}]})");

    ASSERT_EQ(Run({"configs", "--content", content.string()}), 0) << err;
    for (const char* line : {
             "loaded units_config.json",
             "loaded reward_table_config.json",
             "GetDefaultResourceValue(\"coins\") = 120",
             "GetDefaultResourceValue(\"energy\") = 5",
             "  = Count 1, InGamePrices diamonds 10",
             "TryGetUnitSettings(Digger, SkinType1)",
             "  = true, UnitView Units/Digger, DistanceUnderground 2.5, DistanceAboveGround 1.5",
             "  = Fx/Blood",
             "  = Boosters/FireBall",
             "GetCurrenciesIconConfig(Coins)",
             "  = BaseIcon Icons/Coins, SmallPackIcon Icons/CoinsPack",
         }) {
        EXPECT_TRUE(Says(line)) << line << "\n" << out;
    }
    // The first letter is left out because the tool writes both "cant find" and "Cant find". One
    // search rules out both.
    EXPECT_EQ(out.find("ant find"), std::string::npos) << out;
}

// Each config here is well formed but lacks what is looked up. A lookup that finds nothing is an
// answer and not an error, so the exit code stays 0.
TEST_F(GameDataTool, ConfigsSaysWhatEachLookupMissed) {
    Write("rewards_config.json", R"({"_resourcePrices": []})");
    Write("units_config.json", R"({"DiggerUnitSettings": [{"SkinType": 1, "UnitView": "Units/Digger"}]})");
    Write("boosters_objects_config.json", "{}");
    Write("icons_config.json", R"({"CurrenciesIconConfigs": [{"CurrenciesType": 100}]})");

    // The unit config above lists only SkinType 1, so asking for skin_3 must miss. No icon entry
    // answers to "none" either.
    ASSERT_EQ(Run({"configs", "--content", content.string(), "--unit", "digger:skin_3", "--icon", "none"}), 0) << err;
    for (const char* line : {"cant find revives", "GetResourcePrice(Revives)", "  = nothing", "Cant find Digger-SkinType3", "  = false",
                             "Cant find fireball", "  fails: Can't find config for none"}) {
        EXPECT_TRUE(Says(line)) << line << "\n" << out;
    }
}

TEST_F(GameDataTool, ConfigsStopsAtADamagedFile) {
    // The list holds a bare number. The error has to name both the file and the place in it, and
    // no lookup may be printed after it.
    Write("panels_config.json", R"({"ShopWindow": [1]})");
    EXPECT_EQ(Run({"configs", "--content", content.string()}), 1);
    EXPECT_NE(err.find("panels_config.json: $.ShopWindow"), std::string::npos) << err;
    EXPECT_EQ(out.find("GetDefaultResourceValue"), std::string::npos);
}

// Covers three cases: a key with its curve file in place, a key that leads nowhere, and an empty
// key. Only the second may be listed, and it alone turns the exit code to 1.
TEST_F(GameDataTool, CheckKeysListsOnlyTheKeysThatDoNotResolve) {
    Write("tween_animation_config.json", R"({"ScaleFromField": "Curves/soul_scale"})");
    Write("boosters_config.json", R"({"BlastWaveBoosterThrowAnimationCurve": "Curves/missing"})");
    Write("bullets_config.json", R"({"_bulletSettingsList": [{"_bulletType": 0, "_bullet": ""}]})");
    // WriteText below puts its file into this folder, so the folder is made first.
    fs::create_directories(content / "resources" / "Curves");
    Platform::Files::WriteText(content / "resources" / "Curves" / "soul_scale.json",
                               R"({"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0.5}]})");

    EXPECT_EQ(Run({"configs", "--content", content.string(), "--check-keys"}), 1) << err;
    EXPECT_TRUE(Says("boosters_config.json: $.BlastWaveBoosterThrowAnimationCurve: Curve \"Curves/missing\" does not resolve")) << out;
    EXPECT_EQ(out.find("soul_scale"), std::string::npos) << out;
    // The colon and space narrow the search to complaints about this file, since the command also
    // prints "loaded" lines that carry file names.
    EXPECT_EQ(out.find("bullets_config.json: "), std::string::npos) << out;
}

// The shipped content with one key of each kind mistyped: only those are named, each with its
// file, place and kind, whatever scene of the game would register the right one.
TEST_F(GameDataTool, CheckKeysNamesEachPlantedKeyTheGameDoesNotRegister) {
    // One mistyped key: the config it stands in, the right key, the wrong one written over it, and
    // the kind the tool should name in its complaint.
    struct Plant {
        const char* file;
        const char* key;
        const char* planted;
        const char* kind;
    };
    const Plant plants[] = {
        {"units_config.json", "Units/Default/skin_2", "Units/Default/skin_two", "Template"},
        {"icons_config.json", "Icons/Abilities/fireball", "Icons/Abilities/fire_ball", "Sprite"},
        {"characters_equipments_config.json", "Characters/Heads/character_type_03", "Characters/Heads/character_type_3", "Material"},
        {"guns_equipments_config.json", "Equipment/Guns/gun_02_grade_4", "Equipment/Guns/gun_02_grade_40", "Template"},
        {"tween_animation_config.json", "Curves/soul_scale", "Curves/soul_scales", "Curve"},
    };
    // All the keys are planted before the single run below, so the report must keep the five apart
    // and count them together.
    for (const Plant& plant : plants) {
        ReplaceKey(plant.file, plant.key, plant.planted);
    }

    EXPECT_EQ(Run({"configs", "--content", content.string(), "--check-keys"}), 1) << err;
    for (const Plant& plant : plants) {
        // The line is matched from the kind to its end. The place of the key, which comes before,
        // is left open, so a reordered config does not break the test.
        const std::string tail = std::string(": ") + plant.kind + " \"" + plant.planted + "\" does not resolve\n";
        const auto at = out.find(tail);
        ASSERT_NE(at, std::string::npos) << plant.planted << "\n" << out;
        // Goes back from the match to the start of its line. If no newline comes before it, rfind
        // gives npos and adding 1 wraps round to 0, the start of the output.
        const auto lineStart = out.rfind('\n', at) + 1;
        // Compares just the first characters of the line, as many as the file name has, so the
        // complaint must begin with the right file.
        EXPECT_EQ(out.compare(lineStart, std::string(plant.file).size(), plant.file), 0) << out.substr(lineStart, at - lineStart);
    }
    // The leading newline makes 5 the whole number: "15 of" would not match. Five plants must give
    // exactly five unresolved keys.
    EXPECT_NE(out.find("\n5 of "), std::string::npos) << out;
    EXPECT_EQ(out.find(" is not set"), std::string::npos) << out;
}

// A gun grade without its view or a skin without its face is named, though no key is wrong.
TEST_F(GameDataTool, CheckKeysNamesAGunViewOrFaceLeftEmpty) {
    ReplaceKey("guns_equipments_config.json", "Equipment/Guns/gun_03_grade_2", "");
    ReplaceKey("characters_equipments_config.json", "Characters/Heads/character_type_02", "");

    EXPECT_EQ(Run({"configs", "--content", content.string(), "--check-keys"}), 1) << err;
    // No key counts as unresolved here, yet the exit code is 1: a view or face that is not set
    // fails the check by itself.
    EXPECT_NE(out.find("\n0 of "), std::string::npos) << out;
    EXPECT_TRUE(Says("guns_equipments_config.json: gun_03 grade 2 view is not set")) << out;
    EXPECT_TRUE(Says("characters_equipments_config.json: character_type_02 face is not set")) << out;
}

TEST_F(GameDataTool, XpPrintsTheStageEnds) {
    // With --max 12 there are twelve stage ends, counted from stage 0. The total of 40000 lies
    // past the eleventh end, 32823, and not past the twelfth, 47675, so it falls in stage 11,
    // which runs from 32824 to 47675.
    ASSERT_EQ(Run({"xp", "--base", "1", "--pct", "0.1", "--max", "12", "--buffer", "1.0", "--total", "40000"}), 0) << err;
    EXPECT_TRUE(Says("stage ends: 500, 1300, 2100, 3100, 4600, 6700, 9500, 13100, 17600, 23231, 32823, 47675")) << out;
    EXPECT_TRUE(Says("stage 11: 32824..47675")) << out;

    // A comma separates base records, so "1,2" must be reported as two.
    ASSERT_EQ(Run({"xp", "--base", "1,2", "--pct", "0.1", "--max", "12", "--buffer", "1.0", "--total", "40000"}), 0) << err;
    EXPECT_TRUE(Says("records 2, base 100, spike 0.1, buffer 1, max level 12")) << out;

    // Missing options and an unknown command both give 2, which keeps a wrong call apart from the
    // 1 of a failed check.
    EXPECT_EQ(Run({"xp", "--base", "1", "--max", "12"}), 2);
    EXPECT_EQ(Run({"nothing"}), 2);
}

} // namespace
