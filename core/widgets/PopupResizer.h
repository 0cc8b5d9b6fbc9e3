#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"

#include <glm/vec2.hpp>

namespace Veltrane::Core {

// Shrinks a popup uniformly on screens smaller than the reference portrait resolution (never
// below minScale, never above 1), when it starts and then every frame.
class PopupResizer : public Platform::Component {
public:
    // Authored.
    Platform::Ref<Platform::RectTransform> popupRectTransform;
    glm::vec2 baseResolution{1080.0f, 1920.0f};
    float minScale = 0.5f;
    // Editor-time parameters: the game has no editor, so they only document the authoring.
    bool testInEditor = true;
    glm::vec2 testResolution{1080.0f, 1920.0f};

    // The scale for a screen of `resolution` pixels.
    float ScaleFor(glm::vec2 resolution) const;

protected:
    void Start() override;
    void Update() override;

private:
    void ResizePopup(glm::vec2 resolution);
};

} // namespace Veltrane::Core
