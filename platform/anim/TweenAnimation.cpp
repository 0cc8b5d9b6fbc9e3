/*
 * Turns authored settings into a running tween on a component's object, and converts those
 * settings to and from JSON. CreateTween asks Build for a bare tween, lays the settings over it,
 * hooks up the callbacks and stores the handle in _tween, which the playback methods then act on.
 * Start takes the same path when createOnStart is set. The tween's callbacks hold just a weak
 * reference to the component, and the component kills its tween when it goes away.
 */
#include "platform/anim/TweenAnimation.h"

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/SceneTweens.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>

namespace Platform {

namespace {

// Serves both directions. A type without a row here would be written with no "type" member and
// come back as LocalMove, the default.
constexpr std::array<std::pair<TweenAnimationType, const char*>, 6> TypeNames{{
    {TweenAnimationType::Move, "Move"},
    {TweenAnimationType::LocalMove, "LocalMove"},
    {TweenAnimationType::Scale, "Scale"},
    {TweenAnimationType::Rotate, "Rotate"},
    {TweenAnimationType::LocalRotate, "LocalRotate"},
    {TweenAnimationType::Custom, "Custom"},
}};

// Runs a stored callback without letting it destroy itself while it runs.
void Invoke(const std::function<void()>& stored) {
    if (stored) {
        auto call = stored;
        call();
    }
}

} // namespace

void to_json(nlohmann::json& json, const TweenAnimationSettings& s) {
    json = nlohmann::json::object();
    for (const auto& [type, name] : TypeNames) {
        if (type == s.type) {
            json["type"] = name;
        }
    }
    json["endValue"] = {s.endValue.x, s.endValue.y, s.endValue.z};
    json["duration"] = s.duration;
    json["delay"] = s.delay;
    if (s.ease.curve) {
        json["ease"] = *s.ease.curve;
    } else {
        json["ease"] = std::string(EaseName(s.ease.ease));
    }
    json["loops"] = s.loops;
    json["loopType"] = s.loopType == LoopType::Yoyo ? "Yoyo" : "Restart";
    json["from"] = s.from;
    json["relative"] = s.relative;
    json["autoKill"] = s.autoKill;
    json["autoPlay"] = s.autoPlay;
    json["createOnStart"] = s.createOnStart;
    json["unscaled"] = s.unscaled;
    // An unset id is left out, so reading the JSON back leaves it unset as well.
    if (s.id.IsSet()) {
        json["id"] = s.id.ToString();
    }
}

void from_json(const nlohmann::json& json, TweenAnimationSettings& s) {
    // Members left out of the JSON get the defaults, not whatever s held before the call.
    s = TweenAnimationSettings{};
    if (const auto it = json.find("type"); it != json.end()) {
        const auto name = it->get<std::string>();
        bool found = false;
        for (const auto& [type, typeName] : TypeNames) {
            if (name == typeName) {
                s.type = type;
                found = true;
            }
        }
        if (!found) {
            throw FormatException("TweenAnimationSettings: unknown type \"" + name + "\"");
        }
    }
    if (const auto it = json.find("endValue"); it != json.end()) {
        // Fewer than three numbers make the conversion throw; further ones are ignored.
        const auto v = it->get<std::array<float, 3>>();
        s.endValue = glm::vec3(v[0], v[1], v[2]);
    }
    // A missing key keeps the default, while a key that is present with the wrong kind of value
    // throws.
    s.duration = json.value("duration", s.duration);
    s.delay = json.value("delay", s.delay);
    if (const auto it = json.find("ease"); it != json.end()) {
        if (it->is_string()) {
            const auto ease = TryParseEase(it->get<std::string>());
            if (!ease) {
                throw FormatException("TweenAnimationSettings: unknown ease \"" + it->get<std::string>() + "\"");
            }
            s.ease = EaseOrCurve(*ease);
        } else {
            s.ease = EaseOrCurve(it->get<AnimationCurve>());
        }
    }
    s.loops = json.value("loops", s.loops);
    if (const auto it = json.find("loopType"); it != json.end()) {
        const auto name = it->get<std::string>();
        if (name != "Yoyo" && name != "Restart") {
            throw FormatException("TweenAnimationSettings: unknown loop type \"" + name + "\"");
        }
        s.loopType = name == "Yoyo" ? LoopType::Yoyo : LoopType::Restart;
    }
    s.from = json.value("from", s.from);
    s.relative = json.value("relative", s.relative);
    s.autoKill = json.value("autoKill", s.autoKill);
    s.autoPlay = json.value("autoPlay", s.autoPlay);
    s.createOnStart = json.value("createOnStart", s.createOnStart);
    s.unscaled = json.value("unscaled", s.unscaled);
    if (const auto it = json.find("id"); it != json.end()) {
        s.id = it->is_number_integer() ? TweenId(it->get<int64_t>()) : TweenId(it->get<std::string>());
    }
}

Tween TweenAnimation::Build() {
    Transform& transform = GetTransform();
    const auto& s = _settings;
    switch (s.type) {
    case TweenAnimationType::Move: return TweenPosition(transform, s.endValue, s.duration);
    case TweenAnimationType::LocalMove: return TweenLocalPosition(transform, s.endValue, s.duration);
    case TweenAnimationType::Scale: return TweenScale(transform, s.endValue, s.duration);
    case TweenAnimationType::Rotate: return TweenRotation(transform, s.endValue, s.duration);
    case TweenAnimationType::LocalRotate: return TweenRotation(transform, s.endValue, s.duration, Space::Self);
    case TweenAnimationType::Custom:
        // Calling an empty std::function would throw std::bad_function_call; checking first lets
        // the error name the object.
        if (!_builder) {
            throw InvalidOperationException("TweenAnimation on \"" + GetGameObject().Name() + "\": a custom animation has no builder");
        }
        return _builder(*this);
    }
    return {};
}

// A live tween is returned as it is, even if the settings changed since; they take effect once it
// has died and a new one is made. If Build throws, _tween and _created keep their values.
Tween TweenAnimation::CreateTween() {
    if (_tween.IsActive()) {
        return _tween;
    }
    const auto& s = _settings;
    Tween tween = Build();
    // Set after Build, so the settings replace what a custom builder chose for the same options.
    tween.SetDelay(s.delay).SetEase(s.ease).SetLoops(s.loops, s.loopType).SetAutoKill(s.autoKill).SetUnscaled(s.unscaled);
    if (s.relative) {
        tween.SetRelative();
    }
    if (s.from) {
        tween.From();
    }
    if (s.id.IsSet()) {
        tween.SetId(s.id);
    }
    // The callbacks look the component up, since a never-woken one is freed without OnDestroy.
    const WeakRef<TweenAnimation> self = Lifetime().Weak(this);
    // _onComplete is read when the tween completes, not here, so a callback set later still
    // reaches the tween already running.
    tween.OnComplete([self] {
        if (TweenAnimation* a = self.Get()) {
            Invoke(a->_onComplete);
        }
    });
    tween.OnRewind([self] {
        if (TweenAnimation* a = self.Get()) {
            Invoke(a->_onRewind);
        }
    });
    if (!s.autoPlay) {
        tween.Pause();
    }
    _tween = tween;
    _created = true;
    return _tween;
}

// Unlike SetSettings, changes the current tween along with the settings used for later ones.
void TweenAnimation::SetAutoKill(bool autoKill) {
    _settings.autoKill = autoKill;
    _tween.SetAutoKill(autoKill);
}

void TweenAnimation::Start() {
    if (_settings.createOnStart) {
        CreateTween();
    }
}

void TweenAnimation::OnDestroy() { _tween.Kill(); }

// Covers a component freed without OnDestroy; otherwise the tween has already been killed there.
TweenAnimation::~TweenAnimation() { _tween.Kill(); }

} // namespace Platform
