/*
 * Checks grid cells and directions, dictionary comparison, vector rounding and saving, and delayed
 * waits on tasks. On the grid x grows to the right and y to the top, while world vectors put the
 * same directions on x and z. The pure functions are checked through tables of cases, and the
 * delay test drives its own scheduler frame by frame, so no real time has to pass.
 */
#include "core/util/AsyncDelayUtils.h"
#include "core/util/DirectionExtension.h"
#include "core/util/IndexExtension.h"
#include "core/util/SerializableVector3.h"
#include "core/util/VectorExtension.h"

#include "platform/async/Scheduler.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <map>
#include <unordered_map>
#include <vector>

using namespace Veltrane::Core;
using Cell = IndexExtension::Cell;

namespace {

// Drains the range into a vector, so one comparison covers the cells, their order and their count.
std::vector<Cell> Collect(IndexExtension::Neighbors neighbors) {
    std::vector<Cell> cells;
    for (Cell c : neighbors) cells.push_back(c);
    return cells;
}

TEST(IndexExtension, NeighboursComeInTheirFixedOrder) {
    // The order is left, top, right, bottom. With diagonals on, each one follows the side before
    // it: {-1, 1} comes between left {-1, 0} and top {0, 1}, and {-1, -1} closes the circle.
    EXPECT_EQ(Collect(IndexExtension::GetNeighbors({0, 0})), (std::vector<Cell>{{-1, 0}, {0, 1}, {1, 0}, {0, -1}}));
    EXPECT_EQ(Collect(IndexExtension::GetNeighbors({0, 0}, true)),
              (std::vector<Cell>{{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}}));
}

TEST(IndexExtension, DirectionsBetweenCells) {
    struct Case {
        Cell from, to;
        bool diagonals;
        Direction expected;
    };
    // The step from {2, 2} to {3, 3} gives None or TopRight depending on the flag alone. Equal
    // cells give None even with diagonals on.
    const Case cases[] = {
        {{2, 2}, {3, 3}, false, Direction::None},   {{2, 2}, {3, 3}, true, Direction::TopRight},
        {{2, 2}, {2, 2}, true, Direction::None},    {{2, 2}, {1, 2}, false, Direction::Left},
        {{2, 2}, {2, 1}, false, Direction::Bottom}, {{0, 0}, {-1, -1}, true, Direction::BottomLeft},
    };
    for (const auto& c : cases) EXPECT_EQ(IndexExtension::GetDirectionTo(c.from, c.to, c.diagonals), c.expected);
    EXPECT_FALSE(IndexExtension::IsNeighbor({1, 1}, {2, 2}));
    EXPECT_TRUE(IndexExtension::IsNeighbor({1, 1}, {1, 2}));
    EXPECT_FALSE(IndexExtension::IsNeighbor({1, 1}, {1, 1}));
    EXPECT_FALSE(IndexExtension::IsNeighbor({1, 1}, std::vector<Cell>{}));
    // One match in the list is enough: {0, 1} lies left of {1, 1}, though {5, 5} is far away. The
    // empty list above therefore gives false.
    EXPECT_TRUE(IndexExtension::IsNeighbor({1, 1}, std::vector<Cell>{{5, 5}, {0, 1}}));
    EXPECT_EQ(IndexExtension::GetNeighbor({0, 0}, Direction::TopLeft), Cell(-1, 1));
    EXPECT_THROW(IndexExtension::GetNeighbor({0, 0}, Direction::None), Platform::ArgumentOutOfRangeException);
    // A number cast to Direction is not taken on trust: 3 is refused with the same exception as
    // None.
    EXPECT_THROW(IndexExtension::GetNeighbor({0, 0}, static_cast<Direction>(3)), Platform::ArgumentOutOfRangeException);
    EXPECT_EQ(IndexExtension::CoordToString({-3, 4}), "[-3:4]");
}

TEST(DirectionExtension, ReverseTurnAndWorldVectors) {
    struct Case {
        Direction d, reverse;
        glm::vec3 normalized;
    };
    // Top maps to +z, not +y, since world vectors lie in the x-z plane. Diagonals have a reverse,
    // but their world vector is zero and raises no error, so a caller that moves along it stays in
    // place.
    const Case cases[] = {
        {Direction::Left, Direction::Right, {-1, 0, 0}},         {Direction::Top, Direction::Bottom, {0, 0, 1}},
        {Direction::Right, Direction::Left, {1, 0, 0}},          {Direction::Bottom, Direction::Top, {0, 0, -1}},
        {Direction::TopLeft, Direction::BottomRight, {0, 0, 0}}, {Direction::TopRight, Direction::BottomLeft, {0, 0, 0}},
        {Direction::BottomRight, Direction::TopLeft, {0, 0, 0}}, {Direction::BottomLeft, Direction::TopRight, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DirectionExtension::Reverse(c.d), c.reverse);
        EXPECT_EQ(DirectionExtension::GetNormalized(c.d), c.normalized);
    }
    EXPECT_EQ(DirectionExtension::GetNormalized(Direction::None), glm::vec3(0));
    // None is an error for Reverse, although GetNormalized accepts it and answers zero.
    EXPECT_THROW(DirectionExtension::Reverse(Direction::None), Platform::ArgumentOutOfRangeException);
    // The turn goes clockwise by a quarter and wraps from Bottom back to Left. Diagonals and None
    // have no next direction and throw.
    EXPECT_EQ(DirectionExtension::GetNextDirection(Direction::Left), Direction::Top);
    EXPECT_EQ(DirectionExtension::GetNextDirection(Direction::Bottom), Direction::Left);
    EXPECT_THROW(DirectionExtension::GetNextDirection(Direction::TopLeft), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(DirectionExtension::GetNextDirection(Direction::None), Platform::ArgumentOutOfRangeException);
}

TEST(DirectionExtension, CompareDictionaries) {
    using Map = std::map<std::string, int>;
    // Against a, b is an equal but separate object, c differs in the value, d in the key, and e
    // holds all of a plus one more entry, which a walk over a alone would miss.
    const Map empty1, empty2, a{{"x", 1}}, b{{"x", 1}}, c{{"x", 2}}, d{{"y", 1}}, e{{"x", 1}, {"y", 1}};
    EXPECT_TRUE(DirectionExtension::CompareDictionaries(&empty1, &empty2));
    // Two nulls count as equal, and a null never equals the map a. Map is spelled out because it
    // cannot be deduced from nullptr.
    EXPECT_TRUE(DirectionExtension::CompareDictionaries<Map>(nullptr, nullptr));
    EXPECT_FALSE(DirectionExtension::CompareDictionaries<Map>(&a, nullptr));
    EXPECT_TRUE(DirectionExtension::CompareDictionaries(&a, &a));
    EXPECT_TRUE(DirectionExtension::CompareDictionaries(&a, &b));
    EXPECT_FALSE(DirectionExtension::CompareDictionaries(&a, &c));
    EXPECT_FALSE(DirectionExtension::CompareDictionaries(&a, &d));
    EXPECT_FALSE(DirectionExtension::CompareDictionaries(&a, &e));
    const std::unordered_map<int, std::string> u1{{1, "a"}}, u2{{1, "a"}};
    EXPECT_TRUE(DirectionExtension::CompareDictionaries(&u1, &u2));
}

TEST(VectorExtension, RoundsHalvesToEven) {
    // 1.25 is exact in binary, so it is a true tie between 1.2 and 1.3 and goes to the even digit
    // 2. Likewise 2.5 becomes 2 below, while 3.5 becomes 4.
    EXPECT_EQ(VectorExtension::RoundToDecimal({1.25f, -1.25f, 0.5f}, 1), glm::vec3(1.2f, -1.2f, 0.5f));
    EXPECT_EQ(VectorExtension::RoundToDecimal({2.5f, 3.5f, -2.5f}, 0), glm::vec3(2, 4, -2));
    EXPECT_EQ(VectorExtension::RoundToDecimal({1.23456f, 0, 0}, 2), glm::vec3(1.23f, 0, 0));
}

TEST(SerializableVector3, ConvertsPrintsAndSaves) {
    // These components are exact binary fractions, so the conversions can be compared without a
    // tolerance.
    SerializableVector3 v(glm::vec3(1.5f, -2, 0.25f));
    EXPECT_EQ(static_cast<glm::vec3>(v), glm::vec3(1.5f, -2, 0.25f));
    EXPECT_EQ(v.ToString(), "[1.5, -2, 0.25]");
    const std::string json = Platform::Json::ToText(v);
    // The saved form keeps a whole number recognisable as a real, -2.0, where ToString prints -2.
    EXPECT_EQ(json, "{\"x\":1.5,\"y\":-2.0,\"z\":0.25}");
    EXPECT_EQ(Platform::Json::FromText<SerializableVector3>(json), v);
}

TEST(AsyncDelayUtils, AwaitsTheTaskAfterTheDelayAndACancelEndsTheWaitQuietly) {
    Platform::Scheduler scheduler;
    // InvokeDelay gets no scheduler as an argument, yet its wait is counted in this one, so the
    // scope has to be open before the call.
    Platform::Scheduler::Scope scope(scheduler);
    auto frame = [&] {
        scheduler.BeginFrame(0.25);
        scheduler.RunContinuations();
        scheduler.RunEndOfFrame();
    };
    Platform::TaskCompletionSource<void> work;
    AsyncDelayUtils::InvokeDelay(work.GetTask(), 0.5f);
    frame();
    // One frame adds 0.25 s, half of the 0.5 s delay, so the wait is still pending here.
    EXPECT_EQ(scheduler.PendingWaitCount(), 1u);
    frame();
    frame();
    EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
    // The work finishes only now, after the count has dropped to zero, so the count follows the
    // delay and not the task awaited behind it.
    work.TrySetResult();

    Platform::CancellationTokenSource cancel;
    Platform::TaskCompletionSource<void> other;
    AsyncDelayUtils::InvokeDelay(other.GetTask(), 10.0f, cancel.Token());
    // No frame runs between the cancel and the check: the 10 s wait has to leave the scheduler at
    // once.
    cancel.Cancel();
    EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
    other.TrySetResult();
}

} // namespace
