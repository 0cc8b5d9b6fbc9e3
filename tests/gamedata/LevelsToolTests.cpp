#include "tests/gamedata/LevelsFixture.h"

#include "tools/gamedata/GameDataTool.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct LevelsTool {
    Veltrane::Testing::LevelsFixture fixture;

    LevelsTool() {
        fixture.WriteBuiltIn("main", {2, 2, 1});
        fixture.WriteBuiltIn("loop", {1, 1, 1, 1});
    }
    // The output's lines; fails the test on a non-zero exit.
    std::vector<std::string> Run(const std::string& steps) {
        std::ostringstream out, err;
        const int code = Mossgate::Tools::GameDataMain({"levels", "--data", (fixture.Root() / "data").string(), "--resources",
                                                        (fixture.Root() / "resources").string(), "--seed", "1", "--steps", steps},
                                                       out, err);
        EXPECT_EQ(code, 0) << err.str();
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
};

std::string Group(const std::string& line) { return line.substr(line.find(": ") + 2, line.find(" levels") - line.find(": ") - 2); }

} // namespace

TEST(LevelsTool, PlaysMainThenLoopInOrderThenAShuffledChainAndContinues) {
    LevelsTool tool;
    const auto lines = tool.Run("c c c c c c c f c");
    ASSERT_EQ(lines.size(), 10u);
    const std::vector<std::string> ordered = {"main group 0", "main group 1", "main group 2", "loop group 0",
                                              "loop group 1", "loop group 2", "loop group 3"};
    for (size_t i = 0; i < ordered.size(); ++i) {
        EXPECT_EQ(Group(lines[i]), ordered[i]) << lines[i];
    }
    EXPECT_NE(
        lines[0].find("levels a0000000 a0000001, attempts 1 | levelNumber=0 levelAttempts=1 levelCurrent=1 levelStage=1 levelMode=main"),
        std::string::npos)
        << lines[0];
    // The fail keeps the group and raises the attempt.
    EXPECT_EQ(Group(lines[7]), Group(lines[8]));
    EXPECT_NE(lines[8].find("attempts 2 | levelNumber="), std::string::npos) << lines[8];
    EXPECT_NE(lines[8].find("levelAttempts=2"), std::string::npos);
    EXPECT_TRUE(Platform::Files::FileExists(tool.fixture.PersistentIndex("main")));
    EXPECT_TRUE(Platform::Files::FileExists(tool.fixture.PersistentIndex("loop")));

    // A second run goes on in the random phase: the rest of one shuffled cycle.
    const auto more = tool.Run("c c c");
    std::set<std::string> cycle{Group(lines[8])};
    for (size_t i = 0; i < 3; ++i) {
        cycle.insert(Group(more[i]));
    }
    EXPECT_EQ(cycle, (std::set<std::string>{"loop group 0", "loop group 1", "loop group 2", "loop group 3"}));
    EXPECT_NE(more[0].find("levelCurrent=9"), std::string::npos) << more[0];
}

TEST(LevelsTool, AHigherBuiltInVersionReplacesTheCopyAndItsGroupCount) {
    LevelsTool tool;
    EXPECT_EQ(tool.Run("c c c").back().rfind("main passed 3 of 3", 0), 0u);
    tool.fixture.WriteBuiltIn("main", {2, 2, 1, 1, 1}, "1.0.0");
    EXPECT_EQ(Group(tool.Run("c").front()), "loop group 0");
    tool.fixture.WriteBuiltIn("main", {2, 2, 1, 1, 1}, "1.0.1");
    const auto lines = tool.Run("c");
    EXPECT_EQ(Group(lines.front()), "main group 3");
    EXPECT_EQ(lines.back().rfind("main passed 4 of 5", 0), 0u) << lines.back();
}
