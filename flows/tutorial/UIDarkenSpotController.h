#pragma once

#include "platform/base/Color.h"
#include "platform/base/TypeName.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <memory>

namespace Veltrane::App {

// A full-screen shade with one soft elliptic opening. It draws through its own copy of the image's
// material and takes every touch outside the opening, so only the control under the opening can
// be used.
class UIDarkenSpotController final : public Platform::Component {
public:
    MG_TYPE_NAME(UIDarkenSpotController, "Veltrane.App");
    using RequiredComponents = Platform::TypeList<Platform::Image>;

    // Authored. Half-axes of the opening as fractions of the canvas's width and height (0 to 0.5).
    float _width = 0.2f;
    float _height = 0.15f;
    float _softness = 0.07f;
    Platform::Color _color{0.0f, 0.0f, 0.0f, 0.0f};

    void Initialize();
    void ApplyParams();
    void SetSpot(glm::vec2 screenPos);
    void SetSize(float newWidth, float newHeight);
    void SetSoftness(float s);
    void SetColor(const Platform::Color& color);

    // The image's hit filter: true when the overlay takes the touch at that screen point.
    bool TakesTouch(glm::vec2 screenPos, const Platform::Camera* eventCamera) const;
    // The same on canvas fractions: outside the ellipse, or anywhere while the opening has no size
    // (a step waiting for its target lets nothing through).
    static bool TakesTouchAt(glm::vec2 uv, glm::vec2 centerUV, float width, float height);

    glm::vec2 CenterUV() const noexcept { return _centerUV; }
    const std::shared_ptr<Platform::Material>& Material() const noexcept { return _mat; }

private:
    // Canvas fractions of a screen point, y up from the bottom edge.
    bool ToCanvasUV(glm::vec2 screenPos, const Platform::Camera* camera, glm::vec2& uv) const;

    Platform::Ref<Platform::Image> _img;
    std::shared_ptr<Platform::Material> _mat;
    Platform::Ref<Platform::RectTransform> _canvasRT;
    glm::vec2 _centerUV{0.5f, 0.5f};
};

} // namespace Veltrane::App
