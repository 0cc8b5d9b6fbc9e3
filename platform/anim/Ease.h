#pragma once

#include <memory>
#include <optional>
#include <string_view>

namespace Platform {

class AnimationCurve;

// Easing functions over normalised time (0 at the start, 1 at the end). Unset means "the engine's
// default" (out-quad unless the run changes it) and is resolved when a tween is created.
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The overshoot of the back eases when none is given.
inline constexpr float DefaultBackOvershoot = 1.70158f;

// Value of an ease at t. t is not clamped: callers pass 0..1. Unset evaluates as OutQuad.
float Evaluate(Ease ease, float t, float overshoot = DefaultBackOvershoot);

// The member name ("OutQuad") and back; names are matched exactly.
std::string_view EaseName(Ease ease);
std::optional<Ease> TryParseEase(std::string_view name);

// An ease as a tween stores it: a kind, or an authored curve evaluated over 0..1.
struct EaseOrCurve {
    Ease ease = Ease::Unset;
    std::shared_ptr<const AnimationCurve> curve;
    float overshoot = DefaultBackOvershoot;

    EaseOrCurve() = default;
    EaseOrCurve(Ease e, float backOvershoot = DefaultBackOvershoot) : ease(e), overshoot(backOvershoot) {} // NOLINT
    EaseOrCurve(std::shared_ptr<const AnimationCurve> c);                                                  // NOLINT
    EaseOrCurve(const AnimationCurve& c);                                                                  // NOLINT (copies the curve)

    bool IsUnset() const { return ease == Ease::Unset && !curve; }
    float Evaluate(float t) const;
};

} // namespace Platform
