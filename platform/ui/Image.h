#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"

#include <cstdint>
#include <memory>

namespace Platform {

enum class ImageType : uint8_t {
    // The sprite stretched over the rect.
    Simple,
    // Nine-sliced by the sprite's border.
    Sliced,
    // Repeated at its own size.
    Tiled,
    // A part of it shown (fill method and amount).
    Filled,
};

// A sprite (or a flat colour without one) filling the element's rect. Filled images show
// `FillAmount` of the sprite horizontally, vertically or as a clockwise pie from the top. Its
// preferred layout size is the sprite's size.
class Image : public Graphic, public ILayoutElement {
public:
    const std::shared_ptr<Sprite>& GetSprite() const noexcept { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);

    ImageType Type() const noexcept { return _type; }
    void SetType(ImageType type) noexcept { _type = type; }
    FillMethod GetFillMethod() const noexcept { return _fillMethod; }
    void SetFillMethod(FillMethod method) noexcept { _fillMethod = method; }
    // 0..1 (clamped).
    float FillAmount() const noexcept { return _fillAmount; }
    void SetFillAmount(float amount) noexcept;
    // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 top, 1 right, 2 bottom, 3 left.
    int FillOrigin() const noexcept { return _fillOrigin; }
    void SetFillOrigin(int origin) noexcept { _fillOrigin = origin; }
    bool FillClockwise() const noexcept { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) noexcept { _fillClockwise = clockwise; }
    // Keeps the sprite's aspect inside the rect (simple and filled images).
    bool PreserveAspect() const noexcept { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) noexcept { _preserveAspect = preserve; }
    // Scales the slices and tiles (sliced and tiled images).
    float PixelsPerUnitMultiplier() const noexcept { return _ppuMultiplier; }
    void SetPixelsPerUnitMultiplier(float multiplier) noexcept { _ppuMultiplier = multiplier; }

    // The sprite's size in canvas units (its pixels at 100 pixels per unit).
    glm::vec2 NativeSize() const;
    void SetNativeSize() override;
    // The rect the sprite is drawn in (local space), after preserving the aspect.
    Rect DrawRect() const;

    void Populate(DrawList& list, const UiDrawContext& context) override;

    float PreferredWidth() const override { return NativeSize().x; }
    float PreferredHeight() const override { return NativeSize().y; }

private:
    std::shared_ptr<Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.0f;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    float _ppuMultiplier = 1.0f;
};

} // namespace Platform
