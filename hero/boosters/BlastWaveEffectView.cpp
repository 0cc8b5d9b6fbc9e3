/*
 * Plays the blast wave as one coroutine: a sphere flies from the player to the wave's start, then
 * the root, placed and scaled for the band's width, rolls up the board. Both flights share one
 * per-frame mover. The end of a show cancels the token handed out by ShowToken, so BeginShow has
 * to renew it before the next.
 */
#include "hero/boosters/BlastWaveEffectView.h"

#include "battle/time/TimeScaleManager.h"
#include "hero/boosters/BoosterGeometry.h"
#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"

#include <algorithm>

namespace Veltrane::App::Scenes::Game {

Platform::Task<> BlastWaveEffectView::MoveAsync(Platform::Transform& objectTransform, glm::vec3 target, float duration,
                                                Platform::CancellationToken token) {
    // The transform can be destroyed while the coroutine waits, so each frame asks the Ref again
    // and skips the move once it is gone.
    Platform::Ref<Platform::Transform> moved(&objectTransform);
    const glm::vec3 start = objectTransform.Position();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += TimeScaleManager ? TimeScaleManager->DeltaTime.Value() : 0.0f;
        if (Platform::Transform* t = moved.Get()) {
            // The clamp stops an overshoot: with a duration of 0.5 and frames of 0.2 the fractions
            // are 0.4, 0.8 and 1, not 1.2.
            t->SetPosition(start + (target - start) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        }
        co_await Platform::NextFrame(token);
    }
    if (Platform::Transform* t = moved.Get()) {
        t->SetPosition(target);
    }
}

Platform::Task<> BlastWaveEffectView::Show(int waysAffected, glm::vec3 playerPosition, glm::vec3 waveStartPosition,
                                           Platform::CancellationTokenSource visualizingCancellationTokenSource,
                                           std::function<void()> onFinish) {
    Platform::CancellationToken scene = DestroyToken();
    Platform::CancellationTokenSource linked =
        Platform::CancellationTokenSource::CreateLinked({visualizingCancellationTokenSource.Token(), scene});
    const Platform::CancellationToken token = linked.Token();
    try {
        Root().GetGameObject().SetActive(false);
        if (_sphere != nullptr) {
            _sphere->SetActive(true);
            _sphere->GetTransform().SetPosition(playerPosition);
            co_await MoveAsync(_sphere->GetTransform(), waveStartPosition, _delayBeforeMove, token);
            _sphere->SetActive(false);
        }
        if (OnWaveStart) {
            OnWaveStart();
        }
        const auto config = std::find_if(_blastWaveViewConfigs.begin(), _blastWaveViewConfigs.end(),
                                         [waysAffected](const BlastWaveViewConfig& c) { return c.WaysAffected == waysAffected; });
        // The width must match an entry exactly; the throw is caught in this method, after
        // OnWaveStart has already run.
        if (config == _blastWaveViewConfigs.end()) {
            throw Platform::InvalidOperationException("No blast wave look for a band of " + std::to_string(waysAffected));
        }
        Platform::Transform& root = Root();
        root.SetLocalPosition(config->RootPosition);
        root.SetLocalScale(config->RootScale);
        root.GetGameObject().SetActive(true);
        _isActive = true;
        co_await MoveAsync(root, BoosterGeometry::WaveEnd(waveStartPosition), BoosterGeometry::WaveDuration, token);
        root.GetGameObject().SetActive(false);
        _isActive = false;
    } catch (...) {
        // Cancelled or without a look for the band: the show still ends below.
    }
    _isActive = false;
    _show.Cancel();
    // Only the scene's token counts here: a cancel through the booster's source still runs
    // onFinish and returns the view.
    if (!scene.IsCancellationRequested()) {
        if (onFinish) {
            onFinish();
        }
        Return();
    }
}

void BlastWaveEffectView::Dispose() {
    if (_sphere != nullptr) {
        _sphere->SetActive(false);
    }
    if (_root != nullptr) {
        _root->GetGameObject().SetActive(false);
    }
    _isActive = false;
    _show.Cancel();
    // Drops what the callback captured, so a reused view does not call it again.
    OnWaveStart = nullptr;
    BoosterObject::Dispose();
}

} // namespace Veltrane::App::Scenes::Game
