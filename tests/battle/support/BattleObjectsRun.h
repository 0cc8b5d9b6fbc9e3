/*
 * Sets up the smallest battle that pooled objects need: a quiet runtime, a clock fed by its engine
 * and tweens, and a container bound to one scene. The clock and the board are bound as ready
 * instances, so whatever the container builds shares them with the test. Tests then move time on
 * by whole frames. Container.Start is left to the caller, who can add bindings first.
 */
#pragma once

// A headless run with the battle clock, a container over a battle scene and a board whose
// containers take the pooled battle objects.

#include "battle/board/BoardController.h"
#include "battle/time/TimeScaleManager.h"
#include "platform/anim/TweenEngine.h"
#include "platform/di/Container.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <memory>
#include <string>

namespace BattleTest {

// The log goes to a record that tests can search instead of to the console, and the data folder is
// a temporary one.
inline Platform::RuntimeOptions QuietRun() {
    Platform::RuntimeOptions options;
    options.temporaryDataDir = true;
    options.logToStdout = false;
    options.recordLog = true;
    return options;
}

struct BattleObjectsRun {
    // Declared first because the scene below is created from its engine; it is also destroyed
    // last, after the clock and the container that use it.
    Platform::Runtime run{QuietRun()};
    std::shared_ptr<Veltrane::App::Scenes::Game::TimeScaleManager> clock =
        std::make_shared<Veltrane::App::Scenes::Game::TimeScaleManager>();
    Platform::Scene scene = run.GetEngine().Scenes().CreateScene("Battle");
    Platform::Container container;
    Veltrane::App::Scenes::Game::BoardController* board = nullptr;

    BattleObjectsRun() {
        clock->Construct(run.GetEngine(), run.Tweens());
        container.SetScene(scene);
        container.SetEngine(&run.GetEngine());
        container.Bind<Veltrane::App::Scenes::Game::TimeScaleManager>().FromInstance(clock);
        Platform::GameObject& boardObject = scene.CreateGameObject("Board");
        board = &boardObject.AddComponent<Veltrane::App::Scenes::Game::BoardController>();
        // The two containers are set by hand, as no prefab or scene file fills the board's fields
        // here.
        board->_fxContainer = Platform::Ref<Platform::Transform>(scene.CreateGameObject("FX").GetTransform());
        board->_bulletsContainer = Platform::Ref<Platform::Transform>(scene.CreateGameObject("Bullets").GetTransform());
        container.Bind<Veltrane::App::Scenes::Game::BoardController>().FromInstance(board);
    }
    ~BattleObjectsRun() {
        // The container goes first, while the clock its objects may use is still working.
        container.Dispose();
        clock->Dispose();
    }

    void Frames(int count) { run.GetEngine().RunFrames(count); }
    // Battle seconds at 60 frames a second.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

} // namespace BattleTest
