#pragma once

#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace Platform {

// A region of a texture drawn as an image: by a SpriteRenderer in the world (PixelSize /
// PixelsPerUnit world units) or by a UI image. Sprites are made at start from shape descriptions
// (see SpriteShapes.h and SpriteLibrary) and shared through std::shared_ptr.
class Sprite {
public:
    // `pixelRect` is in the texture's pixels (y up); `pivot` is normalised in that rectangle;
    // `border` is the nine-slice border in pixels (left, bottom, right, top), all 0 for none.
    Sprite(std::string key, std::shared_ptr<Texture> texture, const Rect& pixelRect, glm::vec2 pivot = glm::vec2(0.5f),
           float pixelsPerUnit = 100.0f, glm::vec4 border = glm::vec4(0.0f));

    // The whole texture as a sprite.
    static std::shared_ptr<Sprite> Create(std::string key, std::shared_ptr<Texture> texture, glm::vec2 pivot = glm::vec2(0.5f),
                                          float pixelsPerUnit = 100.0f, glm::vec4 border = glm::vec4(0.0f));

    const std::string& Key() const noexcept { return _key; }
    const std::shared_ptr<Texture>& GetTexture() const noexcept { return _texture; }
    const Rect& PixelRect() const noexcept { return _rect; }
    glm::vec2 PixelSize() const noexcept { return _rect.Size(); }
    glm::vec2 Pivot() const noexcept { return _pivot; }
    float PixelsPerUnit() const noexcept { return _pixelsPerUnit; }
    // Size in world units.
    glm::vec2 WorldSize() const noexcept { return _rect.Size() / _pixelsPerUnit; }
    glm::vec4 Border() const noexcept { return _border; }
    bool HasBorder() const noexcept { return _border != glm::vec4(0.0f); }
    // The pixel rectangle in normalised texture coordinates (0..1, y up).
    const Rect& UvRect() const noexcept { return _uv; }

private:
    std::string _key;
    std::shared_ptr<Texture> _texture;
    Rect _rect;
    glm::vec2 _pivot;
    float _pixelsPerUnit;
    glm::vec4 _border;
    // Made once: every draw of the sprite reads it, and neither the region nor the texture's size
    // changes.
    Rect _uv;
};

} // namespace Platform
