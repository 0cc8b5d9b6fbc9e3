#pragma once

#include "platform/anim/Ease.h"
#include "platform/anim/Tween.h"
#include "platform/anim/TweenEngine.h"
#include "platform/base/TypeName.h"
#include "platform/reactive/Observable.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Veltrane::App::MiniGames {

// One ring of the dart board: its marker sits at the ring's inner edge and shows the ring's
// multiplier.
class DartTarget final : public Platform::Component {
public:
    MG_TYPE_NAME(DartTarget, "Veltrane.App.MiniGames");

    // Authored.
    Platform::Ref<Platform::Text> _rewardText;

    // The label reads the percent as a multiplier: 150 gives "1.5", 200 gives "2".
    void Initialize(int32_t percent);
    Platform::RectTransform& RectTransform() const;
};

// The dart mini-game: an aim travels back and forth along a path over a board of targets set at
// different distances from its centre; the target whose zone holds the aim is published by index.
class Dart final : public Platform::Component {
public:
    MG_TYPE_NAME(Dart, "Veltrane.App.MiniGames");

    // Authored.
    Platform::Ref<Platform::Button> _stopButton;
    // Outermost first: the first one nearer the centre than the aim is the one it is in.
    std::vector<Platform::Ref<DartTarget>> _dartTargets;
    Platform::Ref<Platform::RectTransform> _aim;
    Platform::Ref<Platform::RectTransform> _dartboardCenter;
    std::vector<Platform::Ref<Platform::RectTransform>> _path;
    Platform::PathType _pathType = Platform::PathType::CatmullRom;
    Platform::LoopType _loopType = Platform::LoopType::Yoyo;
    Platform::Ease _ease = Platform::Ease::InOutSine;
    float _duration = 1.0f;

    // One label per target; a percent the list lacks reads 100.
    void Initialize(const std::vector<int32_t>& rewardPercents);
    // The aim starts along the path, endlessly; the stop button holds it where it is.
    void StartMoving();
    // Stops the aim where it is.
    void Dispose();

    Platform::Observable<int32_t> OnChangeCurrentTarget() const { return _changeCurrentTarget.AsObservable(); }
    int32_t RewardIndex() const noexcept { return _rewardIndex; }
    bool IsMoving() const { return _moveTween.IsActive(); }

    // The index of the first target strictly nearer the centre than `distance`; 0 when none is.
    static int32_t GetRewardIndex(std::span<const float> targetDistances, float distance);
    int32_t GetRewardIndex(float distance) const;
    // Every target's distance from the board's centre, in target order.
    std::vector<float> TargetDistances() const;
    // How far a world point is from the board's centre, measured as the screen sees it.
    float DistanceFromCenter(const glm::vec3& worldPosition) const;
    void OnStopButtonClick();

protected:
    void OnDestroy() override;

private:
    void DoPath();
    void CheckRewardIndex();

    Platform::Subject<int32_t> _changeCurrentTarget;
    Platform::Tween _moveTween;
    int32_t _rewardIndex = 0;
    bool _stopSubscribed = false;
};

} // namespace Veltrane::App::MiniGames
