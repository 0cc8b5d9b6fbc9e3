#pragma once

#include "core/audio/AudioServant.h"
#include "core/panels/Panel.h"
#include "platform/anim/Ease.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Veltrane::App::Scenes::Game {

// The short panel between two stages: a win sound, the stage's label zooming and fading in, a
// slider over the stage markers stepping on by one stage, a hold, then the panel hides.
class StageCompletePanel final : public Core::Panel {
    MG_CLASS(StageCompletePanel, "Veltrane.App.Scenes.Game");

    // Authored.
    Platform::Ref<Platform::CanvasGroup> _completeCanvasGroup;
    std::string _completeStageKey = "Stage {0} cleared";
    Platform::Ref<Platform::Text> _completeStageText;
    float _startDelay = 0.15f;
    float _finishDelay = 3.0f;
    float _spawnDuration = 0.15f;
    float _spawnFadeDuration = 0.15f;
    Platform::Ease _showCompleteScaleEasy = Platform::Ease::OutBack;
    glm::vec3 _startScale{1.4f, 1.4f, 1.0f};
    glm::vec3 _finishScale{1.0f, 1.0f, 1.0f};
    std::shared_ptr<Platform::Sprite> _nextStateImage;
    std::shared_ptr<Platform::Sprite> _defaultStateImage;
    Platform::Ref<Platform::Slider> _progressSlider;
    // In stage order, along the slider.
    std::vector<Platform::Ref<Platform::Image>> _stageImages;
    // Where MakeStageMarkers puts the markers of a level.
    Platform::Ref<Platform::RectTransform> _stageImagesRoot;

    void Construct(std::optional<std::shared_ptr<Core::AudioServant>> audioServant);

    // One marker per stage, spread along the slider (the level's own count).
    void MakeStageMarkers(int32_t count);
    // Highlights the marker of `stageNumber` and puts the slider where the last stage left it.
    void PrepareSlider(int32_t stageNumber);
    // Plays the panel and hides it; the waits end with the token or the panel.
    Platform::Task<> ShowCompleteAnimation(int32_t stageNumber, Platform::CancellationToken cancellationToken);

    // The slider's step after stage `stageNumber` of `markers`: stage n of m runs from (n-1)/(m-1)
    // to n/(m-1); it stays at 1 once n reaches m, or with fewer than two markers.
    static std::pair<float, float> SliderStep(int32_t stageNumber, int32_t markers);

private:
    std::shared_ptr<Core::AudioServant> _audioServant;
};

} // namespace Veltrane::App::Scenes::Game
