// The pause of a running battle, opened from the bottom bar and answered through its windows: the
// battle clock's hold, the dimming background and the pause's turn among the battle's blocking
// windows must last exactly as long as the pause, whatever way it ends.
#include "flows/pause/PauseWindows.h"
#include "flows/settings/SettingsWindow.h"
#include "tests/battle/session/LevelPlayFixture.h"
#include "tests/battle/support/BattleWindowsDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using namespace Veltrane::App;
using namespace Veltrane::App::Scenes::Game;

struct PauseWindows : LevelPlayTest::LevelPlay {
    std::optional<BattleTest::BattleWindowsDriver> w;

    void SetUp() override {
        Start();
        ASSERT_NE(Battle(), nullptr);
        w.emplace(run, *Battle());
        ASSERT_TRUE(w->Settle()) << "the battle runs with no window up";
    }
    // Presses the pause button and waits for the pause window.
    PauseWindow* OpenPause() {
        EXPECT_TRUE(w->PressPause());
        return w->Shown<PauseWindow>();
    }
    static void Press(const Platform::Ref<Platform::Button>& button) {
        ASSERT_NE(button.Get(), nullptr);
        button->Press();
    }
};

TEST_F(PauseWindows, TheClockStopsAtThePressAndContinueGivesEverythingBack) {
    ASSERT_TRUE(w->PressPause());
    EXPECT_TRUE(w->Paused()) << "the clock stops in the frame of the press, before the window loads";
    PauseWindow* window = w->Shown<PauseWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(w->Paused());
    EXPECT_EQ(w->Backgrounds(), 1u);
    Press(window->_continueButton);
    ASSERT_TRUE(w->Settle());
    EXPECT_TRUE(w->NothingLeft());
    EXPECT_FALSE(w->BottomBar()->PauseShowing());
    // A second pause works as the first.
    window = OpenPause();
    ASSERT_NE(window, nullptr);
    Press(window->_continueButton);
    EXPECT_TRUE(w->Settle());
}

TEST_F(PauseWindows, SettingsAndBackShowThePauseAgainWithTheClockStoppedAllAlong) {
    PauseWindow* window = OpenPause();
    ASSERT_NE(window, nullptr);
    bool ranMeanwhile = false;
    Platform::Lifetime watch;
    w->clock->IsPause.Subscribe(watch, [&](bool paused) { ranMeanwhile = ranMeanwhile || !paused; });
    Press(window->_settingsButton);
    SettingsWindow* settings = w->Shown<SettingsWindow>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(w->Backgrounds(), 2u) << "the pause's dimming, and the settings' own over it";
    settings->Back();
    PauseWindow* again = w->Shown<PauseWindow>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(w->Loaded<SettingsWindow>(), nullptr);
    EXPECT_EQ(w->Backgrounds(), 1u) << "the settings took theirs, the pause keeps its own";
    EXPECT_FALSE(ranMeanwhile) << "the clock stood all along";
    watch.End();
    Press(again->_continueButton);
    ASSERT_TRUE(w->Settle());
    EXPECT_TRUE(w->NothingLeft());
}

TEST_F(PauseWindows, AFallDuringThePauseWaitsForItsEndAcrossTheWindowsItShowsAgain) {
    PauseWindow* window = OpenPause();
    ASSERT_NE(window, nullptr);
    w->WallFalls();
    Seconds(1.0);
    EXPECT_EQ(w->Loaded<FailWindow>(), nullptr) << "the fall waits behind the pause";
    // The pause window goes and comes back through the settings: the turn stays the pause's.
    Press(window->_settingsButton);
    SettingsWindow* settings = w->Shown<SettingsWindow>();
    ASSERT_NE(settings, nullptr);
    settings->Back();
    window = w->Shown<PauseWindow>();
    ASSERT_NE(window, nullptr);
    Seconds(0.5);
    EXPECT_EQ(w->Loaded<FailWindow>(), nullptr) << "not over the pause shown again";
    Press(window->_continueButton);
    EXPECT_NE(w->Shown<FailWindow>(), nullptr) << "the fall's window follows the pause";
    EXPECT_EQ(w->Loaded<PauseWindow>(), nullptr);
}

TEST_F(PauseWindows, TheBackKeyClosesTheTopWindowFirstAndHomeThenStayReturns) {
    PauseWindow* window = OpenPause();
    ASSERT_NE(window, nullptr);
    Press(window->_mainButton);
    LoseLiveWindow* question = w->Shown<LoseLiveWindow>();
    ASSERT_NE(question, nullptr);
    // The back key: the question goes, the pause window stands again.
    w->BottomBar()->Back();
    window = w->Shown<PauseWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(w->Loaded<LoseLiveWindow>(), nullptr);
    EXPECT_TRUE(w->Paused());
    // Home again, Stay: back to the pause window.
    Press(window->_mainButton);
    question = w->Shown<LoseLiveWindow>();
    ASSERT_NE(question, nullptr);
    Press(question->_closeButton);
    window = w->Shown<PauseWindow>();
    ASSERT_NE(window, nullptr);
    // The back key on the pause window itself is Continue.
    w->BottomBar()->Back();
    ASSERT_TRUE(w->Settle());
    EXPECT_TRUE(w->NothingLeft());
    EXPECT_NE(Battle(), nullptr) << "still in the battle";
}

TEST_F(PauseWindows, AResultThePauseHasNoWayForLetsTheBattleGoOn) {
    PauseWindow* window = OpenPause();
    ASSERT_NE(window, nullptr);
    // No control gives Restart; a window that did must not leave the battle stopped.
    Platform::StartTask(*window, window->SetResult(PauseWindowResult::Restart));
    ASSERT_TRUE(w->Settle());
    EXPECT_TRUE(w->NothingLeft());
    EXPECT_TRUE(run.LogRecord()->Contains(Platform::LogLevel::Error, "which the pause has no way for"));
    EXPECT_FALSE(w->BottomBar()->PauseShowing()) << "the bottom bar is not left waiting";
    window = OpenPause();
    ASSERT_NE(window, nullptr) << "and the next pause opens";
    Press(window->_continueButton);
    EXPECT_TRUE(w->Settle());
}

TEST_F(PauseWindows, HomeThenLeaveEndsTheLevelWithTheClockHeldUntilTheBattleGoes) {
    PauseWindow* window = OpenPause();
    ASSERT_NE(window, nullptr);
    Press(window->_mainButton);
    LoseLiveWindow* question = w->Shown<LoseLiveWindow>();
    ASSERT_NE(question, nullptr);
    bool ranBeforeTheEnd = false;
    Platform::Lifetime watch;
    w->clock->IsPause.Subscribe(watch, [&](bool paused) { ranBeforeTheEnd = ranBeforeTheEnd || !paused; });
    Veltrane::Core::SystemPanelsController* system = w->system;
    ASSERT_NE(system, nullptr);
    Press(question->_loseButton);
    for (int i = 0; i < 600 && Battle() != nullptr; ++i) {
        run.RunFrames(1);
    }
    EXPECT_EQ(Battle(), nullptr) << "the level ends";
    // The driver still holds the clock, so the watch ends before it does.
    watch.End();
    EXPECT_FALSE(ranBeforeTheEnd) << "the battle stayed stopped while it went";
    EXPECT_EQ(system->PanelsBackgroundCount(), 0u) << "the pause's dimming went with it";
}

} // namespace
