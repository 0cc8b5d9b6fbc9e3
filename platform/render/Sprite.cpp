/*
 * Ties a pixel region to a shared texture and works out its normalised coordinates once, at
 * construction.
 */
#include "platform/render/Sprite.h"

#include "platform/base/Exceptions.h"

namespace Platform {

// A pixelsPerUnit that is zero, negative or NaN becomes 100, so WorldSize never divides by zero.
Sprite::Sprite(std::string key, std::shared_ptr<Texture> texture, const Rect& pixelRect, glm::vec2 pivot, float pixelsPerUnit,
               glm::vec4 border)
    : _key(std::move(key)), _texture(std::move(texture)), _rect(pixelRect), _pivot(pivot),
      _pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f), _border(border) {
    if (!_texture) {
        throw ArgumentNullException("A sprite needs a texture (sprite '" + _key + "')");
    }
    const float w = static_cast<float>(_texture->Width());
    const float h = static_cast<float>(_texture->Height());
    // For example, the region (16, 8, 64, 32) of a 128x64 texture gives (0.125, 0.125, 0.5, 0.5).
    _uv = Rect(_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h);
}

std::shared_ptr<Sprite> Sprite::Create(std::string key, std::shared_ptr<Texture> texture, glm::vec2 pivot, float pixelsPerUnit,
                                       glm::vec4 border) {
    // Checked here as well because the size is read below, before the constructor could make its
    // own check.
    if (!texture) {
        throw ArgumentNullException("A sprite needs a texture (sprite '" + key + "')");
    }
    Rect r(0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    return std::make_shared<Sprite>(std::move(key), std::move(texture), r, pivot, pixelsPerUnit, border);
}

} // namespace Platform
