/*
 * Static access to the current RenderSystem's screen size and sleep timeout, with fixed defaults
 * when no system is installed.
 */
#include "platform/render/Screen.h"

#include "platform/render/RenderSystem.h"

namespace Platform {

glm::ivec2 Screen::Size() noexcept {
    if (RenderSystem* system = RenderSystem::TryCurrent()) {
        return system->ScreenSize();
    }
    return {DefaultWidth, DefaultHeight};
}

int Screen::Width() noexcept { return Size().x; }

int Screen::Height() noexcept { return Size().y; }

int Screen::SleepTimeout() noexcept {
    if (RenderSystem* system = RenderSystem::TryCurrent()) {
        return system->ScreenSleepTimeout();
    }
    return SystemSetting;
}

// With no system installed the value is dropped, and SleepTimeout() keeps returning SystemSetting.
void Screen::SetSleepTimeout(int seconds) noexcept {
    if (RenderSystem* system = RenderSystem::TryCurrent()) {
        system->SetScreenSleepTimeout(seconds);
    }
}

} // namespace Platform
