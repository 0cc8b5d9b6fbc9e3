#pragma once

#include "platform/anim/Tween.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/reactive/ReactiveProperty.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

namespace Veltrane::App::Scenes::Game {

// The countdown on the battle's top bar while the hero reloads: whole seconds left, pulsing.
class ReloadingTimer final : public Platform::Component {
    MG_TYPE_NAME(ReloadingTimer, "Veltrane.App.Scenes.Game");

public:
    // Authored.
    Platform::Ref<Platform::Text> _timer;
    Platform::Ref<Platform::GameObject> _root;
    Platform::Ref<Platform::Transform> _timerRoot;
    float _pulseScale = 1.2f;
    float _pulseDuration = 0.25f;

    void SetState(bool show);
    // Counts `duration` down on the clock, showing ceil of what is left, then hides.
    Platform::Task<> StartTimer(float duration, const Platform::IReadOnlyReactiveProperty<float>& deltaTime);

protected:
    // Hidden until the first reload (authored references are set after the component is added).
    void Start() override {
        if (!_running) {
            SetState(false);
        }
    }

private:
    Platform::Tween _scaleTween;
    bool _running = false;
};

} // namespace Veltrane::App::Scenes::Game
