/*
 * Stores images as rows of RGBA bytes and implements reading, sampling, filling, copying and brush
 * stamping on them. Pixel access goes through Pixels(), which runs a pending painter first, so
 * even a const read can allocate and fill the buffer. Writers change the bytes and then raise the
 * version, which tells a drawing backend to upload again. Stamp and StampCircle only work out
 * which pixels a brush reaches and how strongly; Combine applies the brush mode to each one.
 */
#include "platform/render/Texture.h"

#include "platform/base/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Platform {

namespace {
// Caps one buffer at 8192 x 8192 x 4 bytes, 256 MiB.
constexpr int MaxTextureSize = 8192;

uint8_t ToByte(float v) noexcept {
    // Written as a negated comparison so that NaN also ends up as 0 instead of reaching the
    // integer cast.
    if (!(v > 0.0f)) {
        return 0;
    }
    if (v >= 1.0f) {
        return 255;
    }
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

// Straight-alpha "over" of src onto dst, both 0..1 floats.
glm::vec4 Over(const glm::vec4& dst, const glm::vec4& src) noexcept {
    float a = src.a + dst.a * (1.0f - src.a);
    // With nothing visible in either colour there is no colour to recover, and the division below
    // would be by zero.
    if (a <= 0.0f) {
        return glm::vec4(0.0f);
    }
    glm::vec3 c = (glm::vec3(src) * src.a + glm::vec3(dst) * dst.a * (1.0f - src.a)) / a;
    return glm::vec4(c, a);
}
} // namespace

// Channels outside 0..1 are clamped, and 0.5 becomes 128. A byte taken through FromRgba32 and back
// comes out unchanged.
glm::u8vec4 ToRgba32(const glm::vec4& color) noexcept { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

glm::vec4 FromRgba32(glm::u8vec4 rgba) noexcept { return glm::vec4(rgba) / 255.0f; }

Texture::Texture(int width, int height, std::string name, TextureKind kind)
    : _width(width), _height(height), _name(std::move(name)), _kind(kind) {
    // Checked before the buffer is sized, so a zero or negative dimension never reaches the cast
    // to size_t.
    if (width < 1 || height < 1 || width > MaxTextureSize || height > MaxTextureSize) {
        throw ArgumentOutOfRangeException("Texture size " + std::to_string(width) + "x" + std::to_string(height) + " is outside 1..8192");
    }
    _pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 0);
}

Texture::Texture(int width, int height, std::string name, std::function<void(Texture&)> painter)
    : _width(width), _height(height), _name(std::move(name)), _kind(TextureKind::Surface), _painter(std::move(painter)) {
    // The size is checked now although the pixels may come much later: a bad size must throw to
    // the creator, not inside Paint, which is noexcept.
    if (width < 1 || height < 1 || width > MaxTextureSize || height > MaxTextureSize) {
        throw ArgumentOutOfRangeException("Texture size " + std::to_string(width) + "x" + std::to_string(height) + " is outside 1..8192");
    }
    // An empty painter leaves nothing for Pixels() to trigger, so the buffer has to exist from the
    // start.
    if (!_painter) {
        _pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 0);
    }
}

std::shared_ptr<Texture> Texture::CreatePainted(int width, int height, std::string name, std::function<void(Texture&)> painter) {
    return std::make_shared<Texture>(width, height, std::move(name), std::move(painter));
}

// Runs at most once per texture, on the first pixel access. It is const because reads can trigger
// it, hence the mutable members. An exception leaving the painter ends the program, since this is
// noexcept.
void Texture::Paint() const noexcept {
    // The painter's strokes are the texture's first content, not changes to it: the version a
    // backend may already have read stays.
    auto painter = std::move(_painter);
    // Cleared before the painter runs: its own drawing calls go through Pixels(), which would
    // otherwise enter Paint again. A moved-from std::function is not guaranteed to be empty, so
    // the move alone is not enough.
    _painter = nullptr;
    const uint64_t version = _version;
    // The painter starts on transparent black, as it would on a texture from Create.
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4u, 0);
    auto& self = const_cast<Texture&>(*this);
    painter(self);
    // If the version was 1 and the painter's drawing raised it to 6, it returns to 1 here.
    self._version = version;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
    return std::make_shared<Texture>(width, height, std::move(name), TextureKind::Surface);
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(int width, int height, std::string name) {
    return std::make_shared<Texture>(width, height, std::move(name), TextureKind::RenderTarget);
}

glm::u8vec4 Texture::GetPixel32(int x, int y) const noexcept {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return {0, 0, 0, 0};
    }
    const uint8_t* p = Pixels().data() + Offset(x, y);
    return {p[0], p[1], p[2], p[3]};
}

glm::vec4 Texture::GetPixel(int x, int y) const noexcept { return FromRgba32(GetPixel32(x, y)); }

// A write outside the image leaves the version alone too, so it causes no upload.
void Texture::SetPixel32(int x, int y, glm::u8vec4 rgba) noexcept {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    uint8_t* p = Pixels().data() + Offset(x, y);
    p[0] = rgba.r;
    p[1] = rgba.g;
    p[2] = rgba.b;
    p[3] = rgba.a;
    ++_version;
}

void Texture::SetPixel(int x, int y, const glm::vec4& rgba) noexcept { SetPixel32(x, y, ToRgba32(rgba)); }

// Pixel centres lie at (i + 0.5) / size, hence the half pixel shift. In a 4 pixel wide image u =
// 0.5 gives fx = 1.5, an equal mix of columns 1 and 2. Channels are mixed as stored, without
// weighting colour by alpha.
glm::vec4 Texture::Sample(const glm::vec2& uv) const noexcept {
    float fx = std::clamp(uv.x, 0.0f, 1.0f) * static_cast<float>(_width) - 0.5f;
    float fy = std::clamp(uv.y, 0.0f, 1.0f) * static_cast<float>(_height) - 0.5f;
    int x0 = static_cast<int>(std::floor(fx));
    int y0 = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(x0);
    float ty = fy - static_cast<float>(y0);
    auto at = [this](int x, int y) {
        // At u = 0 the left neighbour is column -1. GetPixel would return transparent black there
        // and fade the border, so the edge pixel is repeated instead.
        x = std::clamp(x, 0, _width - 1);
        y = std::clamp(y, 0, _height - 1);
        return GetPixel(x, y);
    };
    glm::vec4 a = glm::mix(at(x0, y0), at(x0 + 1, y0), tx);
    glm::vec4 b = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return glm::mix(a, b, ty);
}

void Texture::Fill(const glm::vec4& rgba) noexcept {
    const glm::u8vec4 c = ToRgba32(rgba);
    const uint8_t pixel[4] = {c.r, c.g, c.b, c.a};
    std::vector<uint8_t>& pixels = Pixels();
    const size_t size = pixels.size();
    // One pixel, then the filled part copied onto the rest, doubling each time: a few large
    // copies instead of four byte stores a pixel.
    if (size >= sizeof pixel) {
        std::memcpy(pixels.data(), pixel, sizeof pixel);
        for (size_t filled = sizeof pixel; filled < size; filled *= 2) {
            // The minimum trims the last copy to what is left: for 12 bytes the copies are 4 and
            // then 4, not 8. Source and destination never overlap, as no copy is longer than the
            // filled part.
            std::memcpy(pixels.data() + filled, pixels.data(), std::min(filled, size - filled));
        }
    }
    ++_version;
}

// Replaces pixels only; name and kind stay. Copying a texture onto itself returns early, without a
// version change.
void Texture::CopyFrom(const Texture& source) noexcept {
    if (&source == this) {
        return;
    }
    if (source._width == _width && source._height == _height) {
        // Fetched before the copy so that a pending painter here has already run; until then
        // _pixels is empty and its size would make the copy zero bytes long.
        uint8_t* to = Pixels().data();
        std::memcpy(to, source.Pixels().data(), _pixels.size());
    } else {
        for (int y = 0; y < _height; ++y) {
            for (int x = 0; x < _width; ++x) {
                // Maps this pixel's centre into the source. Going from 4 columns to 2, x = 0 gives
                // u = 0.25, which averages source columns 0 and 1.
                glm::vec2 uv((static_cast<float>(x) + 0.5f) / static_cast<float>(_width),
                             (static_cast<float>(y) + 0.5f) / static_cast<float>(_height));
                glm::u8vec4 c = ToRgba32(source.Sample(uv));
                uint8_t* p = Pixels().data() + Offset(x, y);
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
        }
    }
    ++_version;
}

namespace {
// Applies one brush sample to the four bytes at p. A sample without alpha changes nothing in any
// mode, so callers need not filter those out.
void Combine(uint8_t* p, const glm::vec4& src, BrushMode mode) noexcept {
    if (src.a <= 0.0f) {
        return;
    }
    switch (mode) {
    case BrushMode::Over: {
        glm::vec4 dst(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
        glm::u8vec4 c = ToRgba32(Over(dst, src));
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
        break;
    }
    case BrushMode::Erase: {
        // Removes a share of the alpha that is left, so repeated stamps keep wearing it down: 255
        // under a brush alpha of 0.4 becomes 153, then 92. The colour bytes stay.
        float a = (p[3] / 255.0f) * (1.0f - std::clamp(src.a, 0.0f, 1.0f));
        p[3] = ToByte(a);
        break;
    }
    case BrushMode::Max: {
        uint8_t a = ToByte(src.a);
        // Repeated stamps do not build up here. A pixel at alpha 100 under a brush of 0.5 rises to
        // 128 with its colour kept, and a second equal stamp changes nothing. Only a fully
        // transparent pixel takes the brush's colour.
        if (a > p[3]) {
            if (p[3] == 0) {
                glm::u8vec4 c = ToRgba32(src);
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
            }
            p[3] = a;
        }
        break;
    }
    }
}
} // namespace

namespace {
// One axis of a bilinear tap as Sample takes it: the two texels (clamped) and the weight.
struct Tap {
    int lo;
    int hi;
    float t;
};

// `size` must be at least 1 for the clamps to hold. At uv = 1 and size 4, f is 3.5: both texels
// clamp to 3, so the weight of 0.5 has no effect.
Tap TapAt(float uv, int size) noexcept {
    const float f = std::clamp(uv, 0.0f, 1.0f) * static_cast<float>(size) - 0.5f;
    const int i = static_cast<int>(std::floor(f));
    return {std::clamp(i, 0, size - 1), std::clamp(i + 1, 0, size - 1), f - static_cast<float>(i)};
}
} // namespace

void Texture::Stamp(const Texture& brush, const Rect& area, BrushMode mode, const glm::vec4& tint) noexcept {
    // Returns before the divisions by the area's width and height below.
    if (area.IsEmpty()) {
        return;
    }
    // The area is widened to whole pixels and clipped to the image, so this range can include
    // pixels whose centres lie outside the area; the tests on u and v drop those.
    int x0 = std::max(0, static_cast<int>(std::floor(area.XMin())));
    int y0 = std::max(0, static_cast<int>(std::floor(area.YMin())));
    int x1 = std::min(_width, static_cast<int>(std::ceil(area.XMax())));
    int y1 = std::min(_height, static_cast<int>(std::ceil(area.YMax())));
    if (x0 >= x1 || y0 >= y1 || brush._width <= 0 || brush._height <= 0) {
        return;
    }
    // The brush's column taps are the same on every row: worked out once per stamp (as Sample
    // would, so a stamp reads exactly what sampling pixel by pixel reads).
    static thread_local std::vector<Tap> columns;
    static thread_local std::vector<bool> inside;
    // The buffers keep their memory between stamps on a thread. Old entries survive the resize, so
    // the loop below must write every column.
    columns.resize(static_cast<size_t>(x1 - x0));
    inside.resize(static_cast<size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        const float u = (static_cast<float>(x) + 0.5f - area.x) / area.width;
        // For an area starting at x = 2.6 with width 2, column 2 has its centre at 2.5 and u =
        // -0.05. TapAt would clamp that to the brush's edge and smear it outwards, so the flag
        // excludes it.
        inside[static_cast<size_t>(x - x0)] = u >= 0.0f && u <= 1.0f;
        columns[static_cast<size_t>(x - x0)] = TapAt(u, brush._width);
    }
    const uint8_t* texels = brush.Pixels().data();
    uint8_t* pixels = Pixels().data();
    for (int y = y0; y < y1; ++y) {
        float v = (static_cast<float>(y) + 0.5f - area.y) / area.height;
        if (v < 0.0f || v > 1.0f) {
            continue;
        }
        const Tap row = TapAt(v, brush._height);
        // Start of each of the two brush lines this row blends. Offset turns the y-up row number
        // into its place in storage, so columns only need adding.
        const uint8_t* lo = texels + brush.Offset(0, row.lo);
        const uint8_t* hi = texels + brush.Offset(0, row.hi);
        for (int x = x0; x < x1; ++x) {
            const size_t i = static_cast<size_t>(x - x0);
            if (!inside[i]) {
                continue;
            }
            const Tap& c = columns[i];
            uint8_t* target = pixels + Offset(x, y);
            if (mode == BrushMode::Erase) {
                // Only the brush's alpha erases: the colour channels are not read.
                const auto alpha = [](const uint8_t* line, int column) { return static_cast<float>(line[column * 4 + 3]) / 255.0f; };
                const float a = glm::mix(alpha(lo, c.lo), alpha(lo, c.hi), c.t);
                const float b = glm::mix(alpha(hi, c.lo), alpha(hi, c.hi), c.t);
                // Combine reads nothing but the alpha in this mode, so black stands in for the
                // colour, and of the tint only its alpha counts.
                Combine(target, glm::vec4(0.0f, 0.0f, 0.0f, glm::mix(a, b, row.t) * tint.a), mode);
                continue;
            }
            const auto texel = [](const uint8_t* line, int column) {
                const uint8_t* p = line + column * 4;
                return FromRgba32({p[0], p[1], p[2], p[3]});
            };
            const glm::vec4 a = glm::mix(texel(lo, c.lo), texel(lo, c.hi), c.t);
            const glm::vec4 b = glm::mix(texel(hi, c.lo), texel(hi, c.hi), c.t);
            // The tint multiplies the blended sample before it meets the pixel, so its alpha
            // scales the strength of the whole stamp.
            Combine(target, glm::mix(a, b, row.t) * tint, mode);
        }
    }
    // Reached even if every sample was transparent; only the early returns above leave the version
    // as it was.
    ++_version;
}

void Texture::StampCircle(const glm::vec2& center, float radius, float softness, BrushMode mode, const glm::vec4& color) noexcept {
    // The fade lies wholly outside `radius`, unlike the softness of a sprite shape, which
    // straddles the edge. A negative softness counts as none.
    float outer = radius + std::max(softness, 0.0f);
    if (!(outer > 0.0f)) {
        return;
    }
    int x0 = std::max(0, static_cast<int>(std::floor(center.x - outer)));
    int y0 = std::max(0, static_cast<int>(std::floor(center.y - outer)));
    int x1 = std::min(_width, static_cast<int>(std::ceil(center.x + outer)));
    int y1 = std::min(_height, static_cast<int>(std::ceil(center.y + outer)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float d = glm::length(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - center);
            // With radius 10 and softness 4 the outer limit is 14: strength is 1 at distance 10,
            // 0.5 at 12 and 0 at 14. Without softness the edge is a hard test, which avoids
            // dividing by zero.
            float k = softness > 0.0f ? std::clamp((outer - d) / softness, 0.0f, 1.0f) : (d <= radius ? 1.0f : 0.0f);
            if (k > 0.0f) {
                Combine(Pixels().data() + Offset(x, y), glm::vec4(glm::vec3(color), color.a * k), mode);
            }
        }
    }
    ++_version;
}

// Alphas 0, 100, 200 and 255 with threshold 128 give 0.5; threshold 0 gives 1. The constructors
// reject empty sizes, so the pixel count below is not zero.
float Texture::CoverageAtLeast(uint8_t threshold) const noexcept {
    size_t n = 0;
    const std::vector<uint8_t>& pixels = Pixels();
    // Starts at the first alpha byte and steps one pixel at a time.
    for (size_t i = 3; i < pixels.size(); i += 4) {
        if (pixels[i] >= threshold) {
            ++n;
        }
    }
    return static_cast<float>(n) / static_cast<float>(pixels.size() / 4u);
}

} // namespace Platform
