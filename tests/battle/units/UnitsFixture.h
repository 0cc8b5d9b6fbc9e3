#pragma once

#include "battle/units/UnitView.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "sandbox/BattleSandbox.h"
#include "tests/battle/abilities/AbilitiesFixture.h"

#include <functional>
#include <memory>

namespace BattleTest {

using namespace Veltrane::App::Scenes::Game;

inline Platform::RuntimeOptions HeadlessRun(double frameStep = 1.0 / 60.0) {
    Platform::RuntimeOptions options;
    options.frameStep = frameStep;
    options.temporaryDataDir = true;
    options.logToStdout = false;
    options.recordLog = true;
    return options;
}

// The board, the wall and placed units over the small abilities content (wall 100, repair 2/s,
// attack distance 8), on virtual time: one frame is 1/60 s unless another frame step is given.
struct UnitsBoard {
    Platform::Runtime run;
    AbilitiesBattle abilities;
    Platform::Scene scene;
    std::unique_ptr<BattleWorld> world;

    explicit UnitsBoard(std::function<void(AbilitiesContent&)> adjust = {}, double frameStep = 1.0 / 60.0)
        : run(HeadlessRun(frameStep)), abilities(std::move(adjust)) {
        scene = run.GetEngine().Scenes().CreateScene("Battle");
        run.GetEngine().Scenes().SetActiveScene(scene);
        world = std::make_unique<BattleWorld>(run, scene, abilities.run.context.GetContainer());
        Frames(1);
    }
    ~UnitsBoard() { world.reset(); }

    void Frames(int count) { run.GetEngine().RunFrames(count); }
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }
    // Frames until `done` holds (at most `limit`); the count.
    int FramesUntil(const std::function<bool()>& done, int limit = 60 * 60) {
        int frames = 0;
        while (!done() && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    // A unit in row 0 of `lane` (z 10), walking to its lane's end.
    int Place(Veltrane::App::UnitType kind, int health, int damage = 10, float speed = 2.0f, int lane = 2, int row = 0) {
        return world->Place(kind, Veltrane::App::SkinType::SkinType1, lane, row, health, damage, speed);
    }
    IUnitController& Unit(int index) { return *world->Unit(index); }
    float Z(int index) { return world->View(index)->GetTransform().Position().z; }
    // A unit placed right at its lane's end: it strikes at once.
    int AtWall(Veltrane::App::UnitType kind, int health, int damage, int lane = 2) {
        const int index = Place(kind, health, damage, 2.0f, lane, 0);
        world->View(index)->GetTransform().SetPosition(world->LaneEnd(lane));
        Frames(2);
        return index;
    }
};

} // namespace BattleTest
