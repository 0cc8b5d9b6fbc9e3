#pragma once

#include "platform/render/Rect.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

#include <memory>

namespace Platform {

// A whole texture (or the material's main texture) over the element's rect: render textures of
// the 3D previews, the scratch card's cover.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const noexcept { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
    // Normalised source rect (y up).
    const Rect& UvRect() const noexcept { return _uv; }
    void SetUvRect(const Rect& uv) noexcept { _uv = uv; }

    void SetNativeSize() override;
    void Populate(DrawList& list, const UiDrawContext& context) override;

private:
    std::shared_ptr<Texture> _texture;
    Rect _uv{0.0f, 0.0f, 1.0f, 1.0f};
};

// A graphic that draws nothing and catches the pointer over its rect (an area that takes drags).
class RaycastImage : public Graphic {
public:
    void Populate(DrawList&, const UiDrawContext&) override {}
};

} // namespace Platform
