#include "core/widgets/PopupResizer.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace Veltrane::Core {

namespace {

// The screen of the popup's UI system; the reference screen where it is under no canvas.
glm::vec2 ScreenPixels(const Platform::Component& popup) {
    if (Platform::UiSystem* ui = Platform::Canvas::SystemOf(popup)) {
        return glm::vec2(ui->ScreenSize());
    }
    return {1080.0f, 1920.0f};
}

} // namespace

float PopupResizer::ScaleFor(glm::vec2 resolution) const {
    const float s = std::min(resolution.x / baseResolution.x, resolution.y / baseResolution.y);
    // The lower bound wins when minScale is above 1.
    return s < minScale ? minScale : std::min(s, 1.0f);
}

void PopupResizer::ResizePopup(glm::vec2 resolution) {
    if (Platform::RectTransform* popup = popupRectTransform.Get()) {
        const float s = ScaleFor(resolution);
        popup->SetLocalScale(glm::vec3(s, s, s));
    }
}

void PopupResizer::Start() { ResizePopup(ScreenPixels(*this)); }

void PopupResizer::Update() { ResizePopup(ScreenPixels(*this)); }

} // namespace Veltrane::Core
