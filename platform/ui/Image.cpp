/*
 * Draws a sprite or flat quad in an element's rect and reports its natural size. Populate takes
 * the rect from DrawRect, places it on the screen, adds a draw item and then fills in what the
 * image type needs. Changing the sprite asks for a new layout, since the preferred size follows
 * it.
 */
#include "platform/ui/Image.h"

#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace Platform {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == _sprite) {
        return;
    }
    _sprite = std::move(sprite);
    SetLayoutDirty();
}

void Image::SetFillAmount(float amount) noexcept { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

glm::vec2 Image::NativeSize() const {
    if (!_sprite) {
        return glm::vec2(0.0f);
    }
    // A sprite without a positive density counts as 100 pixels per unit. At 50 per unit, 200
    // pixels become 200 * (100 / 50) = 400 units.
    const float ppu = _sprite->PixelsPerUnit() > 0.0f ? _sprite->PixelsPerUnit() : 100.0f;
    return _sprite->PixelSize() * (100.0f / ppu);
}

void Image::SetNativeSize() {
    if (!_sprite) {
        return;
    }
    RectTransform& rect = GetRectTransform();
    const glm::vec2 size = NativeSize();
    // Brings both anchors to one point, so that the size delta is the full size rather than an
    // addition to a stretched rect.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(size);
}

Rect Image::DrawRect() const {
    Rect r = GetRectTransform().GetRect();
    if (!_preserveAspect || !_sprite || (_type != ImageType::Simple && _type != ImageType::Filled)) {
        return r;
    }
    const glm::vec2 native = _sprite->PixelSize();
    // Keeps the ratios below from dividing by zero.
    if (native.x <= 0.0f || native.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) {
        return r;
    }
    const float spriteRatio = native.x / native.y;
    const float rectRatio = r.width / r.height;
    const glm::vec2 pivot = GetRectTransform().Pivot();
    // The sprite is wider than the rect, so width stays and height shrinks. A 200x100 sprite in a
    // 100x100 rect gets height 50, and pivot 0.5 shifts it up by 25.
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::Populate(DrawList& list, const UiDrawContext& context) {
    const ScreenPlacement placement = Place(DrawRect(), context);
    const glm::vec4 color = DrawColor(context);
    DrawItem& item =
        _sprite ? list.AddSprite(placement.rect, *_sprite, color, _type == ImageType::Sliced) : list.AddQuad(placement.rect, color);
    const float ppu = _sprite && _sprite->PixelsPerUnit() > 0.0f ? _sprite->PixelsPerUnit() : 100.0f;
    const float multiplier = _ppuMultiplier > 0.0f ? _ppuMultiplier : 1.0f;
    switch (_type) {
    case ImageType::Simple: break;
    // A higher multiplier gives thinner borders: scale 2 at 50 pixels per unit gives 4, or 2 with
    // multiplier 2.
    case ImageType::Sliced: item.borderScale = placement.scale * (100.0f / ppu) / multiplier; break;
    case ImageType::Tiled:
        if (_sprite) {
            const glm::vec2 tile = NativeSize() / multiplier;
            const Rect r = DrawRect();
            if (tile.x > 0.0f && tile.y > 0.0f) {
                // Both sizes are in local units, so the count doesn't change with screen scale: a
                // 200 wide rect with 50 wide tiles repeats 4 times.
                item.tiles = glm::vec2(r.width / tile.x, r.height / tile.y);
            }
        }
        break;
    case ImageType::Filled:
        item.fill = _fillMethod;
        item.fillAmount = _fillAmount;
        item.fillOrigin = _fillOrigin;
        item.fillClockwise = _fillClockwise;
        break;
    }
    if (const auto& material = GetMaterial()) {
        DrawList::ApplyMaterial(item, *material);
    }
    Finish(item, placement);
    // Must follow Finish, which sets visibility from alpha and rect alone and would overwrite
    // this.
    if (_type == ImageType::Filled && _fillMethod != FillMethod::None && _fillAmount <= 0.0f) {
        item.visible = false;
    }
}

} // namespace Platform
