#pragma once

#include "platform/render/IRenderBackend.h"

#include <memory>

namespace Platform {

class FontLibrary;
class SdlBackend;
class Texture;

// Draws nothing; the RenderSystem keeps the last frame (positions, sizes, visibility, texts) for
// queries. With `rasterize` it also paints frames into a CPU image with SDL's software renderer on
// a memory surface (the same drawing code as the window; no video device needed), so Screenshot()
// and Picture() work headless. Only the frame asked for is painted, when asked: a long scripted run
// with a few screenshots costs no more than one without.
class HeadlessBackend final : public IRenderBackend {
public:
    // `fonts` (needed only when rasterising texts) must outlive the backend.
    explicit HeadlessBackend(int width = 540, int height = 960, bool rasterize = false, FontLibrary* fonts = nullptr);
    ~HeadlessBackend() override;

    const char* Name() const noexcept override { return "headless"; }
    bool IsHeadless() const noexcept override { return true; }
    glm::ivec2 ScreenSize() const noexcept override { return _size; }
    // Keeps a pointer to `frame`, painted by the next Screenshot() or Picture(): it must live until
    // the next Present (the RenderSystem keeps it as its last frame).
    void Present(const FrameData& frame) override;
    bool Screenshot(const std::string& path) override;

    int PresentedFrames() const noexcept { return _presented; }
    // The CPU picture of the last frame (null unless rasterising or before the first frame).
    std::shared_ptr<Texture> Picture() const;

private:
    // Paints the last presented frame when it has not been painted yet.
    void Paint() const;

    glm::ivec2 _size;
    bool _rasterize;
    int _presented = 0;
    std::unique_ptr<FontLibrary> _ownedFonts;
    std::unique_ptr<SdlBackend> _raster;
    mutable const FrameData* _unpainted = nullptr;
};

} // namespace Platform
