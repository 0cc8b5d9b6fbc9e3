#pragma once
// The start the battle frame benches share: a quiet headless run with a new "Battle" scene as its
// active scene, and the units bench's crowd.
#include "battle/units/UnitView.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "sandbox/BattleSandbox.h"

#include <array>
#include <memory>

namespace BenchBoard {

inline std::unique_ptr<Platform::Runtime> QuietRun() {
    Platform::RuntimeOptions options;
    options.temporaryDataDir = true;
    options.logToStdout = false;
    options.logToFile = false;
    return std::make_unique<Platform::Runtime>(options);
}

inline Platform::Scene ActiveBattleScene(Platform::Runtime& run) {
    Platform::Scene scene = run.GetEngine().Scenes().CreateScene("Battle");
    run.GetEngine().Scenes().SetActiveScene(scene);
    return scene;
}

// 400 walkers of six kinds, slow enough to stay on their lanes for the whole measure, and 100
// strikers at the wall that do no damage, so the wall stands and the loop goes on.
inline void PlaceCrowd(Veltrane::App::Scenes::Game::BattleWorld& world) {
    using Veltrane::App::SkinType;
    using Veltrane::App::UnitType;
    static constexpr std::array<UnitType, 6> Kinds{UnitType::Default, UnitType::BigGuy,   UnitType::HelmetMan,
                                                   UnitType::SnowMan, UnitType::ToxicMan, UnitType::Bomberman};
    for (int i = 0; i < 400; ++i) {
        world.Place(Kinds[static_cast<size_t>(i) % Kinds.size()], SkinType::SkinType1, i % 5, (i / 5) % 5, 1000000, 0, 0.01f);
    }
    for (int i = 0; i < 100; ++i) {
        const int unit = world.Place(UnitType::Default, SkinType::SkinType2, i % 5, 0, 1000000, 0, 2.0f);
        world.View(unit)->GetTransform().SetPosition(world.LaneEnd(i % 5));
    }
}

} // namespace BenchBoard
