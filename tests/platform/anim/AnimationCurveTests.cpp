/*
 * Checks how a curve is evaluated between, at and beyond its keys, how its key list is edited, and
 * how it is read from and written to JSON. Keys are given as time, value, in tangent and out
 * tangent. The three-key in-sine curve serves both the evaluation tests and, as the expected
 * result, the JSON reading test.
 */
#include "platform/anim/AnimationCurve.h"
#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace Platform {
namespace {

// The in-sine curve the hero's aim uses, authored as three keys.
AnimationCurve InSineCurve() { return AnimationCurve({{0.0f, 0.0f, 0.0f, 1.2f}, {0.5f, 0.2929f, 1.2f, 1.2f}, {1.0f, 1.0f, 1.2f, 0.0f}}); }

TEST(AnimationCurve, HermiteBetweenKeys) {
    const auto curve = InSineCurve();
    // Halfway between keys with equal facing tangents the tangent terms cancel and leave the mean:
    // (0 + 0.2929) / 2 = 0.14645 at 0.25.
    struct Case {
        float time;
        float expected;
    } cases[] = {
        {0.0f, 0.0f}, {0.25f, 0.14645f}, {0.5f, 0.2929f}, {0.75f, 0.64645f}, {1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << "at " << c.time;
    }
}

TEST(AnimationCurve, EndsAreClamped) {
    const auto curve = InSineCurve();
    EXPECT_FLOAT_EQ(curve.Evaluate(-3.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(7.0f), 1.0f);
}

TEST(AnimationCurve, StraightLineAndDegenerateCurves) {
    // The arguments are start time, start value, end time, end value: slope 2, so time 1.5 gives
    // 3.
    const auto line = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(2.0f), 4.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3.0f);
    // A curve without keys reads as 0, and a single key gives its value at other times too.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve({{0.3f, 4.0f}}).Evaluate(0.9f), 4.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0.7f).Evaluate(0.4f), 0.7f);
}

TEST(AnimationCurve, InfiniteTangentMakesAStep) {
    const AnimationCurve step({{0.0f, 1.0f, 0.0f, INFINITY}, {1.0f, 5.0f, 0.0f, 0.0f}});
    // The first value holds right up to the second key, whose own time already gives 5.
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, KeysStaySortedAndReplaceAtEqualTime) {
    AnimationCurve curve({{1.0f, 10.0f}, {0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(curve.Keys().front().time, 0.0f);
    EXPECT_EQ(curve.AddKey({0.5f, 3.0f}), 1);
    // Adding at an existing time replaces that key and returns its index, so the length stays 3.
    EXPECT_EQ(curve.AddKey({0.5f, 4.0f}), 1);
    EXPECT_EQ(curve.Length(), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 4.0f);
    curve.RemoveKey(1);
    EXPECT_EQ(curve.Length(), 2);
    EXPECT_THROW(curve.RemoveKey(5), ArgumentOutOfRangeException);
}

TEST(AnimationCurve, ReadsAuthoredJson) {
    const auto json = nlohmann::json::parse(R"({"keys":[
        {"time":1,"value":1,"inTangent":1.2,"outTangent":0},
        {"time":0,"value":0,"outTangent":1.2},
        {"time":0.5,"value":0.2929,"inTangent":1.2,"outTangent":1.2}]})");
    const auto curve = json.get<AnimationCurve>();
    // Equality needs the keys sorted by time and the omitted inTangent read as 0.
    EXPECT_EQ(curve, InSineCurve());
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.14645f, 1e-5f);
}

TEST(AnimationCurve, JsonRoundTripKeepsStepTangents) {
    const AnimationCurve curve({{0.0f, 1.0f, 0.0f, INFINITY}, {2.0f, 3.0f, -INFINITY, 0.5f}});
    const nlohmann::json json = curve;
    // JSON has no number for infinity, so the tangent is written as a string.
    EXPECT_EQ(json["keys"][0]["outTangent"], "Infinity");
    EXPECT_EQ(json.get<AnimationCurve>(), curve);
}

TEST(AnimationCurve, RejectsMalformedJson) {
    EXPECT_ANY_THROW(nlohmann::json::parse(R"({"frames":[]})").get<AnimationCurve>());
    EXPECT_ANY_THROW(nlohmann::json::parse(R"({"keys":[{"value":1}]})").get<AnimationCurve>());
    EXPECT_THROW(nlohmann::json::parse(R"({"keys":[{"time":0,"value":1,"inTangent":"steep"}]})").get<AnimationCurve>(), FormatException);
}

} // namespace
} // namespace Platform
