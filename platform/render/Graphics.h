#pragma once

#include "platform/render/Material.h"
#include "platform/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace Platform {

// Temporary RGBA8 targets: taken, drawn into on the CPU, shown by raw images, given back.
// Owned by the RenderSystem (RenderSystem::Current().TemporaryTargets()).
class RenderTexturePool {
public:
    // A cleared (transparent black) target of that size, reused when one is idle.
    std::shared_ptr<Texture> GetTemporary(int width, int height);
    // Gives it back (a texture not from this pool, or released twice, is ignored). Holders may
    // keep their pointer; the pixels are reused by the next GetTemporary.
    void ReleaseTemporary(const std::shared_ptr<Texture>& texture);
    size_t InUseCount() const noexcept { return _inUse.size(); }
    size_t IdleCount() const noexcept { return _idle.size(); }
    // Drops the idle ones.
    void Trim() { _idle.clear(); }

private:
    std::vector<std::shared_ptr<Texture>> _inUse;
    std::vector<std::shared_ptr<Texture>> _idle;
};

// CPU drawing into textures (the stand-in for full-target material draws).
namespace Graphics {
// Fills the target (colour; depth has no meaning here).
void Clear(Texture& target, const glm::vec4& color);
// Draws `material` over the whole target:
//  - a shader name containing "Erase" or "Brush": the brush (the material's "_MainTex", else a
//    soft disc) is placed by "_OffsetScale" = (lower-left u, v, 1 / width, 1 / height) in the
//    target's 0..1 coordinates and erases the target's alpha under it;
//  - otherwise `source` (else the material's "_MainTex") is copied over the target, tinted by
//    the material's "_Color" (when set), alpha-blended.
// A null material copies `source` (replacing the pixels).
void Blit(const Texture* source, Texture& target, const Material* material);
} // namespace Graphics

} // namespace Platform
