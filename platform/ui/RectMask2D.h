#pragma once

#include "platform/render/Rect.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

#include <glm/glm.hpp>

namespace Platform {

class Camera;

// Clips the drawing of its children to its rect (less the padding) and keeps points outside it
// from hitting them.
class RectMask2D : public Component {
public:
    using RequiredComponents = TypeList<RectTransform>;

    // Left, bottom, right, top insets in local units.
    glm::vec4 Padding() const noexcept { return _padding; }
    void SetPadding(glm::vec4 padding) noexcept { _padding = padding; }
    // The clipping rect in local space.
    Rect ClipRect() const;
    bool Contains(glm::vec2 screen, const Camera* camera) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    glm::vec4 _padding{0.0f};
};

} // namespace Platform
