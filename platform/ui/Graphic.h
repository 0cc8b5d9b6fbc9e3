#pragma once

#include "platform/anim/Tween.h"
#include "platform/base/Color.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>

namespace Platform {

class Camera;
class Canvas;
struct UiDrawContext;

// Where a local rect of an element lands on the screen (see Graphic::Place).
struct ScreenPlacement {
    Rect rect;
    // Degrees counter-clockwise about the rect's lower-left corner.
    float rotation = 0.0f;
    // Screen pixels per local unit, vertically (text sizes scale by it).
    float scale = 1.0f;
};

// Something a canvas draws and hit-tests: a colour, a material, a raycast-target flag and an
// optional hit filter. Subclasses (Image, RawImage, Text, RaycastImage) submit draw items.
//
// The colour is the authored one; the tint is what transitions (button states, cross-fades)
// change; both multiply when drawn, with the canvas groups' alpha. A fully transparent element is
// still submitted (marked not visible) and is still hit when it is a raycast target, so a
// transparent image catches touches.
class Graphic : public Component {
public:
    using RequiredComponents = TypeList<RectTransform>;
    // (screen point, camera) -> whether the point counts as a hit.
    using HitFilter = std::function<bool(glm::vec2 screen, const Camera* camera)>;

    ~Graphic() override;

    RectTransform& GetRectTransform() const;
    // The nearest canvas up the hierarchy (null when none).
    Canvas* GetCanvas() const;

    const Color& GetColor() const noexcept { return _color; }
    void SetColor(const Color& color) noexcept { _color = color; }
    float Alpha() const noexcept { return _color.a; }
    void SetAlpha(float alpha) noexcept { _color.a = alpha; }
    const Color& Tint() const noexcept { return _tint; }
    void SetTint(const Color& tint) noexcept { _tint = tint; }
    // Tweens the tint (unscaled time by default); duration 0 or no tween engine: at once.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);

    bool RaycastTarget() const noexcept { return _raycastTarget; }
    void SetRaycastTarget(bool value) noexcept { _raycastTarget = value; }
    void SetHitFilter(HitFilter filter) { _hitFilter = std::move(filter); }
    const HitFilter& GetHitFilter() const noexcept { return _hitFilter; }
    // The hit filter's answer (true without one); subclasses may add their own test.
    virtual bool IsRaycastLocationValid(glm::vec2 screen, const Camera* camera) const;

    // The shared material (null: none).
    const std::shared_ptr<Material>& GetMaterial() const noexcept { return _material; }
    void SetMaterial(std::shared_ptr<Material> material);
    // The element's own copy of its material, made at the first call and kept (null without a
    // material); drawing uses it from then on.
    std::shared_ptr<Material> MaterialInstance();
    bool HasMaterialInstance() const noexcept { return _instanced; }

    // Submits the element (its rect, colour and alpha as the context says).
    virtual void Populate(DrawList& list, const UiDrawContext& context) = 0;
    // Sizes the rect to the content's own size (an image's sprite, a text's preferred size).
    virtual void SetNativeSize() {}

    // Where `local` (a rect in the element's local space) lands on the screen.
    ScreenPlacement Place(const Rect& local, const UiDrawContext& context) const;
    // Sets an item's rect and rotation from a placement, its name, and its visibility from alpha.
    void Finish(DrawItem& item, const ScreenPlacement& placement) const;
    // Colour x tint x the canvas groups' alpha.
    glm::vec4 DrawColor(const UiDrawContext& context) const;

protected:
    Graphic();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Asks for a layout rebuild of the element's rect (its content size changed).
    void SetLayoutDirty();

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
    HitFilter _hitFilter;
    std::shared_ptr<Material> _material;
    bool _instanced = false;
    Tween _fade;
};

} // namespace Platform
