#pragma once

#include "platform/anim/Ease.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Veltrane::Core {

// Dots that bounce one after the other, each once per repeat time, for as long as the object
// lives (the loaders of the waiting screens). While the object is hidden their loops wait: the
// panels keep their loaders for the whole run, and a hidden one would otherwise move its dots
// every frame for nothing.
class LoadingDots : public Platform::Component {
public:
    // Authored.
    float _repeatTime = 1.0f;
    float _bounceTime = 0.25f;
    float _bounceHeight = 10.0f;
    std::vector<Platform::Ref<Platform::GameObject>> _dots;
    Platform::EaseOrCurve _easeIn{Platform::Ease::InQuad};
    Platform::EaseOrCurve _easeOut{Platform::Ease::OutQuad};

    // The period after Start (the repeat time, raised to fit every dot's bounce).
    float RepeatTime() const noexcept { return _repeatTime; }
    const std::vector<Platform::Sequence>& Sequences() const noexcept { return _dotSequences; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<float> _originalYPositions;
    std::vector<Platform::Sequence> _dotSequences;
};

} // namespace Veltrane::Core
