/*
 * Runs the hero on a board of still dummies and reads back its event log: magazine counts, shots
 * and reloads with their battle times. Dummies enter the attack area when they are made and are
 * taken out with Kill, so a test decides what the hero can aim at. The frames then drive aiming,
 * cooldown, magazine and reload together. Other tests cover what stops the shooting: a paused
 * clock, the end of the level and counted holds on the attack.
 */
#include "HeroFixture.h"

#include "gamedata/vocabularies/DamageType.h"
#include "platform/base/Format.h"
#include "platform/base/LogSinks.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace BattleTest;

namespace {

// Time tolerances are given in frames, because an event can land no finer than on a frame.
constexpr double Frame = 1.0 / 60.0;

// Five dummies straight ahead, near the wall.
void FiveDummies(HeroBoard& board) {
    for (int lane = 0; lane < 5; ++lane) {
        // The lanes run from x = -4 at z = 36 to x = 4 at z = 32, so each dummy has a depth of its
        // own.
        board.Dummy(-4.0f + 2.0f * static_cast<float>(lane), 36.0f - static_cast<float>(lane));
    }
}

TEST(HeroAttack, TheMagazineEmptiesOnTheCooldownAndRefillsFourSecondsLater) {
    HeroBoard board;
    FiveDummies(board);
    board.Seconds(12.0);
    const std::vector<double> shots = board.hero->ShotTimes();
    ASSERT_GE(shots.size(), 6u);
    // The cooldown of 0.5 s is counted from each shot; the aim turns only towards the first.
    for (size_t i = 1; i < 5; ++i) {
        // The loop ends at the fifth shot, the last of the magazine; the gap before the sixth
        // contains the 4 s reload.
        EXPECT_NEAR(shots[i] - shots[i - 1], 0.5, 2.5 * Frame) << i;
    }
    const std::vector<std::string> expected = {"magazine 5/5", "shot auto",    "magazine 4/5", "shot auto",    "magazine 3/5",
                                               "shot auto",    "magazine 2/5", "shot auto",    "magazine 1/5", "shot auto",
                                               "magazine 0/5", "reload 4",     "magazine 5/5", "shot auto"};
    const auto texts = board.EventTexts();
    ASSERT_GE(texts.size(), expected.size());
    // Compares just the opening of the log, because the hero goes on shooting after the refill.
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + static_cast<long>(expected.size())), expected);
    const double reload = board.TimeOf("reload 4");
    // Index 1 asks for the second full magazine, which is the refill; the first one is logged at
    // the start.
    EXPECT_NEAR(board.TimeOf("magazine 5/5", 1) - reload, 4.0, 1.5 * Frame);
    // Every hit was the hero's, on the nearest dummy.
    int hits = 0;
    for (FakeUnit* dummy : board.dummies) {
        for (const DamageTaken& taken : dummy->taken) {
            EXPECT_EQ(taken.type, Veltrane::App::DamageType::Auto);
            EXPECT_GE(taken.damage, 40);
            ++hits;
        }
    }
    EXPECT_GE(hits, 5);
}

TEST(HeroAttack, APauseShiftsEveryLaterShotByItsLength) {
    HeroBoard calm;
    FiveDummies(calm);
    calm.Seconds(14.0);
    HeroBoard paused;
    FiveDummies(paused);
    // 5 + 3 + 6 makes the same 14 s of frames as the calm run, but just 11 s of battle time.
    paused.Seconds(5.0);
    paused.world->Clock().Pause(true);
    paused.Seconds(3.0);
    paused.world->Clock().Pause(false);
    paused.Seconds(6.0);
    // Battle time stood still for the pause, so the traces agree in battle time.
    const auto a = calm.hero->Events();
    const auto b = paused.hero->Events();
    // Guards the loop below, which stops at the end of the shorter log and would pass on an empty
    // one.
    ASSERT_GE(b.size(), 10u);
    for (size_t i = 0; i < b.size() && i < a.size(); ++i) {
        EXPECT_EQ(a[i].what, b[i].what);
        EXPECT_NEAR(a[i].time, b[i].time, 1.5 * Frame) << a[i].what;
    }
    // And in frames the later ones come three seconds late.
    EXPECT_LT(paused.hero->ShotTimes().size(), calm.hero->ShotTimes().size());
}

TEST(HeroAttack, ATargetKilledWhileTheHeroAimsCostsNothing) {
    HeroBoard board;
    // Far to the side: the first aim takes a while.
    FakeUnit& side = board.Dummy(12.0f, 34.0f);
    // Three frames are 0.05 s, less than the aim of over 0.1 s, so the kill comes before the first
    // shot.
    board.Frames(3);
    EXPECT_GT(board.hero->View().AimDuration(), 0.1f);
    board.Kill(side);
    board.Seconds(1.0);
    EXPECT_TRUE(board.hero->ShotTimes().empty());
    // A cartridge is spent by the shot, not by the start of the aim.
    EXPECT_EQ(board.hero->Magazine().CurrentBulletsCount(), 5);
    EXPECT_TRUE(side.taken.empty());
    // The next target is shot as usual.
    board.Dummy(0.0f, 35.0f);
    board.Seconds(1.0);
    // One shot follows the short aim and one comes a cooldown of 0.5 s later; a third would fall
    // after the second is over.
    EXPECT_EQ(board.hero->ShotTimes().size(), 2u);
}

TEST(HeroAttack, NoShotAfterTheLevelIsComplete) {
    HeroBoard board;
    FiveDummies(board);
    // Long enough for a first shot but too short to empty the magazine, so a reload cannot explain
    // the silence that follows.
    board.Seconds(0.7);
    const size_t before = board.hero->ShotTimes().size();
    EXPECT_GE(before, 1u);
    board.hero->CompleteLevel();
    board.Seconds(3.0);
    EXPECT_EQ(board.hero->ShotTimes().size(), before);
}

TEST(HeroAttack, PauseHoldsAreCountedAndAnExtraReleaseIsLogged) {
    HeroBoard board;
    auto& attack = board.hero->AutoAttack();
    auto& holds = board.hero->Attack();
    // Holds on the same attack share one disposable with a count, which has to be disposed once
    // for each DisableAttack.
    auto first = holds.DisableAttack(&attack);
    auto second = holds.DisableAttack(&attack);
    EXPECT_EQ(first, second);
    FiveDummies(board);
    board.Seconds(1.0);
    EXPECT_TRUE(board.hero->ShotTimes().empty());
    first->Dispose();
    EXPECT_TRUE(attack.Pause);
    second->Dispose();
    EXPECT_FALSE(attack.Pause);
    // A third release for two holds: it is logged, and the attack stays free to shoot, as the
    // check half a second later shows.
    first->Dispose();
    EXPECT_TRUE(board.run.LogRecord()->Contains(Veltrane::App::Scenes::Game::AttackUtility::ExtraDispose));
    board.Seconds(0.5);
    EXPECT_FALSE(board.hero->ShotTimes().empty());
    EXPECT_THROW(holds.DisableAttack(nullptr), Platform::InvalidOperationException);
}

TEST(HeroAttack, AttackHoldsReleaseThemselvesOnceEach) {
    using Veltrane::App::Scenes::Game::AttackUtility;
    HeroBoard board;
    auto& attack = board.hero->AutoAttack();
    auto& holds = board.hero->Attack();
    {
        AttackUtility::AttackHold first = holds.HoldAttack(&attack);
        {
            AttackUtility::AttackHold second = holds.HoldAttack(&attack);
            EXPECT_EQ(holds.HoldCount(), 2);
        }
        // The inner hold ended with its scope, which leaves one of the two, enough to keep the
        // attack paused.
        EXPECT_TRUE(attack.Pause);
        // Moving hands the hold over without changing the count. At the end of the scope kept
        // gives it back, while first, already empty, releases nothing, so no extra release is
        // logged.
        AttackUtility::AttackHold kept = std::move(first);
        first.Release(); // a moved-from hold holds nothing
        EXPECT_TRUE(attack.Pause);
        EXPECT_EQ(holds.HoldCount(), 1);
    }
    EXPECT_FALSE(attack.Pause);
    EXPECT_EQ(holds.HoldCount(), 0);
    EXPECT_FALSE(board.run.LogRecord()->Contains(AttackUtility::ExtraDispose));
}

TEST(HeroSteps, TheHeroIsReadyTwoBattleSecondsInAndAnIdleAreaLevelsTheAim) {
    HeroBoard board;
    auto& player = board.hero->Player();
    board.Seconds(1.0);
    board.world->Clock().Pause(true);
    // If paused time counted, 1 + 2 s would already be past the 2 s mark. Without it, the mark is
    // crossed by the 1.1 s below, at 2.1 s.
    board.Seconds(2.0);
    EXPECT_FALSE(player.IsInitialized());
    board.world->Clock().Pause(false);
    board.Seconds(1.1);
    EXPECT_TRUE(player.IsInitialized());

    FakeUnit& side = board.Dummy(10.0f, 34.0f);
    board.Seconds(1.0);
    auto* animator = board.hero->View().AnimationController()->PlayerAnimatorController();
    // Angles towards +x are negative, so the target on that side pulls the aim below zero.
    EXPECT_LT(animator->GetFloat("HorAimAngle"), -20.0f);
    board.Kill(side);
    // The kill empties the area, and within two frames both angles are back at zero instead of
    // keeping the last aim.
    board.Frames(2);
    EXPECT_FLOAT_EQ(animator->GetFloat("HorAimAngle"), 0.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("VerAimAngle"), 0.0f);
}

} // namespace
