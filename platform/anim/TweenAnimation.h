#pragma once

#include "platform/anim/Ease.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include <functional>

namespace Platform {

// What an authored tween animation moves on its object's transform; Custom uses a builder the
// authoring code supplies (the UI's fades and anchored moves).
enum class TweenAnimationType { Move, LocalMove, Scale, Rotate, LocalRotate, Custom };

struct TweenAnimationSettings {
    TweenAnimationType type = TweenAnimationType::LocalMove;
    glm::vec3 endValue{0.0f}; // position, scale or Euler degrees
    float duration = 1.0f;
    float delay = 0.0f;
    EaseOrCurve ease{Ease::OutQuad};
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool from = false;     // runs from endValue to the value the object has
    bool relative = false; // endValue is an offset
    bool autoKill = true;
    bool autoPlay = true; // a created tween starts at once
    bool createOnStart = false;
    bool unscaled = false;
    TweenId id;
};

// JSON: {"type":"Scale","endValue":[1,1,1],"duration":0.25,"delay":0,"ease":"OutBack" or a curve
// {"keys":[...]},"loops":1,"loopType":"Yoyo","from":false,"relative":false,"autoKill":true,
// "autoPlay":true,"createOnStart":false,"unscaled":false,"id":"..."}; members may be left out.
void to_json(nlohmann::json& json, const TweenAnimationSettings& settings);
void from_json(const nlohmann::json& json, TweenAnimationSettings& settings);

// An authored animation of its object (the show and hide animations of panels). Its tween is
// made on demand, at most one at a time, and kept until it dies; the callbacks set here survive
// new tweens. The tween is killed when the component is destroyed.
class TweenAnimation : public Component {
public:
    using Builder = std::function<Tween(TweenAnimation&)>;

    TweenAnimation() = default;
    explicit TweenAnimation(TweenAnimationSettings settings) : _settings(std::move(settings)) {}
    ~TweenAnimation() override;

    const TweenAnimationSettings& Settings() const noexcept { return _settings; }
    // Applies to tweens made afterwards.
    void SetSettings(TweenAnimationSettings settings) { _settings = std::move(settings); }
    // For Custom: makes the tween (duration, delay, ease, loops, id and callbacks are applied
    // after it returns).
    void SetBuilder(Builder builder) { _builder = std::move(builder); }

    float Duration() const noexcept { return _settings.duration; }
    float Delay() const noexcept { return _settings.delay; }

    // The current tween (inactive once it died).
    Tween GetTween() const noexcept { return _tween; }
    // Whether a tween was ever made.
    bool HasCreatedTween() const noexcept { return _created; }
    // Keeps a live tween; otherwise makes one, which starts at once unless autoPlay is off.
    Tween CreateTween();

    void PlayForward() { _tween.PlayForward(); }
    void PlayBackwards() { _tween.PlayBackwards(); }
    void Play() { _tween.Play(); }
    void Pause() { _tween.Pause(); }
    void Restart(bool includeDelay = true) { _tween.Restart(includeDelay); }
    void Rewind() { _tween.Rewind(); }
    void Complete() { _tween.Complete(); }
    void Kill(bool complete = false) { _tween.Kill(complete); }
    void SetAutoKill(bool autoKill);

    // Each replaces the previous one; null removes it.
    void SetOnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }
    void SetOnRewind(std::function<void()> callback) { _onRewind = std::move(callback); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Tween Build();

    TweenAnimationSettings _settings;
    Builder _builder;
    Tween _tween;
    bool _created = false;
    std::function<void()> _onComplete;
    std::function<void()> _onRewind;
};

} // namespace Platform
