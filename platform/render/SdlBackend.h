#pragma once

#include "platform/render/FontLibrary.h"
#include "platform/render/IRenderBackend.h"

#include <glm/glm.hpp>

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Color;
union SDL_Event;

namespace Platform {

class FontLibrary;
class Texture;

struct SdlBackendOptions {
    // The picture (the screen the game draws), in pixels.
    int width = 540;
    int height = 960;
    // The window's first size; none: fitted to the display (FirstWindowSize). The window can be
    // resized; the picture is scaled into it with bars that keep its aspect.
    std::optional<glm::ivec2> windowSize;
    std::string title = "Mossgate";
    bool software = false;
    // Hidden window (SDL's offscreen driver has no display anyway).
    bool hidden = false;
    // No window and no video device: the software renderer draws into a memory surface
    // (headless rasterising). Implies software.
    bool memorySurface = false;
    // Rendered text textures kept, least recently used dropped first.
    size_t textCacheCapacity = 512;
    // The software renderer clears and copies a render target only where it was drawn since its
    // clear (the same pixels, much less work); false clears and copies it whole.
    bool partialTargets = true;
};

// Draws frames with SDL2's renderer into a window: hardware renderer when there is one, else
// software. Works with SDL_VIDEODRIVER=offscreen (no display; screenshots still work). Texts are
// drawn with SDL_ttf through the FontLibrary and cached as textures per (font, size, text).
// The picture keeps its size whatever the window's: SDL scales it into the window with bars
// (a logical size), and turns mouse positions back into picture pixels the same way.
// A frame that draws like the one before (FrameData::DrawsLike, same texture contents) is neither
// drawn nor shown again: a still screen costs next to nothing. The window being uncovered,
// resized or shown again draws the next frame anyway.
class SdlBackend final : public IRenderBackend {
public:
    // Throws InvalidOperationException with SDL's reason when SDL video, the window or a renderer
    // cannot be made, and when there is no display: SDL then falls back to its offscreen or dummy
    // driver by itself, which only counts when SDL_VIDEODRIVER asks for it. `fonts` must outlive
    // the backend.
    SdlBackend(const SdlBackendOptions& options, FontLibrary& fonts);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    const char* Name() const noexcept override { return "sdl"; }
    bool IsHeadless() const noexcept override { return false; }
    glm::ivec2 ScreenSize() const noexcept override { return _size; }
    // Keeps a pointer to `frame`: Screenshot() and LastPicture() draw it again, so it must live
    // until the next Present (the RenderSystem keeps it as its last frame).
    void Present(const FrameData& frame) override;
    bool Screenshot(const std::string& path) override;

    // "software", "opengl", ... as SDL names the renderer.
    const std::string& RendererName() const noexcept { return _rendererName; }
    bool IsSoftware() const noexcept { return _software; }
    SDL_Window* Window() const noexcept { return _window; }
    // The last presented frame's pixels as a texture (a copy), at the picture's size whatever
    // the window's.
    std::shared_ptr<Texture> LastPicture() const;
    // Frames actually drawn (a frame like the one before is not).
    int64_t DrawnFrameCount() const noexcept { return _drawn; }
    // The next Present draws and shows its frame even when it is like the last one (a render
    // target that films what it filmed in the last frame keeps its picture all the same).
    void Invalidate() noexcept { _stale = true; }
    // The last presented frame is gone or refilled since: the next Present compares with none
    // (draws its frame, and films its render targets again).
    void ForgetLastFrame() noexcept {
        _lastFrame = nullptr;
        _stale = true;
    }

    // The window's first size for a display whose usable area (without panels and docks) is
    // `usable`: the picture's aspect, as tall as fits below a title bar, at most the picture's
    // size; twice the picture's size on a display with room for that.
    static glm::ivec2 FirstWindowSize(glm::ivec2 usable, glm::ivec2 picture);
    size_t CachedTextCount() const noexcept { return _textCache.size(); }
    size_t CachedTextureCount() const noexcept { return _textures.size(); }

private:
    struct TextureEntry;
    struct TextEntry;
    struct MaskEntry;
    struct SubQuad;
    SDL_Texture* Upload(const std::shared_ptr<Texture>& texture);
    TextureEntry* TargetOf(const Texture& texture);
    // Clears a render target to `color` (only what was drawn since its last clear when that was
    // to the same colour).
    void ClearTarget(TextureEntry& target, SDL_Color color);
    // Copies the part of a render target drawn since its clear instead of all of it, when that
    // draws the same pixels; false (nothing done) when it may not.
    bool CopyDrawnPart(const TextureEntry& target, const SDL_Rect& src, const SDL_FRect& dst, const DrawItem& item, int targetHeight);
    // From item `first` on (those before it are hidden).
    void DrawItems(const Platform::DrawList& list, int targetHeight, size_t first = 0);
    void DrawQuad(const DrawItem& item, int targetHeight);
    void DrawText(const DrawItem& item, int targetHeight);
    void DrawEllipseMask(const DrawItem& item, int targetHeight);
    SDL_Texture* TextTexture(FontWeight weight, int size, const std::string& text, SDL_Color color, int& w, int& h);
    void ApplyClip(const DrawItem& item, int targetHeight);
    void Sweep();
    bool LooksLikeLast(const FrameData& frame) const;
    // The textures the visible items show are as last drawn; render targets are skipped when
    // `targets`, else they count as changed.
    bool TexturesUnchanged(const DrawList& list, bool targets) const;
    // Every pass into `target` draws what the last frame's did, over a clear.
    bool FilmsLikeLast(const FrameData& frame, const Texture& target) const;
    // False when nothing of the rect is left to draw.
    bool Snap(SDL_FRect& rect) const;
    static int OnWindowEvent(void* self, SDL_Event* event);

    FontLibrary& _fonts;
    glm::ivec2 _size;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;
    std::string _rendererName;
    bool _software = false;
    bool _partialTargets = true;
    bool _videoInit = false;
    size_t _textCapacity;
    std::unordered_map<const Texture*, std::unique_ptr<TextureEntry>> _textures;
    std::list<std::unique_ptr<TextEntry>> _textLru;
    std::unordered_map<std::string, std::list<std::unique_ptr<TextEntry>>::iterator> _textCache;
    std::vector<std::unique_ptr<MaskEntry>> _masks;
    std::string _keyScratch;
    int _clipState = -1;
    bool _snap = false;
    glm::vec2 _snapScale{1.0f};
    Rect _clipRect;
    int64_t _presented = 0;
    int64_t _drawn = 0;
    int64_t _draws = 0;
    std::atomic<bool> _stale{true};
    std::atomic<bool> _targetsLost{false};
    bool _watching = false;
    const FrameData* _lastFrame = nullptr;
    TextLayout _layout;
    std::vector<SubQuad> _subQuads;
    // Draws the frame into `screen` (null: the window).
    void Draw(const FrameData& frame, SDL_Texture* screen);
    bool ReadPixels(std::vector<uint8_t>& rgba);
};

} // namespace Platform
