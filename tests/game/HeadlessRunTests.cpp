// The game as main runs it: a headless run on an empty data folder.
#include "flows/pause/PauseWindows.h"
#include "game/MossgateApp.h"
#include "game/MossgateRun.h"
#include "game/StartScene.h"
#include "gamedata/configs/ConfigAssetKeys.h"
#include "gamedata/configs/GameConfigs.h"
#include "platform/base/LogSinks.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Queries.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/NetworkSteps.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Veltrane::App;

namespace {

Platform::RuntimeOptions Headless(std::map<std::string, std::string> overrides = {}) {
    Platform::RuntimeOptions options;
    options.headless = true;
    options.seed = 5;
    options.temporaryDataDir = true;
    options.logToStdout = false;
    options.recordLog = true;
    options.defineSettings = MossgateRun::DefineSettings;
    options.settingsOverrides = std::move(overrides);
    return options;
}

TEST(HeadlessRun, AnEmptyDataFolderStartsTheGameAndReachesTheFirstModule) {
    Platform::Runtime run(Headless({{"cpu_mhz", "1499"}}));
    Platform::NetworkSteps network(run); // the probes ask loopback peers
    MossgateRun::Register(run);
    run.GetEngine().Scenes().LoadScene(MossgateScenes::StartScene);
    run.RunFrames(60);

    EXPECT_EQ(run.GetEngine().TargetFrameRate(), 30);
    EXPECT_EQ(Platform::Screen::SleepTimeout(), Platform::Screen::NeverSleep);
    EXPECT_TRUE(run.GetEngine().Scenes().GetSceneByName("Game").IsValid());
    auto* app = Platform::FindFirstComponentOfType<MossgateApp>(run.GetEngine().Scenes().GetSceneByName(MossgateScenes::StartScene), true);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->CurrentScene(), Scenes::SceneToken::Type::Game);

    // Every servant's changes, in the order they happened.
    const std::vector<std::string> texts = run.LogRecord()->Texts();
    for (const char* name :
         {"DataServant", "UserDataServant", "AudioServant", "InternetConnectionServant", "UserInfo", "PurchaseServant"}) {
        const std::string prefix = std::string("[") + name + "] State: ";
        std::vector<std::string> states;
        for (const auto& t : texts)
            if (t.rfind(prefix, 0) == 0) states.push_back(t.substr(prefix.size(), t.find(" (frame") - prefix.size()));
        EXPECT_EQ(states, (std::vector<std::string>{"WaitingForDependencies", "Initializing", "Ready"})) << name;
    }
}

// What the asset-key check resolves against is what the game itself has registered once the
// battle is up: every key of the shipped configs finds its template, picture, material or curve.
TEST(HeadlessRun, TheBattleFindsEveryAssetKeyTheConfigsName) {
    Platform::Runtime run(Headless());
    Platform::NetworkSteps network(run);
    MossgateRun::Register(run);
    run.GetEngine().Scenes().LoadScene(MossgateScenes::StartScene);
    run.RunFrames(60);
    ASSERT_TRUE(run.GetEngine().Scenes().GetSceneByName("Game").IsValid());

    size_t keys = 0;
    GameConfigs::Load(GameConfigs::FindFolder(&run)).ForEachFile([&](std::string_view asset, const auto& record) {
        for (const auto& entry : ConfigAssetKeys::Collect(record, &run.Assets())) {
            ++keys;
            EXPECT_TRUE(entry.resolves) << GameConfigs::FileName(asset) << ": " << entry.path << ": " << entry.kind << " " << entry.key;
        }
    });
    EXPECT_GT(keys, 100u);
}

} // namespace

namespace {

TEST(HeadlessRun, EscapePausesTheBattleWithoutLeavingItAndReturnPlaysFromTheMenu) {
    Platform::Runtime run(Headless());
    Platform::NetworkSteps network(run); // the probes ask loopback peers
    MossgateRun::Register(run);
    Platform::SceneManager& scenes = run.GetEngine().Scenes();
    scenes.LoadScene(MossgateScenes::StartScene);
    // The start waits for the first connection probe and for consent.
    run.RunFrames(60);
    ASSERT_TRUE(scenes.GetSceneByName("Game").IsValid());
    using Veltrane::App::Scenes::Game::LoseLiveWindow;
    using Veltrane::App::Scenes::Game::PauseWindow;

    // Escape is the back key: the pause opens, and a second press goes back to the battle.
    run.Scripted().Key(Platform::KeyCode::Escape);
    run.RunFrames(60);
    EXPECT_TRUE(scenes.GetSceneByName("Game").IsValid());
    ASSERT_EQ(Platform::FindObjectsOfType<PauseWindow>().size(), 1u);
    run.Scripted().Key(Platform::KeyCode::Escape);
    run.RunFrames(60);
    EXPECT_TRUE(Platform::FindObjectsOfType<PauseWindow>().empty());
    EXPECT_TRUE(scenes.GetSceneByName("Game").IsValid());
    EXPECT_FALSE(scenes.GetSceneByName("Menu").IsValid());

    // The way out is the pause window's home, asked again. A module change waits for the
    // animated panels: the splash fading out, the transition panel fading in.
    run.Scripted().Key(Platform::KeyCode::Escape);
    run.RunFrames(60);
    ASSERT_EQ(Platform::FindObjectsOfType<PauseWindow>().size(), 1u);
    Platform::FindObjectsOfType<PauseWindow>().front()->_mainButton->Press();
    run.RunFrames(30);
    ASSERT_EQ(Platform::FindObjectsOfType<LoseLiveWindow>().size(), 1u);
    Platform::FindObjectsOfType<LoseLiveWindow>().front()->_loseButton->Press();
    run.RunFrames(60);
    EXPECT_FALSE(scenes.GetSceneByName("Game").IsValid());
    ASSERT_TRUE(scenes.GetSceneByName("Menu").IsValid());

    run.Scripted().Key(Platform::KeyCode::Return);
    run.RunFrames(60);
    EXPECT_TRUE(scenes.GetSceneByName("Game").IsValid());
    EXPECT_FALSE(scenes.GetSceneByName("Menu").IsValid());
}

} // namespace
