/*
 * Pins the conventions of the maths, geometry and color code with hand-worked cases: angles in
 * degrees, Y up, Z forward, positive yaw turning forward towards +X. Many tests walk a local table
 * of inputs and expected values and compare with a tolerance, since the results are rounded
 * floats. Exact comparison appears where the result is an unchanged input or a number that floats
 * hold exactly. State lives inside each test, so they can run in any order.
 */
#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/base/Maths.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;
using namespace Platform::Maths;

namespace {

// The tolerance holds per axis, not for the distance between the points. A failure is reported at
// a line in this helper, so the SCOPED_TRACE in the table loops is what tells which case broke.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Rotation, EulerConventionYUpZForwardAppliedZXY) {
    struct Case {
        Vec3 euler;
        Vec3 input;
        Vec3 expected;
    };
    // The last mixed cases only pass in the order Z, X, Y. For (0, 90, 90), rolling takes up to
    // left and yaw then takes left to forward; with yaw first, up would stay put and roll would
    // leave it at left. For (90, 0, 90), rolling takes right to up and pitch takes up to forward.
    const Case cases[] = {
        {{0, 90, 0}, Forward(), Right()}, // yaw right turns forward to +X
        {{90, 0, 0}, Forward(), Down()},  // pitch 90 looks down
        {{0, 0, 90}, Right(), Up()},      // roll
        {{0, -90, 0}, Forward(), Left()},
        {{0, 180, 0}, Forward(), Back()},
        {{90, 90, 0}, Forward(), Down()},  // X before Y: pitched down first, yaw keeps it down
        {{0, 90, 90}, Up(), Forward()},    // Z before Y
        {{90, 0, 90}, Right(), Forward()}, // Z before X
        {{0, 0, 0}, Vec3(1, 2, 3), Vec3(1, 2, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Rotate(Euler(c.euler), c.input), c.expected);
        // The free function and the operator must agree on which way a rotation turns a vector.
        ExpectNear(Euler(c.euler) * c.input, c.expected);
    }
    // Composition matches the stated order.
    const Quat q = Euler(30, 40, 50);
    // The rightmost factor acts first: roll 50 about forward, then pitch 30 about right, then yaw
    // 40 about up.
    const Quat composed = AngleAxis(40, Up()) * AngleAxis(30, Right()) * AngleAxis(50, Forward());
    EXPECT_TRUE(Approximately(q, composed));
}

TEST(Rotation, ToEulerRoundTrips) {
    // Each pitch here lies within 90 degrees of level, 300 counting as -60. Beyond that, one
    // rotation has two readings, (100, 0, 0) being the same as (80, 180, 180), so the original
    // triple need not come back.
    const Vec3 cases[] = {{0, 0, 0},      {10, 20, 30},  {45, 0, 0},  {0, 270, 0}, {350, 10, 5},
                          {80, 200, 300}, {300, 359, 1}, {0, 0, 180}, {30, 120, 0}};
    for (const auto& euler : cases) {
        SCOPED_TRACE(testing::Message() << euler.x << "," << euler.y << "," << euler.z);
        const Vec3 back = ToEuler(Euler(euler));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // This is a plain difference, not an angular one: 359.99 for an expected 0 fails, though
        // the rotations nearly match.
        ExpectNear(back, euler, 1e-2f);
    }
    // Negative or large inputs come back in [0, 360).
    ExpectNear(ToEuler(Euler(-10, -20, 400)), Vec3(350, 340, 40), 1e-2f);
    // Straight down: yaw and roll collapse into yaw, same rotation.
    const Quat down = Euler(90, 30, 20);
    // Compares rotations, not triples, because many triples fit here. At pitch 90 the roll axis
    // points down, so only yaw minus roll counts: (90, 30, 20) equals (90, 10, 0).
    EXPECT_TRUE(Approximately(Euler(ToEuler(down)), down));
}

TEST(Rotation, AngleIsTwiceAcosOfAbsDot) {
    struct Case {
        Quat a, b;
        float expected;
    };
    // A yaw of 270 has w = cos 135 = -0.707. Taking the absolute dot gives acos 0.707 = 45
    // degrees, doubled to 90, the short way round; without it the answer would be 270.
    const Case cases[] = {
        {Identity(), Euler(0, 90, 0), 90.0f},       {Identity(), Euler(0, 270, 0), 90.0f},
        {Euler(0, 10, 0), Euler(0, 350, 0), 20.0f}, {Euler(30, 0, 0), -Euler(30, 0, 0), 0.0f}, // q and -q are one rotation
        {Identity(), Euler(0, 180, 0), 180.0f},
    };
    for (const auto& c : cases) {
        // The tolerance is wide because acos is steep near 1: a dot too small by 6e-8, one float
        // step, already reads as about 0.04 degrees.
        EXPECT_NEAR(Angle(c.a, c.b), c.expected, 0.05f);
        // The sign is taken from the dot itself, so this checks its size only: quaternions 20
        // degrees apart have a dot of cos 10 = 0.985, or its negative.
        EXPECT_NEAR(Dot(c.a, c.b), std::cos(c.expected * Deg2Rad / 2) * (Dot(c.a, c.b) < 0 ? -1 : 1), 1e-4f);
    }
}

TEST(Rotation, LookRotation) {
    struct Case {
        Vec3 direction;
        Vec3 expectedEuler;
    };
    const Case cases[] = {
        {Forward(), {0, 0, 0}},       {Right(), {0, 90, 0}},       {Back(), {0, 180, 0}},
        {Vec3(0, -1, 1), {45, 0, 0}}, {Vec3(5, 0, 5), {0, 45, 0}}, // length does not matter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction.x << "," << c.direction.y << "," << c.direction.z);
        const Quat q = LookRotation(c.direction);
        EXPECT_TRUE(Approximately(q, Euler(c.expectedEuler)));
        // Holds for the normalised direction, since a rotation cannot stretch forward to the
        // length of (5, 0, 5).
        ExpectNear(q * Forward(), Normalize(c.direction));
    }
    // Straight up: forward maps onto up.
    ExpectNear(LookRotation(Up()) * Forward(), Up());
    // A zero direction leaves the rotation as it was.
    const Quat current = Euler(10, 20, 30);
    // The third argument is the fallback, returned bit for bit when the direction is too short to
    // define a heading. A length of 1e-7 counts as zero too, and with no fallback given the result
    // is the identity.
    EXPECT_EQ(LookRotation(Zero(), Up(), current), current);
    EXPECT_EQ(LookRotation(Vec3(1e-7f, 0, 0), Up(), current), current);
    EXPECT_EQ(LookRotation(Zero()), Identity());
    // Up vector sets the roll.
    ExpectNear(LookRotation(Forward(), Right()) * Up(), Right());
}

TEST(Rotation, SlerpLerpAndRotateTowards) {
    EXPECT_TRUE(Approximately(Slerp(Identity(), Euler(0, 90, 0), 0.5f), Euler(0, 45, 0)));
    // With t = 2 left unclamped this would reach yaw 180, as SlerpUnclamped does below by going
    // from 40 to 60 at t = 1.5.
    EXPECT_TRUE(Approximately(Slerp(Identity(), Euler(0, 90, 0), 2.0f), Euler(0, 90, 0))); // clamped
    EXPECT_TRUE(Approximately(SlerpUnclamped(Identity(), Euler(0, 40, 0), 1.5f), Euler(0, 60, 0)));
    // The shorter way round.
    EXPECT_TRUE(Approximately(Slerp(Euler(0, 10, 0), Euler(0, 350, 0), 0.5f), Identity()));
    // The arc from 10 to 350 is 20 degrees through 0, so halfway is the identity; the long way
    // would give 180. Lerp must therefore flip one quaternion when their dot is negative, just as
    // Slerp does.
    EXPECT_TRUE(Approximately(Lerp(Euler(0, 10, 0), Euler(0, 350, 0), 0.5f), Identity()));
    // Lerp has to normalise its blend. The raw midpoint has length cos 15 = 0.966, which Angle
    // would read as 30 degrees instead of 0.
    EXPECT_NEAR(Angle(Lerp(Identity(), Euler(0, 60, 0), 0.5f), Euler(0, 30, 0)), 0.0f, 0.1f);
    // The step is a cap in degrees: 30 of the 90 are turned here, while the next call has only 20
    // to go and stops on the target.
    EXPECT_TRUE(Approximately(RotateTowards(Identity(), Euler(0, 90, 0), 30.0f), Euler(0, 30, 0)));
    EXPECT_TRUE(Approximately(RotateTowards(Identity(), Euler(0, 20, 0), 30.0f), Euler(0, 20, 0)));
    EXPECT_TRUE(Approximately(FromToRotation(Forward(), Right()), Euler(0, 90, 0)));
    // Opposite vectors have a zero cross product and no unique axis to turn about, so only the
    // mapped vector is checked, not the quaternion.
    ExpectNear(FromToRotation(Forward(), Back()) * Forward(), Back());
}

TEST(Vectors, NormalizeBelowThresholdIsZero) {
    struct Case {
        Vec3 input;
        Vec3 expected;
    };
    // The cut lies between lengths 9e-6 and 2e-5. Below it the result is zero rather than a
    // direction made of rounding noise or a division by zero.
    const Case cases[] = {
        {{3, 4, 0}, {0.6f, 0.8f, 0}}, {{0, 0, 0}, {0, 0, 0}},   {{9e-6f, 0, 0}, {0, 0, 0}},
        {{2e-5f, 0, 0}, {1, 0, 0}},   {{0, -7, 0}, {0, -1, 0}},
    };
    for (const auto& c : cases) {
        ExpectNear(Normalize(c.input), c.expected);
    }
    const Vec2 flat = Normalize(Vec2(1e-6f, 0));
    EXPECT_EQ(flat, Vec2(0.0f));
}

TEST(Vectors, MoveTowardsLerpAngles) {
    ExpectNear(MoveTowards(Zero(), Vec3(10, 0, 0), 3), Vec3(3, 0, 0));
    ExpectNear(MoveTowards(Zero(), Vec3(10, 0, 0), 20), Vec3(10, 0, 0));
    // Start equals target, so the distance is zero and must not be divided by.
    ExpectNear(MoveTowards(Vec3(1, 1, 1), Vec3(1, 1, 1), 5), Vec3(1, 1, 1));
    EXPECT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // The step is given as a positive size; its sign comes from the side the target is on.
    EXPECT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    ExpectNear(Lerp(Zero(), Vec3(2, 4, 6), 0.5f), Vec3(1, 2, 3));
    ExpectNear(Lerp(Zero(), Vec3(2, 4, 6), 1.5f), Vec3(2, 4, 6));
    EXPECT_NEAR(Angle(Forward(), Right()), 90.0f, 1e-4f);
    // A zero vector has no direction, so the angle is defined as 0 instead of NaN.
    EXPECT_EQ(Angle(Zero(), Right()), 0.0f);
    // Positive when the cross product of the first two vectors points along the axis: forward x
    // right is up.
    EXPECT_NEAR(SignedAngle(Forward(), Right(), Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(SignedAngle(Forward(), Left(), Up()), -90.0f, 1e-4f);
    EXPECT_NEAR(Atan2(1.0f, 1.0f) * Rad2Deg, 45.0f, 1e-4f);
    // Both signs matter: atan of the quotient, -1 / -1 = 1, would give 45 and lose the quadrant.
    EXPECT_NEAR(Atan2(-1.0f, -1.0f) * Rad2Deg, -135.0f, 1e-4f);
    // 10 - 350 = -340, wrapped into the half turn either side of zero, is 20. MoveTowardsAngle
    // below steps along this same short way: 350 + 5 = 355.
    EXPECT_NEAR(DeltaAngle(350, 10), 20.0f, 1e-4f);
    EXPECT_NEAR(DeltaAngle(10, 350), -20.0f, 1e-4f);
    EXPECT_NEAR(MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    // Unlike fmod, which keeps the sign and gives -1, the result wraps into the range from 0 up to
    // the length.
    EXPECT_NEAR(Repeat(-1.0f, 360.0f), 359.0f, 1e-4f);
}

TEST(Vectors, Approximately) {
    struct Case {
        float a, b;
        bool expected;
    };
    // The tolerance grows with the values: 0.5 passes at 1e6 while 0.001 fails at 1. Near zero a
    // small absolute floor takes over, letting 1e-7 through but not 1e-5.
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.001f, false},     {0.0f, 1e-7f, true},
        {0.0f, 1e-5f, false},       {1e6f, 1e6f + 0.5f, true}, {-2.0f, 2.0f, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Approximately(c.a, c.b), c.expected) << c.a << " " << c.b;
    }
    EXPECT_TRUE(Approximately(Vec3(1, 2, 3), Vec3(1, 2, 3.000001f)));
    EXPECT_FALSE(Approximately(Vec3(1, 2, 3), Vec3(1, 2, 3.001f)));
}

TEST(Vectors, SmoothDampReachesWithoutOvershoot) {
    struct Case {
        float start, target, smoothTime, maxSpeed;
    };
    const Case cases[] = {{0, 10, 0.3f, Infinity}, {10, -5, 0.1f, Infinity}, {0, 100, 0.5f, 20.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        float value = c.start;
        float velocity = 0;
        float previous = value;
        // Multiplying by this sign lets the same two bounds serve the falling case, 10 to -5, as
        // well as the rising ones.
        const float direction = Sign(c.target - c.start);
        // 600 frames are 10 seconds. The capped case needs at least 5 of them, covering 100 units
        // at 20 per second.
        for (int frame = 0; frame < 600; ++frame) {
            // The velocity is passed by reference and carries over from frame to frame; resetting
            // it inside the loop would restart the easing each time.
            value = SmoothDamp(value, c.target, velocity, c.smoothTime, 1.0f / 60.0f, c.maxSpeed);
            ASSERT_GE((value - previous) * direction, -1e-5f); // monotonic
            ASSERT_LE((value - c.target) * direction, 1e-5f);  // never past the target
            if (c.maxSpeed < Infinity) {
                ASSERT_LE(std::fabs(value - previous), c.maxSpeed / 60.0f + 1e-3f);
            }
            previous = value;
        }
        EXPECT_NEAR(value, c.target, 0.01f);
    }
    float velocity = 1;
    EXPECT_EQ(SmoothDamp(3.0f, 5.0f, velocity, 0.3f, 0.0f), 3.0f); // no time, no change
    Vec3 v(0);
    Vec3 position(0);
    for (int frame = 0; frame < 300; ++frame) {
        position = SmoothDamp(position, Vec3(3, 0, 4), v, 0.2f, 1.0f / 60.0f);
        // The target (3, 0, 4) is 5 long, so this is the overshoot check for the vector form.
        ASSERT_LE(Magnitude(position), 5.0f + 1e-4f);
    }
    ExpectNear(position, Vec3(3, 0, 4), 1e-2f);
}

TEST(Geometry, RayPlaneIntersection) {
    const Plane ground(Up(), Zero());
    struct Case {
        Ray ray;
        bool hit;
        float enter;
    };
    const Case cases[] = {
        {Ray(Vec3(0, 10, 0), Vec3(0, -1, 1)), true, 10.0f * std::sqrt(2.0f)},
        {Ray(Vec3(0, 10, 0), Down()), true, 10.0f},
        {Ray(Vec3(0, 10, 0), Forward()), false, 0.0f}, // parallel
        {Ray(Vec3(0, 10, 0), Up()), false, -10.0f},    // plane behind the origin
    };
    for (const auto& c : cases) {
        // A sentinel: the misses expect 0 and -10, so Raycast must write the distance even when it
        // returns false.
        float enter = 123;
        // The distance is measured along the normalised ray. Direction (0, -1, 1) drops 10 while
        // moving 10 forward, which is 10 * sqrt(2), not 10.
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit);
        EXPECT_NEAR(enter, c.enter, 1e-4f);
    }
    const auto point = ground.Intersect(Ray(Vec3(0, 10, 0), Vec3(0, -1, 1)));
    ASSERT_TRUE(point.has_value());
    ExpectNear(*point, Vec3(0, 0, 10), 1e-4f);
    EXPECT_FALSE(ground.Intersect(Ray(Vec3(0, 1, 0), Up())).has_value());

    const Plane raised(Vec3(0, 2, 0), Vec3(0, 3, 0)); // normal is normalised
    // The plane sits at y = 3, so y = 5 is 2 away; with the normal left at length 2 this would
    // read 4.
    EXPECT_NEAR(raised.GetDistanceToPoint(Vec3(5, 5, 5)), 2.0f, 1e-5f);
    EXPECT_TRUE(raised.GetSide(Vec3(0, 4, 0)));
    ExpectNear(raised.ClosestPointOnPlane(Vec3(1, 7, 2)), Vec3(1, 3, 2));
    // The order of the points picks the side: (b - a) x (c - a) is (0, 0, 1) x (1, 0, 0) = up, and
    // swapping two of them would flip it.
    const Plane three(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(1, 0, 0));
    ExpectNear(three.normal, Up());
}

TEST(Geometry, Bounds) {
    // The second argument is the full size, so this box runs from -1 to 1; extents hold half of
    // it. Points on the surface count as inside.
    Bounds box(Zero(), Vec3(2, 2, 2));
    EXPECT_TRUE(box.Contains(Vec3(1, 1, 1)));
    EXPECT_TRUE(box.Contains(Vec3(0, 0, 0)));
    EXPECT_FALSE(box.Contains(Vec3(1.01f, 0, 0)));
    // Growing moves the centre as well: x now spans -1 to 3, giving centre 1 and half size 2.
    box.Encapsulate(Vec3(3, 0, 0));
    ExpectNear(box.Min(), Vec3(-1, -1, -1));
    ExpectNear(box.Max(), Vec3(3, 1, 1));
    ExpectNear(box.center, Vec3(1, 0, 0));
    ExpectNear(box.extents, Vec3(2, 1, 1));
    box.Encapsulate(Bounds(Vec3(0, 5, 0), Vec3(1, 1, 1)));
    ExpectNear(box.Max(), Vec3(3, 5.5f, 1));
    // The other box spans 3 to 4 on x and shares only the face at 3, so touching counts as
    // intersecting. The next one starts at 4.5 and misses.
    EXPECT_TRUE(box.Intersects(Bounds(Vec3(3.5f, 0, 0), Vec3(1, 1, 1))));
    EXPECT_FALSE(box.Intersects(Bounds(Vec3(5, 0, 0), Vec3(1, 1, 1))));
    ExpectNear(box.ClosestPoint(Vec3(10, 0, 0)), Vec3(3, 0, 0));
    // From x = -5 to the near face at -1 is 4.
    const auto distance = Bounds(Zero(), Vec3(2, 2, 2)).IntersectRay(Ray(Vec3(-5, 0, 0), Right()));
    ASSERT_TRUE(distance.has_value());
    EXPECT_NEAR(*distance, 4.0f, 1e-5f);
    EXPECT_FALSE(Bounds(Zero(), Vec3(2, 2, 2)).IntersectRay(Ray(Vec3(-5, 3, 0), Right())).has_value());
    EXPECT_EQ(Bounds::FromMinMax(Vec3(0), Vec3(2, 4, 6)), Bounds(Vec3(1, 2, 3), Vec3(2, 4, 6)));
}

TEST(Geometry, CatmullRomAndArcs) {
    const Vec3 p0(0, 0, 0), p1(1, 0, 0), p2(2, 1, 0), p3(4, 1, 0);
    ExpectNear(CatmullRom(p0, p1, p2, p3, 0.0f), p1);
    ExpectNear(CatmullRom(p0, p1, p2, p3, 1.0f), p2);
    // Evenly spaced points on a line give the line.
    ExpectNear(CatmullRom(Vec3(0), Vec3(1, 0, 0), Vec3(2, 0, 0), Vec3(3, 0, 0), 0.25f), Vec3(1.25f, 0, 0));
    // Tangent at p1 is (p2 - p0) / 2.
    const Vec3 slope = (CatmullRom(p0, p1, p2, p3, 1e-3f) - p1) / 1e-3f;
    // The expected slope is (1, 0.5, 0). The curve bends within the 1e-3 step, putting the
    // estimate about 1.5e-3 off on y, hence the loose tolerance.
    ExpectNear(slope, (p2 - p0) * 0.5f, 1e-2f);

    const Vec3 centre(5, 0, 5);
    // The offsets from the centre are turned, not blended in a straight line, which at t = 0.5
    // would cut the corner at a distance of 1.41.
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        const Vec3 point = SlerpAround(centre, centre + Vec3(2, 0, 0), centre + Vec3(0, 0, 2), t);
        EXPECT_NEAR(Distance(point, centre), 2.0f, 1e-4f); // stays on the circle
    }
    ExpectNear(SlerpAround(centre, centre + Vec3(2, 0, 0), centre + Vec3(0, 0, 2), 0.5f),
               centre + Vec3(std::sqrt(2.0f), 0, std::sqrt(2.0f)), 1e-4f);
    // Lengths interpolate linearly.
    ExpectNear(Slerp(Vec3(1, 0, 0), Vec3(0, 0, 3), 0.5f), Normalize(Vec3(1, 0, 1)) * 2.0f, 1e-4f);
    // Opposite directions still turn through a half circle.
    EXPECT_NEAR(Magnitude(Slerp(Vec3(1, 0, 0), Vec3(-1, 0, 0), 0.5f)), 1.0f, 1e-4f);
}

TEST(Color, HexBothWays) {
    struct Case {
        Color color;
        const char* hex;
    };
    // Channels are scaled by 255, then rounded, not truncated: 0.999 gives 254.7 and so FF, 0.49
    // of a step stays at 00 and 0.51 becomes 01.
    const Case cases[] = {
        {Color(1, 0.5f, 0), "FF8000"}, // 127.5 rounds to even 128
        {Color(0.2f, 0.4f, 0.6f), "336699"},
        {Color(0, 0, 0, 0), "000000"},    // no alpha
        {Color(2, -1, 0.999f), "FF00FF"}, // clamped per channel
        {Color(1.0f / 255 * 0.49f, 0, 0), "000000"},
        {Color(1.0f / 255 * 0.51f, 0, 0), "010000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.color.ToHexRgb(), c.hex);
    }
    const auto parsed = Color::FromHexRgb("336699");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_NEAR(parsed->r, 0.2f, 1e-6f);
    EXPECT_NEAR(parsed->b, 0.6f, 1e-6f);
    // The six digits carry no alpha, so a parsed color is opaque.
    EXPECT_EQ(parsed->a, 1.0f);
    EXPECT_EQ(parsed->ToHexRgb(), "336699");
    // Parsing takes an optional hash and either letter case; the output has upper-case digits and
    // no hash.
    EXPECT_EQ(Color::FromHexRgb("#ff8000")->ToHexRgb(), "FF8000");
    // Exactly six hex digits must remain after the optional hash, so an eight-digit form with
    // alpha is refused instead of cut short.
    for (const char* bad : {"", "#", "12345", "1234567", "GG0000", "#12345G", "FF8000FF"}) {
        EXPECT_FALSE(Color::FromHexRgb(bad).has_value()) << bad;
    }
}

TEST(Color, Lerp) {
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
    // Alpha blends like the other channels, and red is not weighted by it.
    EXPECT_EQ(Color::Lerp(Color::Clear(), Color::Red(), 0.25f), Color(0.25f, 0, 0, 0.25f));
    // Black plus twice the way to 0.5 is 1; a clamped t would stop at 0.5.
    EXPECT_EQ(Color::LerpUnclamped(Color::Black(), Color(0.5f, 0.5f, 0.5f, 1), 2.0f), Color(1, 1, 1, 1));
}

} // namespace
