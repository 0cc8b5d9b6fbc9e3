/*
 * Sends an aim round a looping path and turns its distance from the board's centre into a target
 * index. StartMoving reaches DoPath, whose tween calls CheckRewardIndex on each update; a changed
 * index is stored and published. The stop button, Dispose and OnDestroy kill that one tween, which
 * leaves the last index as the result.
 */
#include "flows/level/Dart.h"

#include "platform/anim/SceneTweens.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectUtility.h"

#include <glm/geometric.hpp>

namespace Veltrane::App::MiniGames {

void DartTarget::Initialize(int32_t percent) {
    if (Platform::Text* text = _rewardText.Get()) {
        // Divided as a float: whole-number division would turn 150 into 1 and lose the half.
        text->SetText(Platform::Format("{0}", static_cast<float>(percent) / 100.0f));
    }
}

Platform::RectTransform& DartTarget::RectTransform() const { return *GetGameObject().GetComponent<Platform::RectTransform>(); }

void Dart::Initialize(const std::vector<int32_t>& rewardPercents) {
    for (size_t i = 0; i < _dartTargets.size(); ++i) {
        if (DartTarget* target = _dartTargets[i].Get()) {
            target->Initialize(i < rewardPercents.size() ? rewardPercents[i] : 100);
        }
    }
}

void Dart::StartMoving() {
    // The flag keeps a second StartMoving from subscribing the button twice.
    if (Platform::Button* stop = _stopButton.Get(); stop != nullptr && !_stopSubscribed) {
        _stopSubscribed = true;
        stop->OnClick().Subscribe(*this, [this] { OnStopButtonClick(); });
    }
    DoPath();
}

void Dart::OnStopButtonClick() { _moveTween.Kill(); }

void Dart::Dispose() { _moveTween.Kill(); }

void Dart::OnDestroy() { _moveTween.Kill(); }

void Dart::DoPath() {
    Platform::RectTransform* aim = _aim.Get();
    if (aim == nullptr || _path.empty()) {
        return;
    }
    std::vector<glm::vec3> waypoints;
    waypoints.reserve(_path.size());
    for (const auto& point : _path) {
        if (const Platform::RectTransform* rect = point.Get()) {
            // Positions are sampled once, so a path point that moves later does not bend the
            // running path.
            waypoints.push_back(rect->Position());
        }
    }
    _moveTween.Kill();
    _moveTween = Platform::TweenPath(*aim, std::move(waypoints), _duration, _pathType, 10, Platform::Space::World);
    // The callback holds a bare `this`, so OnDestroy has to kill the tween before the component
    // goes.
    _moveTween.SetLoops(-1, _loopType).SetEase(_ease).OnUpdate([this] { CheckRewardIndex(); });
}

float Dart::DistanceFromCenter(const glm::vec3& worldPosition) const {
    const Platform::RectTransform* center = _dartboardCenter.Get();
    if (center == nullptr) {
        return 0.0f;
    }
    // A screen-space canvas: no camera.
    const glm::vec2 screen = Platform::RectUtility::WorldToScreenPoint(nullptr, worldPosition);
    // Aim and targets are both measured in the centre rect's local units, so their distances
    // compare directly.
    glm::vec2 local(0.0f);
    Platform::RectUtility::ScreenPointToLocalPointInRectangle(*center, screen, nullptr, local);
    return glm::length(local);
}

std::vector<float> Dart::TargetDistances() const {
    std::vector<float> distances;
    distances.reserve(_dartTargets.size());
    for (const auto& target : _dartTargets) {
        // A missing target counts as lying at the centre, which keeps the later indices in step
        // with the reward percents.
        distances.push_back(target ? DistanceFromCenter(target->RectTransform().Position()) : 0.0f);
    }
    return distances;
}

int32_t Dart::GetRewardIndex(std::span<const float> targetDistances, float distance) {
    // With distances 300, 200 and 100, an aim at 250 gives index 1; at exactly 200 it gives 2, as
    // the comparison is strict.
    for (size_t i = 0; i < targetDistances.size(); ++i) {
        if (targetDistances[i] < distance) {
            return static_cast<int32_t>(i);
        }
    }
    return 0;
}

int32_t Dart::GetRewardIndex(float distance) const {
    const std::vector<float> distances = TargetDistances();
    return GetRewardIndex(distances, distance);
}

void Dart::CheckRewardIndex() {
    const Platform::RectTransform* aim = _aim.Get();
    if (aim == nullptr) {
        return;
    }
    const int32_t index = GetRewardIndex(DistanceFromCenter(aim->Position()));
    // The index starts at 0, so an aim that begins in target 0 publishes nothing; a listener must
    // set up that first state itself.
    if (index != _rewardIndex) {
        _rewardIndex = index;
        _changeCurrentTarget.OnNext(index);
    }
}

} // namespace Veltrane::App::MiniGames
