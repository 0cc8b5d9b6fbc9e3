/*
 * Drives the look of a talent line's two segments: colour and fill set at once by SetLinesState,
 * or a fill grown over time by AnimateSlideValue. Awake looks up the images that SetLinesState
 * tints, and OnDisable stops the fill last started, whose handle is kept in `_sliderTween`.
 * SetItemAnchors is static and uses none of this state; it works only on the rects and sizes
 * passed in.
 */
#include "meta/talents/BaseUpgradeTalentContainer.h"

#include "platform/anim/Ease.h"
#include "platform/ui/UiTweens.h"

namespace Veltrane::App::Upgrade {

void BaseUpgradeTalentContainer::Awake() {
    // Until this has run the image pointers are null, and SetLinesState sets the fills but leaves
    // the colours alone.
    _topLineImage = _topLine != nullptr ? _topLine->GetGameObject().GetComponent<Platform::Image>() : nullptr;
    _bottomLineImage = _bottomLine != nullptr ? _bottomLine->GetGameObject().GetComponent<Platform::Image>() : nullptr;
}

void BaseUpgradeTalentContainer::OnDisable() {
    // A recycled cell stops its fill without finishing it.
    if (_sliderTween.IsActive()) {
        // The member is cleared before the kill, so anything that runs during it finds no active
        // fill here.
        Platform::Tween tween = _sliderTween;
        _sliderTween = Platform::Tween();
        tween.Kill();
    }
}

void BaseUpgradeTalentContainer::RenewOwnParts() {
    for (Platform::Slider* slider : {_topSlider, _bottomSlider}) {
        if (slider != nullptr) {
            slider->RenewOwnParts();
        }
    }
}

void BaseUpgradeTalentContainer::SetLinesState(bool topState, bool bottomState) {
    if (_topLineImage != nullptr) {
        _topLineImage->SetColor(topState ? _enabledColor : _disableColor);
    }
    if (_bottomLineImage != nullptr) {
        _bottomLineImage->SetColor(bottomState ? _enabledColor : _disableColor);
    }
    // Colour and fill are set together, so a lit segment is also a full one. The value goes in
    // without notifying, as this is a state being shown and not a change by the player.
    if (_topSlider != nullptr) {
        _topSlider->SetValueWithoutNotify(topState ? 1.0f : 0.0f);
    }
    if (_bottomSlider != nullptr) {
        _bottomSlider->SetValueWithoutNotify(bottomState ? 1.0f : 0.0f);
    }
}

Platform::Tween BaseUpgradeTalentContainer::AnimateSlideValue(bool isTop, float targetValue, float animateTime,
                                                              std::function<void()> onComplete) {
    Platform::Slider* slider = isTop ? _topSlider : _bottomSlider;
    if (slider == nullptr) {
        // With no slider to fill, the callback runs at once, before this method returns, so a
        // caller waiting on it still goes on.
        if (onComplete) {
            onComplete();
        }
        return {};
    }
    _sliderTween = Platform::TweenValue(*slider, targetValue, animateTime);
    _sliderTween.SetEase(Platform::Ease::Linear);
    if (onComplete) {
        _sliderTween.OnComplete(std::move(onComplete));
    }
    return _sliderTween;
}

void BaseUpgradeTalentContainer::SetItemAnchors(Platform::RectTransform& itemRectTransform, Platform::RectTransform* topRectTransform,
                                                Platform::RectTransform* bottomRectTransform, AnchorPosition position,
                                                float defaultContainerSize, float containerSize, bool applyItem) {
    // Half of an ordinary cell, whatever the size of this one, so an item keeps the same distance
    // from its edge in a longer end cell.
    const float h = defaultContainerSize * 0.5f;
    const auto setHeight = [](Platform::RectTransform* rect, float height) {
        if (rect != nullptr) {
            rect->SetSizeDelta({rect->SizeDelta().x, height});
        }
    };
    switch (position) {
    case AnchorPosition::Center:
        if (applyItem) {
            itemRectTransform.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            itemRectTransform.SetAnchoredPosition({0.0f, 0.0f});
        }
        setHeight(topRectTransform, h);
        setHeight(bottomRectTransform, h);
        break;
    case AnchorPosition::BottomCenter: {
        if (applyItem) {
            itemRectTransform.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
            itemRectTransform.SetAnchoredPosition({itemRectTransform.AnchoredPosition().x, h});
        }
        // Without applyItem the item stays put and its present height is used, so it must already
        // be anchored to the bottom edge. At y = 300 in a cell of 700 the top segment gets 400 and
        // the bottom one 300.
        const float y = applyItem ? h : itemRectTransform.AnchoredPosition().y;
        setHeight(topRectTransform, containerSize - y);
        setHeight(bottomRectTransform, y);
        break;
    }
    case AnchorPosition::TopCenter: {
        if (applyItem) {
            itemRectTransform.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
            itemRectTransform.SetAnchoredPosition({itemRectTransform.AnchoredPosition().x, -h});
        }
        // Measured down from the top edge, so y is negative and the signs turn round: -225 in a
        // cell of 600 gives 225 above and -225 + 600 = 375 below.
        const float y = applyItem ? -h : itemRectTransform.AnchoredPosition().y;
        setHeight(topRectTransform, -y);
        setHeight(bottomRectTransform, y + containerSize);
        break;
    }
    }
}

} // namespace Veltrane::App::Upgrade
