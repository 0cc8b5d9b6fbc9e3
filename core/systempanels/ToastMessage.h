#pragma once

#include "platform/anim/Tween.h"
#include "platform/anim/TweenEngine.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace Platform {
class Input;
}

namespace Veltrane::Core {

// A short notice: its content fades in while it rises, stays, and fades out while it sinks back,
// then the toast destroys itself (3 s with the defaults). A new touch or click anywhere
// dismisses it early: it fades out where it is. Toasts do not queue; several may overlap.
// The box is as tall as its authored size, or taller: as tall as its message's lines need; it
// grows upwards from its authored bottom edge.
class ToastMessage : public Platform::Component {
public:
    // Authored.
    Platform::Ref<Platform::CanvasGroup> _toastCanvasGroup;
    float _fadeInDuration = 0.5f;
    float _fadeOutDuration = 0.5f;
    float _displayDuration = 2.0f;
    glm::vec3 _offset{0.0f, 100.0f, 0.0f};
    Platform::Ref<Platform::Text> _messageText;
    Platform::Ref<Platform::Image> _image;
    // Space kept above and below the message inside the box.
    float _textMargin = 15.0f;

    // Starts the toast on `tweens`; a tap or click on `input` dismisses it (none without input).
    // Without an icon the authored image stays.
    void Initialize(Platform::TweenEngine& tweens, const Platform::Input* input, std::string message,
                    std::shared_ptr<Platform::Sprite> icon);

    bool IsDismissed() const noexcept { return _dismissed; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Dismiss();
    void FitToText(Platform::Text& text);

    glm::vec3 _centerPosition{0.0f};
    Platform::Sequence _toastSequence;
    Platform::Tween _dismissFade;
    bool _dismissed = false;
    const Platform::Input* _input = nullptr;
    float _authoredHeight = -1.0f;
    float _authoredY = 0.0f;
};

} // namespace Veltrane::Core
