/*
 * Turns a progress t, normally 0 to 1, into an eased value, either through a built-in formula
 * picked by a switch or through a custom curve. The formulas start at 0 and end at 1, apart from
 * float rounding, though the back and elastic ones leave that range on the way. One name table
 * serves both conversion to text and parsing. EaseOrCurve sits on top and prefers its curve over
 * the named ease.
 */
#include "platform/anim/Ease.h"

#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Four parabolas. As n1 is d1 squared, the first reaches 1 at t = 1/d1; the later ones dip to
// 0.75, 0.9375 and 0.984375 and come back to 1 where they meet. Changing one constant alone opens
// a jump between the arcs.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) {
        return n1 * t * t;
    }
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

float InPower(float t, int power) {
    float r = 1.0f;
    for (int i = 0; i < power; ++i) {
        r *= t;
    }
    return r;
}

// The in curve turned around: OutPower(0.5, 2) is 1 - 0.25 = 0.75.
float OutPower(float t, int power) { return 1.0f - InPower(1.0f - t, power); }

// Two half-size curves that meet at 0.5. With power 2, t = 0.25 gives 0.125 and t = 0.75 gives
// 0.875.
float InOutPower(float t, int power) {
    if (t < 0.5f) {
        return InPower(2.0f * t, power) * 0.5f;
    }
    return 1.0f - InPower(2.0f - 2.0f * t, power) * 0.5f;
}

} // namespace

// Most formulas take t as it comes, without clamping, so a t outside 0 to 1 extrapolates. Only the
// three back eases read overshoot.
float Evaluate(Ease ease, float t, float overshoot) {
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * Pi * 0.5f);
    case Ease::OutSine: return std::sin(t * Pi * 0.5f);
    case Ease::InOutSine: return -(std::cos(Pi * t) - 1.0f) * 0.5f;
    case Ease::InQuad: return InPower(t, 2);
    // An ease that was never chosen plays as OutQuad.
    case Ease::Unset:
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    // The power alone would give 2^-10, about 0.001, at t = 0; the guard makes the start exactly
    // 0. OutExpo does the same for its end.
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        if (t <= 0.0f) {
            return 0.0f;
        }
        if (t >= 1.0f) {
            return 1.0f;
        }
        return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(10.0f - 20.0f * t)) * 0.5f;
    case Ease::InCirc: {
        // Clamped because a t of 1.1 would put -0.21 under the root and yield NaN.
        const float c = std::clamp(t, 0.0f, 1.0f);
        return 1.0f - std::sqrt(1.0f - c * c);
    }
    case Ease::OutCirc: {
        const float c = std::clamp(t, 0.0f, 1.0f) - 1.0f;
        return std::sqrt(1.0f - c * c);
    }
    case Ease::InOutCirc: {
        const float c = std::clamp(t, 0.0f, 1.0f);
        if (c < 0.5f) {
            return (1.0f - std::sqrt(1.0f - 4.0f * c * c)) * 0.5f;
        }
        const float d = 2.0f - 2.0f * c;
        return (std::sqrt(1.0f - d * d) + 1.0f) * 0.5f;
    }
    case Ease::InElastic: {
        // The ends are returned directly, since the damped sine still has a small remainder at the
        // far end.
        if (t <= 0.0f || t >= 1.0f) {
            return t <= 0.0f ? 0.0f : 1.0f;
        }
        constexpr float c4 = 2.0f * Pi / 3.0f;
        return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c4);
    }
    case Ease::OutElastic: {
        if (t <= 0.0f || t >= 1.0f) {
            return t <= 0.0f ? 0.0f : 1.0f;
        }
        constexpr float c4 = 2.0f * Pi / 3.0f;
        return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * c4) + 1.0f;
    }
    case Ease::InOutElastic: {
        if (t <= 0.0f || t >= 1.0f) {
            return t <= 0.0f ? 0.0f : 1.0f;
        }
        // This period puts the sine at -1 when t = 0.5, so both halves give 0.5 there and join
        // without a jump.
        constexpr float c5 = 2.0f * Pi / 4.5f;
        if (t < 0.5f) {
            return -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) * 0.5f;
        }
        return std::exp2(10.0f - 20.0f * t) * std::sin((20.0f * t - 11.125f) * c5) * 0.5f + 1.0f;
    }
    // Dips below 0 first: with overshoot 1, t = 0.25 gives -0.03125. Overshoot 0 leaves a plain
    // cubic.
    case Ease::InBack: return (overshoot + 1.0f) * t * t * t - overshoot * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (overshoot + 1.0f) * u * u * u + overshoot * u * u;
    }
    case Ease::InOutBack: {
        // The overshoot is enlarged because each half is drawn at half height. Both halves give
        // 0.5 in the middle whatever its value.
        const float c2 = overshoot * 1.525f;
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return u * u * ((c2 + 1.0f) * u - c2) * 0.5f;
        }
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((c2 + 1.0f) * u + c2) + 2.0f) * 0.5f;
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value outside the enum, which then acts as linear.
    return t;
}

namespace {

struct EaseNameEntry {
    Ease ease;
    std::string_view name;
};

// Both lookups below read this table, so a new ease needs a row here as well as a case in
// Evaluate; without one its name comes out as "Unset" and cannot be parsed.
constexpr EaseNameEntry EaseNames[] = {
    {Ease::Unset, "Unset"},           {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
};

} // namespace

// The view points at a string literal, so it stays valid for the whole run.
std::string_view EaseName(Ease ease) {
    for (const auto& entry : EaseNames) {
        if (entry.ease == ease) {
            return entry.name;
        }
    }
    return "Unset";
}

// The match is exact and case-sensitive: "OutQuad" parses, "outquad" gives nullopt. "Unset" is a
// valid name and is not reported as a failure.
std::optional<Ease> TryParseEase(std::string_view name) {
    for (const auto& entry : EaseNames) {
        if (entry.name == name) {
            return entry.ease;
        }
    }
    return std::nullopt;
}

// A null pointer is allowed and leaves the named ease in charge.
EaseOrCurve::EaseOrCurve(std::shared_ptr<const AnimationCurve> c) : curve(std::move(c)) {}

// Takes its own copy, so the caller's curve may change or go away afterwards.
EaseOrCurve::EaseOrCurve(const AnimationCurve& c) : curve(std::make_shared<const AnimationCurve>(c)) {}

float EaseOrCurve::Evaluate(float t) const {
    if (curve) {
        return curve->Evaluate(t);
    }
    // The namespace is spelled out because the member Evaluate hides the free function of the same
    // name.
    return Platform::Evaluate(ease, t, overshoot);
}

} // namespace Platform
