#include "battle/board/FieldMask.h"

#include "platform/anim/TweenAwait.h"
#include "platform/anim/TweenEngine.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

#include <functional>

namespace Veltrane::App::Scenes::Game {

namespace {
glm::vec4 Vec(const Platform::Color& c) { return {c.r, c.g, c.b, c.a}; }
} // namespace

Platform::Task<> FieldMask::Show() {
    GetGameObject().SetActive(true);
    co_await AnimateColor(_startColor, _finishColor, _startFade, _endFade);
}

Platform::Task<> FieldMask::Hide() {
    co_await AnimateColor(_finishColor, _startColor, _endFade, _startFade);
    GetGameObject().SetActive(false);
}

Platform::Task<> FieldMask::AnimateColor(Platform::Color from, Platform::Color to, float fromFade, float toFade) {
    Platform::SpriteRenderer* sprite = _spriteRenderer.Get();
    if (sprite == nullptr || _tweens == nullptr) {
        co_return;
    }
    sprite->SetColor(Vec(from));
    sprite->SetAlpha(fromFade);
    Platform::Ref<Platform::SpriteRenderer> target(sprite);
    auto setter = [target](glm::vec4 value) {
        if (Platform::SpriteRenderer* s = target.Get()) {
            s->SetColor(value);
        }
    };
    // Like a colour tween from the sprite's colour: the alpha moves with it, then the fade.
    glm::vec4 start = Vec(from);
    start.a = fromFade;
    // Each tween is made before its co_await: a callback built inside the awaited expression
    // was destroyed twice by the compiler (the Ref it held let go of its object's handle early).
    const Platform::Tween colour = _tweens->Value<glm::vec4>(start, Vec(to), _duration, setter);
    co_await Platform::AwaitTween(colour);
    Platform::SpriteRenderer* faded = target.Get();
    if (faded == nullptr) {
        co_return;
    }
    std::function<void(float)> fadeSetter = [target](float alpha) {
        if (Platform::SpriteRenderer* s = target.Get()) {
            s->SetAlpha(alpha);
        }
    };
    const Platform::Tween fade = _tweens->Value<float>(faded->Alpha(), toFade, _duration, std::move(fadeSetter));
    co_await Platform::AwaitTween(fade);
}

} // namespace Veltrane::App::Scenes::Game
