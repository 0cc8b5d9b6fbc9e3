// A headless start of the game binds every config before anything starts, or stops at a
// damaged one.
#include "ConfigTestSupport.h"

#include "game/MossgateRun.h"
#include "game/StartScene.h"
#include "platform/base/LogSinks.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/NetworkSteps.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace Veltrane::App;
namespace fs = std::filesystem;

namespace {

// Options for a run that a test can repeat and read back: the seed is fixed, the data folder is
// temporary, and the log is recorded rather than printed. Without `resources` the root stays unset
// and the run uses its own default.
Platform::RuntimeOptions Headless(std::optional<fs::path> resources = std::nullopt) {
    Platform::RuntimeOptions options;
    options.headless = true;
    options.seed = 3;
    options.temporaryDataDir = true;
    options.logToStdout = false;
    options.recordLog = true;
    options.defineSettings = MossgateRun::DefineSettings;
    options.resourcesRoot = std::move(resources);
    return options;
}

// The game started headless for 30 frames.
struct HeadlessStart {
    // Must stay above `network`, which is built from it; members are built in this order and
    // destroyed in reverse.
    Platform::Runtime run;
    Platform::NetworkSteps network{run}; // the probes ask loopback peers

    // Registering comes before loading the start scene, and the frames run last. All 60 frames are
    // over when the constructor returns, so a test looks at the state start-up has reached and has
    // nothing left to drive.
    explicit HeadlessStart(std::optional<fs::path> resources) : run(Headless(std::move(resources))) {
        MossgateRun::Register(run);
        run.GetEngine().Scenes().LoadScene(MossgateScenes::StartScene);
        run.RunFrames(60); // start-up waits for consent and the SDKs
    }
};

// Picks the bound configs out of the log, in log order. The prefix "Config bound: " is 14
// characters long, so "Config bound: AudioConfig" gives "AudioConfig"; a changed prefix needs the
// number changed too.
std::vector<std::string> BoundConfigs(const Platform::RecordingLogSink& log) {
    std::vector<std::string> bound;
    for (const auto& text : log.Texts()) {
        if (text.starts_with("Config bound: ")) {
            bound.push_back(text.substr(14));
        }
    }
    return bound;
}

TEST(ConfigsStart, AnEmptyDataFolderBindsEveryConfigInOrderAndReachesTheFirstModule) {
    HeadlessStart start(std::nullopt);
    Platform::Runtime& run = start.run;

    // Whole lists are compared, so a missing, extra, repeated or reordered config fails. A new
    // config has to be entered here at its place in the binding order. AudioConfig stands without
    // a file name.
    EXPECT_EQ(BoundConfigs(*run.LogRecord()), (std::vector<std::string>{
                                                  "FxConfig (fx_config.json)",
                                                  "AudioConfig",
                                                  "IconsConfig (icons_config.json)",
                                                  "UnitsConfig (units_config.json)",
                                                  "SessionConfig (session_config.json)",
                                                  "RewardsConfig (rewards_config.json)",
                                                  "ResourcesConfig (resources_config.json)",
                                                  "BoostersConfig (boosters_config.json)",
                                                  "InGameExperienceConfig (in_game_experience_config.json)",
                                                  "BulletsConfig (bullets_config.json)",
                                                  "BoostersButtonsConfig (boosters_buttons_config.json)",
                                                  "BoostersObjectsConfig (boosters_objects_config.json)",
                                                  "TweenAnimationConfig (tween_animation_config.json)",
                                                  "TextFxConfig (text_fx_config.json)",
                                                  "PanelsConfig (panels_config.json)",
                                                  "TutorialsConfig (tutorial_config.json)",
                                                  "DefaultAbilitiesConfig (default_abilities_config.json)",
                                                  "SessionUpgradeAbilitiesConfig (session_upgrade_abilities_config.json)",
                                                  "TalentsUpgradeConfig (talents_upgrade_config.json)",
                                                  "UpgradeSupportAbilitiesConfig (upgrade_support_abilities_config.json)",
                                                  "GunsEquipmentsConfig (guns_equipments_config.json)",
                                                  "CharactersEquipmentsConfig (characters_equipments_config.json)",
                                                  "DronesEquipmentsConfig (drones_equipments_config.json)",
                                              }));
    EXPECT_TRUE(run.GetEngine().Scenes().GetSceneByName(MossgateScenes::GameScene).IsValid());
}

TEST(ConfigsStart, ADamagedConfigStopsStartUpWithItsFileNameInTheLog) {
    GameDataTest::TempFolder temp;
    const fs::path content = GameDataTest::CopyContent(temp.path);
    // The text is well-formed JSON, so it is the value of one field that is refused and not the
    // syntax. That is why the error can give the path down to `_bulletType` in list entry 0.
    Platform::Files::WriteText(content / "configs" / "bullets_config.json", R"({"_bulletSettingsList": [{"_bulletType": "laser"}]})");

    // The root handed over is content/resources while the damaged file lies in content/configs:
    // the run has to find the configs beside the resources folder it is given.
    HeadlessStart start(content / "resources");
    Platform::Runtime& run = start.run;

    EXPECT_TRUE(run.LogRecord()->Contains(Platform::LogLevel::Error, "bullets_config.json: $._bulletSettingsList[0]._bulletType"));
    // BulletsConfig is tenth in the binding order, yet not even the nine before it may be bound.
    // One damaged file is found before the first binding, so no half-bound set is left behind.
    EXPECT_TRUE(BoundConfigs(*run.LogRecord()).empty());
    // Both scenes are checked, so start-up may not slip past the damaged config into the menu
    // either.
    EXPECT_FALSE(run.GetEngine().Scenes().GetSceneByName(MossgateScenes::GameScene).IsValid());
    EXPECT_FALSE(run.GetEngine().Scenes().GetSceneByName(MossgateScenes::MenuScene).IsValid());
}

TEST(ConfigsStart, ALoopPackWithoutGroupsStillReachesTheFirstModule) {
    GameDataTest::TempFolder temp;
    const fs::path content = GameDataTest::CopyContent(temp.path);
    // The index stays readable and merely lists no groups. This separates an empty loop pack,
    // which start-up must survive, from a damaged file such as the one in the test above.
    Platform::Files::WriteText(content / "resources" / "Levels" / "loop" / "loop_levels_groups_info.json",
                               R"({"LevelsGroups":[],"Version":"1.0.0"})");

    HeadlessStart start(content / "resources");
    Platform::Runtime& run = start.run;

    // The groups to come run out after the main pack instead of hanging the start.
    EXPECT_TRUE(run.LogRecord()->Contains(Platform::LogLevel::Error, "The loop pack has no group: no level to play"));
    // The same run logs an error and still loads the game scene, so an error in the log does not
    // by itself mean that start-up stopped.
    EXPECT_TRUE(run.GetEngine().Scenes().GetSceneByName(MossgateScenes::GameScene).IsValid());
}

} // namespace
