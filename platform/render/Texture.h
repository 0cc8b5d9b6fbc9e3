#pragma once

#include "platform/render/Rect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

enum class TextureKind : uint8_t {
    // CPU RGBA8 pixels, uploaded by a drawing backend whenever they changed (Version()).
    Surface,
    // A camera draws into it on the GPU side (see Camera::SetTargetTexture); its CPU pixels stay
    // as they were made. Raw images show it like any texture.
    RenderTarget,
};

// How a brush stamp combines with the pixels under it.
enum class BrushMode : uint8_t {
    // Brush colour (tinted) drawn over the pixels with its alpha.
    Over,
    // Destination alpha reduced by the brush alpha (scratching a cover away).
    Erase,
    // Destination takes the larger alpha, keeping its colour where it had one (painting a mask).
    Max,
};

// An RGBA8 image, straight (not premultiplied) alpha. Always owned by std::shared_ptr (make it
// with Create): backends cache their uploaded copy per texture and check the owner is alive.
//
// Pixel coordinates are y-up like every coordinate of this module: (0, 0) is the lower-left
// pixel. Data() is the raw storage, top row first (as image files and SDL want it).
class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture(int width, int height, std::string name = {}, TextureKind kind = TextureKind::Surface);
    // A surface whose pixels `painter` fills the first time anything reads or writes them: a
    // sprite made at start that nothing draws (a headless run) is never painted.
    Texture(int width, int height, std::string name, std::function<void(Texture&)> painter);

    // A transparent black surface. Sizes must be 1..8192 (ArgumentOutOfRangeException).
    static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});
    static std::shared_ptr<Texture> CreateRenderTarget(int width, int height, std::string name = {});
    static std::shared_ptr<Texture> CreatePainted(int width, int height, std::string name, std::function<void(Texture&)> painter);

    int Width() const noexcept { return _width; }
    int Height() const noexcept { return _height; }
    glm::ivec2 Size() const noexcept { return {_width, _height}; }
    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    TextureKind Kind() const noexcept { return _kind; }
    bool IsRenderTarget() const noexcept { return _kind == TextureKind::RenderTarget; }
    // False while a painter given at creation has not run yet.
    bool IsPainted() const noexcept { return !_painter; }

    // Outside the image: transparent black (reads) or nothing (writes).
    glm::u8vec4 GetPixel32(int x, int y) const noexcept;
    glm::vec4 GetPixel(int x, int y) const noexcept;
    void SetPixel32(int x, int y, glm::u8vec4 rgba) noexcept;
    void SetPixel(int x, int y, const glm::vec4& rgba) noexcept;
    // Bilinear sample at normalised coordinates (0..1, y up), clamped at the edges.
    glm::vec4 Sample(const glm::vec2& uv) const noexcept;

    // Every pixel set to `rgba`.
    void Fill(const glm::vec4& rgba) noexcept;
    // Copies `source` stretched over the whole image (bilinear), replacing the pixels.
    void CopyFrom(const Texture& source) noexcept;
    // Draws `brush` stretched over `area` (pixels, y up; may lie partly outside) with `mode`,
    // the brush colour multiplied by `tint` (alpha included).
    void Stamp(const Texture& brush, const Rect& area, BrushMode mode, const glm::vec4& tint = glm::vec4(1.0f)) noexcept;
    // A soft round brush with no texture: full strength inside `radius`, fading over `softness`.
    void StampCircle(const glm::vec2& center, float radius, float softness, BrushMode mode,
                     const glm::vec4& color = glm::vec4(1.0f)) noexcept;

    // Raw RGBA8 storage, top row first, Width() * 4 bytes a row.
    const uint8_t* Data() const noexcept { return Pixels().data(); }
    // Writable storage; call MarkDirty() after writing through it.
    uint8_t* MutableData() noexcept { return Pixels().data(); }
    // Counts changes; every writing method above bumps it. Backends re-upload when it moved.
    uint64_t Version() const noexcept { return _version; }
    void MarkDirty() noexcept { ++_version; }

    // Share of pixels whose alpha is at least `threshold` (0..255) - tests and reveal checks.
    float CoverageAtLeast(uint8_t threshold) const noexcept;

private:
    std::vector<uint8_t>& Pixels() const noexcept {
        if (_painter) {
            Paint();
        }
        return _pixels;
    }
    void Paint() const noexcept;
    size_t Offset(int x, int y) const noexcept {
        return (static_cast<size_t>(_height - 1 - y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4u;
    }

    int _width;
    int _height;
    std::string _name;
    TextureKind _kind;
    uint64_t _version = 1;
    // Filled on first use while a painter is pending (see IsPainted).
    mutable std::vector<uint8_t> _pixels;
    mutable std::function<void(Texture&)> _painter;
};

// Straight-alpha conversions between float colours (0..1) and 8-bit channels (rounded).
glm::u8vec4 ToRgba32(const glm::vec4& color) noexcept;
glm::vec4 FromRgba32(glm::u8vec4 rgba) noexcept;

} // namespace Platform
