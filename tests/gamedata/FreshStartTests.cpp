// A headless first start writes the game's five sections with their defaults and installs both
// level packs.
#include "game/MossgateRun.h"
#include "game/StartScene.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/json/Json.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/NetworkSteps.h"
#include "tools/savedata/SaveDataTool.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace Veltrane::App;

namespace {

// Reads a section back through the save tool's own decrypt command, so the test sees what reached
// the disk, not what the run still holds in memory.
Platform::Json::Value Section(Platform::Runtime& run, const std::string& name) {
    std::ostringstream out, err;
    const auto file = run.Data().Datas() / (name + ".json");
    EXPECT_EQ(Mossgate::Tools::SaveDataMain({"decrypt", file.string()}, out, err), 0) << err.str();
    return Platform::Json::Parse(out.str());
}

} // namespace

TEST(FreshStart, WritesTheFiveSectionsWithTheirDefaultsAndInstallsBothPacks) {
    Platform::RuntimeOptions options;
    options.headless = true;
    options.seed = 1;
    // The defaults can only be checked in a folder without an earlier save, so the run must not
    // share one with other runs.
    options.temporaryDataDir = true;
    options.logToStdout = false;
    options.defineSettings = MossgateRun::DefineSettings;
    Platform::Runtime run(options);
    // Declared after the runtime it refers to, so it is destroyed first.
    Platform::NetworkSteps network(run); // the probes ask loopback peers
    MossgateRun::Register(run);
    run.GetEngine().Scenes().LoadScene(MossgateScenes::StartScene);
    // The start is spread over frames. All that is checked below must be on disk once these 120
    // have run.
    run.RunFrames(120);

    const auto currencies = Section(run, "CurrenciesData");
    EXPECT_EQ(currencies["BoughtCharactersTypes"], Platform::Json::Value::parse("[1]"));
    EXPECT_EQ(currencies["BoughtGunsType"], Platform::Json::Value::parse("[1]"));
    // An assertion, not an expectation, because the lines below index into this array.
    ASSERT_EQ(currencies["Currencies"].size(), 7u);
    // The start amounts of content/configs/resources_config.json.
    EXPECT_EQ(currencies["Currencies"][0]["Name"], "coins");
    // Comparing the dumped text also fixes the form: a quoted "150" or 150.0 would fail where 150
    // passes.
    EXPECT_EQ(currencies["Currencies"][0]["Value"]["Value"].dump(), "150");
    EXPECT_EQ(currencies["Currencies"][2]["Name"], "energy");
    EXPECT_EQ(currencies["Currencies"][2]["Value"]["Value"].dump(), "5");

    const auto player = Section(run, "PlayerData");
    // Every configured gun and skin has its entry, none bought.
    EXPECT_EQ(player["GunsProgress"], Platform::Json::Value::parse(R"({"gun_01":-1,"gun_02":-1,"gun_03":-1,"gun_04":-1,"gun_05":-1})"));
    EXPECT_EQ(player["CharacterSkinEquipmentProgress"],
              Platform::Json::Value::parse(R"({"character_type_01":-1,"character_type_02":-1,"character_type_03":-1,)"
                                           R"("character_type_04":-1,"character_type_05":-1})"));
    EXPECT_EQ(Section(run, "GameData")["MainLevelsCompleted"], 0);
    EXPECT_EQ(Section(run, "TutorialData")["CompletedTutorials"], Platform::Json::Value::array());
    // A new player starts straight in the battle, which saves its first stage at once.
    EXPECT_EQ(Section(run, "LevelProgressData")["CurrentStage"], 0);

    const auto app = Section(run, "AppData");
    for (const char* pack : {"main", "loop"}) {
        EXPECT_TRUE(Platform::Files::FileExists(run.Data().Levels() / pack / (std::string(pack) + "_levels_groups_info.json")));
        EXPECT_EQ(app["LevelsGroupsPackDatas"][pack]["LevelsGroupAttempts"]["Value"], 1) << pack;
        // Only a count above zero is asked for, so a pack may gain or lose groups without breaking
        // this test.
        EXPECT_GT(app["LevelsGroupsPackDatas"][pack]["LevelsGroupsCount"]["Value"].get<int>(), 0) << pack;
    }
}
