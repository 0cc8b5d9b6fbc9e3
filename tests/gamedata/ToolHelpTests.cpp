/*
 * Runs three command-line tools in process through their entry functions and checks how they
 * answer a request for help. One table pairs each tool's name with its entry point and the example
 * lines its help must contain, and a nested loop tries three argument lists on every entry, with
 * string streams in place of the console.
 */
#include "tools/abilities/AbilitiesTool.h"
#include "tools/gamedata/GameDataTool.h"
#include "tools/savedata/SaveDataTool.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Main = std::function<int(const std::vector<std::string>&, std::ostream&, std::ostream&)>;

// Every tool answers --help and -h, alone or after a command, with its usage and an example of
// each command on standard output, and exit code 0.
TEST(ToolHelp, EveryToolAnswersHelpWithItsUsageAndExamples) {
    struct Case {
        const char* tool;
        Main main;
        std::vector<std::string> examples;
    };
    const std::vector<Case> cases{
        {"gamedata",
         Mossgate::Tools::GameDataMain,
         {"gamedata configs ", "gamedata import ", "gamedata xp --base ", "gamedata levels --data ", "gamedata levels --verify",
          "gamedata balance"}},
        {"savedata", Mossgate::Tools::SaveDataMain, {"savedata decrypt ", "savedata encrypt "}},
        {"abilities", Mossgate::Tools::AbilitiesMain, {"abilities --script "}},
    };
    for (const Case& c : cases) {
        // The third list puts "xp" before the flag for every tool, though only gamedata's examples
        // name that command, so help must win over whatever word precedes it.
        for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"xp", "--help"}}) {
            SCOPED_TRACE(std::string(c.tool) + " " + args.front());
            std::ostringstream out;
            std::ostringstream err;
            EXPECT_EQ(c.main(args, out, err), 0);
            // Searching backwards from position 0 can match only at position 0, so the usage line
            // must open the output.
            EXPECT_EQ(out.str().rfind("usage: " + std::string(c.tool), 0), 0u) << out.str();
            const std::string text = out.str();
            const size_t examples = text.find("examples:\n");
            ASSERT_NE(examples, std::string::npos) << text;
            // Searching from the heading onward keeps a command named in the usage part from
            // counting as an example.
            for (const std::string& example : c.examples) {
                EXPECT_NE(text.find("  " + example, examples), std::string::npos) << example;
            }
            EXPECT_TRUE(err.str().empty()) << err.str();
        }
    }
}

} // namespace
