#pragma once

#include "platform/async/Task.h"
#include "platform/base/Color.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Platform {
class SpriteRenderer;
class TweenEngine;
} // namespace Platform

namespace Veltrane::App::Scenes::Game {

// A sprite laid over the field that fades in and out, for authored scene events. Engine time.
class FieldMask final : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(FieldMask, "Veltrane.App.Scenes.Game");

    void Construct(Platform::TweenEngine& tweens) { _tweens = &tweens; }

    // Activates the object, then runs from the start colour and fade to the finish ones.
    Platform::Task<> Show();
    // Back to the start colour and fade, then deactivates the object.
    Platform::Task<> Hide();

    // Authored.
    Platform::Ref<Platform::SpriteRenderer> _spriteRenderer;
    Platform::Color _startColor = Platform::Color::Clear();
    Platform::Color _finishColor = Platform::Color::Black();
    float _startFade = 0.0f;
    float _endFade = 0.6f;
    float _duration = 0.3f;

private:
    // The colour over _duration, then the alpha over _duration.
    Platform::Task<> AnimateColor(Platform::Color from, Platform::Color to, float fromFade, float toFade);

    Platform::TweenEngine* _tweens = nullptr;
};

} // namespace Veltrane::App::Scenes::Game
