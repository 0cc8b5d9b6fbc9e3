/*
 * Pins down the easing functions from three sides: tabled values, fixed end points and the mirror
 * rule between in and out forms. It also checks that every ease name can be read back to its
 * value, and that a spec built from a curve is evaluated through that curve. The tests share
 * nothing but the constant table, so they can run in any order.
 */
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Platform {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Reference values worked out from the closed forms of each ease.
const EaseCase EaseTable[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::Unset, 0.5f, 0.75f}, // the project default is out-quad
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::OutExpo, 0.1f, 0.5f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InOutExpo, 0.75f, 0.984375f},
    {Ease::InCirc, 0.6f, 0.2f},
    {Ease::OutCirc, 0.4f, 0.8f},
    {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.8f, 0.94f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
    {Ease::InOutBounce, 0.75f, 0.8828125f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::OutElastic, 0.1f, 1.25f},
};

// The table holds decimal roundings, hence the tolerance. One entry by hand: OutExpo at 0.1 is 1 -
// 2^(-10 * 0.1) = 1 - 0.5 = 0.5.
TEST(Ease, MatchesReferenceTable) {
    for (const auto& c : EaseTable) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-6f) << EaseName(c.ease) << " at " << c.t;
    }
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enumerators by number, so a new ease is covered if it is placed between these two.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f) << EaseName(ease);
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f) << EaseName(ease);
    }
}

TEST(Ease, InAndOutFormsMirrorEachOther) {
    const Ease pairs[][2] = {{Ease::InQuad, Ease::OutQuad}, {Ease::InCubic, Ease::OutCubic},   {Ease::InSine, Ease::OutSine},
                             {Ease::InExpo, Ease::OutExpo}, {Ease::InBounce, Ease::OutBounce}, {Ease::InBack, Ease::OutBack}};
    for (const auto& pair : pairs) {
        // The rule is in(t) = 1 - out(1 - t). For the quadratic pair at 0.05: 0.0025 = 1 - 0.9975.
        // The steps of t add up rounding, so the tolerance is wider than in the table test.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            EXPECT_NEAR(Evaluate(pair[0], t), 1.0f - Evaluate(pair[1], 1.0f - t), 1e-5f) << EaseName(pair[0]) << " at " << t;
        }
    }
}

TEST(Ease, BackOvershootIsAdjustable) {
    // Without overshoot the back ease falls together with the cubic one: 1 + (0.5 - 1)^3 = 0.875.
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, 0.0f), Evaluate(Ease::OutCubic, 0.5f), 1e-6f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f, 3.0f), Evaluate(Ease::OutBack, 0.7f));
}

TEST(Ease, NamesRoundTrip) {
    // This loop begins at Unset, which must have a readable name too.
    for (int i = static_cast<int>(Ease::Unset); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        const auto parsed = TryParseEase(EaseName(ease));
        ASSERT_TRUE(parsed.has_value()) << EaseName(ease);
        EXPECT_EQ(*parsed, ease);
    }
    // Names must match in letter case: a small first letter is refused.
    EXPECT_FALSE(TryParseEase("outQuad").has_value());
    EXPECT_FALSE(TryParseEase("").has_value());
}

TEST(Ease, SpecPrefersItsCurve) {
    const EaseOrCurve byKind(Ease::InQuad);
    EXPECT_FLOAT_EQ(byKind.Evaluate(0.5f), 0.25f);
    // The curve falls from 1 to 0, so a quarter of the way gives 0.75. Holding a curve is enough
    // to count as set.
    const EaseOrCurve byCurve(AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(byCurve.Evaluate(0.25f), 0.75f);
    EXPECT_FALSE(byCurve.IsUnset());
    EXPECT_TRUE(EaseOrCurve().IsUnset());
}

} // namespace
} // namespace Platform
