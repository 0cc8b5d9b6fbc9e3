/*
 * Shows a floating text by running colour, position and font-size tweens side by side in one
 * sequence. SetText picks the sizes and colours that PlayAnimation then reads, so it has to come
 * first. When the sequence completes it calls Dispose, which resets the label and passes the
 * object to OnDisableAction. The sequence carries the battle clock's timers id, so pausing or
 * rescaling that id reaches the text too.
 */
#include "battle/texts/TweenTextObject.h"

#include "battle/time/TimeScaleManager.h"
#include "platform/anim/TweenEngine.h"
#include "platform/base/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace Veltrane::App::Scenes::Game {

namespace {
glm::vec4 ToVec(const Platform::Color& c) { return {c.r, c.g, c.b, c.a}; }
Platform::Color ToColor(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
} // namespace

void TweenTextObject::Construct(Platform::TweenEngine& tweens, Platform::Random& random) {
    _tweens = &tweens;
    _random = &random;
}

void TweenTextObject::SetText(const std::string& text, bool isCritical) {
    _fontStartScale = isCritical ? _criticalStartFontSize : _defaultFontStartSize;
    _fontFinishScale = isCritical ? _criticalFinishFontSize : _defaultFontFinishSize;
    _startColor = isCritical ? _criticalStartColor : _startDefaultColor;
    _endColor = isCritical ? _criticalEndColor : _endDefaultColor;
    if (Platform::Text* label = _damageCountText) {
        label->SetFontSize(_fontStartScale);
        label->SetText(text);
    }
}

bool TweenTextObject::IsAnimating() const { return _sequence.IsActive(); }

void TweenTextObject::MoveItem(float progress) {
    // SpeedCurve bends progress into t. The straight path clamps t to 0..1, while the offset
    // curves get it unclamped. With a start y of 0, a finish y of 2 and t = 0.5, the text sits at
    // y = 1 plus YPositionCurve's value at 0.5.
    const float t = SpeedCurve.Evaluate(progress);
    const glm::vec3 along = StartPosition + (FinishPosition - StartPosition) * std::clamp(t, 0.0f, 1.0f);
    GetTransform().SetPosition(along + glm::vec3(XPositionCurve.Evaluate(t), YPositionCurve.Evaluate(t), ZPositionCurve.Evaluate(t)));
}

void TweenTextObject::PlayAnimation(const glm::vec3& position) {
    Platform::Text* label = _damageCountText;
    if (label != nullptr) {
        label->SetFontSize(_fontStartScale);
        label->SetColor(_startColor);
    }
    // Only the finish gets the random shift, so texts spawned at one point start together and
    // drift apart; a range of 0.5 moves the end by at most 0.5 to either side.
    const float r = _random != nullptr ? _random->Range(-_xPositionRange, _xPositionRange) : 0.0f;
    StartPosition = position + _startPositionShift;
    FinishPosition = position + _finishPositionShift + glm::vec3(r, 0.0f, 0.0f);
    GetTransform().SetPosition(StartPosition);
    // Without a tween engine the text stays at its start, and no completion comes to call Dispose.
    if (_tweens == nullptr) {
        return;
    }

    const Platform::TweenId timers{std::string(TimeScaleManager::TimersID)};
    // The callbacks hold a reference they can test, not a bare this, so a step that comes after
    // the object is gone does nothing.
    auto self = Platform::Ref<TweenTextObject>(*this);
    Platform::Tween colour = _tweens
                                 ->Value<glm::vec4>(ToVec(label != nullptr ? label->GetColor() : _startColor), ToVec(_endColor), Duration,
                                                    [self](glm::vec4 value) {
                                                        if (self && self->_damageCountText) {
                                                            self->_damageCountText->SetColor(ToColor(value));
                                                        }
                                                    })
                                 .SetEase(ColorSpeedCurve);
    colour.SetId(timers);
    Platform::Tween flight = _tweens->Value<float>(0.0f, 1.0f, Duration, [self](float p) {
        if (self) {
            self->MoveItem(p);
        }
    });
    Platform::Tween font = _tweens
                               ->Value<float>(_fontStartScale, _fontFinishScale, Duration,
                                              [self](float size) {
                                                  if (self && self->_damageCountText) {
                                                      self->_damageCountText->SetFontSize(size);
                                                  }
                                              })
                               .SetEase(FontScaleCurve);
    _sequence = _tweens->CreateSequence();
    _sequence.Join(colour).Join(flight).Join(font);
    _sequence.SetId(timers);
    _sequence.OnComplete([self] {
        if (self) {
            self->Dispose();
        }
    });
    _sequence.Play();
}

void TweenTextObject::Dispose() {
    if (_sequence.IsActive()) {
        _sequence.Kill();
    }
    _sequence = {};
    if (Platform::Text* label = _damageCountText) {
        // A critical text may have tinted the label, and its next use must not inherit that.
        label->SetColor(_startDefaultColor);
    }
    if (OnDisableAction) {
        // The handler may clear itself (the factory unsubscribes).
        auto handler = OnDisableAction;
        handler(*this);
    }
}

// Stops the tweens without raising OnDisableAction, so an object being destroyed is not handed
// back for reuse.
void TweenTextObject::OnDestroy() {
    if (_sequence.IsActive()) {
        _sequence.Kill();
    }
}

} // namespace Veltrane::App::Scenes::Game
