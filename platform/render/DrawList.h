#pragma once

#include "platform/render/Material.h"
#include "platform/render/Rect.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextStyle.h"
#include "platform/render/Texture.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// ---------------------------------------------------------------------------------------------
// The 2D draw list: what a frame draws, in order, in screen pixels (origin bottom-left, y up).
// World renderers are projected into it by the RenderSystem, and the UI canvas submits its
// elements into it from an overlay drawer (RenderSystem::AddOverlayDrawer). Backends draw it; the
// headless backend keeps the last frame's list so tests can ask what is where.
//
// Typical canvas use:
//     list.PushClip(maskRect);                                   // RectMask2D
//     DrawItem& img = list.AddSprite(rect, sprite, tint);        // Image
//     img.fill = FillMethod::Radial360; img.fillAmount = 0.25f;  // timer fill
//     list.ApplyMaterial(img, *material);                        // material instance effects
//     list.AddText(rect, "Play", style).name = "PlayLabel";      // Text
//     list.PopClip();
// Items are reused between frames: hold no reference to an item across frames.
// ---------------------------------------------------------------------------------------------

enum class DrawKind : uint8_t {
    // A textured (or flat, with no texture) rectangle.
    Quad,
    // A text block laid out in `rect`.
    Text,
    // `color` over `rect` except a soft ellipse (a spotlight hole).
    EllipseMask,
};

enum class FillMethod : uint8_t {
    None,
    // Shows the left (origin 0) or right (origin 1) `fillAmount` of the image.
    Horizontal,
    // Shows the bottom (origin 0) or top (origin 1) `fillAmount`.
    Vertical,
    // A pie of `fillAmount` turns, starting at the top (origin 0; 1 right, 2 bottom, 3 left),
    // clockwise unless `fillClockwise` is false.
    Radial360,
};

enum class DrawSource : uint8_t { Overlay, World };

// The plain fields of a DrawItem, all but its texture and strings: a reused item is reset by
// copying them from a blank at once.
struct DrawItemFields {
    DrawKind kind = DrawKind::Quad;
    DrawSource source = DrawSource::Overlay;
    // Destination rectangle before rotation.
    Rect rect;
    // Degrees counter-clockwise about `pivot` (normalised in `rect`).
    float rotation = 0.0f;
    glm::vec2 pivot{0.5f};
    // Tint (quads), text colour multiplier (texts), shade (ellipse masks); straight alpha.
    glm::vec4 color{1.0f};

    // Quads: source rectangle in normalised texture coordinates (y up).
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    bool flipX = false;
    bool flipY = false;
    // Nine-slice: border in source pixels (left, bottom, right, top); 0 for a plain stretch.
    glm::vec4 border{0.0f};
    // Destination pixels per source pixel of the border.
    float borderScale = 1.0f;
    // Repeats of `uv` across the rect (tiled sprites), and an offset in `uv` units that wraps
    // around (scrolling textures). {1,1} and {0,0} for a plain draw.
    glm::vec2 tiles{1.0f};
    glm::vec2 uvOffset{0.0f};
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Share of the image kept from the bottom (clip dissolve); 1 keeps all.
    float clipAmount = 1.0f;

    // EllipseMask: centre and half-axes as fractions of `rect`, soft border width likewise.
    glm::vec2 maskCenter{0.5f};
    glm::vec2 maskHalfSize{0.25f};
    float maskSoftness = 0.05f;

    // Texts (the text itself is DrawItem::text).
    TextStyle style;

    // Clipping (RectMask2D); set by PushClip.
    bool clipped = false;
    Rect clip;

    // Bookkeeping for queries (with DrawItem::name, an object's or element's): the layer of a
    // world object, its camera depth, and whether it can be seen (culled world objects are
    // recorded, not drawn).
    int layer = 0;
    float depth = 0.0f;
    bool visible = true;
    // Order of submission within the list.
    uint32_t sequence = 0;
};

struct DrawItem : DrawItemFields {
    // Quads: null draws a flat `color` rectangle.
    std::shared_ptr<Texture> texture;
    // Texts.
    std::string text;
    // The name of the object or element drawn, for queries.
    std::string name;

    // Sets the texture, leaving the handle alone when it already holds that one: an item drawn
    // with the same texture as in the last frame then costs no reference count.
    void SetTexture(const std::shared_ptr<Texture>& to) {
        if (texture != to) {
            texture = to;
        }
    }

    // The screen-space bounds of the rotated rectangle.
    Rect Bounds() const;
    // Draws the same pixels as `other`, given the same texture contents: every field that
    // drawing reads, textures by identity, the bookkeeping fields left out.
    bool DrawsLike(const DrawItem& other) const;
};

// Effects that a material has on a drawing (see Material.h for the properties read).
struct MaterialEffect {
    glm::vec4 tint{1.0f};
    float alpha = 1.0f;
    float clipAmount = 1.0f;
    glm::vec2 uvOffset{0.0f};
    bool ellipseMask = false;
    glm::vec4 shade{0.0f};
    glm::vec2 maskCenter{0.5f};
    glm::vec2 maskHalfSize{0.25f};
    float maskSoftness = 0.05f;
    // The material's "_MainTex", used when the drawing has no texture of its own.
    std::shared_ptr<Texture> mainTexture;

    static MaterialEffect Of(const Material& material);
};

class DrawList {
public:
    DrawList() = default;
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;
    DrawList(DrawList&&) noexcept = default;
    DrawList& operator=(DrawList&&) noexcept = default;

    // Empties the list, keeping the storage of its items (no allocation in steady state).
    void Clear();

    // A flat rectangle.
    DrawItem& AddQuad(const Rect& rect, const glm::vec4& color);
    // As AddQuad, but the item keeps the texture handle it held in the last frame: the caller
    // sets it (DrawItem::SetTexture) or resets it before the frame is drawn. The world's draws
    // mostly stand where they stood, each with the texture and the name it had, so the name is
    // copied only when it differs.
    DrawItem& AddQuadKeepingTexture(const Rect& rect, const glm::vec4& color, std::string_view name);
    // A whole texture (raw images, render textures).
    DrawItem& AddTexture(const Rect& rect, std::shared_ptr<Texture> texture, const glm::vec4& tint = glm::vec4(1.0f));
    // A sprite's region; nine-sliced when the sprite has a border and `sliced` (border scale 1).
    DrawItem& AddSprite(const Rect& rect, const Sprite& sprite, const glm::vec4& tint = glm::vec4(1.0f), bool sliced = false);
    DrawItem& AddText(const Rect& rect, std::string_view text, const TextStyle& style);
    // `shade` over `rect` except the ellipse (centre and half-axes as fractions of the rect).
    DrawItem& AddEllipseMask(const Rect& rect, const glm::vec4& shade, glm::vec2 center, glm::vec2 halfSize, float softness);

    // Applies a material's effects to an item (tint, dissolve, scroll offset, ellipse mask, main
    // texture when it has none).
    static void ApplyMaterial(DrawItem& item, const Material& material);

    // Items added until the matching PopClip are clipped to `rect` (intersected with any outer
    // clip). An unbalanced PopClip throws InvalidOperationException.
    void PushClip(const Rect& rect);
    void PopClip();
    size_t ClipDepth() const noexcept { return _clips.size(); }

    size_t Size() const noexcept { return _count; }
    bool Empty() const noexcept { return _count == 0; }
    DrawItem& operator[](size_t i) noexcept { return _items[i]; }
    const DrawItem& operator[](size_t i) const noexcept { return _items[i]; }
    const DrawItem* begin() const noexcept { return _items.data(); }
    const DrawItem* end() const noexcept { return _items.data() + _count; }

    // Queries (tests, the scenario runner). Texts compare without markup.
    // The first visible text item whose text equals `text`.
    const DrawItem* FindText(std::string_view text) const;
    const DrawItem* FindTextContaining(std::string_view part) const;
    // The first item with the name (visible or not).
    const DrawItem* FindNamed(std::string_view name) const;
    std::vector<const DrawItem*> AllNamed(std::string_view name) const;
    size_t CountVisible() const;
    // Same items drawing the same way, in the same order (DrawItem::DrawsLike).
    bool DrawsLike(const DrawList& other) const;

private:
    DrawItem& Next(DrawKind kind, bool keepTexture = false, std::string_view name = {});

    std::vector<DrawItem> _items;
    size_t _count = 0;
    std::vector<Rect> _clips;
};

} // namespace Platform
