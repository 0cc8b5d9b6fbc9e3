#pragma once

#include "platform/anim/SceneTweens.h"
#include "platform/base/Color.h"

#include <glm/glm.hpp>

namespace Platform {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;

// Tween shortcuts of UI elements (on the run's tween engine, linked to the element: they die with
// it and have it as their target, so KillTweens(&element) ends them).
Tween TweenAlpha(CanvasGroup& group, float end, float duration);
Tween TweenAlpha(Graphic& graphic, float end, float duration);
Tween TweenColor(Graphic& graphic, const Color& end, float duration);
Tween TweenAnchoredPosition(RectTransform& rect, glm::vec2 end, float duration);
Tween TweenAnchoredPositionX(RectTransform& rect, float end, float duration);
Tween TweenAnchoredPositionY(RectTransform& rect, float end, float duration);
Tween TweenSizeDelta(RectTransform& rect, glm::vec2 end, float duration);
Tween TweenFillAmount(Image& image, float end, float duration);
Tween TweenValue(Slider& slider, float end, float duration);

} // namespace Platform
