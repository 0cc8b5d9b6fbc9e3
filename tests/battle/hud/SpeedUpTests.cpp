#include "tests/battle/units/UnitsFixture.h"

#include "battle/hud/BattleHudLayout.h"
#include "battle/hud/SpeedUpButton.h"
#include "gamedata/GameData.h"
#include "platform/base/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/RunSprites.h"

#include <gtest/gtest.h>

#include <memory>

using namespace BattleTest;

// Bought for good: X6 at once, no ad mark and no time left, and a click runs the battle six times
// as fast without writing an end time; a click while the battle is paused does nothing.
TEST(SpeedUp, ABoughtSpeedUpRunsSixTimesAsFastWithNoAdAndNoEndTime) {
    UnitsBoard board;
    auto game = std::make_shared<Veltrane::App::GameData>();
    game->SpeedUpBought.Value(true);
    Platform::GameObject& canvas = board.scene.CreateGameObject("BattleCanvas");
    canvas.AddComponent<Platform::RectTransform>();
    SpeedUpButton& button = *BattleHudLayout::Build(Platform::Testing::RunSprites(), canvas, nullptr).SpeedUp;
    Platform::FakeClock clock;
    TimeScaleManager& battleClock = board.world->Clock();
    button.Construct(game, std::shared_ptr<TimeScaleManager>(&battleClock, [](TimeScaleManager*) {}), nullptr, std::nullopt, clock, {});
    EXPECT_EQ(button._speedText->GetText(), "X6");
    EXPECT_FALSE(button._adIcon->ActiveSelf());
    EXPECT_FALSE(button._timerText->GetGameObject().ActiveSelf());
    EXPECT_EQ(button.State(), SpeedUpButtonState::SpeedUpAvailable);

    battleClock.Pause(true);
    button.OnSpeedUpButtonClick();
    EXPECT_EQ(button.State(), SpeedUpButtonState::SpeedUpAvailable);
    battleClock.Pause(false);

    button.OnSpeedUpButtonClick();
    board.Frames(1);
    EXPECT_EQ(button.State(), SpeedUpButtonState::SpeedUpEnableUnlimited);
    EXPECT_FLOAT_EQ(battleClock.TimeScale.Value(), 6.0f);
    EXPECT_FALSE(button._timerText->GetGameObject().ActiveSelf());
    EXPECT_FALSE(game->SpeedUpEndTime.has_value());
    EXPECT_EQ(button._speedText->GetText(), "X6");
}
