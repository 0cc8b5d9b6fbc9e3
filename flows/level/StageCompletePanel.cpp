/*
 * Shows the stage-complete banner: it places one marker per stage along a progress bar, then pops
 * in the text, moves the bar one step and hides again. MakeStageMarkers has to run before
 * ShowCompleteAnimation, because the number of markers is read from _stageImages and sets both the
 * highlight and the slider's range.
 */
#include "flows/level/StageCompletePanel.h"

#include "platform/anim/SceneTweens.h"
#include "platform/anim/TweenAwait.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>

namespace Veltrane::App::Scenes::Game {

// A missing audio service becomes a null pointer, and the animation then plays without sound.
void StageCompletePanel::Construct(std::optional<std::shared_ptr<Core::AudioServant>> audioServant) {
    _audioServant = audioServant.value_or(nullptr);
}

// Returns the slider's start and end for a completed stage, counted from 1. With 4 markers, stage
// 2 goes from 1/3 to 2/3. The last stage, or fewer than two markers, gives a full bar; stage 0
// stays at 0.
std::pair<float, float> StageCompletePanel::SliderStep(int32_t stageNumber, int32_t markers) {
    if (markers <= 1 || stageNumber >= markers) {
        return {1.0f, 1.0f};
    }
    const float span = static_cast<float>(markers - 1);
    const float from = static_cast<float>(std::max(stageNumber - 1, 0)) / span;
    const float to = static_cast<float>(std::max(stageNumber, 0)) / span;
    return {from, to};
}

void StageCompletePanel::MakeStageMarkers(int32_t count) {
    Platform::RectTransform* root = _stageImagesRoot.Get();
    if (root == nullptr || count <= 0) {
        return;
    }
    // Old markers are destroyed first, so a repeated call replaces the row instead of adding to
    // it.
    for (auto& marker : _stageImages) {
        if (Platform::Image* image = marker.Get()) {
            image->GetGameObject().Destroy();
        }
    }
    _stageImages.clear();
    const float width = root->SizeDelta().x;
    for (int32_t i = 0; i < count; ++i) {
        // Fraction along the bar, matching SliderStep. On a 640 wide root, 4 markers land at about
        // -320, -107, 107 and 320; a single one sits in the middle.
        const float along = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
        Platform::GameObject& object = root->GetGameObject().CreateChild("Stage" + std::to_string(i + 1));
        auto& rect = object.AddComponent<Platform::RectTransform>();
        rect.SetSizeDelta({64.0f, 64.0f});
        rect.SetAnchoredPosition({(along - 0.5f) * width, 0.0f});
        auto& image = object.AddComponent<Platform::Image>();
        image.SetSprite(_defaultStateImage);
        image.SetRaycastTarget(false);
        _stageImages.emplace_back(image);
    }
}

void StageCompletePanel::PrepareSlider(int32_t stageNumber) {
    Platform::Slider* slider = _progressSlider.Get();
    const int32_t markers = static_cast<int32_t>(_stageImages.size());
    if (stageNumber >= markers || markers <= 1) {
        if (slider != nullptr) {
            slider->SetValue(1.0f);
        }
        return;
    }
    for (int32_t i = 0; i < markers; ++i) {
        if (Platform::Image* image = _stageImages[static_cast<size_t>(i)].Get()) {
            // The index counts from 0 and the stage from 1, so this highlights the marker after
            // the completed one, where the slider will stop.
            image->SetSprite(i == stageNumber ? _nextStateImage : _defaultStateImage);
        }
    }
    if (slider != nullptr) {
        slider->SetValue(SliderStep(stageNumber, markers).first);
    }
}

Platform::Task<> StageCompletePanel::ShowCompleteAnimation(int32_t stageNumber, Platform::CancellationToken cancellationToken) {
    // Cancellation by the caller and destruction of the panel both reach the waits that take this
    // token.
    auto linked = Platform::CancellationTokenSource::CreateLinked({cancellationToken, DestroyToken()});
    const Platform::CancellationToken token = linked.Token();
    PrepareSlider(stageNumber);
    if (_audioServant) {
        _audioServant->PlayOneShot(Core::SoundsType::WinSound, Core::MixerGroup::WinSounds, 0.0f, 10);
    }
    if (Platform::Text* label = _completeStageText.Get()) {
        label->SetText(Platform::Format(_completeStageKey, stageNumber));
    }
    if (Platform::CanvasGroup* content = _completeCanvasGroup.Get()) {
        // Set before the tweens, so the content stays invisible through _startDelay instead of
        // flashing at full size.
        content->GetTransform().SetLocalScale(_startScale);
        content->SetAlpha(0.0f);
        std::vector<Platform::Tween> appear;
        appear.push_back(Platform::TweenScale(content->GetTransform(), _finishScale, _spawnDuration)
                             .SetEase(_showCompleteScaleEasy)
                             .SetDelay(_startDelay));
        appear.push_back(Platform::TweenAlpha(*content, 1.0f, _spawnFadeDuration).SetDelay(_startDelay));
        co_await Platform::AwaitTweens(appear, token);
    }
    if (Platform::Slider* slider = _progressSlider.Get()) {
        const int32_t markers = static_cast<int32_t>(_stageImages.size());
        // Not cancelled by the token: the step is short.
        co_await Platform::AwaitTween(Platform::TweenValue(*slider, SliderStep(stageNumber, markers).second, 0.25f));
    }
    co_await Platform::Delay(_finishDelay, token);
    co_await HideAsync();
}

} // namespace Veltrane::App::Scenes::Game
