/*
 * Starts the whole game without a window over a data folder the test has prepared, so that levels
 * can be played and checked as a player sees them. A test first writes its stages or a saved
 * state, then calls Start, which registers the game, loads the first scene and runs frames until
 * the battle's container exists. Scripts go through a runner on the same runtime, so frames run by
 * a script and by the test move the same battle on.
 */
#pragma once

// The game started over a prepared data folder (LevelGroupFiles.h). Scripts run on the same run,
// so what a player sees is checked with the scenario language.

#include "battle/scenes/BattleCommands.h"
#include "battle/stages/SessionController.h"
#include "game/MossgateRun.h"
#include "game/StartScene.h"
#include "platform/di/SceneContext.h"
#include "platform/io/DataFolder.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Queries.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/ScenarioRunner.h"
#include "tests/battle/support/GameBattle.h"
#include "tests/battle/support/LevelGroupFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace LevelPlayTest {

using namespace Veltrane::App;
using namespace Veltrane::App::Scenes::Game;

struct LevelPlay : ::testing::Test {
    static Platform::RuntimeOptions Options() {
        Platform::RuntimeOptions options;
        options.headless = true;
        options.seed = 7;
        options.temporaryDataDir = true;
        options.logToStdout = false;
        // Keeps the log, which the scripts' "expect log" lines are checked against.
        options.recordLog = true;
        options.defineSettings = MossgateRun::DefineSettings;
        return options;
    }
    Platform::Runtime run{Options()};
    // Built on the runtime above, so it must stay declared after it.
    Platform::ScenarioRunner runner{run, Platform::ScenarioRunnerOptions{.startScene = ""}};

    LevelPlay() {
        // Makes the battle's debug commands known to the scripts, such as "debug battle.autokill
        // 0.2". The engine is fetched when a command runs, and both lambdas hold this fixture,
        // which therefore has to outlive them.
        Scenes::BattleCommands::Register([this]() -> Platform::Engine& { return run.GetEngine(); },
                                         [this](std::string name, Scenes::BattleCommands::Command command) {
                                             runner.AddDebugCommand(std::move(name), std::move(command));
                                         });
    }

    std::filesystem::path Root() { return run.Data().Root(); }

    // The namespace is written out because this member hides the free function of the same name;
    // without it the call would look no further than the class.
    void WriteGroup(const std::vector<StageText>& stages) { LevelPlayTest::WriteGroup(Root(), stages); }
    void WriteSaved(const std::string& section, const nlohmann::json& json) { LevelPlayTest::WriteSaved(Root(), section, json); }

    // A new player's start goes straight into the battle.
    void Start() {
        MossgateRun::Register(run);
        run.GetEngine().Scenes().LoadScene(MossgateScenes::StartScene);
        for (int i = 0; i < 240 && Battle() == nullptr; ++i) {
            run.RunFrames(1);
        }
        ASSERT_NE(Battle(), nullptr) << "a new player starts in the battle";
    }

    Platform::Container* Battle() { return BattleTest::GameBattle(run); }

    // Runs script lines; every one must pass.
    void Script(const std::string& text) {
        // The transcript is printed on failure; the test itself goes on.
        const Platform::ScenarioResult result = runner.RunText(text);
        EXPECT_TRUE(result.Succeeded()) << result.transcript;
    }
    // Asks without failing the test, so it can be polled until something shows.
    bool Holds(const std::string& expectation) { return runner.RunText(expectation).Succeeded(); }

    void Seconds(double seconds) { run.RunFrames(static_cast<int>(seconds * 60.0)); }
};

} // namespace LevelPlayTest
