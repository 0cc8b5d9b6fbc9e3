/*
 * Places a UI element on the screen, works out its draw colour, and fades its tint over time.
 * Place turns a local rect into screen position, size, rotation and scale, and Finish copies these
 * into a draw item. Fades write only the tint, so the authored colour survives them and DrawColor
 * multiplies the two. Enabling and disabling tell both UiSystem and the layout.
 */
#include "platform/ui/Graphic.h"

#include "platform/anim/SceneTweens.h"
#include "platform/anim/TweenEngine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/UiSystem.h"

#include <cmath>

namespace Platform {

namespace {

glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

Color ToColor(const glm::vec4& v) { return {v.r, v.g, v.b, v.a}; }

glm::vec2 ToScreen(const glm::mat4& m, const Camera* camera, float x, float y) {
    // Without a camera, world x and y are taken as screen coordinates directly.
    const glm::vec3 world = glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f));
    if (camera) {
        return glm::vec2(camera->WorldToScreenPoint(world));
    }
    return glm::vec2(world);
}

} // namespace

Graphic::Graphic() = default;

Graphic::~Graphic() = default;

RectTransform& Graphic::GetRectTransform() const { return static_cast<RectTransform&>(GetTransform()); }

Canvas* Graphic::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(true); }

void Graphic::OnEnable() {
    UiSystem::NotifyHierarchyChanged();
    SetLayoutDirty();
}

void Graphic::OnDisable() {
    UiSystem::NotifyHierarchyChanged();
    _fade.Kill();
    SetLayoutDirty();
}

void Graphic::OnDestroy() { UiSystem::NotifyHierarchyChanged(); }

void Graphic::SetLayoutDirty() {
    // The rect is reached through the owning object, so there is nothing to mark without one.
    if (Owner()) {
        LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
    }
}

bool Graphic::IsRaycastLocationValid(glm::vec2 screen, const Camera* camera) const { return !_hitFilter || _hitFilter(screen, camera); }

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    // Clearing the flag makes the next MaterialInstance call copy the new material instead of
    // handing out the shared one.
    _instanced = false;
}

std::shared_ptr<Material> Graphic::MaterialInstance() {
    if (!_material) {
        return nullptr;
    }
    if (!_instanced) {
        _material = _material->Copy();
        _instanced = true;
    }
    return _material;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale) {
    // The old fade has to stop first, or two tweens would write the tint in the same frame.
    _fade.Kill();
    if (duration <= 0.0f || !TweenEngine::TryCurrent() || !IsActiveAndEnabled()) {
        _tint = target;
        return;
    }
    _fade = TweenOf<glm::vec4, Graphic>(
        *this, [](Graphic& g) { return ToVec(g._tint); }, [](Graphic& g, glm::vec4 v) { g._tint = ToColor(v); }, ToVec(target), duration);
    _fade.SetUnscaled(ignoreTimeScale).SetEase(Ease::Linear);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(_tint.WithAlpha(alpha), duration, ignoreTimeScale);
}

ScreenPlacement Graphic::Place(const Rect& local, const UiDrawContext& context) const {
    // Three corners suffice: the bottom edge gives width and rotation, the left edge gives height.
    const glm::mat4& m = GetRectTransform().LocalToWorldMatrix();
    const glm::vec2 p0 = ToScreen(m, context.camera, local.XMin(), local.YMin());
    const glm::vec2 p1 = ToScreen(m, context.camera, local.XMax(), local.YMin());
    const glm::vec2 p3 = ToScreen(m, context.camera, local.XMin(), local.YMax());
    const glm::vec2 right = p1 - p0;
    const glm::vec2 up = p3 - p0;
    ScreenPlacement placement;
    const float width = std::sqrt(glm::dot(right, right));
    const float height = std::sqrt(glm::dot(up, up));
    placement.rect = Rect(p0.x, p0.y, width, height);
    // Tiny slopes count as unrotated: at width 200, right.y must exceed 0.02. The second test
    // catches a half turn, where right.y is near 0 but the edge points left.
    if (std::fabs(right.y) > 1e-4f * std::max(width, 1.0f) || right.x < 0.0f) {
        placement.rotation = std::atan2(right.y, right.x) * 57.29577951308232f;
    }
    if (local.height > 0.0f) {
        // A local height of 50 that covers 100 pixels gives scale 2. A flat rect has no height to
        // divide by, so the other branch measures one local unit upwards.
        placement.scale = height / local.height;
    } else {
        const glm::vec2 unit = ToScreen(m, context.camera, local.XMin(), local.YMin() + 1.0f) - p0;
        placement.scale = std::sqrt(glm::dot(unit, unit));
    }
    return placement;
}

void Graphic::Finish(DrawItem& item, const ScreenPlacement& placement) const {
    item.rect = placement.rect;
    item.rotation = placement.rotation;
    item.pivot = glm::vec2(0.0f);
    item.name = GetGameObject().Name();
    // Reads item.color, so the colour must be set before this call.
    item.visible = item.color.a > 0.001f && !placement.rect.IsEmpty();
}

glm::vec4 Graphic::DrawColor(const UiDrawContext& context) const {
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a * context.alpha};
}

} // namespace Platform
