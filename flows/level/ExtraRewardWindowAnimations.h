#pragma once

#include "flows/level/StarsSequence.h"
#include "platform/anim/Ease.h"
#include "platform/async/Task.h"
#include "platform/base/Color.h"
#include "platform/base/TypeName.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <glm/vec3.hpp>

namespace Veltrane::App::Scenes::Game {

// Stages the win screen: the banner zooms and fades in, the stars pop in and settle, the rewards
// panel grows in the centre and rises while the dart panel slides in; after the answer the dart
// panel slides out, the rewards return to the centre and fade. Each step is awaited in turn by
// the win flow; the steps' waits end with the component.
class ExtraRewardWindowAnimations final : public Platform::Component {
public:
    MG_TYPE_NAME(ExtraRewardWindowAnimations, "Veltrane.App.Scenes.Game");

    // Authored.
    Platform::Ref<Platform::RectTransform> _dart;
    Platform::Ref<Platform::RectTransform> _rewardPanel;
    Platform::Ref<Platform::CanvasGroup> _rewardPanelCanvasGroup;
    Platform::Ref<Platform::RectTransform> _topRewardPanelAnchor;
    Platform::Ref<Platform::RectTransform> _centerRewardPanelAnchor;
    Platform::Ref<Platform::RectTransform> _starsGroupAnchorStart;
    Platform::Ref<Platform::RectTransform> _starsGroupAnchorFinish;
    Platform::Ref<Platform::RectTransform> _clearImageAnchorStart;
    Platform::Ref<Platform::RectTransform> _clearImageAnchorFinish;
    Platform::Ref<Platform::RectTransform> _centerDartAnchor;
    Platform::Ref<Platform::RectTransform> _rightDartAnchor;
    Platform::Ref<Platform::RectTransform> _leftDartAnchor;
    Platform::Ref<Platform::RectTransform> _starsGroupRect;
    Platform::Ref<Platform::Image> _clear;
    glm::vec3 _startClearScale{3.0f, 1.5f, 1.0f};
    glm::vec3 _finishClearScale{1.5f, 1.5f, 1.0f};
    Platform::Color _startClearColor{0.0f, 0.0f, 0.0f, 0.0f};
    Platform::Color _finishClearColor{1.0f, 1.0f, 1.0f, 1.0f};
    float _clearColorDuration = 0.3f;
    // The stars, their pause, pop (also the banner's zoom), ease, colours and scales.
    StarsSequence _stars;
    float _startDelay = 0.0f;
    float _starsScaleDuration = 0.3f;
    Platform::Ease _showRewardsPanelScaleEasy = Platform::Ease::OutBack;
    float _showRewardsPanelStartScale = 0.5f;
    float _showRewardsPanelFinishScale = 1.0f;
    float _showRewardsPanelDuration = 0.25f;
    float _startDelayMoveRewardsPanelOnTop = 0.15f;
    Platform::Ease _moveRewardsPanelOnTopEasy = Platform::Ease::OutQuad;
    float _moveRewardsPanelOnTopFinishScale = 0.85f;
    float _moveRewardsPanelOnTopDuration = 0.35f;
    Platform::Ease _moveDartToCenterEasy = Platform::Ease::OutBack;
    float _moveDartToCenterDuration = 0.4f;
    Platform::Ease _moveDartToLeftEasy = Platform::Ease::InBack;
    float _moveDartToLeftDuration = 0.35f;
    float _startDelayMoveRewardsPanelOnCenter = 0.15f;
    Platform::Ease _moveRewardsPanelOnCenterEasy = Platform::Ease::OutQuad;
    float _moveRewardsPanelOnCenterFinishScale = 1.0f;
    float _moveRewardsPanelOnCenterDuration = 0.35f;
    float _hideRewardPanelDuration = 0.3f;
    float _hideRewardPanelDelay = 0.25f;

    Platform::Task<> SpawnStarsAnimation();
    Platform::Task<> ShowClear();
    Platform::Task<> ShowRewardsPanel();
    Platform::Task<> MoveRewardsPanelOnTop();
    Platform::Task<> ShowDartPanel();
    Platform::Task<> HideDartPanel();
    Platform::Task<> MoveRewardsPanelOnCenter();
    // Starts the fade and returns.
    void HideRewardPanel();

protected:
    // Every piece at its start.
    void Awake() override;
};

} // namespace Veltrane::App::Scenes::Game
