#pragma once

#include <glm/glm.hpp>

namespace Platform {

// The screen in pixels: the window, or the headless virtual screen of the same size, as the
// current RenderSystem has it; 540x960 (portrait) when none is installed.
class Screen {
public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;
    // Sleep timeouts: never dim the screen, or leave it to the system's setting.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static int Width() noexcept;
    static int Height() noexcept;
    static glm::ivec2 Size() noexcept;

    static int SleepTimeout() noexcept;
    static void SetSleepTimeout(int seconds) noexcept;
};

} // namespace Platform
