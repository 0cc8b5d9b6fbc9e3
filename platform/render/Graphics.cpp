/*
 * Recycles temporary textures by exact size and draws into textures on the CPU. The pool moves a
 * texture between its in-use and idle lists. Blit picks one of three routes: a plain copy without
 * a material, an alpha erase for brush shaders, or a tinted blend over the whole target.
 */
#include "platform/render/Graphics.h"

#include <algorithm>
#include <cmath>

namespace Platform {

std::shared_ptr<Texture> RenderTexturePool::GetTemporary(int width, int height) {
    for (size_t i = 0; i < _idle.size(); ++i) {
        if (_idle[i]->Width() == width && _idle[i]->Height() == height) {
            auto texture = _idle[i];
            _idle.erase(_idle.begin() + static_cast<std::ptrdiff_t>(i));
            // An idle texture still holds its previous user's pixels, so it is cleared before
            // being handed out again.
            texture->Fill(glm::vec4(0.0f));
            _inUse.push_back(texture);
            return texture;
        }
    }
    auto texture = Texture::Create(width, height, "TempBuffer " + std::to_string(width) + "x" + std::to_string(height));
    _inUse.push_back(texture);
    return texture;
}

void RenderTexturePool::ReleaseTemporary(const std::shared_ptr<Texture>& texture) {
    auto it = std::find(_inUse.begin(), _inUse.end(), texture);
    if (it == _inUse.end()) {
        return;
    }
    // The pointer is copied to the idle list before the erase, which invalidates the iterator.
    _idle.push_back(*it);
    _inUse.erase(it);
}

namespace Graphics {

void Clear(Texture& target, const glm::vec4& color) { target.Fill(color); }

namespace {
// Erases a soft ellipse filling `area` (pixels, y up).
void EraseEllipse(Texture& target, const Rect& area) {
    if (area.IsEmpty()) {
        return;
    }
    glm::vec2 c = area.Center();
    glm::vec2 half = area.Size() * 0.5f;
    // Rounding outwards covers partly touched pixels, and clamping to the target keeps brushes
    // that hang over its edge from addressing pixels outside it.
    int x0 = std::max(0, static_cast<int>(std::floor(area.XMin())));
    int y0 = std::max(0, static_cast<int>(std::floor(area.YMin())));
    int x1 = std::min(target.Width(), static_cast<int>(std::ceil(area.XMax())));
    int y1 = std::min(target.Height(), static_cast<int>(std::ceil(area.YMax())));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Measured from the pixel's centre and scaled by the half-axes, so the ellipse's edge
            // lies at length 1.
            glm::vec2 q = (glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - c) / half;
            float r = glm::length(q);
            // Full strength to 80% of the radius, fading to the edge.
            float k = std::clamp((1.0f - r) / 0.2f, 0.0f, 1.0f);
            if (k <= 0.0f) {
                continue;
            }
            glm::u8vec4 p = target.GetPixel32(x, y);
            // At r = 0.9 the strength k is 0.5, so an alpha of 200 becomes 100; the colour
            // channels stay as they were.
            p.a = static_cast<uint8_t>(std::lround(static_cast<float>(p.a) * (1.0f - k)));
            target.SetPixel32(x, y, p);
        }
    }
}
} // namespace

void Blit(const Texture* source, Texture& target, const Material* material) {
    if (!material) {
        if (source) {
            target.CopyFrom(*source);
        }
        return;
    }
    if (material->ShaderNameContains("Erase") || material->ShaderNameContains("Brush")) {
        glm::vec4 os = material->GetVector("_OffsetScale");
        // An unset vector reads as zero and ends here, before the divisions below; the negated
        // tests also reject NaN.
        if (!(os.z > 0.0f) || !(os.w > 0.0f)) {
            return;
        }
        float w = static_cast<float>(target.Width());
        float h = static_cast<float>(target.Height());
        // On a 200x100 target, (0.25, 0.5, 4, 5) gives a rectangle at (50, 50) that is 50 wide and
        // 20 high.
        Rect area(os.x * w, os.y * h, w / os.z, h / os.w);
        if (auto brush = material->MainTexture()) {
            target.Stamp(*brush, area, BrushMode::Erase);
        } else {
            EraseEllipse(target, area);
        }
        return;
    }
    const Texture* from = source;
    // Declared outside the branch so that it keeps the material's texture alive while the raw
    // pointer is in use.
    std::shared_ptr<Texture> main;
    if (!from) {
        main = material->MainTexture();
        from = main.get();
    }
    if (!from) {
        return;
    }
    glm::vec4 tint = material->HasColor("_Color") ? material->GetColor("_Color") : glm::vec4(1.0f);
    target.Stamp(*from, Rect(0.0f, 0.0f, static_cast<float>(target.Width()), static_cast<float>(target.Height())), BrushMode::Over, tint);
}

} // namespace Graphics

} // namespace Platform
