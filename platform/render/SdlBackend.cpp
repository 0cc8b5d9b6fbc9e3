#include "platform/render/SdlBackend.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Png.h"
#include "platform/render/Texture.h"
#include "platform/sdl/SdlLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numeric>

#include <strings.h>

namespace Platform {

struct SdlBackend::TextureEntry {
    std::weak_ptr<const Texture> owner;
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    bool target = false;
    int64_t lastUsed = 0;
    // Render targets: the pixels drawn since the last clear (y down); the rest holds `cleared`,
    // unless `clearKnown` is false (the target's contents were lost).
    SDL_Rect drawn{0, 0, 0, 0};
    SDL_Color cleared{0, 0, 0, 0};
    bool clearKnown = false;
    // The frame (by its Present's number) whose passes its contents show, the Draw that last
    // decided whether to film it again and what it decided.
    int64_t filmedAt = -1;
    int64_t decidedIn = -1;
    bool kept = false;
};

struct SdlBackend::TextEntry {
    std::string key;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

struct SdlBackend::MaskEntry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    glm::vec4 key{0.0f};
    float softness = 0.0f;
    float aspect = 0.0f;
    int64_t lastUsed = 0;
};

// A piece of a quad item: destination in the item's unrotated screen space (y up) and its
// source in normalised texture coordinates (y up).
struct SdlBackend::SubQuad {
    Rect dst;
    Rect src;
};

namespace {

constexpr size_t MaxMasks = 8;
constexpr int MaxTiles = 4096;

uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(const glm::vec4& c) { return SDL_Color{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Item rect (y up) -> SDL float rect (y down) in a target `height` pixels high.
SDL_FRect Flip(const Rect& r, int height) { return SDL_FRect{r.x, static_cast<float>(height) - (r.y + r.height), r.width, r.height}; }

std::string SdlError(const char* what) { return std::string(what) + ": " + Sdl().GetError(); }

// SDL's drivers that draw where no one sees: it falls back to them by itself when it finds no
// display.
bool IsDisplayless(const char* driver) {
    return driver != nullptr && (strcasecmp(driver, "offscreen") == 0 || strcasecmp(driver, "dummy") == 0);
}

// SDL_VIDEODRIVER (or the hint) names `driver`; it may list several, comma-separated.
bool IsRequested(const char* driver) {
    const char* asked = Sdl().GetHint(SDL_HINT_VIDEODRIVER);
    if (asked == nullptr || driver == nullptr) {
        return false;
    }
    std::string list(asked);
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) {
            end = list.size();
        }
        if (strcasecmp(list.substr(start, end - start).c_str(), driver) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

std::string EnvironmentState(const char* name) {
    const char* value = std::getenv(name);
    return std::string(name) + (value && *value ? std::string("=") + value : " unset");
}

// Splits [a, b) of a wrapped coordinate into pieces inside whole cells: callback(start, end)
// gets each piece with the cell's integer part removed (0..1).
template <class F>
void SplitWrapped(float a, float b, F&& piece) {
    if (!(b > a)) {
        return;
    }
    float cell = std::floor(a);
    int guard = 0;
    while (a < b && guard++ < MaxTiles) {
        float next = std::min(b, cell + 1.0f);
        piece(a - cell, next - cell, a, next);
        a = next;
        cell += 1.0f;
    }
}

// The last item that hides all drawn before it: an opaque flat rect over the whole target.
std::optional<size_t> CoveringItem(const DrawList& list, glm::ivec2 size) {
    const Rect whole(0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y));
    std::optional<size_t> found;
    for (size_t i = 0; i < list.Size(); ++i) {
        const DrawItem& item = list[i];
        const bool covers = item.visible && item.kind == DrawKind::Quad && !item.texture && item.rotation == 0.0f &&
                            item.fill == FillMethod::None && item.clipAmount >= 1.0f && ToSdl(item.color).a == 255 &&
                            item.rect.Intersect(whole) == whole && (!item.clipped || item.clip.Intersect(whole) == whole);
        if (covers) {
            found = i;
        }
    }
    return found;
}

// Pixels an item can draw into round outwards from its float rect (copies cut their corners to
// whole pixels, triangles cover the pixels they touch): a margin keeps them inside the drawn area.
constexpr float DrawnMargin = 2.0f;

// The pixels (y down) the visible items of a render target's list can touch. A text can run past
// its rect: with one, all of the target.
SDL_Rect DrawnArea(const DrawList& list, glm::ivec2 size) {
    const SDL_Rect whole{0, 0, size.x, size.y};
    SDL_Rect area{0, 0, 0, 0};
    for (const DrawItem& item : list) {
        if (!item.visible) {
            continue;
        }
        if (item.kind == DrawKind::Text) {
            return whole;
        }
        Rect b = item.Bounds();
        if (item.clipped) {
            b = b.Intersect(item.clip);
        }
        if (!std::isfinite(b.x) || !std::isfinite(b.y) || !std::isfinite(b.width) || !std::isfinite(b.height)) {
            return whole;
        }
        if (b.IsEmpty()) {
            continue;
        }
        const float w = static_cast<float>(size.x);
        const float h = static_cast<float>(size.y);
        const int x0 = static_cast<int>(std::clamp(std::floor(b.x) - DrawnMargin, 0.0f, w));
        const int x1 = static_cast<int>(std::clamp(std::ceil(b.XMax()) + DrawnMargin, 0.0f, w));
        const int y0 = static_cast<int>(std::clamp(std::floor(h - b.YMax()) - DrawnMargin, 0.0f, h));
        const int y1 = static_cast<int>(std::clamp(std::ceil(h - b.y) + DrawnMargin, 0.0f, h));
        const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
        Sdl().UnionRect(&area, &r, &area);
    }
    return area;
}

// The clip rect (y up) as whole pixels of the target (y down), as the renderer is given it.
SDL_Rect ClipPixels(const Rect& clip, int targetHeight) {
    SDL_Rect r;
    r.x = static_cast<int>(std::floor(clip.x));
    r.y = static_cast<int>(std::floor(static_cast<float>(targetHeight) - clip.YMax()));
    r.w = std::max(0, static_cast<int>(std::ceil(clip.XMax())) - r.x);
    r.h = std::max(0, static_cast<int>(std::ceil(static_cast<float>(targetHeight) - clip.y)) - r.y);
    return r;
}

int FloorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

int CeilDiv(int a, int b) { return -FloorDiv(-a, b); }

} // namespace

SdlBackend::SdlBackend(const SdlBackendOptions& options, FontLibrary& fonts)
    : _fonts(fonts), _size(options.width, options.height), _textCapacity(std::max<size_t>(options.textCacheCapacity, 16)) {
    if (std::string why; !SdlLibrary::Open(&why)) {
        throw InvalidOperationException("Cannot draw: " + why);
    }
    Sdl().SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (options.memorySurface) {
        _surface = Sdl().CreateRGBSurfaceWithFormat(0, _size.x, _size.y, 32, SDL_PIXELFORMAT_RGBA32);
        if (!_surface) {
            throw InvalidOperationException(SdlError("Cannot make a drawing surface"));
        }
        _renderer = Sdl().CreateSoftwareRenderer(_surface);
        if (!_renderer) {
            Sdl().FreeSurface(_surface);
            _surface = nullptr;
            throw InvalidOperationException(SdlError("Cannot make a software renderer"));
        }
    } else {
        if (Sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw InvalidOperationException(SdlError("Cannot start SDL video"));
        }
        _videoInit = true;
        const char* driver = Sdl().GetCurrentVideoDriver();
        const bool displayless = IsDisplayless(driver);
        if (displayless && !IsRequested(driver)) {
            Sdl().QuitSubSystem(SDL_INIT_VIDEO);
            _videoInit = false;
            throw InvalidOperationException("No display to open the window on (" + EnvironmentState("DISPLAY") + ", " +
                                            EnvironmentState("WAYLAND_DISPLAY") + "): SDL fell back to its \"" + driver +
                                            "\" driver, which shows nothing (SDL_VIDEODRIVER=offscreen "
                                            "draws without a display on purpose)");
        }
        if (options.software) {
            // Present the software picture directly, not through a GL texture.
            Sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        glm::ivec2 windowSize = _size;
        SDL_Rect usable{};
        if (options.windowSize) {
            windowSize = glm::max(*options.windowSize, glm::ivec2(1));
        } else if (!displayless && Sdl().GetDisplayUsableBounds(0, &usable) == 0) {
            windowSize = FirstWindowSize({usable.w, usable.h}, _size);
        }
        Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
        _window =
            Sdl().CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowSize.x, windowSize.y, flags);
        if (!_window) {
            std::string reason = SdlError("Cannot open the window");
            Sdl().QuitSubSystem(SDL_INIT_VIDEO);
            throw InvalidOperationException(reason);
        }
        if (!options.software) {
            _renderer = Sdl().CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            if (!_renderer) {
                Log::Info(SdlError("No hardware renderer, drawing in software"));
            }
        }
        if (!_renderer) {
            _renderer = Sdl().CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        }
        if (!_renderer) {
            std::string reason = SdlError("Cannot make a renderer");
            Sdl().DestroyWindow(_window);
            Sdl().QuitSubSystem(SDL_INIT_VIDEO);
            throw InvalidOperationException(reason);
        }
        // The picture keeps its size: SDL scales it into the window (on high-density displays
        // too) with bars that keep its aspect, and maps mouse positions back the same way.
        Sdl().RenderSetLogicalSize(_renderer, _size.x, _size.y);
        Sdl().SetWindowMinimumSize(_window, std::max(1, _size.x / 3), std::max(1, _size.y / 3));
        Sdl().AddEventWatch(&SdlBackend::OnWindowEvent, this);
        _watching = true;
    }
    SDL_RendererInfo info{};
    Sdl().GetRendererInfo(_renderer, &info);
    _rendererName = info.name ? info.name : "";
    _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || _rendererName == "software";
    _partialTargets = _software && options.partialTargets;
    Sdl().SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

SdlBackend::~SdlBackend() {
    if (_watching) {
        Sdl().DelEventWatch(&SdlBackend::OnWindowEvent, this);
    }
    for (auto& [key, entry] : _textures) {
        if (entry->texture) {
            Sdl().DestroyTexture(entry->texture);
        }
    }
    for (auto& entry : _textLru) {
        Sdl().DestroyTexture(entry->texture);
    }
    for (auto& mask : _masks) {
        Sdl().DestroyTexture(mask->texture);
    }
    if (_renderer) {
        Sdl().DestroyRenderer(_renderer);
    }
    if (_surface) {
        Sdl().FreeSurface(_surface);
    }
    if (_window) {
        Sdl().DestroyWindow(_window);
    }
    if (_videoInit) {
        Sdl().QuitSubSystem(SDL_INIT_VIDEO);
    }
}

glm::ivec2 SdlBackend::FirstWindowSize(glm::ivec2 usable, glm::ivec2 picture) {
    // Room for the window's title bar and frame, which the usable area still includes.
    constexpr int Decorations = 64;
    picture = glm::max(picture, glm::ivec2(1));
    const int room = std::max(usable.y - Decorations, 1);
    int height = picture.y;
    if (room >= 2 * picture.y && usable.x >= 2 * picture.x) {
        height = 2 * picture.y;
    } else if (room < picture.y) {
        height = room;
    }
    // Not wider than the display either.
    if (usable.x > 0 && static_cast<int64_t>(height) * picture.x > static_cast<int64_t>(usable.x) * picture.y) {
        height = static_cast<int>(static_cast<int64_t>(usable.x) * picture.y / picture.x);
    }
    // Whole steps of the aspect (16 pixels for 9:16), so that no sliver of bar shows.
    const int step = picture.y / std::gcd(picture.x, picture.y);
    if (height > step) {
        height -= height % step;
    }
    height = std::max(height, std::max(1, picture.y / 3));
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * picture.x / picture.y)));
    return {width, height};
}

int SdlBackend::OnWindowEvent(void* self, SDL_Event* event) {
    auto* backend = static_cast<SdlBackend*>(self);
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
        backend->_stale = true;
        backend->_targetsLost = true;
    } else if (event->type == SDL_WINDOWEVENT && backend->_window != nullptr &&
               event->window.windowID == Sdl().GetWindowID(backend->_window)) {
        switch (event->window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            // What the window shows is gone or scaled anew: the next frame draws.
            backend->_stale = true;
            break;
        default: break;
        }
    }
    return 1;
}

SDL_Texture* SdlBackend::Upload(const std::shared_ptr<Texture>& texture) {
    const Texture* key = texture.get();
    auto it = _textures.find(key);
    if (it != _textures.end()) {
        TextureEntry& e = *it->second;
        auto owner = e.owner.lock();
        if (owner.get() != key || e.target != texture->IsRenderTarget()) {
            // A new texture at the address of a freed one.
            if (e.texture) {
                Sdl().DestroyTexture(e.texture);
            }
            _textures.erase(it);
            it = _textures.end();
        }
    }
    if (texture->IsRenderTarget()) {
        TextureEntry* target = TargetOf(*texture);
        return target ? target->texture : nullptr;
    }
    if (it == _textures.end()) {
        auto e = std::make_unique<TextureEntry>();
        e->owner = texture;
        e->texture = Sdl().CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->Width(), texture->Height());
        if (!e->texture) {
            Log::Warning(SdlError("Cannot upload a texture"));
            return nullptr;
        }
        Sdl().SetTextureBlendMode(e->texture, SDL_BLENDMODE_BLEND);
        e->version = 0;
        it = _textures.emplace(key, std::move(e)).first;
    }
    TextureEntry& e = *it->second;
    if (e.version != texture->Version()) {
        Sdl().UpdateTexture(e.texture, nullptr, texture->Data(), texture->Width() * 4);
        e.version = texture->Version();
    }
    e.lastUsed = _presented;
    return e.texture;
}

SdlBackend::TextureEntry* SdlBackend::TargetOf(const Texture& texture) {
    auto it = _textures.find(&texture);
    if (it != _textures.end()) {
        auto owner = it->second->owner.lock();
        if (owner.get() == &texture && it->second->target) {
            it->second->lastUsed = _presented;
            return it->second.get();
        }
        if (it->second->texture) {
            Sdl().DestroyTexture(it->second->texture);
        }
        _textures.erase(it);
    }
    auto e = std::make_unique<TextureEntry>();
    e->owner = texture.weak_from_this();
    e->target = true;
    // ARGB: the software renderer's tinted, blended and stretched copies have a fast blitter
    // into it; into RGBA they take the per-pixel generic path (twice the time of a preview).
    e->texture = Sdl().CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, texture.Width(), texture.Height());
    if (!e->texture) {
        Log::Warning(SdlError("Cannot make a render texture"));
        return nullptr;
    }
    Sdl().SetTextureBlendMode(e->texture, SDL_BLENDMODE_BLEND);
    // Starts transparent.
    SDL_Texture* previous = Sdl().GetRenderTarget(_renderer);
    Sdl().SetRenderTarget(_renderer, e->texture);
    Sdl().SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    Sdl().RenderClear(_renderer);
    Sdl().SetRenderTarget(_renderer, previous);
    e->clearKnown = true;
    e->lastUsed = _presented;
    TextureEntry* result = e.get();
    _textures.emplace(&texture, std::move(e));
    return result;
}

void SdlBackend::ClearTarget(TextureEntry& target, SDL_Color color) {
    const bool same = target.clearKnown && target.cleared.r == color.r && target.cleared.g == color.g && target.cleared.b == color.b &&
                      target.cleared.a == color.a;
    if (_partialTargets && same) {
        // Only the drawn part differs from the clear colour: a clear of the whole target is a fill
        // of every pixel in the software renderer.
        if (!SDL_RectEmpty(&target.drawn)) {
            Sdl().SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
            Sdl().SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            Sdl().RenderFillRect(_renderer, &target.drawn);
        }
    } else {
        Sdl().SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
        Sdl().RenderClear(_renderer);
        target.cleared = color;
        target.clearKnown = true;
    }
    target.drawn = SDL_Rect{0, 0, 0, 0};
}

bool SdlBackend::CopyDrawnPart(const TextureEntry& target, const SDL_Rect& src, const SDL_FRect& dst, const DrawItem& item,
                               int targetHeight) {
    // Blending a transparent pixel leaves the one under it as it is, so the software renderer
    // copies only the drawn part of a target that is transparent elsewhere. Only where that part
    // is made of the same source pixels as in the whole copy: a copy not scaled, or shrunk by
    // whole pixels (each picture pixel made from its own block of the target's), and not cut by
    // the picture's edges or a clip (the renderer would move the source with the cut).
    if (!_partialTargets || !target.clearKnown || target.cleared.a != 0 || _snapScale != glm::vec2(1.0f) || !(dst.x >= 0.0f) ||
        !(dst.y >= 0.0f) || !(dst.w < 1e6f) || !(dst.h < 1e6f)) {
        return false;
    }
    // The whole pixels the renderer cuts the destination to.
    const int x = static_cast<int>(dst.x);
    const int y = static_cast<int>(dst.y);
    const int w = static_cast<int>(dst.w);
    const int h = static_cast<int>(dst.h);
    if (w <= 0 || h <= 0 || src.w % w != 0 || src.h % h != 0) {
        return false;
    }
    SDL_Rect view{};
    Sdl().RenderGetViewport(_renderer, &view);
    if (x + w > view.w || y + h > view.h) {
        return false;
    }
    if (item.clipped) {
        const SDL_Rect clip = ClipPixels(item.clip, targetHeight);
        if (x < clip.x || y < clip.y || x + w > clip.x + clip.w || y + h > clip.y + clip.h) {
            return false;
        }
    }
    const int kx = src.w / w;
    const int ky = src.h / h;
    const SDL_Rect& a = target.drawn;
    const int bx0 = std::clamp(FloorDiv(a.x - src.x, kx), 0, w);
    const int bx1 = std::clamp(CeilDiv(a.x + a.w - src.x, kx), 0, w);
    const int by0 = std::clamp(FloorDiv(a.y - src.y, ky), 0, h);
    const int by1 = std::clamp(CeilDiv(a.y + a.h - src.y, ky), 0, h);
    if (SDL_RectEmpty(&a) || bx1 <= bx0 || by1 <= by0) {
        return true;
    }
    const SDL_Rect part{src.x + bx0 * kx, src.y + by0 * ky, (bx1 - bx0) * kx, (by1 - by0) * ky};
    const SDL_FRect to{static_cast<float>(x + bx0), static_cast<float>(y + by0), static_cast<float>(bx1 - bx0),
                       static_cast<float>(by1 - by0)};
    Sdl().RenderCopyF(_renderer, target.texture, &part, &to);
    return true;
}

void SdlBackend::Sweep() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second->owner.expired()) {
            if (it->second->texture) {
                Sdl().DestroyTexture(it->second->texture);
            }
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlBackend::ApplyClip(const DrawItem& item, int targetHeight) {
    if (!item.clipped) {
        if (_clipState != 0) {
            Sdl().RenderSetClipRect(_renderer, nullptr);
            _clipState = 0;
        }
        return;
    }
    if (_clipState == 1 && _clipRect == item.clip) {
        return;
    }
    SDL_Rect r = ClipPixels(item.clip, targetHeight);
    if (r.w == 0 || r.h == 0) {
        // SDL treats an empty clip as none; clip to a pixel outside the target instead.
        r = SDL_Rect{-10, -10, 1, 1};
    }
    Sdl().RenderSetClipRect(_renderer, &r);
    _clipState = 1;
    _clipRect = item.clip;
}

void SdlBackend::DrawQuad(const DrawItem& item, int targetHeight) {
    // A flat quad is filled with the renderer's fill path, not stretched from a texture: in the
    // software renderer a stretched full-screen quad costs milliseconds, a fill next to nothing.
    SDL_Texture* tex = nullptr;
    const TextureEntry* target = nullptr;
    int texW = 1;
    int texH = 1;
    if (item.texture) {
        tex = Upload(item.texture);
        if (!tex) {
            return;
        }
        texW = item.texture->Width();
        texH = item.texture->Height();
        if (item.texture->IsRenderTarget()) {
            target = _textures.find(item.texture.get())->second.get();
        }
    }
    const Rect& r = item.rect;
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) {
        return;
    }
    float amount = std::clamp(item.fillAmount, 0.0f, 1.0f);
    if (item.fill != FillMethod::None && amount <= 0.0f) {
        return;
    }
    SDL_Color c = ToSdl(item.color);
    if (c.a == 0) {
        return;
    }
    if (tex) {
        Sdl().SetTextureColorMod(tex, c.r, c.g, c.b);
        Sdl().SetTextureAlphaMod(tex, c.a);
    } else {
        Sdl().SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        // Opaque: the same pixels as blending, and the software renderer then fills rows instead
        // of blending every pixel.
        Sdl().SetRenderDrawBlendMode(_renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }

    // Pieces in item space: nine-slice, or tiling/scrolling, else the whole rect.
    _subQuads.clear();
    const Rect uv = item.texture ? item.uv : Rect(0, 0, 1, 1);
    bool wrapped = item.texture && (item.tiles != glm::vec2(1.0f) || item.uvOffset != glm::vec2(0.0f));
    if (item.texture && item.border != glm::vec4(0.0f)) {
        // Source borders in uv units, destination borders in pixels (shrunk to fit).
        glm::vec4 b = item.border;
        glm::vec4 bu(b.x / texW, b.y / texH, b.z / texW, b.w / texH);
        glm::vec4 bd = b * item.borderScale;
        float sx = bd.x + bd.z > r.width ? r.width / (bd.x + bd.z) : 1.0f;
        float sy = bd.y + bd.w > r.height ? r.height / (bd.y + bd.w) : 1.0f;
        bd.x *= sx;
        bd.z *= sx;
        bd.y *= sy;
        bd.w *= sy;
        float dx[4] = {r.x, r.x + bd.x, r.XMax() - bd.z, r.XMax()};
        float dy[4] = {r.y, r.y + bd.y, r.YMax() - bd.w, r.YMax()};
        float ux[4] = {uv.x, uv.x + bu.x, uv.XMax() - bu.z, uv.XMax()};
        float uy[4] = {uv.y, uv.y + bu.y, uv.YMax() - bu.w, uv.YMax()};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                Rect d = Rect::MinMax(dx[i], dy[j], dx[i + 1], dy[j + 1]);
                Rect s = Rect::MinMax(ux[i], uy[j], ux[i + 1], uy[j + 1]);
                if (d.width > 0.0f && d.height > 0.0f && s.width > 0.0f && s.height > 0.0f) {
                    _subQuads.push_back(SubQuad{d, s});
                }
            }
        }
    } else if (wrapped) {
        // Tile space: the rect covers [offset, offset + tiles) in units of the uv rect.
        glm::vec2 tiles = glm::max(item.tiles, glm::vec2(1e-3f));
        glm::vec2 off = item.uvOffset / glm::vec2(std::max(uv.width, 1e-6f), std::max(uv.height, 1e-6f));
        int pieces = 0;
        SplitWrapped(off.y, off.y + tiles.y, [&](float v0, float v1, float ty0, float ty1) {
            SplitWrapped(off.x, off.x + tiles.x, [&](float u0, float u1, float tx0, float tx1) {
                if (++pieces > MaxTiles) {
                    return;
                }
                Rect d = Rect::MinMax(r.x + (tx0 - off.x) / tiles.x * r.width, r.y + (ty0 - off.y) / tiles.y * r.height,
                                      r.x + (tx1 - off.x) / tiles.x * r.width, r.y + (ty1 - off.y) / tiles.y * r.height);
                Rect s = Rect::MinMax(uv.x + u0 * uv.width, uv.y + v0 * uv.height, uv.x + u1 * uv.width, uv.y + v1 * uv.height);
                _subQuads.push_back(SubQuad{d, s});
            });
        });
    } else {
        _subQuads.push_back(SubQuad{r, uv});
    }

    // Keep the part shown by a linear fill or a clip dissolve: cut every piece against it.
    Rect keep = r;
    if (item.fill == FillMethod::Horizontal) {
        keep = item.fillOrigin == 0 ? Rect(r.x, r.y, r.width * amount, r.height)
                                    : Rect(r.XMax() - r.width * amount, r.y, r.width * amount, r.height);
    } else if (item.fill == FillMethod::Vertical) {
        keep = item.fillOrigin == 0 ? Rect(r.x, r.y, r.width, r.height * amount)
                                    : Rect(r.x, r.YMax() - r.height * amount, r.width, r.height * amount);
    }
    if (item.clipAmount < 1.0f) {
        keep = keep.Intersect(Rect(r.x, r.y, r.width, r.height * std::max(item.clipAmount, 0.0f)));
    }

    const glm::vec2 pivot = r.PointAt(item.pivot);
    const bool rotated = item.rotation != 0.0f;
    if (item.clipped && !rotated) {
        // Cut against the clip ourselves: SDL's software scaler drops a clipped stretch of a
        // small source (a flat quad's 1x1 texture) entirely.
        keep = keep.Intersect(item.clip);
    }
    const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);

    if (item.fill == FillMethod::Radial360 && amount < 1.0f) {
        // A fan from the centre over the sweep, corners included so the edges stay straight.
        const glm::vec2 center = r.Center();
        const glm::vec2 half = r.Size() * 0.5f;
        const float startAngles[4] = {90.0f, 0.0f, -90.0f, 180.0f};
        float start = startAngles[std::clamp(item.fillOrigin, 0, 3)];
        float dir = item.fillClockwise ? -1.0f : 1.0f;
        float sweep = amount * 360.0f;
        float cornerAngles[4];
        for (int k = 0; k < 4; ++k) {
            glm::vec2 corner((k == 0 || k == 3) ? half.x : -half.x, (k < 2) ? half.y : -half.y);
            cornerAngles[k] = std::atan2(corner.y, corner.x) * 180.0f / 3.14159265f;
        }
        float steps[8];
        int n = 0;
        steps[n++] = 0.0f;
        float sortedCorners[4];
        int m = 0;
        for (float a : cornerAngles) {
            float rel = std::fmod((a - start) * dir + 720.0f, 360.0f);
            if (rel > 0.0f && rel < sweep) {
                sortedCorners[m++] = rel;
            }
        }
        std::sort(sortedCorners, sortedCorners + m);
        for (int k = 0; k < m; ++k) {
            steps[n++] = sortedCorners[k];
        }
        steps[n++] = sweep;
        float cs = std::cos(item.rotation * 3.14159265f / 180.0f);
        float sn = std::sin(item.rotation * 3.14159265f / 180.0f);
        auto vertex = [&](glm::vec2 p) {
            glm::vec2 local = (p - r.Min()) / r.Size();
            glm::vec2 uvp(uv.x + local.x * uv.width, uv.y + local.y * uv.height);
            if (item.flipX) {
                uvp.x = uv.x + uv.XMax() - uvp.x;
            }
            if (item.flipY) {
                uvp.y = uv.y + uv.YMax() - uvp.y;
            }
            glm::vec2 d = p - pivot;
            glm::vec2 q(pivot.x + d.x * cs - d.y * sn, pivot.y + d.x * sn + d.y * cs);
            SDL_Vertex v;
            v.position = SDL_FPoint{q.x, static_cast<float>(targetHeight) - q.y};
            v.color = SDL_Color{255, 255, 255, 255};
            v.color = c;
            v.tex_coord = SDL_FPoint{uvp.x, 1.0f - uvp.y};
            return v;
        };
        auto edgePoint = [&](float rel) {
            float a = (start + dir * rel) * 3.14159265f / 180.0f;
            glm::vec2 d(std::cos(a), std::sin(a));
            float t =
                std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f, std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f);
            return center + d * t;
        };
        SDL_Vertex verts[3 * 8];
        int count = 0;
        for (int k = 0; k + 1 < n; ++k) {
            verts[count++] = vertex(center);
            verts[count++] = vertex(edgePoint(steps[k]));
            verts[count++] = vertex(edgePoint(steps[k + 1]));
        }
        if (tex) {
            Sdl().SetTextureColorMod(tex, 255, 255, 255);
            Sdl().SetTextureAlphaMod(tex, 255);
        }
        Sdl().RenderGeometry(_renderer, tex, verts, count, nullptr, 0);
        return;
    }

    // The software renderer cuts each piece's corner and size to whole pixels on their own, so
    // pieces that meet at a fractional place (a nine-slice scaled by a tween) leave a one-pixel
    // seam between them. Unscaled, the pieces' edges go to the nearest whole pixel, where the
    // two pieces of an edge meet; a scaled window snaps them itself.
    const bool meetOnPixels = _software && !_snap && _subQuads.size() > 1;
    for (const SubQuad& q : _subQuads) {
        Rect d = q.dst;
        Rect s = q.src;
        Rect cut = d.Intersect(keep);
        if (cut.IsEmpty()) {
            continue;
        }
        if (cut != d) {
            // Shrink the source in proportion.
            float kx0 = (cut.x - d.x) / d.width;
            float kx1 = (cut.XMax() - d.x) / d.width;
            float ky0 = (cut.y - d.y) / d.height;
            float ky1 = (cut.YMax() - d.y) / d.height;
            s = Rect::MinMax(s.x + s.width * kx0, s.y + s.height * ky0, s.x + s.width * kx1, s.y + s.height * ky1);
            d = cut;
        }
        // A mirrored item mirrors the arrangement of its pieces too.
        if (item.flipX) {
            d.x = r.x + r.XMax() - d.XMax();
        }
        if (item.flipY) {
            d.y = r.y + r.YMax() - d.YMax();
        }
        SDL_FRect dst = Flip(d, targetHeight);
        if (!rotated && !Snap(dst)) {
            continue;
        }
        if (!rotated && meetOnPixels) {
            const float x0 = std::round(dst.x);
            const float y0 = std::round(dst.y);
            const float x1 = std::round(dst.x + dst.w);
            const float y1 = std::round(dst.y + dst.h);
            if (!(x1 > x0) || !(y1 > y0)) {
                continue;
            }
            dst = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
        }
        if (!tex && !rotated) {
            Sdl().RenderFillRectF(_renderer, &dst);
            continue;
        }
        // Whole source pixels, at least one, inside the texture.
        SDL_Rect src;
        src.x = std::clamp(static_cast<int>(std::lround(s.x * static_cast<float>(texW))), 0, texW - 1);
        src.w = std::clamp(static_cast<int>(std::lround(s.XMax() * static_cast<float>(texW))), src.x + 1, texW) - src.x;
        src.y = std::clamp(static_cast<int>(std::lround((1.0f - s.YMax()) * static_cast<float>(texH))), 0, texH - 1);
        src.h = std::clamp(static_cast<int>(std::lround((1.0f - s.y) * static_cast<float>(texH))), src.y + 1, texH) - src.y;
        if (!rotated && flip == 0) {
            if (!target || !CopyDrawnPart(*target, src, dst, item, targetHeight)) {
                Sdl().RenderCopyF(_renderer, tex, &src, &dst);
            }
        } else if (!rotated) {
            Sdl().RenderCopyExF(_renderer, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        } else {
            // Two triangles: much cheaper than a rotated copy in the software renderer.
            float cs = std::cos(item.rotation * 3.14159265f / 180.0f);
            float sn = std::sin(item.rotation * 3.14159265f / 180.0f);
            float u0 = s.x;
            float u1 = s.XMax();
            float v0 = s.y;
            float v1 = s.YMax();
            if (item.flipX) {
                std::swap(u0, u1);
            }
            if (item.flipY) {
                std::swap(v0, v1);
            }
            const glm::vec2 corners[4] = {d.Min(), {d.XMax(), d.y}, d.Max(), {d.x, d.YMax()}};
            const glm::vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            SDL_Vertex v[4];
            for (int k = 0; k < 4; ++k) {
                glm::vec2 o = corners[k] - pivot;
                glm::vec2 p(pivot.x + o.x * cs - o.y * sn, pivot.y + o.x * sn + o.y * cs);
                v[k].position = SDL_FPoint{p.x, static_cast<float>(targetHeight) - p.y};
                v[k].color = c;
                v[k].tex_coord = SDL_FPoint{uvs[k].x, 1.0f - uvs[k].y};
            }
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            if (tex) {
                Sdl().SetTextureColorMod(tex, 255, 255, 255);
                Sdl().SetTextureAlphaMod(tex, 255);
            }
            Sdl().RenderGeometry(_renderer, tex, v, 4, indices, 6);
            if (tex) {
                Sdl().SetTextureColorMod(tex, c.r, c.g, c.b);
                Sdl().SetTextureAlphaMod(tex, c.a);
            }
        }
    }
}

SDL_Texture* SdlBackend::TextTexture(FontWeight weight, int size, const std::string& text, SDL_Color color, int& w, int& h) {
    _keyScratch.clear();
    _keyScratch.push_back(static_cast<char>('0' + static_cast<int>(weight)));
    _keyScratch.append(std::to_string(size));
    _keyScratch.push_back('|');
    _keyScratch.append(std::to_string((color.r << 16) | (color.g << 8) | color.b));
    _keyScratch.push_back('|');
    _keyScratch.append(text);
    auto it = _textCache.find(_keyScratch);
    if (it != _textCache.end()) {
        _textLru.splice(_textLru.begin(), _textLru, it->second);
        w = (*it->second)->width;
        h = (*it->second)->height;
        return (*it->second)->texture;
    }
    TTF_Font* font = _fonts.NativeFont(weight, size);
    if (!font) {
        return nullptr;
    }
    SDL_Surface* surface = Ttf().RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
    if (!surface) {
        return nullptr;
    }
    SDL_Texture* texture = Sdl().CreateTextureFromSurface(_renderer, surface);
    auto entry = std::make_unique<TextEntry>();
    entry->key = _keyScratch;
    entry->texture = texture;
    entry->width = surface->w;
    entry->height = surface->h;
    Sdl().FreeSurface(surface);
    if (!texture) {
        return nullptr;
    }
    Sdl().SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    w = entry->width;
    h = entry->height;
    _textLru.push_front(std::move(entry));
    _textCache.emplace(_textLru.front()->key, _textLru.begin());
    while (_textLru.size() > _textCapacity) {
        auto& last = _textLru.back();
        _textCache.erase(last->key);
        Sdl().DestroyTexture(last->texture);
        _textLru.pop_back();
    }
    return texture;
}

void SdlBackend::DrawText(const DrawItem& item, int targetHeight) {
    if (item.text.empty()) {
        return;
    }
    _fonts.Layout(item.style, item.text, item.rect, _layout);
    int size = std::clamp(static_cast<int>(std::lround(item.style.fontSize)), 1, 512);
    const glm::vec2 pivot = item.rect.PointAt(item.pivot);
    for (const TextLine& line : _layout.lines) {
        for (const TextRun& run : line.runs) {
            if (run.text.empty() || run.text == " ") {
                continue;
            }
            int w = 0;
            int h = 0;
            SDL_Color c = ToSdl(run.color * item.color);
            if (c.a == 0) {
                continue;
            }
            // Rendered in its colour: drawing then only blends (the software renderer's fast
            // path), with no colour to multiply in.
            SDL_Texture* tex = TextTexture(item.style.weight, size, run.text, c, w, h);
            if (!tex) {
                continue;
            }
            Sdl().SetTextureAlphaMod(tex, c.a);
            // The glyph box hangs from the top of the line.
            Rect box(line.rect.x + run.x, line.rect.YMax() - static_cast<float>(h), static_cast<float>(w), static_cast<float>(h));
            SDL_FRect dst = Flip(box, targetHeight);
            if (item.rotation == 0.0f) {
                if (Snap(dst)) {
                    Sdl().RenderCopyF(_renderer, tex, nullptr, &dst);
                }
            } else {
                SDL_FPoint center{pivot.x - dst.x, (static_cast<float>(targetHeight) - pivot.y) - dst.y};
                Sdl().RenderCopyExF(_renderer, tex, nullptr, &dst, -static_cast<double>(item.rotation), &center, SDL_FLIP_NONE);
            }
        }
    }
}

void SdlBackend::DrawEllipseMask(const DrawItem& item, int targetHeight) {
    const Rect& r = item.rect;
    if (r.IsEmpty()) {
        return;
    }
    // A quarter-resolution alpha picture of the mask, stretched over the rect.
    int w = std::clamp(static_cast<int>(r.width / 4.0f), 8, 256);
    int h = std::clamp(static_cast<int>(r.height / 4.0f), 8, 256);
    glm::vec4 key(item.maskCenter, item.maskHalfSize);
    float aspect = r.width / r.height;
    MaskEntry* found = nullptr;
    for (auto& m : _masks) {
        if (m->key == key && m->softness == item.maskSoftness && m->width == w && m->height == h && m->aspect == aspect) {
            found = m.get();
            break;
        }
    }
    if (!found) {
        std::unique_ptr<MaskEntry> entry;
        if (_masks.size() >= MaxMasks) {
            auto oldest =
                std::min_element(_masks.begin(), _masks.end(), [](const auto& a, const auto& b) { return a->lastUsed < b->lastUsed; });
            Sdl().DestroyTexture((*oldest)->texture);
            _masks.erase(oldest);
        }
        entry = std::make_unique<MaskEntry>();
        entry->texture = Sdl().CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!entry->texture) {
            return;
        }
        Sdl().SetTextureBlendMode(entry->texture, SDL_BLENDMODE_BLEND);
        entry->width = w;
        entry->height = h;
        entry->key = key;
        entry->softness = item.maskSoftness;
        entry->aspect = aspect;
        std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
        glm::vec2 half = glm::max(item.maskHalfSize, glm::vec2(1e-4f));
        float soft = std::max(item.maskSoftness, 1e-4f);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Row 0 is the top: v runs downwards here.
                glm::vec2 uv((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                             1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(h));
                float d = glm::length((uv - item.maskCenter) / half);
                float a = std::clamp((d - 1.0f) / (soft / std::min(half.x, half.y)) + 0.5f, 0.0f, 1.0f);
                uint8_t* p = px.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4u;
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
            }
        }
        Sdl().UpdateTexture(entry->texture, nullptr, px.data(), w * 4);
        _masks.push_back(std::move(entry));
        found = _masks.back().get();
    }
    found->lastUsed = _presented;
    SDL_Color c = ToSdl(item.color);
    Sdl().SetTextureColorMod(found->texture, c.r, c.g, c.b);
    Sdl().SetTextureAlphaMod(found->texture, c.a);
    SDL_FRect dst = Flip(r, targetHeight);
    if (Snap(dst)) {
        Sdl().RenderCopyF(_renderer, found->texture, nullptr, &dst);
    }
}

bool SdlBackend::Snap(SDL_FRect& r) const {
    if (!_snap) {
        return true;
    }
    // SDL's software renderer scales the corner and the size of a rect separately and cuts each
    // to whole pixels, so pieces that meet (a nine-slice's) leave a gap between them. Round the
    // edges to whole pixels of the window instead, half a pixel inside so that the cut keeps them.
    auto edges = [](float start, float length, float scale, float& outStart, float& outLength) {
        const long a = std::lround(start * scale);
        const long b = std::lround((start + length) * scale);
        outStart = (static_cast<float>(a) + (a < 0 ? -0.5f : 0.5f)) / scale;
        outLength = (static_cast<float>(b - a) + 0.5f) / scale;
        return b > a;
    };
    const bool across = edges(r.x, r.w, _snapScale.x, r.x, r.w);
    const bool down = edges(r.y, r.h, _snapScale.y, r.y, r.h);
    return across && down;
}

void SdlBackend::DrawItems(const Platform::DrawList& list, int targetHeight, size_t first) {
    _clipState = -1;
    // Only a scaled software window needs it: render textures and the picture-sized window draw
    // unscaled, and the other renderers draw exact geometry.
    Sdl().RenderGetScale(_renderer, &_snapScale.x, &_snapScale.y);
    _snap =
        _software && _surface == nullptr && (_snapScale.x != 1.0f || _snapScale.y != 1.0f) && _snapScale.x > 0.0f && _snapScale.y > 0.0f;
    for (size_t i = first; i < list.Size(); ++i) {
        const DrawItem& item = list[i];
        if (!item.visible) {
            continue;
        }
        ApplyClip(item, targetHeight);
        switch (item.kind) {
        case DrawKind::Quad: DrawQuad(item, targetHeight); break;
        case DrawKind::Text: DrawText(item, targetHeight); break;
        case DrawKind::EllipseMask: DrawEllipseMask(item, targetHeight); break;
        }
    }
    Sdl().RenderSetClipRect(_renderer, nullptr);
    _clipState = 0;
}

bool SdlBackend::TexturesUnchanged(const DrawList& list, bool targets) const {
    for (const DrawItem& item : list) {
        if (!item.visible || item.kind != DrawKind::Quad || !item.texture) {
            continue;
        }
        if (item.texture->IsRenderTarget()) {
            if (targets) {
                continue;
            }
            return false;
        }
        auto it = _textures.find(item.texture.get());
        if (it == _textures.end() || it->second->version != item.texture->Version()) {
            return false;
        }
    }
    return true;
}

bool SdlBackend::FilmsLikeLast(const FrameData& frame, const Texture& target) const {
    // The same object again may have been changed since (callers that refill one frame).
    if (_lastFrame == nullptr || _lastFrame == &frame) {
        return false;
    }
    const FrameData& last = *_lastFrame;
    auto next = [&target](const FrameData& f, size_t from) {
        while (from < f.targetCount && f.targets[from].target.get() != &target) {
            ++from;
        }
        return from;
    };
    size_t a = next(frame, 0);
    size_t b = next(last, 0);
    // What a first pass that does not clear draws over is not known here.
    if (a == frame.targetCount || !frame.targets[a].clear) {
        return false;
    }
    for (; a < frame.targetCount || b < last.targetCount; a = next(frame, a + 1), b = next(last, b + 1)) {
        if (a == frame.targetCount || b == last.targetCount) {
            return false;
        }
        const TargetPass& p = frame.targets[a];
        const TargetPass& q = last.targets[b];
        // Another target shown in it may change this frame.
        if (p.clear != q.clear || (p.clear && p.clearColor != q.clearColor) || !p.list.DrawsLike(q.list) ||
            !TexturesUnchanged(p.list, false)) {
            return false;
        }
    }
    return true;
}

void SdlBackend::Draw(const FrameData& frame, SDL_Texture* screen) {
    if (_targetsLost.exchange(false)) {
        for (auto& [key, entry] : _textures) {
            entry->clearKnown = false;
        }
    }
    ++_draws;
    for (size_t i = 0; i < frame.targetCount; ++i) {
        const TargetPass& pass = frame.targets[i];
        if (!pass.target) {
            continue;
        }
        TextureEntry* target = TargetOf(*pass.target);
        if (!target) {
            continue;
        }
        if (target->decidedIn != _draws) {
            // A target that films what it filmed in the last frame still holds that picture: a
            // still preview costs nothing while the screen around it changes.
            target->decidedIn = _draws;
            target->kept = target->clearKnown && target->filmedAt == _presented - 1 && FilmsLikeLast(frame, *pass.target);
            target->filmedAt = _presented;
        }
        if (target->kept) {
            continue;
        }
        Sdl().SetRenderTarget(_renderer, target->texture);
        if (pass.clear) {
            ClearTarget(*target, ToSdl(pass.clearColor));
        }
        DrawItems(pass.list, pass.target->Height());
        const SDL_Rect drawn = DrawnArea(pass.list, pass.target->Size());
        Sdl().UnionRect(&target->drawn, &drawn, &target->drawn);
    }
    Sdl().SetRenderTarget(_renderer, screen);
    // A screen's background usually hides the whole picture: then neither the clear nor what lies
    // under it needs drawing (each is a full-screen fill in the software renderer). The bars
    // beside a scaled picture still need the clear.
    std::optional<size_t> cover = CoveringItem(frame.screen, _size);
    bool bars = false;
    if (screen == nullptr && _surface == nullptr) {
        int outW = 0;
        int outH = 0;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        Sdl().GetRendererOutputSize(_renderer, &outW, &outH);
        Sdl().RenderGetScale(_renderer, &scaleX, &scaleY);
        bars = outW != std::lround(static_cast<float>(_size.x) * scaleX) || outH != std::lround(static_cast<float>(_size.y) * scaleY);
    }
    const SDL_Color c = ToSdl(frame.clearColor);
    if (bars) {
        // The bars are black whatever the picture's clear colour; a clear covers the whole window.
        Sdl().SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        Sdl().RenderClear(_renderer);
        if (!cover) {
            const SDL_FRect picture{0.0f, 0.0f, static_cast<float>(_size.x), static_cast<float>(_size.y)};
            Sdl().SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
            Sdl().SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            Sdl().RenderFillRectF(_renderer, &picture);
        }
    } else if (!cover) {
        Sdl().SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        Sdl().RenderClear(_renderer);
    }
    DrawItems(frame.screen, _size.y, cover.value_or(0));
}

bool SdlBackend::LooksLikeLast(const FrameData& frame) const {
    // The same object again may have been changed since (callers that refill one frame).
    if (_lastFrame == nullptr || _lastFrame == &frame || !frame.DrawsLike(*_lastFrame)) {
        return false;
    }
    for (size_t i = 0; i < frame.targetCount; ++i) {
        if (!TexturesUnchanged(frame.targets[i].list, true)) {
            return false;
        }
    }
    return TexturesUnchanged(frame.screen, true);
}

void SdlBackend::Present(const FrameData& frame) {
    ++_presented;
    if (_presented % 120 == 0) {
        Sweep();
    }
    if (_stale.exchange(false) || !LooksLikeLast(frame)) {
        Draw(frame, nullptr);
        ++_drawn;
        if (!_surface) {
            Sdl().RenderPresent(_renderer);
        }
    } else {
        // Not drawn: the targets it films still show what it would draw into them.
        for (size_t i = 0; i < frame.targetCount; ++i) {
            auto it = frame.targets[i].target ? _textures.find(frame.targets[i].target.get()) : _textures.end();
            if (it != _textures.end() && it->second->filmedAt == _presented - 1) {
                it->second->filmedAt = _presented;
            }
        }
    }
    _lastFrame = &frame;
}

bool SdlBackend::ReadPixels(std::vector<uint8_t>& rgba) {
    rgba.resize(static_cast<size_t>(_size.x) * static_cast<size_t>(_size.y) * 4u);
    if (_surface) {
        // Software drawing into our own surface: the pixels are right there.
        Sdl().RenderFlush(_renderer);
        Sdl().LockSurface(_surface);
        for (int y = 0; y < _size.y; ++y) {
            std::memcpy(rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(_size.x) * 4u,
                        static_cast<const uint8_t*>(_surface->pixels) + static_cast<size_t>(y) * static_cast<size_t>(_surface->pitch),
                        static_cast<size_t>(_size.x) * 4u);
        }
        Sdl().UnlockSurface(_surface);
        return true;
    }
    // The window's back buffer is undefined after a present, and scaled to the window: draw the
    // frame again into a texture of the picture's size and read that.
    SDL_Texture* capture = Sdl().CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, _size.x, _size.y);
    if (!capture) {
        Log::Warning(SdlError("Cannot make a texture to read the frame from"));
        return false;
    }
    if (_lastFrame) {
        Draw(*_lastFrame, capture);
    } else {
        Sdl().SetRenderTarget(_renderer, capture);
        Sdl().SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        Sdl().RenderClear(_renderer);
    }
    const bool read = Sdl().RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), _size.x * 4) == 0;
    if (!read) {
        Log::Warning(SdlError("Cannot read the frame's pixels"));
    }
    Sdl().SetRenderTarget(_renderer, nullptr);
    Sdl().DestroyTexture(capture);
    return read;
}

std::shared_ptr<Texture> SdlBackend::LastPicture() const {
    std::vector<uint8_t> rgba;
    if (!const_cast<SdlBackend*>(this)->ReadPixels(rgba)) {
        return nullptr;
    }
    auto picture = Texture::Create(_size.x, _size.y, "Frame");
    std::memcpy(picture->MutableData(), rgba.data(), rgba.size());
    picture->MarkDirty();
    return picture;
}

bool SdlBackend::Screenshot(const std::string& path) {
    if (_presented == 0) {
        Log::Warning("No frame to take a screenshot of yet");
        return false;
    }
    std::vector<uint8_t> rgba;
    if (!ReadPixels(rgba)) {
        return false;
    }
    std::string error;
    if (!WritePng(path, _size.x, _size.y, rgba.data(), &error)) {
        Log::Warning("Screenshot failed: " + error);
        return false;
    }
    return true;
}

} // namespace Platform
