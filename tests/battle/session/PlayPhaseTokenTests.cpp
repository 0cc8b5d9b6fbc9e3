// The fail and revive signals over the play phases' tokens: a revive hands on exactly the one new
// token that the next outcome finishes, and a fail being handled swallows a second.
#include "battle/session/GameToken.h"
#include "battle/session/SessionManager.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Veltrane::App;
using namespace Veltrane::App::Scenes::Game;

TEST(PlayPhases, AReviveHandsOnTheOneNewTokenThatTheNextOutcomeFinishes) {
    SessionManager session;
    int fails = 0;
    int continues = 0;
    Platform::Disposable onFail = session.OnFail().Subscribe([&](FailType) { ++fails; });
    Platform::Disposable onContinue = session.OnContinue().Subscribe([&](FailType) { ++continues; });

    auto first = std::make_shared<GameToken>();
    session.Initialize(first);
    session.Fail(FailType::Death);
    session.Fail(FailType::Death);
    EXPECT_EQ(fails, 1);
    EXPECT_TRUE(first->IsFinished());
    EXPECT_EQ(first->Result(), GameResult::FailLevel);

    auto second = std::make_shared<GameToken>();
    session.Continue(second);
    EXPECT_EQ(continues, 1);
    EXPECT_FALSE(session.IsFailing());
    EXPECT_FALSE(second->IsFinished());

    session.Win();
    EXPECT_TRUE(second->IsFinished());
    EXPECT_EQ(second->Result(), GameResult::WinLevel);
    EXPECT_EQ(first->Result(), GameResult::FailLevel);
    // A fall after the win finishes nothing more.
    session.Fail(FailType::Death);
    EXPECT_EQ(second->Result(), GameResult::WinLevel);
}
