/*
 * Calls the abilities tool's entry point in-process, with string streams in place of the console,
 * and checks its exit code and printed text. RunTool points each run at the fixture content and
 * gathers the results in a ToolRun. The codes tell outcomes apart: 0 for a finished run, 2 for
 * arguments that are refused, 1 for content that can't be loaded.
 */
#include "tools/abilities/AbilitiesTool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

struct ToolRun {
    int code = 0;
    std::string out;
    std::string err;
};

// The content folder goes in front of the caller's arguments. Without the environment variable the
// path starts at the working directory; the null test matters because a std::string can't be built
// from a null pointer.
ToolRun RunTool(std::vector<std::string> args) {
    const char* source = std::getenv("MOSSGATE_SOURCE_DIR");
    args.insert(args.begin(), {"--content", std::string(source != nullptr ? source : ".") + "/tests/battle/abilities/fixture"});
    std::ostringstream out;
    std::ostringstream err;
    ToolRun run;
    run.code = Mossgate::Tools::AbilitiesMain(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

} // namespace

TEST(AbilitiesTool, ReproducesTheCollectorNumbersOnTheFixtureAndRestoresThem) {
    const ToolRun run = RunTool({"--gun-progress", "1", "--talents", "1", "--script",
                                 "fireball 1, fireball 2, critical_damage_chance 1, damage_reflection 1, "
                                 "accelerated_experience 1, accelerated_experience 2, additional_damage 1, "
                                 "critical_damage_chance 2"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("fireball card 2: \"+5 damage, 5 near, -10% cooldown\""));
    EXPECT_THAT(run.out, HasSubstr("fireball (grade 2): damage 25, near 5, radius 2.5, cooldown 9"));
    EXPECT_THAT(run.out, HasSubstr("critical_damage_chance (grade 1): chance 0.15"));
    // Reflection takes 30% off: 10 becomes 7, while 1 would be 0.7 and still costs 1.
    EXPECT_THAT(run.out, HasSubstr("a hit of 10 costs 7, of 1 costs 1"));
    EXPECT_THAT(run.out, HasSubstr("a kill of 7 gives 8"));
    EXPECT_THAT(run.out, HasSubstr("strike: 75 critical / 50 normal, chance 0.25"));
    EXPECT_THAT(run.out, HasSubstr("accelerated_cooldown (grade 0): shot_cooldown 1.2"));
    // Eight picks in the script, but five different abilities: three of them are taken twice.
    EXPECT_THAT(run.out, HasSubstr("restore of 5 saved abilities: identical values"));
    EXPECT_THAT(run.out, HasSubstr("fireball parameters: damage=<color=#FF0000>25 dmg/sec</color>"));
}

TEST(AbilitiesTool, OffersRepeatForASeedAndBadInputIsRefused) {
    const ToolRun first = RunTool({"--offers", "4", "--seed", "9"});
    const ToolRun again = RunTool({"--offers", "4", "--seed", "9"});
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_THAT(first.out, HasSubstr("offers 4: "));
    EXPECT_THAT(first.out, Not(HasSubstr("nothing to offer")));
    // Compares the whole output, so a single draw that ignored the seed would show.
    EXPECT_EQ(first.out, again.out);

    // A pick without a grade, an unknown ability and an unknown gun are each refused.
    EXPECT_EQ(RunTool({"--script", "fireball"}).code, 2);
    EXPECT_EQ(RunTool({"--script", "no_such_ability 1"}).code, 2);
    EXPECT_EQ(RunTool({"--gun", "gun_99"}).code, 2);
    // A known ability without that grade is no error: the pick is skipped with a message and the
    // run still ends with 0.
    const ToolRun skipped = RunTool({"--script", "saw 1"});
    EXPECT_EQ(skipped.code, 0);
    EXPECT_THAT(skipped.out, HasSubstr("saw 1: no such grade in the content (it has 0), skipped"));
    ToolRun missing;
    {
        std::ostringstream out, err;
        // Called directly because RunTool would add the fixture's --content as well.
        missing.code = Mossgate::Tools::AbilitiesMain({"--content", "/nonexistent-folder"}, out, err);
        missing.err = err.str();
    }
    EXPECT_EQ(missing.code, 1);
    EXPECT_THAT(missing.err, HasSubstr("abilities: "));
}
