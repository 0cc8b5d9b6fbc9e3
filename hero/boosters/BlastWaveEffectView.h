#pragma once

#include "battle/time/TimeScaleManager.h"
#include "battle/units/IBlastWaveFront.h"
#include "hero/boosters/BoosterObject.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <functional>
#include <vector>

namespace Veltrane::App::Scenes::Game {

struct BlastWaveViewConfig {
    int WaysAffected = 1;
    glm::vec3 RootScale{1.0f};
    glm::vec3 RootPosition{0.0f};
};

// The blast wave rolling up the board; units are thrown when its root passes them.
class BlastWaveEffectView final : public BoosterObject, public IBlastWaveFront {
    MG_CLASS(BlastWaveEffectView, "Veltrane.App.Scenes.Game");
    using InjectBase = BoosterObject;

    bool IsActive() const override { return _isActive && GetGameObject().ActiveInHierarchy(); }
    // The moving front; the object itself when none is set.
    Platform::Transform& Root() const override { return _root != nullptr ? *_root : GetTransform(); }
    void SetRoot(Platform::Transform* root) { _root = root; }
    // A wave placed by hand (the sandbox) runs from the start.
    void SetRunning(bool running) { _isActive = running; }
    // Each show has its own token, cancelled when the show ends: the units' steps of an earlier
    // show never fire on a reused view.
    Platform::CancellationToken ShowToken() const override { return _show.Token(); }
    void BeginShow() {
        _show.Cancel();
        _show = Platform::CancellationTokenSource();
    }

    // The sphere from the muzzle to the start, then the wave 55 away in 3 s of battle time; at the
    // end, unless the battle scene is going, onFinish and back to the pool.
    Platform::Task<> Show(int waysAffected, glm::vec3 playerPosition, glm::vec3 waveStartPosition,
                          Platform::CancellationTokenSource visualizingCancellationTokenSource, std::function<void()> onFinish);
    void Dispose() override;

    // Called as the wave starts, after the sphere's flight (the sound), set by the booster.
    std::function<void()> OnWaveStart;

    // Authored.
    Platform::GameObject* _sphere = nullptr;
    float _delayBeforeMove = 0.5f;
    std::vector<BlastWaveViewConfig> _blastWaveViewConfigs;

private:
    Platform::Task<> MoveAsync(Platform::Transform& objectTransform, glm::vec3 target, float duration, Platform::CancellationToken token);

    // A part of this pooled object: a plain pointer, since a spawn renews every handle into it.
    Platform::Transform* _root = nullptr;
    bool _isActive = false;
    Platform::CancellationTokenSource _show;
};

} // namespace Veltrane::App::Scenes::Game
