#pragma once

#include "platform/render/IRenderBackend.h"

#include <memory>

namespace Platform {

class Texture;

// Draws nothing; the RenderSystem keeps the last frame (positions, sizes, visibility, texts) for
// queries. With `rasterize` it also paints each frame into a CPU image (flat colours, textures,
// text boxes as their bounds) so Screenshot() gives a rough picture headless.
class HeadlessBackend final : public IRenderBackend {
public:
    explicit HeadlessBackend(int width = 540, int height = 960, bool rasterize = false);
    ~HeadlessBackend() override;

    const char* Name() const noexcept override { return "headless"; }
    bool IsHeadless() const noexcept override { return true; }
    glm::ivec2 ScreenSize() const noexcept override { return _size; }
    void Present(const FrameData& frame) override;
    bool Screenshot(const std::string& path) override;

    int PresentedFrames() const noexcept { return _presented; }
    // The CPU picture of the last frame (null unless rasterising).
    const std::shared_ptr<Texture>& Picture() const noexcept { return _picture; }

private:
    glm::ivec2 _size;
    bool _rasterize;
    int _presented = 0;
    std::shared_ptr<Texture> _picture;
};

} // namespace Platform
