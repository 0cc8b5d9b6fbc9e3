#pragma once

#include "gamedata/vocabularies/TextFXType.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Tween.h"
#include "platform/anim/TweenEngine.h"
#include "platform/async/Disposable.h"
#include "platform/base/Color.h"
#include "platform/base/Random.h"
#include "platform/di/Container.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace Veltrane::App::Scenes::Game {

// A floating text over the board (a damage number, a kill-streak word): a world-space label that
// rises, changes colour and size, and gives itself back when its animation ends.
class TweenTextObject : public Platform::Component, public Platform::IInjectable, public Platform::IDisposable {
    MG_CLASS(TweenTextObject, "Veltrane.App.Scenes.Game");

    void Construct(Platform::TweenEngine& tweens, Platform::Random& random);

    // Critical hits take their own sizes and colours.
    void SetText(const std::string& text, bool isCritical);
    void SetText(const std::string& text) { SetText(text, false); }
    void PlayAnimation(const glm::vec3& position);
    // Kills the animation, restores the default colour and hands the text back.
    void Dispose() override;

    Platform::GameObject& TweenObject() { return GetGameObject(); }
    const Platform::Text* Label() const { return _damageCountText; }
    bool IsAnimating() const;

    // Authored. Parts of this pooled object are held by plain pointers: a spawn renews every
    // handle into it, and they live exactly as long as the object.
    Game::TextFXType TextFXType = Game::TextFXType::DefaultDamage;
    Platform::Text* _damageCountText = nullptr;
    float _defaultFontStartSize = 40.0f;
    float _defaultFontFinishSize = 30.0f;
    Platform::Color _startDefaultColor = Platform::Color::White();
    Platform::Color _endDefaultColor = Platform::Color::White();
    float _criticalStartFontSize = 56.0f;
    float _criticalFinishFontSize = 40.0f;
    Platform::Color _criticalStartColor = Platform::Color::White();
    Platform::Color _criticalEndColor = Platform::Color::White();
    glm::vec3 _startPositionShift{0.0f};
    glm::vec3 _finishPositionShift{0.0f, 2.0f, 0.0f};
    float _xPositionRange = 0.0f;
    Platform::AnimationCurve ColorSpeedCurve = Platform::AnimationCurve::Linear(0, 0, 1, 1);
    Platform::AnimationCurve XPositionCurve = Platform::AnimationCurve::Constant(0.0f);
    Platform::AnimationCurve YPositionCurve = Platform::AnimationCurve::Constant(0.0f);
    Platform::AnimationCurve ZPositionCurve = Platform::AnimationCurve::Constant(0.0f);
    Platform::AnimationCurve SpeedCurve = Platform::AnimationCurve::Linear(0, 0, 1, 1);
    Platform::AnimationCurve FontScaleCurve = Platform::AnimationCurve::Linear(0, 0, 1, 1);
    float Duration = 0.8f;

    glm::vec3 StartPosition{0.0f};
    glm::vec3 FinishPosition{0.0f};

    // The factory's return; raised by Dispose.
    std::function<void(TweenTextObject&)> OnDisableAction;

protected:
    void OnDestroy() override;

private:
    void MoveItem(float progress);

    Platform::TweenEngine* _tweens = nullptr;
    Platform::Random* _random = nullptr;
    float _fontStartScale = 0.0f;
    float _fontFinishScale = 0.0f;
    Platform::Color _startColor = Platform::Color::White();
    Platform::Color _endColor = Platform::Color::White();
    Platform::Sequence _sequence;
};

// The class of kill-streak templates; it shows like any floating text.
class KillStreaksTweenTextObject final : public TweenTextObject {
    MG_CLASS(KillStreaksTweenTextObject, "Veltrane.App.Scenes.Game");
    using InjectBase = TweenTextObject;
};

} // namespace Veltrane::App::Scenes::Game
