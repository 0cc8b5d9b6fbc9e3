// The units' containers over a real battle: clearing gives every view back once, and once the
// battle is being torn down no kind gives its views back to pools that are going away.
#include "LevelPlayFixture.h"

#include "battle/scenes/GameManager.h"
#include "battle/spawn/UnitContainers.h"
#include "battle/spawn/UnitsSpawnerController.h"
#include "core/app/GameApplication.h"

#include <functional>

using namespace LevelPlayTest;

namespace {

// Slow, harmless and too tough for the hero: they stay on the board.
UnitEntry Standing(int unitType, int count) { return {unitType, count, 0, false, 1, 500'000.0f, 0.0f, 0.1f}; }

// A level of three stages whose first stage holds the given entries; the later two hold one
// standing unit each. The count is read before the vector is moved from, because the braces are
// evaluated left to right and the size would be lost by then. Eight entries give {8}.
std::vector<StageText> Group(std::vector<UnitEntry> units) {
    const int count = static_cast<int>(units.size());
    return {{std::move(units), {0.5}, {count}}, {{Standing(1, 1)}, {2.0}, {1}}, {{Standing(1, 1)}, {2.0}, {1}}};
}

// Hides the pool's type behind a function, so pools of eight different types can sit in one vector
// and be checked in one loop.
struct Kind {
    const char* name;
    std::function<size_t()> active; // views of the kind's skin-1 pool out on the board
};

// The lambda keeps the resolved pool and asks it at each call, so the same Kind can be read before
// and after the teardown.
template <class TPool>
Kind KindOf(Platform::Container& battle, const char* name, UnitType type) {
    auto pool = battle.Resolve<TPool>(UnitPoolId(SkinType::SkinType1, type));
    return {name, [pool] { return pool->ActiveCount(); }};
}

} // namespace

TEST_F(LevelPlay, ClearingAContainerGivesEachOfItsViewsBackOnce) {
    WriteGroup(Group({Standing(1, 3)}));
    Start();
    Platform::Container& battle = *Battle();
    auto spawner = battle.Resolve<UnitsSpawnerController>();
    // Runs at most 600 frames and stops as soon as the three units are placed. The assertion after
    // the loop catches a run that hit the limit.
    for (int i = 0; i < 10 * 60 && spawner->PlacedCells().size() < 3; ++i) {
        run.RunFrames(1);
    }
    ASSERT_EQ(spawner->PlacedCells().size(), 3u);
    auto pool = battle.Resolve<DefaultUnitPool>(UnitPoolId(SkinType::SkinType1, UnitType::Default));
    auto container = battle.Resolve<DefaultUnitContainer>();
    ASSERT_EQ(pool->ActiveCount(), 3u);
    ASSERT_EQ(container->GetControllers().size(), 3u);
    // No frame runs between here and the checks, so the counts change through Clear alone. The
    // three active views join the 12 idle ones, which makes 15. A second Clear has to leave 15, as
    // a view given back twice would upset the count.
    container->Clear();
    EXPECT_EQ(container->Count(), 0u);
    EXPECT_TRUE(container->GetControllers().empty());
    EXPECT_EQ(pool->ActiveCount(), 0u);
    EXPECT_EQ(pool->InactiveCount(), 15u);
    container->Clear();
    EXPECT_EQ(pool->InactiveCount(), 15u);
}

TEST_F(LevelPlay, OnceTheBattleIsTornDownNoKindGivesItsViewsBackAndTheClearIsMadeOnce) {
    // One unit of each of the eight kinds, so every kind's pool has exactly one view out when the
    // teardown begins.
    WriteGroup(Group(
        {Standing(1, 1), Standing(8, 1), Standing(6, 1), Standing(4, 1), Standing(2, 1), Standing(10, 1), Standing(5, 1), Standing(7, 1)}));
    Start();
    Platform::Container& battle = *Battle();
    auto spawner = battle.Resolve<UnitsSpawnerController>();
    for (int i = 0; i < 10 * 60 && spawner->PlacedCells().size() < 8; ++i) {
        run.RunFrames(1);
    }
    ASSERT_EQ(spawner->PlacedCells().size(), 8u);
    {
        // The enclosing block ends the lives of the pool handles, the containers controller and
        // the copied cancellation before ExitGame, so the test holds none of them while the scene
        // is disposed.
        const std::vector<Kind> kinds{
            KindOf<DefaultUnitPool>(battle, "Default", UnitType::Default),
            KindOf<BigGuyUnitPool>(battle, "BigGuy", UnitType::BigGuy),
            KindOf<HelmetManUnitPool>(battle, "HelmetMan", UnitType::HelmetMan),
            KindOf<DiggerUnitPool>(battle, "Digger", UnitType::Digger),
            KindOf<BombermanUnitPool>(battle, "Bomberman", UnitType::Bomberman),
            KindOf<HelmetDiggerUnitPool>(battle, "HelmetDigger", UnitType::HelmetDigger),
            KindOf<SnowmanUnitPool>(battle, "SnowMan", UnitType::SnowMan),
            KindOf<ToxicmanUnitPool>(battle, "ToxicMan", UnitType::ToxicMan),
        };
        for (const Kind& kind : kinds) {
            EXPECT_EQ(kind.active(), 1u) << kind.name;
        }
        auto units = battle.Resolve<UnitsContainersController>();
        ASSERT_EQ(units->GetActiveControllers().size(), 8u);

        // The shell ends the module's cancellation before the scene's objects are disposed.
        auto apps = Platform::FindObjectsOfType<Veltrane::Core::GameApplication>();
        ASSERT_EQ(apps.size(), 1u);
        ASSERT_TRUE(apps.front()->ModuleCancellation().has_value());
        // The source is copied out of the application, and the test relies on the copy cancelling
        // the same module.
        Platform::CancellationTokenSource module = *apps.front()->ModuleCancellation();
        module.Cancel();
        // The order is the point: cancel first, then dispose. With the module cancelled, disposing
        // empties the list of controllers but leaves each pool's active count at 1, unlike the
        // Clear above, which brings it to 0. The second call must change nothing.
        units->Dispose();
        units->Dispose();
        EXPECT_TRUE(units->GetActiveControllers().empty());
        for (const Kind& kind : kinds) {
            EXPECT_EQ(kind.active(), 1u) << kind.name << ": a view went back to its pool after the teardown began";
        }
    }
    // The scene's own disposal finds the units already gone.
    battle.Resolve<Scenes::GameManager>()->ExitGame();
    // Seeing the menu's text within the limit shows that the exit ran through after the units had
    // been disposed by hand.
    Script("wait until text \"PLAY\" visible within 5s\n");
}
