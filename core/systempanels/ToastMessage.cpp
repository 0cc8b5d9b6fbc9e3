/*
 * Runs a toast from its start to its own destruction. Initialize fills in text and icon and builds
 * one sequence that ends by destroying the game object. Update polls the input, and the first
 * press goes to Dismiss, which replaces that sequence with a short fade ending the same way.
 * OnDestroy kills whichever animation is still active, since both write to the content's canvas
 * group. Until Initialize has run there is no input to poll and nothing is animated.
 */
#include "core/systempanels/ToastMessage.h"

#include "platform/anim/SceneTweens.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Veltrane::Core {

namespace {

Platform::Tween FadeTo(Platform::CanvasGroup& group, float alpha, float duration) {
    return Platform::TweenOf<float, Platform::CanvasGroup>(
        group, [](Platform::CanvasGroup& g) { return g.Alpha(); }, [](Platform::CanvasGroup& g, float a) { g.SetAlpha(a); }, alpha,
        duration);
}

} // namespace

void ToastMessage::Initialize(Platform::TweenEngine& tweens, const Platform::Input* input, std::string message,
                              std::shared_ptr<Platform::Sprite> icon) {
    _input = input;
    if (Platform::Text* text = _messageText.Get()) {
        text->SetText(std::move(message));
        FitToText(*text);
    }
    if (icon) {
        if (Platform::Image* image = _image.Get()) {
            image->SetSprite(std::move(icon));
        }
    }
    Platform::CanvasGroup* content = _toastCanvasGroup.Get();
    if (content == nullptr) {
        return;
    }
    _centerPosition = glm::vec3(0.0f);
    content->SetAlpha(0.0f);
    Platform::Transform& moved = content->GetTransform();
    moved.SetLocalPosition(_centerPosition);

    // Each Join runs beside the Append before it, so with the default durations the toast fades in
    // and rises from 0 to 0.5 s, holds until 2.5 s, then fades out and sinks until 3 s.
    _toastSequence = tweens.CreateSequence();
    _toastSequence.Append(FadeTo(*content, 1.0f, _fadeInDuration));
    _toastSequence.Join(Platform::TweenLocalPosition(moved, _centerPosition + _offset, _fadeInDuration));
    _toastSequence.AppendInterval(_displayDuration);
    _toastSequence.Append(FadeTo(*content, 0.0f, _fadeOutDuration));
    _toastSequence.Join(Platform::TweenLocalPosition(moved, _centerPosition, _fadeOutDuration));
    // The callback goes through a Ref that it checks when it runs, not through `this`, because the
    // object may be gone by then.
    Platform::Ref<Platform::GameObject> self(GetGameObject());
    _toastSequence.OnComplete([self] {
        if (Platform::GameObject* toast = self.Get()) {
            toast->Destroy();
        }
    });
}

void ToastMessage::FitToText(Platform::Text& text) {
    auto* box = GetGameObject().GetComponent<Platform::RectTransform>();
    if (box == nullptr) {
        return;
    }
    // A negative height means the authored values are not captured yet. They are taken once, so
    // that a later fit measures from them and not from a box that has already grown.
    if (_authoredHeight < 0.0f) {
        _authoredHeight = box->SizeDelta().y;
        _authoredY = box->AnchoredPosition().y;
    }
    Platform::RectTransform& label = text.GetRectTransform();
    // With an authored height of 80, a margin of 15 and text 100 high, the box becomes 130. At a
    // pivot of 0.5 it then moves up by 25, and the label gets 100.
    const float height = std::max(_authoredHeight, text.PreferredHeight() + 2.0f * _textMargin);
    box->SetSizeDelta({box->SizeDelta().x, height});
    // Upwards: the bottom edge stays where it was authored, clear of the buttons below it.
    box->SetAnchoredPosition({box->AnchoredPosition().x, _authoredY + (height - _authoredHeight) * box->Pivot().y});
    label.SetSizeDelta({label.SizeDelta().x, height - 2.0f * _textMargin});
}

void ToastMessage::Update() {
    // Later presses are ignored, otherwise each one would start the fade again.
    if (_dismissed) {
        return;
    }
    const Platform::Input* input = _input;
    if (input == nullptr) {
        return;
    }
    // Just the first touch is looked at, and only as it begins, so a finger already resting on the
    // screen does not dismiss a new toast.
    const bool touched = input->TouchCount() > 0 && input->GetTouch(0).phase == Platform::TouchPhase::Began;
    if (touched || input->GetMouseButtonDown(Platform::MouseButton::Left)) {
        Dismiss();
    }
}

void ToastMessage::Dismiss() {
    _dismissed = true;
    // The sequence drives the same alpha as the fade below, so it has to stop first.
    if (_toastSequence.IsActive()) {
        _toastSequence.Kill(false);
    }
    Platform::Ref<Platform::GameObject> self(GetGameObject());
    Platform::CanvasGroup* content = _toastCanvasGroup.Get();
    if (content == nullptr) {
        GetGameObject().Destroy();
        return;
    }
    _dismissFade = FadeTo(*content, 0.0f, _fadeOutDuration);
    _dismissFade.OnComplete([self] {
        if (Platform::GameObject* toast = self.Get()) {
            toast->Destroy();
        }
    });
}

void ToastMessage::OnDestroy() {
    if (_toastSequence.IsActive()) {
        _toastSequence.Kill(false);
    }
    if (_dismissFade.IsActive()) {
        _dismissFade.Kill(false);
    }
}

} // namespace Veltrane::Core
