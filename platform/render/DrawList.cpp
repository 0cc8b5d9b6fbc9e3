/*
 * Records drawing as an ordered list of items, applies clips and materials to them, and answers
 * lookups and comparisons over the result. The Add methods take their slot from Next, which reuses
 * items left by an earlier fill, so the storage can hold more items than _count says. The
 * innermost clip is copied into an item when it is added, so pushing or popping affects later
 * items only. ApplyMaterial works on an item that was already added and changes it in place.
 */
#include "platform/render/DrawList.h"

#include "platform/base/Exceptions.h"
#include "platform/render/FontLibrary.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace Platform {

// Gives the axis-aligned box around the item after rotation about its pivot. A 100 by 20 rect at
// the origin, turned 90 degrees about its centre (50, 10), spans x 40..60 and y -40..60.
Rect DrawItem::Bounds() const {
    if (rotation == 0.0f) {
        return rect;
    }
    float a = rotation * 3.14159265358979f / 180.0f;
    float c = std::cos(a);
    float s = std::sin(a);
    glm::vec2 origin = rect.PointAt(pivot);
    // The limits start inverted so that the first corner replaces both.
    glm::vec2 lo(1e30f);
    glm::vec2 hi(-1e30f);
    const glm::vec2 corners[4] = {rect.Min(), {rect.XMax(), rect.y}, rect.Max(), {rect.x, rect.YMax()}};
    for (glm::vec2 p : corners) {
        glm::vec2 d = p - origin;
        glm::vec2 r(origin.x + d.x * c - d.y * s, origin.y + d.x * s + d.y * c);
        lo = glm::min(lo, r);
        hi = glm::max(hi, r);
    }
    return Rect::MinMax(lo, hi);
}

// Compares what would reach the screen; name and sequence are left out, so two items that differ
// only there are alike.
bool DrawItem::DrawsLike(const DrawItem& o) const {
    if (!visible || !o.visible) {
        // Backends skip what is not visible.
        return visible == o.visible;
    }
    if (kind != o.kind || rect != o.rect || rotation != o.rotation || pivot != o.pivot || color != o.color || clipped != o.clipped ||
        (clipped && clip != o.clip)) {
        return false;
    }
    // Only the fields that belong to the kind are compared, so a new field that affects drawing
    // has to be added to its case or changes to it go unnoticed.
    switch (kind) {
    case DrawKind::Quad:
        return texture == o.texture && uv == o.uv && flipX == o.flipX && flipY == o.flipY && border == o.border &&
               borderScale == o.borderScale && tiles == o.tiles && uvOffset == o.uvOffset && fill == o.fill && fillAmount == o.fillAmount &&
               fillOrigin == o.fillOrigin && fillClockwise == o.fillClockwise && clipAmount == o.clipAmount;
    case DrawKind::Text: return text == o.text && style == o.style;
    case DrawKind::EllipseMask: return maskCenter == o.maskCenter && maskHalfSize == o.maskHalfSize && maskSoftness == o.maskSoftness;
    }
    return false;
}

MaterialEffect MaterialEffect::Of(const Material& material) {
    MaterialEffect e;
    // _AlbedoColor wins when a material has both colours.
    if (material.HasColor("_AlbedoColor")) {
        e.tint = material.GetColor("_AlbedoColor");
    } else if (material.HasColor("_Color")) {
        e.tint = material.GetColor("_Color");
    }
    if (material.ShaderNameContains("Dissolve")) {
        // A missing _Amount counts as 1, which leaves the item whole. An amount of 0.4 becomes
        // clipAmount when the shader name also contains "Clip", otherwise an alpha factor.
        float amount = std::clamp(material.HasFloat("_Amount") ? material.GetFloat("_Amount") : 1.0f, 0.0f, 1.0f);
        if (material.ShaderNameContains("Clip")) {
            e.clipAmount = amount;
        } else {
            e.alpha = amount;
        }
    }
    if (material.HasVector("_ScrollOffset")) {
        float multiplier = material.HasFloat("_ScrollMultiplier") ? material.GetFloat("_ScrollMultiplier") : 1.0f;
        glm::vec4 v = material.GetVector("_ScrollOffset");
        e.uvOffset = glm::vec2(v.x, v.y) * multiplier;
    }
    // Having a _Shade colour is enough to be treated as a mask, whatever the shader is called.
    if (material.ShaderNameContains("EllipseMask") || material.HasColor("_Shade")) {
        e.ellipseMask = true;
        e.shade = material.HasColor("_Shade") ? material.GetColor("_Shade") : glm::vec4(0.0f, 0.0f, 0.0f, 0.7f);
        if (material.HasVector("_Center")) {
            glm::vec4 c = material.GetVector("_Center");
            e.maskCenter = {c.x, c.y};
        }
        e.maskHalfSize = {material.GetFloat("_Width"), material.GetFloat("_Height")};
        e.maskSoftness = material.GetFloat("_Softness");
    }
    e.mainTexture = material.MainTexture();
    return e;
}

// Items stay allocated for Next to reuse. Open clips are dropped too, so a PushClip made before
// Clear must not be popped after it.
void DrawList::Clear() {
    _count = 0;
    _clips.clear();
}

DrawItem& DrawList::Next(DrawKind kind, bool keepTexture, std::string_view name) {
    if (_count == _items.size()) {
        _items.emplace_back();
    }
    DrawItem& item = _items[_count];
    // Every field reset; the strings keep their storage.
    static_assert(std::is_trivially_copyable_v<DrawItemFields>, "a field that needs more than a copy belongs to DrawItem");
    static const DrawItemFields Blank{};
    // Assigns just the DrawItemFields part, so anything declared directly in DrawItem keeps its
    // value from the slot's last use unless it is reset by hand below.
    static_cast<DrawItemFields&>(item) = Blank;
    if (!keepTexture) {
        item.texture.reset();
    }
    item.text.clear();
    // Skips the copy when the slot already has this name, as happens when the same content is
    // recorded again in the same order.
    if (item.name != name) {
        item.name.assign(name.data(), name.size());
    }
    item.kind = kind;
    item.sequence = static_cast<uint32_t>(_count);
    if (!_clips.empty()) {
        item.clipped = true;
        // The top entry is already intersected with the clips around it, so copying this one is
        // enough.
        item.clip = _clips.back();
    }
    ++_count;
    return item;
}

DrawItem& DrawList::AddQuad(const Rect& rect, const glm::vec4& color) {
    DrawItem& item = AddQuadKeepingTexture(rect, color, {});
    // The slot was taken with its old texture kept, so it has to be released here for a plain
    // quad.
    item.texture.reset();
    return item;
}

// The returned item may still hold the texture of whatever used this slot before. The caller has
// to set or reset it, and can skip the assignment when it is already the right one.
DrawItem& DrawList::AddQuadKeepingTexture(const Rect& rect, const glm::vec4& color, std::string_view name) {
    DrawItem& item = Next(DrawKind::Quad, true, name);
    item.rect = rect;
    item.color = color;
    return item;
}

DrawItem& DrawList::AddTexture(const Rect& rect, std::shared_ptr<Texture> texture, const glm::vec4& tint) {
    DrawItem& item = Next(DrawKind::Quad);
    item.rect = rect;
    item.color = tint;
    item.texture = std::move(texture);
    return item;
}

DrawItem& DrawList::AddSprite(const Rect& rect, const Sprite& sprite, const glm::vec4& tint, bool sliced) {
    DrawItem& item = Next(DrawKind::Quad);
    item.rect = rect;
    item.color = tint;
    item.texture = sprite.GetTexture();
    item.uv = sprite.UvRect();
    // Otherwise the blank border from Next stays and the sprite is drawn without slicing.
    if (sliced && sprite.HasBorder()) {
        item.border = sprite.Border();
    }
    return item;
}

DrawItem& DrawList::AddText(const Rect& rect, std::string_view text, const TextStyle& style) {
    DrawItem& item = Next(DrawKind::Text);
    item.rect = rect;
    item.text.assign(text.data(), text.size());
    item.style = style;
    // White is neutral for the multiplication in ApplyMaterial, so a material's tint comes through
    // unchanged.
    item.color = glm::vec4(1.0f);
    return item;
}

DrawItem& DrawList::AddEllipseMask(const Rect& rect, const glm::vec4& shade, glm::vec2 center, glm::vec2 halfSize, float softness) {
    DrawItem& item = Next(DrawKind::EllipseMask);
    item.rect = rect;
    item.color = shade;
    item.maskCenter = center;
    item.maskHalfSize = halfSize;
    item.maskSoftness = softness;
    return item;
}

void DrawList::ApplyMaterial(DrawItem& item, const Material& material) {
    // Read again only after the material changed.
    const MaterialEffect* cached = static_cast<const MaterialEffect*>(material.DrawCache().get());
    if (cached == nullptr) {
        auto made = std::make_shared<const MaterialEffect>(MaterialEffect::Of(material));
        // Taken before the move below empties made; the material's cache then keeps the effect
        // alive.
        cached = made.get();
        material.SetDrawCache(std::move(made));
    }
    const MaterialEffect& e = *cached;
    if (e.ellipseMask) {
        item.kind = DrawKind::EllipseMask;
        float alpha = item.color.a;
        item.color = e.shade;
        // The item's own alpha still fades the mask: shade alpha 0.7 on an item at 0.5 gives 0.35.
        // Its red, green and blue are replaced, and the early return leaves out tint, clip amount,
        // scroll and texture.
        item.color.a *= alpha;
        item.maskCenter = e.maskCenter;
        item.maskHalfSize = e.maskHalfSize;
        item.maskSoftness = e.maskSoftness;
        return;
    }
    // The effect is combined with what the item already has, so applying the same material twice
    // tints and scrolls twice.
    item.color *= e.tint;
    item.color.a *= e.alpha;
    // The stronger cut wins: 0.8 on the item and 0.4 from the material give 0.4.
    item.clipAmount = std::min(item.clipAmount, e.clipAmount);
    item.uvOffset += e.uvOffset;
    // A texture set on the item takes precedence over the material's, and text never receives one.
    if (!item.texture && e.mainTexture && item.kind == DrawKind::Quad) {
        item.texture = e.mainTexture;
    }
}

// A nested clip can only shrink the area: 50..150 pushed inside 0..100 is stored as 50..100.
void DrawList::PushClip(const Rect& rect) { _clips.push_back(_clips.empty() ? rect : _clips.back().Intersect(rect)); }

void DrawList::PopClip() {
    if (_clips.empty()) {
        throw InvalidOperationException("DrawList::PopClip without a matching PushClip");
    }
    _clips.pop_back();
}

namespace {
bool TextEquals(const DrawItem& item, std::string_view text) {
    // With rich text off and no '<' present, the raw strings are compared without building a plain
    // copy.
    if (!item.style.richText && item.text.find('<') == std::string::npos) {
        return item.text == text;
    }
    return FontLibrary::PlainText(item.text, item.style.richText) == text;
}
bool TextContains(const DrawItem& item, std::string_view part) {
    // Searches the plain form, so a phrase can match even where markup splits it in the stored
    // text.
    return FontLibrary::PlainText(item.text, item.style.richText).find(part) != std::string::npos;
}
} // namespace

const DrawItem* DrawList::FindText(std::string_view text) const {
    // Returns the first match in the order added; hidden text is passed over.
    for (const DrawItem& item : *this) {
        if (item.kind == DrawKind::Text && item.visible && TextEquals(item, text)) {
            return &item;
        }
    }
    return nullptr;
}

const DrawItem* DrawList::FindTextContaining(std::string_view part) const {
    for (const DrawItem& item : *this) {
        if (item.kind == DrawKind::Text && item.visible && TextContains(item, part)) {
            return &item;
        }
    }
    return nullptr;
}

// Unlike the text searches, this also returns hidden items and items of any kind.
const DrawItem* DrawList::FindNamed(std::string_view name) const {
    for (const DrawItem& item : *this) {
        if (item.name == name) {
            return &item;
        }
    }
    return nullptr;
}

std::vector<const DrawItem*> DrawList::AllNamed(std::string_view name) const {
    std::vector<const DrawItem*> result;
    for (const DrawItem& item : *this) {
        if (item.name == name) {
            result.push_back(&item);
        }
    }
    return result;
}

size_t DrawList::CountVisible() const {
    size_t n = 0;
    for (const DrawItem& item : *this) {
        n += item.visible ? 1 : 0;
    }
    return n;
}

// Compares position by position, so the same items in another order count as different. Slots
// beyond _count are leftovers and are not looked at.
bool DrawList::DrawsLike(const DrawList& other) const {
    if (_count != other._count) {
        return false;
    }
    for (size_t i = 0; i < _count; ++i) {
        if (!_items[i].DrawsLike(other._items[i])) {
            return false;
        }
    }
    return true;
}

} // namespace Platform
