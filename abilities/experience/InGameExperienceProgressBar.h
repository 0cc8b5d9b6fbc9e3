#pragma once

#include "abilities/experience/IExperienceStepsView.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/io/AssetLoader.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace Platform {
class AnimationCurve;
class Slider;
class Text;
class Transform;
class TweenEngine;
} // namespace Platform
namespace Veltrane::App {
class InGameExperienceConfig;
class TweenAnimationConfig;
} // namespace Veltrane::App
namespace Veltrane::App::Scenes::Game {
class TimeScaleManager;
}

namespace Veltrane::App::Abilities {

class SoulsObjectsFactory;
class UIUnitsController;

// The HUD's experience: a two-digit level, a slider and the count over the level's span ("max"
// past the last level). A kill's step lands with its soul; other steps show at once.
class InGameExperienceProgressBar final : public Platform::Component, public Platform::IInjectable, public IExperienceStepsView {
    MG_CLASS(InGameExperienceProgressBar, "Veltrane.App.Abilities");
    using Interfaces = Platform::InterfaceList<IExperienceStepsView>;
    static constexpr const char* SoulsCountPattern = "{0}/{1}";

    void Construct(std::shared_ptr<TweenAnimationConfig> tweenAnimationConfig, Platform::Ref<UIUnitsController> uiUnitsController,
                   std::shared_ptr<SoulsObjectsFactory> soulsObjectsFactory, std::shared_ptr<InGameExperienceConfig> inGameExperienceConfig,
                   std::shared_ptr<Scenes::Game::TimeScaleManager> timeScaleManager, Platform::TweenEngine& tweens,
                   Platform::AssetLoader* assets);

    void VisualizeStep(std::shared_ptr<ExperienceStep> step) override;
    bool HasPendingUpdate() const override { return _landing > 0; }
    void ChangeTextAmount(int32_t targetValue, int32_t stage);

    // Authored.
    Platform::Text* _stageText = nullptr;
    Platform::Text* _soulsCountText = nullptr;
    Platform::Slider* _progressSlider = nullptr;
    Platform::Transform* _drone = nullptr;

    int32_t SoulsInFlight() const noexcept { return _inFlight; }

private:
    Platform::Task<> Fly(std::shared_ptr<ExperienceStep> step, SoulInfo info);

    std::shared_ptr<TweenAnimationConfig> _tweenAnimationConfig;
    Platform::Ref<UIUnitsController> _uiUnitsController;
    std::shared_ptr<SoulsObjectsFactory> _soulsObjectsFactory;
    std::shared_ptr<InGameExperienceConfig> _inGameExperienceConfig;
    std::shared_ptr<Scenes::Game::TimeScaleManager> _timeScaleManager;
    std::shared_ptr<Platform::AnimationCurve> _scaleCurve;
    Platform::TweenEngine* _tweens = nullptr;
    int32_t _inFlight = 0;
    // Souls that reached the bar and still finish their scale.
    int32_t _landing = 0;
};

} // namespace Veltrane::App::Abilities
