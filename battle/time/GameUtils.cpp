/*
 * Runs waits and animator changes on a clock value passed in by the caller, so they make no
 * progress while that value is 0. Both coroutines add the clock's value to a running sum until it
 * reaches the duration.
 */
#include "battle/time/GameUtils.h"

#include "platform/async/Waits.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <cmath>

namespace Veltrane::App::Scenes::Game {

Platform::Task<> GameUtils::Wait(float duration, const Platform::IReadOnlyReactiveProperty<float>& deltaTime,
                                 Platform::CancellationToken token) {
    float elapsed = 0.0f;
    if (elapsed < duration) {
        // Sums the frames' times as a loop of frame waits would, without a resume per frame.
        co_await Platform::EveryFrameUntil(
            [&] {
                elapsed += deltaTime.Value();
                // With a duration of 0.05 and 0.02 per frame the sums are 0.02, 0.04 and 0.06, so
                // the third check ends the wait.
                return !(elapsed < duration);
            },
            std::move(token));
    }
}

Platform::Task<> GameUtils::AnimateFloatAsync(Platform::Ref<Platform::Animator> animator, std::string floatParamName, float targetValue,
                                              float duration, const Platform::AnimationCurve* easeCurve,
                                              const Platform::IReadOnlyReactiveProperty<float>& deltaTime,
                                              Platform::CancellationToken token) {
    if (!animator) {
        Platform::Log::Error("Animator не назначен!");
        co_return;
    }
    const float start = animator->GetFloat(floatParamName);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        token.ThrowIfCancellationRequested();
        elapsed += deltaTime.Value();
        float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        if (easeCurve != nullptr) {
            t = easeCurve->Evaluate(t);
        }
        // Going from 0.2 to 1.0 over 0.5 s, an elapsed 0.1 gives a linear t of 0.2 and a value of
        // 0.36. The clamp cuts off a curve that overshoots.
        animator->SetFloat(floatParamName, start + std::clamp(t, 0.0f, 1.0f) * (targetValue - start));
        co_await Platform::NextFrame(token);
        if (!animator) {
            co_return; // its object went while we waited
        }
    }
    // Lands on the exact target whatever the curve ends at; a duration of 0 skips the loop and
    // comes straight here.
    animator->SetFloat(floatParamName, targetValue);
}

Platform::AnimationCurve EasingCurves::InSine() {
    return Platform::AnimationCurve{{0.0f, 0.0f, 0.0f, 1.2f}, {0.5f, 0.2929f, 1.2f, 1.2f}, {1.0f, 1.0f, 1.2f, 0.0f}};
}

// At 1 the formula alone would give about 0.999, hence the separate case; 0.5 gives 1 - 2^-5 =
// 0.96875.
float EasingCurves::OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }

} // namespace Veltrane::App::Scenes::Game
