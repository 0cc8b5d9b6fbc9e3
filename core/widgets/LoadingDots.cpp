/*
 * Builds one endlessly looping sequence per dot in Start: wait, rise, fall, rest. The sequences
 * share one period and differ only in their opening wait, which makes the wave. OnEnable,
 * OnDisable and OnDestroy then act on the stored sequences, and do nothing while that list is
 * empty.
 */
#include "core/widgets/LoadingDots.h"

#include "platform/anim/SceneTweens.h"
#include "platform/base/Log.h"
#include "platform/scene/Transform.h"

namespace Veltrane::Core {

namespace {

// A sequence killed elsewhere (the tween engine gone with its run) is left alone.
template <class Action>
void ForEachActive(std::vector<Platform::Sequence>& sequences, Action&& action) {
    for (Platform::Sequence& sequence : sequences) {
        if (sequence.IsActive()) {
            action(sequence);
        }
    }
}

} // namespace

void LoadingDots::Start() {
    if (_dots.empty()) {
        Platform::Log::Warning("Не назначены точки (dots) для анимации.");
        return;
    }
    _originalYPositions.clear();
    for (const auto& dot : _dots) {
        // An empty slot stores 0 so that the heights keep the same indices as _dots.
        _originalYPositions.push_back(dot ? dot->GetTransform().Position().y : 0.0f);
    }
    const float count = static_cast<float>(_dots.size());
    // With a bounce of 0.25 and five dots, a repeat time of 1.0 is raised to 1.25.
    if (_repeatTime < _bounceTime * count) {
        _repeatTime = _bounceTime * count;
    }
    if (!Platform::TweensPlay()) {
        // No tweens in this run: the dots stand still.
        return;
    }
    for (size_t i = 0; i < _dots.size(); ++i) {
        Platform::GameObject* dot = _dots[i].Get();
        if (dot == nullptr) {
            continue;
        }
        // Each dot starts half a bounce after the one before, so neighbours overlap: at 0.25 the
        // third dot waits 0.25.
        const float lead = _bounceTime * static_cast<float>(i) * 0.5f;
        const float y = _originalYPositions[i];
        Platform::Sequence sequence = Platform::CreateSequence();
        sequence.AppendInterval(lead);
        sequence.Append(Platform::TweenPositionY(dot->GetTransform(), y + _bounceHeight, _bounceTime * 0.5f).SetEase(_easeOut));
        sequence.Append(Platform::TweenPositionY(dot->GetTransform(), y, _bounceTime * 0.5f).SetEase(_easeIn));
        // The rest fills the loop up to _repeatTime, which keeps the dots in step. With a period
        // of 1.0, the third dot's bounce ends at 0.5 and it rests another 0.5.
        const float rest = _repeatTime - (lead + _bounceTime);
        if (rest > 0.0f) {
            sequence.AppendInterval(rest);
        }
        sequence.SetLoops(-1, Platform::LoopType::Restart);
        _dotSequences.push_back(sequence);
    }
}

void LoadingDots::OnEnable() {
    ForEachActive(_dotSequences, [](Platform::Sequence& sequence) { sequence.Play(); });
}

void LoadingDots::OnDisable() {
    ForEachActive(_dotSequences, [](Platform::Sequence& sequence) { sequence.Pause(); });
}

void LoadingDots::OnDestroy() {
    ForEachActive(_dotSequences, [](Platform::Sequence& sequence) { sequence.Kill(false); });
    _dotSequences.clear();
}

} // namespace Veltrane::Core
