/*
 * Checks the arithmetic behind the boosters without a board, a scene or a running clock. The ball
 * tests build a shot from a tuple, call Hit or Miss on a recorder that takes the place of a unit,
 * and compare the lines it wrote. The geometry tests pass small numbers to free functions and
 * compare the returned lanes, points and times with values that can be worked out by hand. Each
 * test builds its own data, so they share no state and can run in any order.
 */
#include "hero/boosters/BoosterGeometry.h"
#include "hero/boosters/balls/BallShots.h"
#include "platform/base/Random.h"
#include "platform/reactive/Subject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace Veltrane::App::Scenes::Game;
namespace Geo = Veltrane::App::Scenes::Game::BoosterGeometry;
namespace App = Veltrane::App;

namespace {

// Writes down each ball step it is given with its arguments in the order they came.
class StepsRecorder final : public IUnitController {
public:
    std::vector<std::string> steps;

    // The streams come from subjects that nothing in this class feeds, so a subscriber never
    // receives a value. The overrides with empty bodies leave no trace in steps.
    Platform::Observable<std::pair<glm::vec3, int>> OnAttackUnit() const override { return _attack.AsObservable(); }
    Platform::Observable<IUnitController*> OnDestroyUnit() const override { return _unit.AsObservable(); }
    Platform::Observable<IUnitController*> OnAttackUnitAborted() const override { return _unit.AsObservable(); }
    bool IsDestroyed() const override { return false; }
    bool Interactable() const override { return true; }
    App::UnitType UnitType() const override { return App::UnitType::Default; }
    void DestroyUnitStep(App::DamageType, int, int, bool, float) override {}
    void OnRemove() override {}
    void OnPlayerAttackAreaEnter(Platform::Unit) override {}
    IUnitView* GetView() const override { return nullptr; }
    bool IsViewActive() const override { return true; }
    int GetWay() const override { return 0; }
    bool IsAnyStepsVisualizing(const std::vector<std::type_index>&) const override { return false; }
    void MoveStep(glm::vec3, glm::vec3) override {}
    void TakeDamageUnitStep(App::DamageType, int, int, float, bool, bool) override {}
    void HidingStep(float, float) override {}
    std::shared_ptr<AttackUnitStep> UnitAttackStep() override { return nullptr; }
    void CancelSteps() override {}
    void RepeatDamageUnitStep(App::DamageType, int, float, int, int, Platform::CancellationTokenSource, float) override {}
    void FreezeBoosterUnitStep(int, int, float) override {}
    void BlastWaveBoosterStep(Platform::Ref<IBlastWaveFront>, int, float, float) override {}
    void ReviveDamageStep(App::DamageType, float, float) override {}
    void FireBallUnitStep(int grade, int damage, float radius, int near, float delay) override {
        Record("fire", {double(grade), double(damage), radius, double(near), delay});
    }
    void FireBallNearUnitStep(int grade, int damage, float radius, int near, float delay) override {
        Record("fireNear", {double(grade), double(damage), radius, double(near), delay});
    }
    // The cancellation token is left out of the line because it has no number to print; prime is
    // written as 1 or 0.
    void IceBallUnitStep(int grade, float duration, float radius, bool prime, float delay, Platform::CancellationTokenSource) override {
        Record("ice", {double(grade), duration, radius, double(prime), delay});
    }
    void IceBallNearUnitStep(int grade, float duration, float radius, bool prime, float delay, Platform::CancellationTokenSource) override {
        Record("iceNear", {double(grade), duration, radius, double(prime), delay});
    }
    void ToxicBallUnitStep(int grade, int damage, float radius, bool prime, int near, int duration, float damageDelay,
                           Platform::CancellationTokenSource, float delay) override {
        Record("toxic", {double(grade), double(damage), radius, double(prime), double(near), double(duration), damageDelay, delay});
    }
    // Written without its values: the expected list holds no toxicNear, so the name alone breaks
    // the comparison if this step is ever called.
    void ToxicBallNearUnitStep(int, int, float, bool, int, int, float, Platform::CancellationTokenSource, float) override {
        Record("toxicNear", {});
    }

private:
    // Joins the name and the values with spaces. The %g form keeps six significant digits and
    // drops trailing zeros, so 2.0f reads as 2, and 0.6f, which has no exact binary form, still
    // reads as 0.6.
    void Record(const std::string& name, std::vector<double> args) {
        std::string line = name;
        for (double a : args) {
            char text[32];
            std::snprintf(text, sizeof text, " %g", a);
            line += text;
        }
        steps.push_back(line);
    }
    Platform::Subject<std::pair<glm::vec3, int>> _attack;
    Platform::Subject<IUnitController*> _unit;
};

} // namespace

TEST(BallShots, EachBallHandsItsValuesToItsStepInTheStepsOrder) {
    StepsRecorder unit;
    // collector tuples: fire (damage, near, radius, cooldown, grade); ice (duration, radius,
    // cooldown, grade); toxic (damage, near, explosions, radius, cooldown, grade)
    const FireBallShot fire = FireBallShot::From({40, 15, 2.5f, 6.0f, 3});
    const IceBallShot ice = IceBallShot::From({1.5f, 2.0f, 7.0f, 2});
    // The 0.6f is not part of the tuple: it is the delay between ticks and comes out as the
    // seventh value of the toxic line.
    const ToxicBallShot toxic = ToxicBallShot::From({9, 4, 5, 1.75f, 8.0f, 4}, 0.6f);
    fire.Hit(unit);
    fire.Miss(unit);
    ice.Hit(unit);
    ice.Miss(unit);
    toxic.Hit(unit);
    // Tuple order and step order differ: fire goes in as 40, 15, 2.5, 6, 3 and comes out as 3, 40,
    // 2.5, 15, 0. The values within a tuple are all different, so two swapped arguments change the
    // line. The cooldown reaches no step.
    const std::vector<std::string> expected{
        "fire 3 40 2.5 15 0", // (grade, damage, radius, damageToNearby, delay)
        "fireNear 3 40 2.5 15 0",
        "ice 2 1.5 2 1 0",            // (grade, duration, radius, isPrime, delay)
        "ice 2 1.5 2 1 0",            // a miss gives the hit step to the units around
        "toxic 4 9 1.75 1 4 5 0.6 0", // (grade, damage, radius, isPrime, near, ticks, tick delay, delay)
    };
    EXPECT_EQ(unit.steps, expected);
}

TEST(BallShots, OnlyFireAndIceBallsWithARadiusHurtWhereTheyMiss) {
    struct Case {
        const char* name;
        bool hurts;
        bool expected;
    };
    // The shots are built and asked while the table is filled; the loop below only compares. The
    // toxic row has a radius of 3 and still expects false, so for that ball the radius does not
    // decide.
    const std::vector<Case> cases{
        {"fire radius 0", FireBallShot::From({40, 15, 0.0f, 6.0f, 1}).HurtsOnMiss(), false},
        {"fire radius 2", FireBallShot::From({40, 15, 2.0f, 6.0f, 1}).HurtsOnMiss(), true},
        {"ice radius 0", IceBallShot::From({1.0f, 0.0f, 6.0f, 1}).HurtsOnMiss(), false},
        {"ice radius 1", IceBallShot::From({1.0f, 1.0f, 6.0f, 1}).HurtsOnMiss(), true},
        {"toxic radius 3", ToxicBallShot::From({1, 1, 1, 3.0f, 6.0f, 1}, 1.0f).HurtsOnMiss(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.hurts, c.expected) << c.name;
    }
}

TEST(BoosterGeometry, LaneGroupsRunUpFromTheNearestLaneAndShiftDownAtTheEdge) {
    struct Case {
        int end, size, nearest;
        std::vector<int> lanes;
    };
    // With 5 lanes, a size of 3 and nearest lane 3, the group takes 3 and 4, runs out of lanes and
    // goes on down to 2. The order matters, not just the set. A group as wide as the board or
    // wider is listed from lane 0, whatever the nearest lane is.
    const std::vector<Case> cases{
        {5, 5, 2, {0, 1, 2, 3, 4}}, {5, 3, 1, {1, 2, 3}}, {5, 3, 4, {4, 3, 2}}, {5, 3, 3, {3, 4, 2}}, {5, 1, 4, {4}},
        {5, 2, 0, {0, 1}},          {3, 7, 1, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Geo::SequentialGroup(c.end, c.size, c.nearest), c.lanes) << c.end << "/" << c.size << "/" << c.nearest;
    }
    EXPECT_EQ(Geo::BandWidth(0, 5), 1) << "a width of 0 is one lane";
    EXPECT_EQ(Geo::BandWidth(9, 5), 5);

    auto spawnX = [](int lane) { return -4.0f + 2.0f * static_cast<float>(lane); };
    // Lanes 3, 4 and 2 lie at x 2, 4 and 0. First and last listed give (2 + 0) / 2 = 1, while
    // lowest and highest would give 2, so the two readings cannot be confused.
    const glm::vec3 start = Geo::GroupStart({3, 4, 2}, spawnX, 12.0f);
    EXPECT_FLOAT_EQ(start.x, (spawnX(3) + spawnX(2)) / 2.0f) << "first and last listed lane, not lowest and highest";
    EXPECT_FLOAT_EQ(start.z, 12.0f);
    EXPECT_FLOAT_EQ(Geo::GroupStart({4}, spawnX, 0.0f).x, 4.0f);
    EXPECT_FLOAT_EQ(Geo::WaveEnd(start).z, 12.0f - 55.0f);
}

TEST(BoosterGeometry, StrikeCandidatesAndTheirWeightedDraw) {
    const std::vector<glm::vec3> targets{{-2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}};
    EXPECT_TRUE(Geo::StrikeCandidates(25.0f, 0.0f, targets, 1.0f).empty()) << "radius 0";
    EXPECT_TRUE(Geo::StrikeCandidates(25.0f, 13.0f, targets, 1.0f).empty()) << "above half the distance";
    const auto points = Geo::StrikeCandidates(25.0f, 3.0f, targets, 1.0f);
    // 25 / 3 leaves 8 whole steps, and the last one is not used, so each of the two lanes gives 7
    // points. They come lane by lane, which puts the second lane's first point at index 7.
    ASSERT_EQ(points.size(), 14u); // 8 steps of 3 within 25: i = 1..7 per lane
    EXPECT_EQ(points[0], glm::vec3(-2.0f, 1.0f, -3.0f));
    EXPECT_EQ(points[6], glm::vec3(-2.0f, 1.0f, -21.0f));
    EXPECT_EQ(points[7], glm::vec3(2.0f, 1.0f, -3.0f));

    // A fixed seed keeps the draws the same on each run with the same generator.
    Platform::Random random(7);
    const std::vector<std::pair<glm::vec3, int>> weighted{{{0, 0, 1}, 0}, {{0, 0, 2}, 3}, {{0, 0, 3}, 1}};
    // Five are asked for but only two have a weight above 0, so the draw stops at two instead of
    // repeating one.
    const auto drawn = Geo::DrawWeighted(weighted, 5, random);
    ASSERT_EQ(drawn.size(), 2u) << "each candidate of positive weight once";
    EXPECT_NE(drawn[0], drawn[1]);
    std::map<float, int> firsts;
    for (int i = 0; i < 4000; ++i) {
        ++firsts[Geo::DrawWeighted(weighted, 1, random).at(0).z];
    }
    EXPECT_EQ(firsts.count(1.0f), 0u);
    // Weights 3 and 1 give the second candidate 3 / 4 of the first draws. Over 4000 draws the
    // standard deviation is about 0.007, so 0.03 leaves more than four of them.
    EXPECT_NEAR(firsts[2.0f] / 4000.0, 0.75, 0.03);

    const auto steps = Geo::StepPositions(targets);
    // Ten positions for each of the two targets, 2 apart along z, from -2 to -20.
    ASSERT_EQ(steps.size(), 20u);
    EXPECT_EQ(steps[0], glm::vec3(-2.0f, 0.0f, -2.0f));
    EXPECT_EQ(steps[9], glm::vec3(-2.0f, 0.0f, -20.0f));
}

TEST(BoosterGeometry, SalvosAndVorticesOnTheBattleClock) {
    const Geo::SalvoTimes salvo = Geo::Salvo(1.0f, 0.25f, 1.6f, 3);
    EXPECT_EQ(salvo.damage, (std::vector<float>{1.0f, 1.25f, 1.5f}));
    // 1.0 + 3 x 0.25 + 1.6 = 3.35: the end counts one gap per explosion, including one after the
    // last. With no explosions only 1.0 + 1.6 is left.
    EXPECT_FLOAT_EQ(salvo.end, 3.35f);
    EXPECT_FLOAT_EQ(Geo::Salvo(1.0f, 0.25f, 1.6f, 0).end, 2.6f);
    EXPECT_TRUE(std::isfinite(Geo::ShadowLifetime(0.5f, 0.0f, 0.75f))) << "a paused clock";
    // 0.5 / 2 + 0.75 = 1.0. The call before it has a clock speed of 0, where a bare division would
    // give infinity.
    EXPECT_FLOAT_EQ(Geo::ShadowLifetime(0.5f, 2.0f, 0.75f), 1.0f);

    struct Case {
        float duration;
        size_t strikes;
        float end;
    };
    // The 1.2 row shows the rounding: 1.2 / 0.5 = 2.4 becomes 3 strikes at 0, 0.5 and 1.0, and the
    // end is 3 x 0.5 + 0.25 = 1.75. A negative duration behaves like 0.
    for (const Case& c : std::vector<Case>{{3.0f, 6, 3.25f}, {1.0f, 2, 1.25f}, {0.0f, 0, 0.25f}, {-1.0f, 0, 0.25f}, {1.2f, 3, 1.75f}}) {
        const auto times = Geo::FreezeStrikeTimes(c.duration);
        EXPECT_EQ(times.size(), c.strikes) << c.duration;
        EXPECT_EQ(times.size(), static_cast<size_t>(std::max(0.0f, std::ceil(c.duration / 0.5f)))) << c.duration;
        if (!times.empty()) {
            EXPECT_FLOAT_EQ(times.front(), 0.0f);
            EXPECT_FLOAT_EQ(times.back(), 0.5f * static_cast<float>(c.strikes - 1));
        }
        EXPECT_FLOAT_EQ(Geo::FreezeEnd(c.duration), c.end) << c.duration;
    }
    // Doubling the first argument raises the result by half, from 4 to 6, not to 8.
    EXPECT_FLOAT_EQ(Geo::FreezeScale(2.0f, 4.0f), 6.0f);
    EXPECT_FLOAT_EQ(Geo::FreezeScale(1.0f, 4.0f), 4.0f);
}

TEST(BoosterGeometry, TheSawZigzagsOutAndComesBackMirroredAboutTheBoardsCentre) {
    // A board off the world's centre: x from 6 to 14, its bottom edge at z 0, its top at -30
    const glm::vec3 br{14.0f, 0.0f, 0.0f}, bl{6.0f, 0.0f, 0.0f}, tl{6.0f, 0.0f, -30.0f};
    const glm::vec3 muzzle{10.0f, 3.0f, 4.0f};
    const auto right = Geo::ZigzagWaypoints(br, bl, tl, muzzle, true, 1.5f);
    const auto left = Geo::ZigzagWaypoints(br, bl, tl, muzzle, false, 1.5f);
    // Two points at the muzzle, six out, six back and two more at the muzzle.
    ASSERT_EQ(right.size(), 16u);
    EXPECT_EQ(right[0], muzzle);
    EXPECT_EQ(right[1], muzzle);
    EXPECT_EQ(right[14], muzzle);
    EXPECT_EQ(right[15], muzzle);
    const std::vector<float> outX{14, 6, 14, 6, 14, 6};
    const std::vector<float> outZ{0, -6, -12, -18, -24, -30};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(right[2 + k], glm::vec3(outX[k], 1.5f, outZ[k])) << k;
        // The board's centre is x 10, so a mirrored x is 20 - x: 14 becomes 6. Mirroring about the
        // world's centre would give -14, far off this board.
        EXPECT_FLOAT_EQ(left[2 + k].x, 20.0f - outX[k]) << "odd saws start on the left edge";
        // back along the same rows, each point mirrored about x = 10, so it stays on the board
        const glm::vec3 back = right[13 - k];
        EXPECT_EQ(back, glm::vec3(20.0f - outX[k], 1.5f, outZ[k])) << k;
    }
    EXPECT_GT(Geo::PathLength(right), 0.0f);
}

TEST(BoosterGeometry, ASawReloadShorterThanItsShowIsRaisedToIt) {
    struct Case {
        float cooldown;
        float expected;
    };
    // The floor is 4.0 + 3 x 0.5 = 5.5, so 5.4 and 0 are raised to it, while 5.5 and 8 stay as
    // they are.
    for (const Case& c : std::vector<Case>{{5.5f, 5.5f}, {5.4f, 5.5f}, {8.0f, 8.0f}, {0.0f, 5.5f}}) {
        EXPECT_FLOAT_EQ(Geo::SawCooldown(c.cooldown, 0.5f, 3, 4.0f), c.expected) << c.cooldown;
    }
}
