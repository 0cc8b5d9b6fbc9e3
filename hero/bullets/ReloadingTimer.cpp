/*
 * Runs the reload countdown: it shows the root, starts an endless pulse, adds up the clock's delta
 * each frame and hides everything at the end.
 */
#include "hero/bullets/ReloadingTimer.h"

#include "platform/anim/SceneTweens.h"
#include "platform/async/Waits.h"
#include "platform/scene/GameObject.h"

#include <cmath>
#include <string>

namespace Veltrane::App::Scenes::Game {

void ReloadingTimer::SetState(bool show) {
    if (Platform::GameObject* root = _root.Get()) {
        root->SetActive(show);
    }
    if (!show) {
        _scaleTween.Kill();
        if (Platform::Transform* pulse = _timerRoot.Get()) {
            // A killed tween stops in mid-pulse, so the scale is put back for the next run.
            pulse->SetLocalScale(glm::vec3(1.0f));
        }
    }
}

Platform::Task<> ReloadingTimer::StartTimer(float duration, const Platform::IReadOnlyReactiveProperty<float>& deltaTime) {
    // Set before anything shows, so that a later Start does not hide a running countdown.
    _running = true;
    SetState(true);
    _scaleTween.Kill();
    if (Platform::Transform* pulse = _timerRoot.Get()) {
        _scaleTween = Platform::TweenScale(*pulse, _pulseScale, _pulseDuration)
                          .SetEase(Platform::Ease::InOutSine)
                          .SetLoops(-1, Platform::LoopType::Yoyo);
    }
    float elapsed = 0.0f;
    int lastShown = -1;
    if (elapsed < duration) {
        co_await Platform::EveryFrameUntil(
            [&] {
                elapsed += deltaTime.Value();
                // Rounded up: 3.98 s left still reads 4, and 0 appears only when the time is up.
                // The text is rewritten only when this number changes.
                const int left = static_cast<int>(std::ceil(duration - elapsed));
                if (left != lastShown) {
                    lastShown = left;
                    if (Platform::Text* text = _timer.Get()) {
                        text->SetText(std::to_string(left));
                    }
                }
                return !(elapsed < duration);
            },
            DestroyToken());
    }
    _running = false;
    SetState(false);
}

} // namespace Veltrane::App::Scenes::Game
