// The battle module as the game plays it: the shell loads it for a new player over the content
// set's first level.
#include "battle/health/HealthController.h"
#include "battle/rewards/SessionRewardsController.h"
#include "battle/scenes/GameManager.h"
#include "battle/session/GameSceneWindowsController.h"
#include "battle/session/SubLevelsController.h"
#include "battle/spawn/LevelPoolsController.h"
#include "battle/spawn/UnitContainers.h"
#include "battle/spawn/UnitsSpawnerController.h"
#include "battle/stages/GameSceneFinisher.h"
#include "battle/stages/GameSceneStarter.h"
#include "battle/stages/SessionController.h"
#include "battle/stages/StagesProgressController.h"
#include "battle/stages/TimerController.h"
#include "battle/time/TimeScaleManager.h"
#include "battle/units/UnitSteps.h"
#include "battle/units/UnitsAttackController.h"
#include "battle/units/UnitsController.h"
#include "battle/windows/GameSceneCurrenciesPanelController.h"
#include "core/panels/AddressablePanelController.h"
#include "core/startup/AddressablePanelData.h"
#include "game/MossgateRun.h"
#include "game/StartScene.h"
#include "platform/async/Lifetime.h"
#include "platform/di/SceneContext.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Queries.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/NetworkSteps.h"
#include "tests/battle/support/GameBattle.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

using namespace Veltrane::App;
using namespace Veltrane::App::Scenes::Game;

namespace {

// Plays the real start of the game without a window. The runtime is declared before the network
// steps because they are built on it, and members are constructed in that order. Options uses no
// member, so it can be called while the fixture is still being constructed.
struct BattleModule : ::testing::Test {
    Platform::RuntimeOptions Options() {
        Platform::RuntimeOptions options;
        options.headless = true;
        // A fixed seed keeps the run's random choices the same from one test run to the next.
        options.seed = 7;
        // A data folder of the run's own holds no earlier save, which is what makes this a new
        // player.
        options.temporaryDataDir = true;
        options.logToStdout = false;
        options.defineSettings = MossgateRun::DefineSettings;
        return options;
    }
    Platform::Runtime run{Options()};
    Platform::NetworkSteps network{run};

    void SetUp() override {
        MossgateRun::Register(run);
        run.GetEngine().Scenes().LoadScene(MossgateScenes::StartScene);
        // The battle appears some frames after the scene is loaded, so frames are run until its
        // container exists, for at most 120 frames or 2 s.
        for (int i = 0; i < 120 && Battle() == nullptr; ++i) {
            run.RunFrames(1);
        }
        // A fatal failure in SetUp skips the test's body, so the tests can dereference Battle() at
        // once.
        ASSERT_NE(Battle(), nullptr) << "a new player starts in the battle";
    }
    // Looked up anew on each call; the result is null while no battle is there.
    Platform::Container* Battle() { return BattleTest::GameBattle(run); }
    // One frame is a sixtieth of a second and a part of a frame is cut off, so 0.5 s runs 30
    // frames.
    void Seconds(double seconds) { run.RunFrames(static_cast<int>(seconds * 60.0)); }
};

TEST_F(BattleModule, OneClockAndOneStageDriverServeTheWholeScene) {
    Platform::Container& battle = *Battle();
    // Two clocks could come about by a second binding or by a new instance for each resolve; the
    // count rules out the first and the next line the second.
    EXPECT_EQ(battle.ResolveAll<TimeScaleManager>().size(), 1u);
    EXPECT_EQ(battle.Resolve<TimeScaleManager>(), battle.Resolve<TimeScaleManager>());
    EXPECT_EQ(battle.Resolve<SessionController>(), battle.Resolve<SessionController>());
    EXPECT_EQ(battle.ResolveAll<IUnitsContainer>().size(), 8u);
}

// Every class row of the scene's table resolves, once for all who ask; the battle's panels are
// registered under their class names with a panel registry of the battle's own.
TEST_F(BattleModule, EveryRowOfTheTableResolvesToOneInstance) {
    Platform::Container& battle = *Battle();
    // The instance is passed on as a plain address, so classes with nothing in common fit into one
    // table.
    struct Row {
        const char* name;
        std::function<const void*()> resolve;
    };
    // The null pointer is there just to let T be deduced and is not dereferenced. The container is
    // captured by reference and must outlive the rows.
    auto row = []<class T>(const char* name, Platform::Container& c, T*) {
        return Row{name, [&c] { return static_cast<const void*>(c.Resolve<T>().get()); }};
    };
    const std::vector<Row> rows{
        row("GameSceneCurrenciesPanelController", battle, static_cast<GameSceneCurrenciesPanelController*>(nullptr)),
        row("SubLevelsController", battle, static_cast<SubLevelsController*>(nullptr)),
        row("TimeScaleManager", battle, static_cast<TimeScaleManager*>(nullptr)),
        row("GameManager", battle, static_cast<Scenes::GameManager*>(nullptr)),
        row("SessionManager", battle, static_cast<SessionManager*>(nullptr)),
        row("GameSceneStarter", battle, static_cast<GameSceneStarter*>(nullptr)),
        row("GameSceneFinisher", battle, static_cast<GameSceneFinisher*>(nullptr)),
        row("UnitsController", battle, static_cast<UnitsController*>(nullptr)),
        row("UnitsSpawnerController", battle, static_cast<UnitsSpawnerController*>(nullptr)),
        row("UnitsAttackController", battle, static_cast<UnitsAttackController*>(nullptr)),
        row("HealthController", battle, static_cast<HealthController*>(nullptr)),
        row("SessionController", battle, static_cast<SessionController*>(nullptr)),
        row("LevelPoolsController", battle, static_cast<LevelPoolsController*>(nullptr)),
        row("SessionRewardsController", battle, static_cast<SessionRewardsController*>(nullptr)),
        row("GameSceneWindowsController", battle, static_cast<GameSceneWindowsController*>(nullptr)),
        row("StagesProgressController", battle, static_cast<StagesProgressController*>(nullptr)),
        row("TimerController", battle, static_cast<TimerController*>(nullptr)),
        row("UnitsContainersController", battle, static_cast<UnitsContainersController*>(nullptr)),
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const void* first = nullptr;
        // A class whose dependencies are not bound throws here, and the trace above names its row.
        ASSERT_NO_THROW(first = r.resolve());
        EXPECT_NE(first, nullptr);
        EXPECT_EQ(r.resolve(), first);
    }
    for (const char* panel : {"StageCompletePanel", "FailWindow", "ExtraRewardWindow", "GameSceneCurrenciesPanel"}) {
        EXPECT_TRUE(battle.HasBinding<Veltrane::Core::AddressablePanelData>(panel, false)) << panel;
    }
    EXPECT_TRUE(battle.HasBinding<Veltrane::Core::AddressablePanelController>({}, false));
}

TEST_F(BattleModule, TheFirstStagesUnitsComeInBatchesOfCellsThatTouchNoOther) {
    Platform::Container& battle = *Battle();
    auto stages = battle.Resolve<SubLevelsController>();
    auto spawner = battle.Resolve<UnitsSpawnerController>();
    // The total counts the finish wave too, so it is subtracted below wherever only the main waves
    // are meant.
    const int32_t total = stages->GetLevelTotalUnitsCount();
    ASSERT_GT(total, 0);
    EXPECT_TRUE(spawner->PlacedCells().empty()) << "the first units wait 3 s";
    // Every unit of the stage's main waves comes, once (looked at before the hero's kills can
    // end the stage and the next one's come).
    const size_t mainUnits = static_cast<size_t>(total - stages->GetFinishUnitsCount());
    // Looks once a second and stops as soon as the main units are placed; the 90 s limit ends the
    // wait if some do not come.
    for (int second = 0; second < 90 && spawner->PlacedCells().size() < mainUnits; ++second) {
        Seconds(1);
    }
    // Cells are kept apart within one batch, while a later batch may use the same cells again, so
    // they are sorted by batch first.
    std::map<int32_t, std::vector<UnitsSpawnerController::Cell>> batches;
    for (const auto& [batch, cell] : spawner->PlacedCells()) {
        batches[batch].push_back(cell);
    }
    // The wait above ends at this number or beyond it; the exact comparison also finds a unit that
    // came too often.
    const int32_t placed = static_cast<int32_t>(spawner->PlacedCells().size());
    EXPECT_EQ(placed, total - stages->GetFinishUnitsCount());
    // Rows and columns 0, 2 and 4 of a 5 x 5 grid give 3 x 3 = 9 cells that do not touch, so a
    // batch above nine could not keep the rule.
    for (const auto& [batch, cells] : batches) {
        SCOPED_TRACE(batch);
        // A 5 x 5 grid holds 9 cells apart; the content's batches are smaller.
        ASSERT_LE(cells.size(), 9u);
        std::set<std::pair<int, int>> seen;
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_TRUE(seen.insert({cells[i].x, cells[i].y}).second) << "a cell twice in one batch";
            // A cell is compared with the ones before it, so each pair is looked at once: the
            // third cell against the first two, the first against none.
            std::vector<UnitsSpawnerController::Cell> others(cells.begin(), cells.begin() + static_cast<long>(i));
            EXPECT_FALSE(UnitsSpawnerController::IsAdjacentToOccupied(cells[i], others));
        }
    }
}

TEST_F(BattleModule, PoolsHoldTheirTableSizesPerLook) {
    Platform::Container& battle = *Battle();
    auto stages = battle.Resolve<SubLevelsController>();
    int checked = 0;
    // The sizes belong to a look, which is a skin together with a kind; a look used by several
    // stages is listed once.
    for (const auto& look : SubLevelsController::GetUniqueLevelData(stages->LevelsGroup())) {
        const std::string id = UnitPoolId(look->SkinType, look->UnitType);
        SCOPED_TRACE(id);
        if (look->UnitType == UnitType::Default) {
            auto pool = battle.Resolve<DefaultUnitPool>(id);
            // The sum is compared, so the check holds whether or not some units have already left
            // the pool for the board.
            EXPECT_EQ(pool->ActiveCount() + pool->InactiveCount(), 15u);
            ++checked;
        } else if (look->UnitType == UnitType::Digger) {
            auto pool = battle.Resolve<DiggerUnitPool>(id);
            EXPECT_EQ(pool->ActiveCount() + pool->InactiveCount(), 6u);
            ++checked;
        }
    }
    // Other kinds are passed over, so without this count a group with neither kind would pass
    // having checked nothing.
    EXPECT_GT(checked, 0);
}

TEST_F(BattleModule, TheWallFallingTwiceInOneFailPausesTheClockOnce) {
    Platform::Container& battle = *Battle();
    auto session = battle.Resolve<SessionManager>();
    auto clock = battle.Resolve<TimeScaleManager>();
    // Gives the battle a second to get going, so the fail hits a running play phase.
    Seconds(1);
    // No frame runs between the two calls, as when two hits bring the wall down in the same frame.
    session->Fail(FailType::Death);
    session->Fail(FailType::Death);
    // The number of pauses is read and not just whether the clock stands, because a second pause
    // would otherwise go unseen.
    EXPECT_EQ(clock->PauseCount(std::string(TimeScaleManager::TotalGroupsID)), 1);
}

} // namespace

namespace {

TEST_F(BattleModule, TheFinishWaveStartsFiveSecondsOfBattleTimeAfterTheLastMainUnitGoes) {
    Platform::Container& battle = *Battle();
    auto session = battle.Resolve<SessionController>();
    auto units = battle.Resolve<UnitsContainersController>();
    auto clock = battle.Resolve<TimeScaleManager>();
    ASSERT_GE(session->FinishUnits(), 1) << "the first stage ends with a finish wave";
    // Battle time is summed from the clock's own frame times and not from the frames run, so time
    // during which the clock stands still is not counted.
    double battleTime = 0.0;
    std::optional<double> mainCleared;
    std::optional<double> finishStarted;
    Platform::Lifetime life;
    // The lifetime is declared after the values the callback writes, so the subscription ends
    // before they do.
    session->FinishWaveStarted().Subscribe(life, [&](Platform::Unit) { finishStarted = battleTime; });
    for (int frame = 0; frame < 60 * 240 && !finishStarted; ++frame) {
        // Done every frame because units come in batches. Units already destroyed or still playing
        // their hiding step are left for a later frame.
        for (IUnitController* unit : units->GetActiveControllers()) {
            if (!unit->IsDestroyed() && !unit->IsAnyStepsVisualizing({typeid(HidingUnitStep)})) {
                unit->TakeDamageUnitStep(DamageType::Auto, 1'000'000, 0, 0.0f, false, false);
            }
        }
        run.RunFrames(1);
        // The signal is stamped inside RunFrames, before this frame's time is added, and the
        // cleared mark after it. That shift of a frame is why the result below may be off by two
        // frames, 2/60 = 0.033 s.
        battleTime += clock->DeltaTime.Value();
        // TotalUnits falls as units go, so once it is down to the finish units the last main unit
        // has left.
        if (!mainCleared && session->TotalUnits() <= session->FinishUnits()) {
            mainCleared = battleTime;
        }
    }
    // The loop can also end at its limit of 240 s, so both moments must be there before they are
    // read.
    ASSERT_TRUE(mainCleared && finishStarted);
    EXPECT_NEAR(*finishStarted - *mainCleared, 5.0, 2.0 / 60.0);
}

} // namespace
