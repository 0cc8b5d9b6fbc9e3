#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

// The game's maths on glm, with ONE convention everywhere:
//   Y up, +Z forward, +X right (a left-handed frame);
//   angles in degrees; Euler angles (x, y, z) are applied Z first, then X, then Y
//   (q = Ry * Rx * Rz), so Euler(0, 90, 0) turns forward (+Z) to the right (+X) and
//   Euler(90, 0, 0) pitches forward down to -Y;
//   q * v rotates v by q (glm's operator*).
namespace Platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat; // glm's constructor order is (w, x, y, z)

namespace Maths {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
// Below this length a vector counts as zero (Normalize gives zero).
inline constexpr float NormalizeEpsilon = 1e-5f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

inline Vec3 Up() { return {0.0f, 1.0f, 0.0f}; }
inline Vec3 Down() { return {0.0f, -1.0f, 0.0f}; }
inline Vec3 Forward() { return {0.0f, 0.0f, 1.0f}; }
inline Vec3 Back() { return {0.0f, 0.0f, -1.0f}; }
inline Vec3 Right() { return {1.0f, 0.0f, 0.0f}; }
inline Vec3 Left() { return {-1.0f, 0.0f, 0.0f}; }
inline Vec3 Zero() { return {0.0f, 0.0f, 0.0f}; }
inline Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
inline Quat Identity() { return {1.0f, 0.0f, 0.0f, 0.0f}; }

// ---- scalars ----

inline float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
inline int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
inline float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }
// 1 for zero and positive values, -1 for negative ones.
inline float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
// Equal within a relative tolerance (1e-6 of the larger magnitude), or 8 x float epsilon near zero.
inline bool Approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::epsilon() * 8.0f);
    return std::fabs(b - a) < tolerance;
}
// value wrapped into [0, length).
inline float Repeat(float value, float length) { return Clamp(value - std::floor(value / length) * length, 0.0f, length); }
inline float PingPong(float value, float length) {
    const float t = Repeat(value, length * 2.0f);
    return length - std::fabs(t - length);
}
// Shortest signed difference of two angles, in [-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
// Steps from current towards target by at most maxDelta, never past it.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
// Angle of (x, y) in radians, as std::atan2.
inline float Atan2(float y, float x) { return std::atan2(y, x); }

// A critically damped spring towards target that reaches it in about smoothTime seconds;
// `velocity` carries the state between calls. Never overshoots; deltaTime <= 0 leaves it as is.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed = Infinity);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed = Infinity);

// ---- vectors ----

inline float Dot(const Vec3& a, const Vec3& b) { return glm::dot(a, b); }
inline Vec3 Cross(const Vec3& a, const Vec3& b) { return glm::cross(a, b); }
inline float SqrMagnitude(const Vec3& v) { return glm::dot(v, v); }
inline float Magnitude(const Vec3& v) { return std::sqrt(glm::dot(v, v)); }
inline float Distance(const Vec3& a, const Vec3& b) { return Magnitude(a - b); }
inline float SqrMagnitude(const Vec2& v) { return glm::dot(v, v); }
inline float Magnitude(const Vec2& v) { return std::sqrt(glm::dot(v, v)); }
inline float Distance(const Vec2& a, const Vec2& b) { return Magnitude(a - b); }

// Unit vector, or zero when the length is below 1e-5 (never NaN).
inline Vec3 Normalize(const Vec3& v) {
    const float length = Magnitude(v);
    return length > NormalizeEpsilon ? v / length : Vec3(0.0f);
}
inline Vec2 Normalize(const Vec2& v) {
    const float length = Magnitude(v);
    return length > NormalizeEpsilon ? v / length : Vec2(0.0f);
}
// Equal when the difference is shorter than 1e-5.
inline bool Approximately(const Vec3& a, const Vec3& b) { return SqrMagnitude(a - b) < 1e-10f; }
inline bool Approximately(const Vec2& a, const Vec2& b) { return SqrMagnitude(a - b) < 1e-10f; }

inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline Vec2 Lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta);
Vec2 MoveTowards(const Vec2& current, const Vec2& target, float maxDistanceDelta);
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
// Unsigned angle between two directions in degrees (0 when either is zero).
float Angle(const Vec3& from, const Vec3& to);
// Signed angle from `from` to `to` seen around `axis` (positive is clockwise looking down the axis).
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
Vec3 Project(const Vec3& v, const Vec3& onNormal);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
inline Vec3 Reflect(const Vec3& direction, const Vec3& normal) { return direction - 2.0f * Dot(normal, direction) * normal; }
// Spherical interpolation of two vectors as directions (angle) and lengths (linear); t clamped.
Vec3 Slerp(const Vec3& a, const Vec3& b, float t);
Vec3 SlerpUnclamped(const Vec3& a, const Vec3& b, float t);

// ---- rotations ----

// From Euler degrees, applied Z, then X, then Y.
Quat Euler(float x, float y, float z);
inline Quat Euler(const Vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
// Euler degrees of a rotation, each in [0, 360); Euler(ToEuler(q)) is q (or -q).
Vec3 ToEuler(const Quat& rotation);
Quat AngleAxis(float degrees, const Vec3& axis);
inline Vec3 Rotate(const Quat& rotation, const Vec3& v) { return rotation * v; }
inline float Dot(const Quat& a, const Quat& b) { return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z; }
// Angle between two rotations in degrees: 2 acos(min(|dot|, 1)).
float Angle(const Quat& a, const Quat& b);
Quat Normalize(const Quat& q);
inline Quat Inverse(const Quat& q) { return glm::inverse(q); }
// The rotation that looks along `forward` with `up` as near to up as possible. A zero forward
// gives `unchanged` (callers pass their current rotation so it stays as it is).
Quat LookRotation(const Vec3& forward, const Vec3& up = Up(), const Quat& unchanged = Identity());
// The smallest rotation taking direction `from` to direction `to`.
Quat FromToRotation(const Vec3& from, const Vec3& to);
// Along the shorter arc; t clamped to [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);
// Normalised linear interpolation along the shorter arc; t clamped.
Quat Lerp(const Quat& a, const Quat& b, float t);
// Turns from `from` towards `to` by at most maxDegrees.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
// Equal as rotations (q and -q are the same rotation), within a small angle.
bool Approximately(const Quat& a, const Quat& b);

} // namespace Maths

} // namespace Platform
