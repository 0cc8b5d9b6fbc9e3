// The content checks and the balance estimate: the shipped content against its design targets,
// and each check against a copy of the content with one fault put in.
#include "ConfigTestSupport.h"

#include "gamedata/abilities/AbilityUtils.h"
#include "gamedata/configs/GameConfigs.h"
#include "gamedata/levels/LevelData.h"
#include "gamedata/levels/LevelsGroupsInfo.h"
#include "platform/crypto/Sha256.h"
#include "tools/gamedata/ContentChecks.h"
#include "tools/gamedata/GameDataTool.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Mossgate::Tools::BalanceGroup;

namespace {

// value() throws when there is no text to return, so a missing file ends the test at once instead
// of passing on an empty string.
std::string Read(const fs::path& file) { return Platform::Files::TryReadText(file).value(); }

// Changes the first occurrence of `from` and leaves later ones alone, which is how a case below
// spoils a single grade. The assertion guards against content that has been reworded: without it
// the replacement would do nothing and the case would run on unspoiled content. A failed ASSERT
// leaves this helper but not the calling test, so the caller carries on with the file unchanged.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = Read(file);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    text.replace(at, from.size(), to);
    Platform::Files::WriteText(file, text);
}

struct ToolRun {
    int code = 0;
    std::string out;
    std::string err;
};

// Runs the tool inside the test process with string streams in place of the console. `args` is
// taken by value because the content folder is appended to it, which keeps the tool on the given
// folder.
ToolRun Tool(std::vector<std::string> args, const fs::path& content) {
    args.insert(args.end(), {"--content", content.string()});
    std::ostringstream out, err;
    ToolRun run;
    run.code = Mossgate::Tools::GameDataMain(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Writes `levels` (level texts) as the whole main pack, one group, hashed as the game does.
void WriteMainPack(const fs::path& content, const std::vector<std::string>& levels) {
    const fs::path folder = content / "resources" / "Levels" / "main";
    // Clears the pack that was there. Otherwise level files beyond the new count would stay behind
    // when a shipped or longer pack is replaced by a short one.
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::vector<std::string> hashes;
    for (size_t i = 0; i < levels.size(); ++i) {
        Platform::Files::WriteText(folder / ("level_" + std::to_string(i) + ".json"), levels[i]);
        // The level's position goes into the hash along with its text, so the loop index here has
        // to match the number in the file name.
        hashes.push_back(Platform::Sha256::LevelHash(levels[i], static_cast<int64_t>(i)));
    }
    // The inner braces make one group out of all the hashes: every level passed in becomes a stage
    // of group 0.
    Platform::Files::WriteText(folder / "main_levels_groups_info.json", Veltrane::Core::LevelsGroupsInfo({hashes}, "1.0.0").ToJson());
}

// `units` is pasted in as it stands, so several entries must arrive already joined by commas. The
// spawn values are fixed at batches of 2 every 3 s, and the balance test below counts on them.
std::string Level(const std::string& units,
                  const std::string& experience = R"({"BaseExp":2,"XpPerGroupLevelsPercent":0.1,"MaxLevel":4,"Buffer":1.0})") {
    return R"({"UnitSettings":[)" + units + R"(],"SpawnDelayRanges":[3.0],"SpawnDensityRanges":[2],"LevelExperienceData":)" + experience +
           R"(,"AbilitiesWeightData":{"AbilitiesWeights":null,"AbilitiesActionWeights":null}})";
}

// Speed 2.0 and damage 5 are fixed, and the hand-worked balance figures rest on them. Kinds are
// passed by number: in the expectations below 2 comes out as Bomberman, 4 as Digger and 6 as
// HelmetMan.
std::string Units(int unitType, int skin, int count, int health, bool finish = false) {
    return R"({"SkinType":)" + std::to_string(skin) + R"(,"UnitType":)" + std::to_string(unitType) + R"(,"Count":)" +
           std::to_string(count) + R"(,"Speed":2.0,"Damage":5,"Health":)" + std::to_string(health) + R"(,"WaveNumber":0,"IsFinishWave":)" +
           (finish ? "true" : "false") + "}";
}

// Runs on the source content itself, so an edit to the shipped levels or configs that brings in a
// fault fails here.
TEST(ContentVerify, TheShippedContentIsClean) {
    const ToolRun run = Tool({"levels", "--verify"}, GameDataTest::SourceContent());
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("main: 30 groups, 90 levels read from their built-in files"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("loop: 10 groups"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Cant find "), std::string::npos) << run.out;
    // The line breaks are part of the search: a bare "0 faults" would also be found in "10
    // faults".
    EXPECT_NE(run.out.find("\n0 faults\n"), std::string::npos) << run.out;
}

// Spoils a new copy of the content for each case and expects exit code 1 with the listed texts in
// the output. The texts are parts of lines and further faults do not fail a case, so one spoiled
// value may set off more than its own check.
TEST(ContentVerify, EachFaultFailsWithItsLine) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {"a unit skin the units config lacks",
         [](const fs::path& c) { WriteMainPack(c, {Level(Units(1, 2, 3, 20) + "," + Units(6, 9, 2, 40))}); },
         {"Cant find HelmetMan-SkinType9", "fault: main group 0: no unit HelmetMan with SkinType9"}},
        {"a curve of one level",
         [](const fs::path& c) {
             // The sum of a single level does not change with the growth, so there is nothing to
             // solve for. The fault names the largest MaxLevel instead of a failed root search.
             WriteMainPack(c, {Level(Units(1, 1, 3, 20), R"({"BaseExp":10,"XpPerGroupLevelsPercent":0.1,"MaxLevel":1,"Buffer":1.0})")});
         },
         {"fault: main group 0: the experience curve does not build: the largest MaxLevel is 1, a curve needs 2"}},
        {"a target the curve cannot reach",
         [](const fs::path& c) {
             // Three units of weight 1 bring 3 x 100 = 300 experience, while a BaseExp of 50
             // stands for 5000. The sum of the levels stays above the target even at the lowest
             // growth, so the search has no root to close in on.
             WriteMainPack(c, {Level(Units(1, 1, 3, 20), R"({"BaseExp":50,"XpPerGroupLevelsPercent":0.1,"MaxLevel":3,"Buffer":0.5})")});
         },
         {"Root not bracketed; adjust left/right.",
          "fault: main group 0: the experience curve does not build: Root not bracketed; adjust left/right."}},
        {"a pack kind without its experience weight",
         [](const fs::path& c) {
             // The pack holds diggers alone, so without their weight its experience is 0. One
             // missing entry therefore gives two faults: the weight itself and a curve with
             // nothing to reach.
             Replace(c / "configs/in_game_experience_config.json", "\"Digger\": 2,", "");
             WriteMainPack(c, {Level(Units(4, 1, 3, 20))});
         },
         {"fault: main group 0: no experience weight for Digger in in_game_experience_config.json",
          "fault: main group 0: the experience curve does not build: Root not bracketed; adjust left/right."}},
        {"an experience weight of no unit kind",
         [](const fs::path& c) { Replace(c / "configs/in_game_experience_config.json", "\"Digger\": 2", "\"Diger\": 2"); },
         {"fault: in_game_experience_config.json: the experience weight 2 of 'Diger' (a unit kind's name, 0 to 10)",
          "no experience weight for Digger"}},
        {"a level file that is not its hash",
         [](const fs::path& c) { Replace(c / "resources/Levels/main/level_1.json", "\"Count\":", "\"Count\":1"); },
         {"fault: main: Levels/main/level_1 hashes to "}},
        {"a hash twice in the index",
         [](const fs::path& c) {
             // The hashes are read from the index instead of being written out here, so the case
             // outlives a change of the loop levels. The expected line is split in two around the
             // hash for the same reason.
             const fs::path index = c / "resources/Levels/loop/loop_levels_groups_info.json";
             const auto info = Veltrane::Core::LevelsGroupsInfo::Parse(Read(index));
             // Puts the first hash of group 0 over the first hash of group 1, which leaves the
             // number of groups and levels as it was.
             Replace(index, info.LevelsGroups[1][0], info.LevelsGroups[0][0]);
         },
         {"fault: loop: the hash ", " stands twice in the groups index"}},
        {"no revive price",
         [](const fs::path& c) {
             // The price entry stays in the file but under another currency. The check looks the
             // price up by currency, so a revive counts as having none.
             Replace(c / "configs/rewards_config.json", "\"ItemCurrenciesType\": 200", "\"ItemCurrenciesType\": 400");
         },
         {"fault: rewards_config.json: no price of a revive"}},
        {"session grades with a gap",
         [](const fs::path& c) { Replace(c / "configs/session_upgrade_abilities_config.json", "\"Grade\": 2,", "\"Grade\": 3,"); },
         {"fault: session_upgrade_abilities: the grades of CriticalDamage are not 1 to 5 (no grade 2)"}},
        {"gun grades that take the whole cooldown away",
         [](const fs::path& c) { Replace(c / "configs/guns_equipments_config.json", "\"MinusCooldown\": 0.03", "\"MinusCooldown\": 0.6"); },
         {"fault: guns_equipments: Gun01: the grades take the whole cooldown away"}},
        {"a placeholder no screen fills",
         [](const fs::path& c) {
             // One text covers both placeholder faults: {throw} is not a known parameter at all,
             // while {damage} is known but has no value for BlastWave.
             Replace(c / "configs/default_abilities_config.json", "throws the nearest enemies back", "throws {throw} back {damage}");
         },
         {"fault: default_abilities: BlastWave: the placeholder {throw} is no parameter",
          "fault: default_abilities: BlastWave: nothing fills {damage}"}},
        {"a card placeholder its collector leaves",
         [](const fs::path& c) {
             // The spoiled card is the first one with this text, hence grade 1 in the expected
             // line. {count} is left unfilled for the saw although other placeholders are filled.
             Replace(c / "configs/session_upgrade_abilities_config.json", "Saws cut through enemies for {damage} damage",
                     "{count} saws cut");
         },
         {"fault: session_upgrade_abilities: Saw grade 1: nothing fills {count}"}},
        {"a gun grade placeholder the equipment screen does not know",
         [](const fs::path& c) {
             // The old placeholder differs from the new one by its prefix alone, so the check has
             // to match whole names. The first description with this text belongs to grade 3.
             Replace(c / "configs/guns_equipments_config.json", "-{accelerated_cooldown} s cooldown", "-{cooldown} s cooldown");
         },
         {"fault: guns_equipments: Gun01 grade 3: nothing fills {cooldown}"}},
        {"a talents tree without special talents",
         [](const fs::path& c) {
             // Ends the list at once and moves its old entries under a key of another name. The
             // JSON stays well-formed without the entries having to be cut out.
             Replace(c / "configs/talents_upgrade_config.json", "\"SpecialTalentsUpgradeConfigGroups\": [",
                     "\"SpecialTalentsUpgradeConfigGroups\": [], \"_unusedSpecials\": [");
         },
         {"fault: talents_upgrade: the tree needs at least two default talents and one special talent"}},
        {"a wall reflecting everything",
         [](const fs::path& c) {
             // Raises one grade from 0.1 to 0.4, which by itself is still under 0.5. The fault
             // appears because the check adds up the grades.
             Replace(c / "configs/session_upgrade_abilities_config.json", "\"DamageReflectionPercent\": 0.1",
                     "\"DamageReflectionPercent\": 0.4");
         },
         {"fault: session_upgrade_abilities: damage_reflection adds up to more than 0.5"}},
    };
    for (const auto& c : cases) {
        // Made inside the loop, so the damage of one case is gone before the next one starts.
        GameDataTest::TempFolder temp;
        const fs::path content = GameDataTest::CopyContent(temp.path);
        c.spoil(content);
        const ToolRun run = Tool({"levels", "--verify"}, content);
        EXPECT_EQ(run.code, 1) << c.name << "\n" << run.out;
        // The output is searched for each text separately, so the order of the lines does not
        // matter.
        for (const auto& line : c.lines) {
            EXPECT_NE(run.out.find(line), std::string::npos) << c.name << ": " << line << "\n" << run.out;
        }
    }
}

// One stage worked out by hand: the starting gun (10 damage, 0.1 x 0.5 criticals, 8 cartridges,
// 0.5 s, reach 20) against 10 units of 20 health walking at 2, in batches of 2 every 3 s.
TEST(ContentBalance, TheEstimateOfAStageWorkedOutByHand) {
    GameDataTest::TempFolder temp;
    const fs::path content = GameDataTest::CopyContent(temp.path);
    // One stage with a single entry: 10 units of kind 1 with 20 health, spawned and walking by the
    // fixed values of Level and Units.
    WriteMainPack(content, {Level(Units(1, 1, 10, 20))});
    const auto report = Mossgate::Tools::EstimateBalance(content);
    ASSERT_FALSE(report.Groups.empty());
    const BalanceGroup& g = report.Groups.front();
    ASSERT_EQ(g.Pack, "main");
    // 8 shots take 8 x 0.65 s plus the 4 s reload; each unit takes 2 shots of 10.5.
    const double rate = 8 / (8 * 0.65 + 4);
    EXPECT_NEAR(g.HeroDps, 10.5 * rate, 1e-6);
    // Shooting 20 shots outlasts the spawning (4 x 3 s), the walk into reach (5 s) and the last batch.
    EXPECT_NEAR(g.ClearSeconds, 3 + 20 / rate, 1e-6);
    EXPECT_EQ(g.TotalHealth, 200);
    EXPECT_EQ(g.WinCoins, 100); // the shipped table's 10 a grunt
    // 10 units of weight 1 at 100 experience per point of weight.
    EXPECT_EQ(g.TotalExperience, 1000);
    EXPECT_DOUBLE_EQ(g.WallDps, 2 * 5 / 2.0);
    ASSERT_FALSE(g.ExperienceStages.empty());
    // Experience is taken to come in evenly over the clear time. If the first stage ended at 250
    // of the 1000, the first card would come after a quarter of the 26 s, at 6.5 s.
    EXPECT_NEAR(g.FirstCardSeconds, g.ClearSeconds * g.ExperienceStages.front() / 1000.0, 1e-6);

    // Kinds without a reward class earn no coins, and the report says so; their experience is the
    // content's weight (2 each for diggers and bombermen), and without it they give none.
    WriteMainPack(content, {Level(Units(1, 1, 10, 20) + "," + Units(4, 1, 4, 30) + "," + Units(2, 1, 2, 25, true))});
    // Has to be a copy: the report it is taken from is a temporary that is gone at the end of this
    // line. `g` above may be a reference because `report` lives on.
    const BalanceGroup withDiggers = Mossgate::Tools::EstimateBalance(content).Groups.front();
    EXPECT_EQ(withDiggers.WinCoins, 100);
    // 4 diggers and 2 bombermen at weight 2 give 6 x 200 = 1200 on top of the first entry's 1000.
    EXPECT_EQ(withDiggers.TotalExperience, 1000 + 6 * 200);
    // The names do not follow the pack, which lists the diggers first.
    EXPECT_EQ(withDiggers.UnrewardedKinds, (std::vector<std::string>{"Bomberman", "Digger"}));
    EXPECT_TRUE(withDiggers.NoExperienceKinds.empty());
    // Takes the weight out of the copied config and leaves the pack alone, so the next estimate
    // differs through the weight and nothing else.
    Replace(content / "configs/in_game_experience_config.json", "\"Digger\": 2,", "");
    const BalanceGroup unweighted = Mossgate::Tools::EstimateBalance(content).Groups.front();
    // The 4 diggers now give 0 and the 2 bombermen still give 2 x 200, so 1400 remain of the 2200.
    EXPECT_EQ(unweighted.TotalExperience, 1000 + 2 * 200);
    EXPECT_EQ(unweighted.NoExperienceKinds, (std::vector<std::string>{"Digger"}));
    EXPECT_GT(withDiggers.ClearSeconds, g.ClearSeconds + 5); // the finish wave waits 5 s first
}

// The design targets of the shipped packs, within the stated tolerances.
class ShippedBalance : public ::testing::Test {
protected:
    // The estimate over the whole shipped content runs once for the suite and is then shared. The
    // tests must treat the report as read-only, since a change would carry over into the tests
    // that run after it.
    static void SetUpTestSuite() {
        report = new Mossgate::Tools::BalanceReport(Mossgate::Tools::EstimateBalance(GameDataTest::SourceContent()));
    }
    static void TearDownTestSuite() { delete report; }
    // Returns the groups of one pack in report order, which lets the tests treat a neighbour in
    // the list as the group before or after. The pointers lead into `report` and hold until the
    // suite is torn down; an unknown name gives an empty list.
    static std::vector<const BalanceGroup*> Pack(const std::string& name) {
        std::vector<const BalanceGroup*> groups;
        for (const auto& g : report->Groups) {
            if (g.Pack == name) {
                groups.push_back(&g);
            }
        }
        return groups;
    }
    static Mossgate::Tools::BalanceReport* report;
};
Mossgate::Tools::BalanceReport* ShippedBalance::report = nullptr;

TEST_F(ShippedBalance, ThePacksAreLongEnoughAndIntroduceOneKindAtATimeWithABreatherAfter) {
    EXPECT_TRUE(report->Faults.empty());
    const auto main = Pack("main");
    ASSERT_GE(main.size(), 30u);
    EXPECT_GE(Pack("loop").size(), 10u);
    std::set<std::string> kinds;
    for (size_t i = 0; i < main.size(); ++i) {
        // Two kinds brought in by the same group would be joined by '+', so its absence means one
        // kind at most.
        EXPECT_EQ(main[i]->NewKind.find('+'), std::string::npos) << "two new kinds in main group " << i;
        if (!main[i]->NewKind.empty()) {
            kinds.insert(main[i]->NewKind);
            // Stops the test before main[i + 1] is read. It also rules out a new kind in the last
            // group, where no breather could follow.
            ASSERT_LT(i + 1, main.size());
            EXPECT_TRUE(main[i + 1]->Breather) << i;
            // The breather may not bring in a kind of its own, so two introductions lie at least
            // two groups apart.
            EXPECT_TRUE(main[i + 1]->NewKind.empty()) << i;
        }
    }
    // Every spawnable kind but the first group's appears on its own.
    EXPECT_EQ(kinds, (std::set<std::string>{"Digger", "Bomberman", "HelmetDigger", "SnowMan", "HelmetMan", "ToxicMan"}));
}

TEST_F(ShippedBalance, TheFirstGroupIsWonInTwoToThreeMinutes) {
    // Pack returns a temporary list, but its pointers lead into `report`, so the reference stays
    // valid after the list is gone.
    const BalanceGroup& first = *Pack("main").front();
    EXPECT_GE(first.ClearSeconds, 120);
    EXPECT_LE(first.ClearSeconds, 180);
    EXPECT_EQ(first.Stages, 3);
}

TEST_F(ShippedBalance, ACardComesEveryThirtyToSixtySeconds) {
    // Covers both packs, which is why the message names the pack as well as the group number.
    for (const auto& g : report->Groups) {
        const std::string where = g.Pack + " group " + std::to_string(g.Group);
        EXPECT_TRUE(g.CurveFault.empty()) << where << ": " << g.CurveFault;
        ASSERT_GE(g.CardSeconds.size(), 2u) << where;
        EXPECT_GE(g.FirstCardSeconds, 30) << where;
        EXPECT_LE(g.FirstCardSeconds, 60) << where;
        EXPECT_GE(g.SecondsPerCard, 30) << where;
        EXPECT_LE(g.SecondsPerCard, 60) << where;
        // One gap may stretch a tenth past the target.
        EXPECT_LE(g.MaxCardGap, 66) << where;
    }
}

TEST_F(ShippedBalance, AMetaUpgradeIsAffordableEveryOneOrTwoGroups) {
    for (const char* pack : {"main", "loop"}) {
        const double perUpgrade = report->GroupsPerUpgrade(pack);
        // The target of one to two groups is widened by a tenth at both ends, so 0.9 to 2.2
        // passes.
        EXPECT_GE(perUpgrade, 1.0 * 0.9) << pack;
        EXPECT_LE(perUpgrade, 2.0 * 1.1) << pack;
    }
    // Never three wins in a row without an upgrade.
    const auto main = Pack("main");
    // Starts at 2 so that main[i - 2] exists. The window slides over three neighbouring groups:
    // two without a purchase in a row pass, a third fails.
    for (size_t i = 2; i < main.size(); ++i) {
        EXPECT_FALSE(main[i]->Bought.empty() && main[i - 1]->Bought.empty() && main[i - 2]->Bought.empty()) << i;
    }
}

TEST_F(ShippedBalance, BuysWhatTheBotBuysAtThePlayerLevelTheWinsGive) {
    const auto main = Pack("main");
    ASSERT_GE(main.size(), 3u);
    // A first win pays one player level and the first gun grade; a skin grade is never bought.
    EXPECT_EQ(main[0]->PlayerLevel, 2);
    EXPECT_EQ(main[0]->Bought, (std::vector<std::string>{"gun_01 grade 1"}));
    EXPECT_EQ(main[1]->Bought, (std::vector<std::string>{"talent 1 additional_damage", "gun_01 grade 2"}));
    // Covers the loop pack too, whereas the check on rising levels below follows the main pack
    // alone.
    for (const auto& g : report->Groups) {
        EXPECT_GE(g.PlayerLevel, 1);
        for (const auto& name : g.Bought) {
            EXPECT_EQ(name.find("character"), std::string::npos) << name;
        }
    }
    // Player levels only rise.
    for (size_t i = 1; i < main.size(); ++i) {
        // Equal levels pass, so a win need not bring a new player level.
        EXPECT_GE(main[i]->PlayerLevel, main[i - 1]->PlayerLevel) << i;
    }
}

TEST_F(ShippedBalance, DifficultyFallsByMoreThanATenthOnlyAtABreather) {
    for (const char* pack : {"main", "loop"}) {
        // The packs are walked separately, so the first loop group is not measured against the
        // last main group.
        const auto groups = Pack(pack);
        for (size_t i = 1; i < groups.size(); ++i) {
            if (!groups[i]->Breather) {
                // After a group of difficulty 2.0 the next may go down to 1.8 unless it is a
                // breather. The comparison is with the direct neighbour, so the group after a
                // breather is measured against the breather's own lower value.
                EXPECT_GE(groups[i]->Difficulty, 0.9 * groups[i - 1]->Difficulty) << pack << " group " << i;
            }
        }
    }
}

} // namespace

namespace {

using namespace Veltrane::App;

// Coin prices of a grade list: each one more than the last, by a factor of 1.2 to 1.6.
template <class Grades>
void ExpectSteadyPrices(const std::string& item, const Grades& grades) {
    // 0 marks that there is no earlier grade yet, so the first one is not compared. The assertion
    // below keeps later values above 0, which also keeps the division sound.
    double previous = 0;
    for (size_t i = 0; i < grades.size(); ++i) {
        double coins = 0;
        for (const auto& price : grades[i].InGamePrices()) {
            // Prices in other currencies count as 0, so a grade sold for something else alone
            // fails. With 100 coins for one grade, the next may cost 120 to 160.
            coins += price.CurrenciesType() == CurrenciesType::Coins ? price.PriceValue() : 0;
        }
        ASSERT_GT(coins, 0) << item << " grade " << i;
        if (previous > 0) {
            EXPECT_GE(coins / previous, 1.2) << item << " grade " << i;
            EXPECT_LE(coins / previous, 1.6) << item << " grade " << i;
        }
        previous = coins;
    }
}

TEST(ShippedContent, EquipmentAbilitiesTalentsAndSupportGradesHaveTheirShape) {
    // Reads the configs straight from the source folder, without starting the game.
    const GameConfigs configs = GameConfigs::Load(GameDataTest::SourceContent() / "configs");
    // An assertion and not an expectation, because front() is called on this list further down.
    ASSERT_GE(configs.GunsEquipments->GunsConfigs.size(), 5u);
    for (const auto& gun : configs.GunsEquipments->GunsConfigs) {
        EXPECT_GE(gun.GunUpgradeConfigs.size(), 5u);
        EXPECT_LE(gun.GunUpgradeConfigs.size(), 10u);
        EXPECT_GE(gun.CartridgesCount, 6);
        EXPECT_LE(gun.CartridgesCount, 14);
        ExpectSteadyPrices(Platform::Enums::ToString(gun.GunType), gun.GunUpgradeConfigs);
    }
    ASSERT_GE(configs.CharactersEquipments->CharactersEquipmentsConfigs.size(), 5u);
    for (const auto& skin : configs.CharactersEquipments->CharactersEquipmentsConfigs) {
        EXPECT_GE(skin.CharacterEquipmentUpgradeConfigs.size(), 5u);
        EXPECT_LE(skin.CharacterEquipmentUpgradeConfigs.size(), 10u);
        ExpectSteadyPrices(Platform::Enums::ToString(skin.CharacterType), skin.CharacterEquipmentUpgradeConfigs);
    }
    // The starting gun is owned from the start and can land criticals.
    const auto& first = configs.GunsEquipments->GunsConfigs.front();
    EXPECT_EQ(first.GunType, GunsType::Gun01);
    // An empty price list is what marks the gun as owned from the start.
    EXPECT_TRUE(first.InGamePrices.empty());
    EXPECT_GT(first.CriticalDamageChance, 0);
    EXPECT_GT(first.CriticalDamagePercent, 0);

    EXPECT_EQ(configs.DefaultAbilities->DefaultAbilitiesConfigs.size(), 8u);
    for (const auto ability : AbilityUtils::ActiveAbilities()) {
        // The number of session cards an ability can be raised by: 4 to 6 for the active ones,
        // while the passive ones below have just the lower limit.
        const int32_t grades = configs.SessionUpgradeAbilities->GetMaxGrade(ability);
        EXPECT_GE(grades, 4) << Platform::Enums::ToString(ability);
        EXPECT_LE(grades, 6) << Platform::Enums::ToString(ability);
    }
    for (const auto ability : AbilityUtils::PassiveAbilities()) {
        EXPECT_GE(configs.SessionUpgradeAbilities->GetMaxGrade(ability), 4) << Platform::Enums::ToString(ability);
    }
    // A passive card's first grade is a gain a player notices.
    for (const auto& grade : configs.SessionUpgradeAbilities->AdditionalDamageConfigs) {
        // Checked for each grade in the list, so later grades may not drop below 0.1 either.
        EXPECT_GE(grade.AdditionalDamagePercent, 0.1f);
    }

    EXPECT_GE(configs.TalentsUpgrade->DefaultTalentsUpgradeConfigGroups.size(), 12u);
    EXPECT_GE(configs.TalentsUpgrade->SpecialTalentsUpgradeConfigGroups.size(), 1u);
    ASSERT_EQ(configs.UpgradeSupportAbilities->ConfigGroups.size(), 8u);
    // Collects the distinct player levels at which a support grade opens, across the groups; two
    // grades opening at the same level count once.
    std::set<int32_t> stages;
    for (const auto& group : configs.UpgradeSupportAbilities->ConfigGroups) {
        // Starts again for each group, so levels must rise strictly within a group but may repeat
        // between groups. Starting from 0 also requires the first grade to open at level 1 or
        // later.
        int32_t previous = 0;
        for (const auto& grade : group.AbilitiesList) {
            EXPECT_GT(grade.UpgradeConfig->AvailableFromLevel, previous) << grade.UpgradeConfig->Title;
            previous = grade.UpgradeConfig->AvailableFromLevel;
            stages.insert(previous);
        }
    }
    // Spread over the player levels, not bunched at the start.
    EXPECT_GE(stages.size(), 15u);
    // The set is sorted, so its last element is the highest opening level.
    EXPECT_GE(*stages.rbegin(), 20);

    EXPECT_EQ(configs.Resources->LivesData.MaxLivesCount, 5);
    EXPECT_EQ(configs.Resources->LivesData.RestoreTimeSec, 1800);
    EXPECT_NE(configs.Rewards->GetResourcePrice(CurrenciesType::Revives), nullptr);
}

// The first level as a new player meets it.
TEST(ShippedContent, TheFirstGroupIsThreeGentleStagesWithABigGuyToFinish) {
    const GameConfigs configs = GameConfigs::Load(GameDataTest::SourceContent() / "configs");
    // The limits on health below are multiples of this damage, so a stronger starting gun calls
    // for tougher units in the first group.
    const int32_t gunDamage = configs.GunsEquipments->GunsConfigs.front().Damage;
    const fs::path folder = GameDataTest::SourceContent() / "resources" / "Levels" / "main";
    const auto index = Veltrane::Core::LevelsGroupsInfo::Parse(Read(folder / "main_levels_groups_info.json"));
    ASSERT_EQ(index.LevelsGroups.front().size(), 3u);
    for (int stage = 0; stage < 3; ++stage) {
        // Level files are numbered through the pack, and the test takes the first three as the
        // stages of group 0.
        const auto level = LevelData::Parse(Read(folder / ("level_" + std::to_string(stage) + ".json")));
        int32_t units = 0;
        int32_t finishBigGuys = 0;
        for (const auto& entry : level.UnitSettings) {
            units += entry->Count;
            if (entry->UnitType == UnitType::Default) {
                // The starting gun kills one in two or three shots.
                EXPECT_GT(entry->Health, gunDamage);
                // With 10 damage a shot the health must lie from 11 to 30: more than one plain
                // shot and at most three.
                EXPECT_LE(entry->Health, 3 * gunDamage);
                // 30 world units in 15 to 20 s.
                EXPECT_GE(entry->Speed, 1.5f);
                // 30 / 2.0 is 15 s and 30 / 1.5 is 20 s, the two ends of the walking time.
                EXPECT_LE(entry->Speed, 2.0f);
            }
            // Adds the number of units and not of entries, so one entry with Count 2 would fail. A
            // big guy outside the finish wave is not counted here, though it does count among the
            // units.
            finishBigGuys += entry->IsFinishWave && entry->UnitType == UnitType::BigGuy ? entry->Count : 0;
        }
        EXPECT_GE(units, 10) << stage;
        EXPECT_LE(units, 15) << stage;
        // Exactly one in the last stage, numbered 2, and none in the two before it.
        EXPECT_EQ(finishBigGuys, stage == 2 ? 1 : 0) << stage;
        for (const int32_t density : level.SpawnDensityRanges) {
            EXPECT_GE(density, 2);
            EXPECT_LE(density, 3);
        }
        for (const float delay : level.SpawnDelayRanges) {
            EXPECT_GE(delay, 2.0f);
            EXPECT_LE(delay, 4.0f);
        }
    }
}

} // namespace
