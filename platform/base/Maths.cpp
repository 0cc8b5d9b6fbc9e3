/*
 * Implements the longer smoothing, vector and rotation routines. They keep no state of their own;
 * the smoothing velocity lives with the caller and must be passed back on the next call.
 * Zero-length input is caught early, often by testing the zero vector that Normalize returns, so
 * that directions are not divided by nothing. Rotations build on one another: Euler composes
 * AngleAxis turns, LookRotation falls back to FromToRotation, and RotateTowards turns an angle
 * limit into a SlerpUnclamped fraction.
 */
#include "platform/base/Maths.h"

namespace Platform::Maths {

namespace {

// One step of SmoothDamp's critically damped spring: its stiffness and how much of the offset
// is left after deltaTime (a cheap stand-in for exp(-omega * deltaTime)).
struct Spring {
    float omega;
    float decay;
};

Spring SpringStep(float smoothTime, float deltaTime) {
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // With smoothTime 0.5 and deltaTime 0.25, omega is 4 and x is 1, so decay is 1 / 2.715, about
    // 0.368, close to exp(-1).
    return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

} // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // Written as a negated test so that a NaN deltaTime also returns here, with velocity
    // untouched.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    // Keeps a zero or negative smoothTime from dividing by zero or flipping the spring in
    // SpringStep.
    smoothTime = std::max(0.0001f, smoothTime);
    const auto [omega, decay] = SpringStep(smoothTime, deltaTime);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the offset is what limits the speed: maxSpeed 10 and smoothTime 0.5 let the spring
    // pull over at most 5 units. The target is then moved to match the shortened offset, and
    // originalTarget keeps the real one for the overshoot test.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never past the target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        // Output equals the target by now, so this sets velocity to zero and the next call starts
        // from rest.
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& targetIn, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    const auto [omega, decay] = SpringStep(smoothTime, deltaTime);
    const Vec3 originalTarget = targetIn;
    Vec3 change = current - targetIn;
    const float maxChange = maxSpeed * smoothTime;
    const float changeSquared = SqrMagnitude(change);
    // Scales the whole offset rather than clamping each component, so the direction of travel is
    // kept. With the default infinite maxSpeed the test is false and nothing is scaled.
    if (changeSquared > maxChange * maxChange) {
        change = change / std::sqrt(changeSquared) * maxChange;
    }
    const Vec3 target = current - change;
    const Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec3 output = target + (change + temp) * decay;
    // A positive dot product means the output lies beyond the target, seen along the way from
    // current.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta) {
    const Vec3 delta = target - current;
    const float distanceSquared = SqrMagnitude(delta);
    // The zero test also protects the division below. A negative maxDistanceDelta skips the
    // arrival test and moves away from the target.
    if (distanceSquared == 0.0f || (maxDistanceDelta >= 0.0f && distanceSquared <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(distanceSquared) * maxDistanceDelta;
}

Vec2 MoveTowards(const Vec2& current, const Vec2& target, float maxDistanceDelta) {
    const Vec2 delta = target - current;
    const float distanceSquared = SqrMagnitude(delta);
    if (distanceSquared == 0.0f || (maxDistanceDelta >= 0.0f && distanceSquared <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(distanceSquared) * maxDistanceDelta;
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    const float lengthSquared = SqrMagnitude(v);
    if (lengthSquared > maxLength * maxLength) {
        return v / std::sqrt(lengthSquared) * maxLength;
    }
    return v;
}

float Angle(const Vec3& from, const Vec3& to) {
    const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos gives NaN,
    // hence the clamp.
    return std::acos(Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Rad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    const float angle = Angle(from, to);
    // From forward to right about up, the cross product is (0, 1, 0), so the result is +90;
    // swapping the two gives -90.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vec3 Project(const Vec3& v, const Vec3& onNormal) {
    const float lengthSquared = SqrMagnitude(onNormal);
    if (lengthSquared < std::numeric_limits<float>::epsilon()) {
        return Vec3(0.0f);
    }
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) gives the factor 6 / 4 = 1.5 and the result (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / lengthSquared);
}

// A near-zero normal projects to zero, so v comes back unchanged.
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) { return v - Project(v, planeNormal); }

Vec3 SlerpUnclamped(const Vec3& a, const Vec3& b, float t) {
    const float lengthA = Magnitude(a);
    const float lengthB = Magnitude(b);
    // A vector this short has no usable direction to turn, so the blend is a straight line.
    if (lengthA < NormalizeEpsilon || lengthB < NormalizeEpsilon) {
        return LerpUnclamped(a, b, t);
    }
    const Vec3 directionA = a / lengthA;
    const Vec3 directionB = b / lengthB;
    const float length = LerpUnclamped(lengthA, lengthB, t);
    const float cosine = Clamp(Dot(directionA, directionB), -1.0f, 1.0f);
    // For nearly parallel directions the perpendicular part below would be mostly rounding error,
    // so they are blended linearly and rescaled.
    if (cosine > 1.0f - 1e-6f) {
        return Normalize(LerpUnclamped(directionA, directionB, t)) * length;
    }
    Vec3 ortho;
    if (cosine < -1.0f + 1e-6f) {
        // Opposite directions: any perpendicular will do; prefer turning about up.
        ortho = Normalize(Cross(Up(), directionA));
        if (SqrMagnitude(ortho) == 0.0f) {
            ortho = Normalize(Cross(Right(), directionA));
        }
        ortho = Cross(ortho, directionA);
    } else {
        // Removing from B its part along A leaves the direction at right angles to A, in the plane
        // of the turn. Cosine and sine of theta then walk from A towards B.
        ortho = Normalize(directionB - directionA * cosine);
    }
    // For vectors 90 degrees apart with lengths 1 and 3, t = 0.5 gives a turn of 45 degrees and a
    // length of 2.
    const float theta = std::acos(cosine) * t;
    return (directionA * std::cos(theta) + ortho * std::sin(theta)) * length;
}

Vec3 Slerp(const Vec3& a, const Vec3& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quat AngleAxis(float degrees, const Vec3& axis) {
    const Vec3 unit = Normalize(axis);
    if (SqrMagnitude(unit) == 0.0f) {
        return Identity();
    }
    // A quaternion stores half the turn, so 90 degrees uses the sine and cosine of 45.
    const float half = degrees * Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return Quat(std::cos(half), unit.x * s, unit.y * s, unit.z * s);
}

// In a quaternion product the rightmost factor acts first, which gives the order Z, X, Y.
Quat Euler(float x, float y, float z) { return AngleAxis(y, Up()) * AngleAxis(x, Right()) * AngleAxis(z, Forward()); }

namespace {
float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 below.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // Adding 360 to a tiny negative angle can round to exactly 360, which belongs to 0.
    if (wrapped >= 360.0f) {
        wrapped -= 360.0f;
    }
    return wrapped;
}
} // namespace

Vec3 ToEuler(const Quat& rotation) {
    // With R = Ry Rx Rz: R[1][2] = -sin x, R[0][2] = sin y cos x, R[2][2] = cos y cos x,
    // R[1][0] = cos x sin z, R[1][1] = cos x cos z (row, column). glm matrices are m[column][row].
    const glm::mat3 m = glm::mat3_cast(Normalize(rotation));
    const float sinX = Clamp(-m[2][1], -1.0f, 1.0f);
    float x, y, z;
    // As cos x nears zero, both arguments of the two atan2 calls vanish and yaw and roll become
    // noise. The limit is about a quarter of a degree from vertical.
    if (std::fabs(sinX) < 0.99999f) {
        x = std::asin(sinX);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: roll and yaw are one; put it all in yaw.
        x = sinX > 0.0f ? Pi / 2.0f : -Pi / 2.0f;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return Vec3(WrapDegrees(x * Rad2Deg), WrapDegrees(y * Rad2Deg), WrapDegrees(z * Rad2Deg));
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped; the minimum keeps
    // rounding from taking acos out of range.
    const float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
    return 2.0f * std::acos(dot) * Rad2Deg;
}

Quat Normalize(const Quat& q) {
    const float length = std::sqrt(Dot(q, q));
    if (length < std::numeric_limits<float>::epsilon()) {
        return Identity();
    }
    return Quat(q.w / length, q.x / length, q.y / length, q.z / length);
}

Quat LookRotation(const Vec3& forward, const Vec3& up, const Quat& unchanged) {
    const Vec3 f = Normalize(forward);
    if (SqrMagnitude(f) == 0.0f) {
        return unchanged;
    }
    Vec3 right = Cross(up, f);
    // A zero `up` ends here too, as its cross product is also zero.
    if (SqrMagnitude(right) < 1e-12f) {
        // Looking along `up`: no roll reference, take the shortest turn from forward.
        return FromToRotation(Forward(), f);
    }
    right = glm::normalize(right);
    const Vec3 trueUp = Cross(f, right);
    // The columns are where the X, Y and Z axes end up. They must be perpendicular unit vectors
    // for quat_cast to give a rotation, which is why `up` is rebuilt from the other two.
    glm::mat3 basis;
    basis[0] = right;
    basis[1] = trueUp;
    basis[2] = f;
    return Normalize(glm::quat_cast(basis));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = Normalize(from);
    const Vec3 b = Normalize(to);
    if (SqrMagnitude(a) == 0.0f || SqrMagnitude(b) == 0.0f) {
        return Identity();
    }
    const float cosine = Dot(a, b);
    if (cosine > 1.0f - 1e-6f) {
        return Identity();
    }
    // For opposite directions the cross product vanishes and gives no axis, so a perpendicular one
    // is made from X, or from Y when `a` itself lies along X.
    if (cosine < -1.0f + 1e-6f) {
        Vec3 axis = Cross(Right(), a);
        if (SqrMagnitude(axis) < 1e-6f) {
            axis = Cross(Up(), a);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vec3 axis = Cross(a, b);
    // For unit vectors, (1 + cosine, cross product) is the half-angle quaternion times a common
    // factor, which Normalize removes, so no trigonometry is needed.
    return Normalize(Quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

Quat SlerpUnclamped(const Quat& a, const Quat& bIn, float t) {
    Quat b = bIn;
    float cosine = Dot(a, b);
    // Negating b keeps the rotation but makes the path take the shorter arc.
    if (cosine < 0.0f) {
        b = -b;
        cosine = -cosine;
    }
    // Nearly equal rotations would divide by a sine close to zero, so they are blended linearly.
    if (cosine > 1.0f - 1e-6f) {
        return Normalize(Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
    }
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    const float wa = std::sin((1.0f - t) * angle) / sine;
    const float wb = std::sin(t * angle) / sine;
    return Normalize(Quat(a.w * wa + b.w * wb, a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quat Lerp(const Quat& a, const Quat& bIn, float t) {
    t = Clamp01(t);
    const Quat b = Dot(a, bIn) < 0.0f ? -bIn : bIn;
    return Normalize(Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    // With 90 degrees to go and a limit of 30, t is 1/3. The minimum stops the turn at `to`, while
    // a negative limit turns away from it.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

// For unit quaternions this tolerance is roughly 0.16 degrees.
bool Approximately(const Quat& a, const Quat& b) { return std::fabs(Dot(a, b)) > 1.0f - 1e-6f; }

} // namespace Platform::Maths
