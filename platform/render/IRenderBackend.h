#pragma once

#include "platform/render/FrameData.h"

#include <glm/glm.hpp>

#include <string>

namespace Platform {

// Draws frames. Two exist: SdlBackend (a window, or SDL's offscreen driver) and HeadlessBackend
// (draws nothing, keeps the last frame for queries, can rasterise it on the CPU).
class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    virtual const char* Name() const noexcept = 0;
    virtual bool IsHeadless() const noexcept = 0;
    // Screen size in pixels (the window, or the virtual screen).
    virtual glm::ivec2 ScreenSize() const noexcept = 0;
    // Draws the frame (render-texture passes first, then the screen) and shows it.
    virtual void Present(const FrameData& frame) = 0;
    // Writes a PNG of the last presented frame; false (and a logged reason) on failure.
    virtual bool Screenshot(const std::string& path) = 0;
};

} // namespace Platform
