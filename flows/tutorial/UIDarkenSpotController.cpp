/*
 * Keeps the opening that is drawn and the opening that lets touches through in agreement, since
 * both come from the same stored centre and half-axes in canvas fractions. The setters store a
 * value and pass it to the material once there is one, and the hit filter installed by Initialize
 * reads the stored values. Size, softness and colour set before Initialize are kept and reach the
 * material when it runs.
 */
#include "flows/tutorial/UIDarkenSpotController.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectUtility.h"

#include <algorithm>
#include <cmath>

namespace Veltrane::App {

namespace {
constexpr const char* MaskShader = "UI/EllipseMask";

glm::vec4 Shade(const Platform::Color& c) { return {c.r, c.g, c.b, c.a}; }
} // namespace

void UIDarkenSpotController::Initialize() {
    Platform::Image* image = GetGameObject().GetComponent<Platform::Image>();
    _img = image;
    // A copy keeps this overlay's parameters from changing other images that share the source
    // material.
    const std::shared_ptr<Platform::Material>& current = image->GetMaterial();
    _mat = current ? current->Copy() : Platform::Material::Create(MaskShader, "DarkenSpot");
    image->SetMaterial(_mat);
    image->SetRaycastTarget(true);
    // The filter holds a plain this, so it must not be called once this component is gone.
    image->SetHitFilter([this](glm::vec2 screen, const Platform::Camera* camera) { return TakesTouch(screen, camera); });
    Platform::Canvas* canvas = image->GetCanvas();
    // The root canvas is used so that fractions refer to the whole canvas even when the image sits
    // on a nested one.
    _canvasRT = canvas != nullptr ? &canvas->RootCanvas().GetRectTransform() : nullptr;
    ApplyParams();
    _mat->SetColor("_Shade", Shade(_color));
}

void UIDarkenSpotController::ApplyParams() {
    if (!_mat) {
        return;
    }
    _mat->SetFloat("_Width", _width);
    _mat->SetFloat("_Height", _height);
    _mat->SetFloat("_Softness", _softness);
}

bool UIDarkenSpotController::ToCanvasUV(glm::vec2 screenPos, const Platform::Camera* camera, glm::vec2& uv) const {
    const Platform::RectTransform* canvasRT = _canvasRT.Get();
    if (canvasRT == nullptr) {
        return false;
    }
    glm::vec2 local{0.0f};
    if (!Platform::RectUtility::ScreenPointToLocalPointInRectangle(*canvasRT, screenPos, camera, local)) {
        return false;
    }
    const Platform::Rect rect = canvasRT->GetRect();
    const glm::vec2 size{rect.width, rect.height};
    // A canvas without area would cause a division by zero; uv is left untouched.
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return false;
    }
    // Local points count from the canvas's middle: on a 1000 by 2000 canvas, (-250, 500) becomes
    // (250, 1500) / (1000, 2000) = (0.25, 0.75).
    uv = (local + size * 0.5f) / size;
    return true;
}

void UIDarkenSpotController::SetSpot(glm::vec2 screenPos) {
    const Platform::Image* image = _img.Get();
    const Platform::Canvas* canvas = image != nullptr ? image->GetCanvas() : nullptr;
    glm::vec2 uv{0.5f};
    // When the point cannot be converted, the previous centre stays.
    if (ToCanvasUV(screenPos, canvas != nullptr ? canvas->WorldCamera() : nullptr, uv)) {
        _centerUV = uv;
    }
    if (_mat) {
        _mat->SetVector("_Center", glm::vec4(_centerUV, 0.0f, 0.0f));
    }
}

void UIDarkenSpotController::SetSize(float newWidth, float newHeight) {
    _width = std::clamp(newWidth, 0.0f, 1.0f);
    _height = std::clamp(newHeight, 0.0f, 1.0f);
    if (_mat) {
        _mat->SetFloat("_Width", _width);
        _mat->SetFloat("_Height", _height);
    }
}

void UIDarkenSpotController::SetSoftness(float s) {
    _softness = std::clamp(s, 0.0f, 1.0f);
    if (_mat) {
        _mat->SetFloat("_Softness", _softness);
    }
}

void UIDarkenSpotController::SetColor(const Platform::Color& color) {
    _color = color;
    if (_mat) {
        _mat->SetColor("_Shade", Shade(color));
    }
}

bool UIDarkenSpotController::TakesTouch(glm::vec2 screenPos, const Platform::Camera* eventCamera) const {
    glm::vec2 uv{0.0f};
    if (!ToCanvasUV(screenPos, eventCamera, uv)) {
        // A touch that cannot be placed on the canvas is kept by the overlay and does not reach
        // the menu.
        return true;
    }
    return TakesTouchAt(uv, _centerUV, _width, _height);
}

bool UIDarkenSpotController::TakesTouchAt(glm::vec2 uv, glm::vec2 centerUV, float width, float height) {
    // The written form divides by the size; a closed opening would give NaN at its centre, which
    // compares false and would let the touch through.
    if (!(width > 0.0f) || !(height > 0.0f)) {
        return true;
    }
    // With half-axes 0.2 and 0.15 around (0.5, 0.5), the point (0.6, 0.5) gives length 0.5 and
    // passes through, while (0.5, 0.7) gives about 1.33 and is taken. The exact edge, 1, passes;
    // softness plays no part.
    const glm::vec2 d = (uv - centerUV) / glm::vec2(width, height);
    return std::sqrt(d.x * d.x + d.y * d.y) > 1.0f;
}

} // namespace Veltrane::App
