#pragma once

#include "platform/render/FontLibrary.h"
#include "platform/render/IRenderBackend.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace Platform {

class FontLibrary;
class Texture;

struct SdlBackendOptions {
    int width = 540;
    int height = 960;
    std::string title = "Mossgate";
    bool software = false;
    // Hidden window (SDL's offscreen driver has no display anyway).
    bool hidden = false;
    // No window and no video device: the software renderer draws into a memory surface
    // (headless rasterising). Implies software.
    bool memorySurface = false;
    // Rendered text textures kept, least recently used dropped first.
    size_t textCacheCapacity = 512;
};

// Draws frames with SDL2's renderer into a window: hardware renderer when there is one, else
// software. Works with SDL_VIDEODRIVER=offscreen (no display; screenshots still work). Texts are
// drawn with SDL_ttf through the FontLibrary and cached as textures per (font, size, text).
class SdlBackend final : public IRenderBackend {
public:
    // Throws InvalidOperationException with SDL's reason when SDL video, the window or a renderer
    // cannot be made. `fonts` must outlive the backend.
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
    // The last presented frame's pixels as a texture (a copy).
    std::shared_ptr<Texture> LastPicture() const;
    size_t CachedTextCount() const noexcept { return _textCache.size(); }
    size_t CachedTextureCount() const noexcept { return _textures.size(); }

private:
    struct TextureEntry;
    struct TextEntry;
    struct MaskEntry;
    struct SubQuad;
    SDL_Texture* Upload(const std::shared_ptr<Texture>& texture);
    SDL_Texture* TargetOf(const Texture& texture);
    void DrawItems(const Platform::DrawList& list, int targetHeight);
    void DrawQuad(const DrawItem& item, int targetHeight);
    void DrawText(const DrawItem& item, int targetHeight);
    void DrawEllipseMask(const DrawItem& item, int targetHeight);
    SDL_Texture* TextTexture(FontWeight weight, int size, const std::string& text, int& w, int& h);
    void ApplyClip(const DrawItem& item, int targetHeight);
    void Sweep();

    FontLibrary& _fonts;
    glm::ivec2 _size;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Texture* _white = nullptr;
    std::string _rendererName;
    bool _software = false;
    bool _videoInit = false;
    size_t _textCapacity;
    std::unordered_map<const Texture*, std::unique_ptr<TextureEntry>> _textures;
    std::list<std::unique_ptr<TextEntry>> _textLru;
    std::unordered_map<std::string, std::list<std::unique_ptr<TextEntry>>::iterator> _textCache;
    std::vector<std::unique_ptr<MaskEntry>> _masks;
    std::string _keyScratch;
    int _clipState = -1;
    Rect _clipRect;
    int64_t _presented = 0;
    const FrameData* _lastFrame = nullptr;
    TextLayout _layout;
    std::vector<SubQuad> _subQuads;
    void Draw(const FrameData& frame);
    bool ReadPixels(std::vector<uint8_t>& rgba);
};

} // namespace Platform
