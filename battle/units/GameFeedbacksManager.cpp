/*
 * Shakes a target transform around its resting position for a short time, then puts it back. A
 * flag set before the task starts and cleared at its end turns away calls made in between.
 */
#include "battle/units/GameFeedbacksManager.h"

#include "platform/async/Waits.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

#include <cmath>

namespace Veltrane::App::Scenes::Game {

void GameFeedbacksManager::OnDestroyEnemy() {
    if (_isDestroyEnemyFeedbackPlaying) {
        return;
    }
    _isDestroyEnemyFeedbackPlaying = true;
    ++_played;
    StartTask(PlayDestroyEnemyFeedback());
}

Platform::Task<> GameFeedbacksManager::PlayDestroyEnemyFeedback() {
    Platform::Transform* target = _shakeTarget.Get();
    // Offsets are taken from this one saved position, so they do not add up over the frames.
    const glm::vec3 rest = target != nullptr ? target->LocalPosition() : glm::vec3(0.0f);
    float elapsed = 0.0f;
    // A fixed, fading wobble: no draw from the battle's random stream, so a seed repeats.
    while (elapsed < _duration) {
        if (Platform::Transform* shaken = _shakeTarget.Get()) {
            // At 0.05 s of 0.2 s the fade is 0.75, so an amplitude of 0.12 reaches at most 0.09
            // sideways.
            const float fade = 1.0f - elapsed / _duration;
            const float phase = elapsed * 55.0f;
            shaken->SetLocalPosition(rest + _amplitude * fade * glm::vec3(std::sin(phase), 0.6f * std::cos(phase * 1.3f), 0.0f));
        }
        co_await Platform::NextFrame();
        // Without an engine the whole duration is added, ending the loop after one frame.
        elapsed += _engine != nullptr ? static_cast<float>(_engine->Time().DeltaTime()) : _duration;
    }
    if (Platform::Transform* shaken = _shakeTarget.Get()) {
        shaken->SetLocalPosition(rest);
    }
    _isDestroyEnemyFeedbackPlaying = false;
}

} // namespace Veltrane::App::Scenes::Game
