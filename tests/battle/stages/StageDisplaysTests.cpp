/*
 * Checks what the player is shown of a battle's time and stage progress, without running a battle.
 * The timer part compares formatted text. The progress part puts a panel on a headless scene,
 * feeds the controller kills and stage starts, and reads the panel back. The stages object is
 * shared with the controller, so a test moves it on first and then signals the start.
 */
#include "battle/session/SubLevelsController.h"
#include "battle/stages/StagesProgressController.h"
#include "battle/stages/TimerController.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Veltrane::App;
using namespace Veltrane::App::Scenes::Game;

// Fractions are cut off, not rounded: 59.9 shows 00:59. Minutes do not roll over into hours, so
// 6000 seconds show 100:00, and a negative time shows as zero.
TEST(BattleTimer, ShowsWholeMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* shown;
    };
    const std::vector<Case> cases{{0.0f, "00:00"},   {59.9f, "00:59"},    {61.0f, "01:01"},
                                  {125.5f, "02:05"}, {6000.0f, "100:00"}, {-3.0f, "00:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TimerController::Format(c.seconds), c.shown);
    }
}

namespace {

// A panel on a scene and the controller over a group entered at `stage`.
struct StagePanel {
    Platform::Engine engine{Platform::EngineOptions{.headless = true}};
    Platform::Engine::Scope engineScope{engine};
    Platform::Scene scene = engine.Scenes().CreateScene("Stages");
    // A reference to a component that lives on the scene's object, so the scene has to be declared
    // before it and outlive it.
    StagesProgressPanel& panel = scene.CreateGameObject("Panel").AddComponent<StagesProgressPanel>();
    std::shared_ptr<SubLevelsController> stages = std::make_shared<SubLevelsController>();
    StagesProgressController progress;
    Platform::Subject<Platform::Unit> started;

    // The stages take their group before the controller is initialized, because the panel is
    // expected to show the entered stage as soon as this constructor returns, with no start
    // signalled.
    StagePanel(int32_t stage, std::vector<LevelData> group) {
        stages->Initialize(stage, std::move(group));
        progress.Construct(stages, Platform::Ref<StagesProgressPanel>(&panel));
        progress.Initialize(started.AsObservable());
    }
};

LevelData Stage(int32_t units) {
    LevelData stage;
    auto entry = std::make_shared<UnitSettings>();
    entry->UnitType = UnitType::Default;
    entry->Count = units;
    stage.UnitSettings.push_back(entry);
    return stage;
}

} // namespace

TEST(StagesProgress, TargetsAreCumulativeOverTheStagesPlayed) {
    StagePanel s(0, {Stage(8), Stage(12), Stage(5)});
    auto& panel = s.panel;
    auto& progress = s.progress;
    EXPECT_EQ(panel.WaveText(), "Wave 1/3");
    EXPECT_EQ(panel.TargetKills(), 8);
    for (int i = 0; i < 8; ++i) {
        progress.AddUnit(1);
    }
    EXPECT_FLOAT_EQ(panel.Progress(), 1.0f);
    // Moving the index does not signal anything by itself; the test sends the start afterwards, so
    // the panel is refreshed with the new stage already current.
    s.stages->IncreaseSubLevel();
    s.started.OnNext();
    EXPECT_EQ(panel.WaveText(), "Wave 2/3");
    EXPECT_EQ(panel.CurrentKills(), 8);
    // The target is 8 + 12 = 20, while the bar covers the running stage alone: after one more kill
    // it shows (9 - 8) / (20 - 8) = 1/12.
    EXPECT_EQ(panel.TargetKills(), 20);
    progress.AddUnit(1);
    EXPECT_EQ(panel.CurrentKills(), 9);
    EXPECT_FLOAT_EQ(panel.Progress(), 1.0f / 12.0f);
}

// Entering at index 2 leaves out the 8 and 12 units of the stages before it, so kills and target
// both start from 0.
TEST(StagesProgress, EnteringAtTheSavedLastStageCountsFromIt) {
    StagePanel s(2, {Stage(8), Stage(12), Stage(0)});
    auto& panel = s.panel;
    auto& progress = s.progress;
    EXPECT_EQ(panel.WaveText(), "Wave 3/3");
    EXPECT_EQ(panel.CurrentKills(), 0);
    EXPECT_EQ(panel.TargetKills(), 0);
    // A stage of no units shows as done rather than dividing by zero.
    progress.AddUnit(0);
    EXPECT_FLOAT_EQ(panel.Progress(), 1.0f);
}
