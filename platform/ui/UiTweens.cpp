/*
 * Builds tweens that drive one property of a UI element from its current value to an end value.
 * Each function hands TweenOf the element, a lambda that reads the property, one that writes it,
 * the end value and the duration, and returns the tween that comes back. The lambdas capture
 * nothing and get the element as a parameter, so no reference from the caller is stored in them.
 */
#include "platform/ui/UiTweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace Platform {

Tween TweenAlpha(CanvasGroup& group, float end, float duration) {
    return TweenOf<float, CanvasGroup>(
        group, [](CanvasGroup& g) { return g.Alpha(); }, [](CanvasGroup& g, float v) { g.SetAlpha(v); }, end, duration);
}

Tween TweenAlpha(Graphic& graphic, float end, float duration) {
    return TweenOf<float, Graphic>(
        graphic, [](Graphic& g) { return g.Alpha(); }, [](Graphic& g, float v) { g.SetAlpha(v); }, end, duration);
}

// The colour is tweened as a glm::vec4, converted on each read and write. Alpha is the fourth
// component, so an end colour with another alpha changes the opacity along with the tint.
Tween TweenColor(Graphic& graphic, const Color& end, float duration) {
    return TweenOf<glm::vec4, Graphic>(
        graphic,
        [](Graphic& g) {
            const Color& c = g.GetColor();
            return glm::vec4(c.r, c.g, c.b, c.a);
        },
        [](Graphic& g, glm::vec4 v) { g.SetColor(Color(v.r, v.g, v.b, v.a)); }, glm::vec4(end.r, end.g, end.b, end.a), duration);
}

Tween TweenAnchoredPosition(RectTransform& rect, glm::vec2 end, float duration) {
    return TweenOf<glm::vec2, RectTransform>(
        rect, [](RectTransform& r) { return r.AnchoredPosition(); }, [](RectTransform& r, glm::vec2 v) { r.SetAnchoredPosition(v); }, end,
        duration);
}

Tween TweenAnchoredPositionX(RectTransform& rect, float end, float duration) {
    return TweenOf<float, RectTransform>(
        rect, [](RectTransform& r) { return r.AnchoredPosition().x; },
        [](RectTransform& r, float v) {
            // y is read again on every write, so a y change made meanwhile survives: with y moved
            // from 5 to 8 during the tween, the next write is {v, 8}.
            r.SetAnchoredPosition({v, r.AnchoredPosition().y});
        },
        end, duration);
}

Tween TweenAnchoredPositionY(RectTransform& rect, float end, float duration) {
    return TweenOf<float, RectTransform>(
        rect, [](RectTransform& r) { return r.AnchoredPosition().y; },
        [](RectTransform& r, float v) {
            // The mirror case: x is taken as it stands at this write, which lets an X and a Y
            // tween run on one rect together.
            r.SetAnchoredPosition({r.AnchoredPosition().x, v});
        },
        end, duration);
}

Tween TweenSizeDelta(RectTransform& rect, glm::vec2 end, float duration) {
    return TweenOf<glm::vec2, RectTransform>(
        rect, [](RectTransform& r) { return r.SizeDelta(); }, [](RectTransform& r, glm::vec2 v) { r.SetSizeDelta(v); }, end, duration);
}

Tween TweenFillAmount(Image& image, float end, float duration) {
    return TweenOf<float, Image>(
        image, [](Image& i) { return i.FillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); }, end, duration);
}

Tween TweenValue(Slider& slider, float end, float duration) {
    return TweenOf<float, Slider>(
        slider, [](Slider& s) { return s.Value(); }, [](Slider& s, float v) { s.SetValue(v); }, end, duration);
}

} // namespace Platform
