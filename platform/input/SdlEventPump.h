#pragma once

#include "platform/async/Disposable.h"
#include "platform/input/InputTypes.h"

#include <glm/glm.hpp>

#include <cstdint>

union SDL_Event;

namespace Platform {

class Engine;
class Input;

// The window's events, windowed runs only: polled at the start of each input phase (and while the
// app is suspended, so that a restore wakes it) and turned into Input events.
//   mouse motion, buttons, wheel -> mouse (the left button is finger 0); y flipped to bottom-left;
//   positions are the picture's pixels (SDL maps them out of a scaled window), and a press in the
//   bars beside a scaled picture hits nothing: it and its release are dropped;
//   keys -> KeyCode (letters, digits, F1..F12, Return, Escape, Backspace, ...); text -> text input;
//   focus lost/gained -> SetFocus; minimised -> paused (after focus lost); restored -> resumed
//   (then focus gained); quit (window close) -> RequestQuit.
// Touch-screen finger events are ignored: SDL turns them into mouse events already.
// Needs SDL's video subsystem (the render module's SDL backend starts it); without it the pump
// does nothing.
class SdlEventPump {
public:
    explicit SdlEventPump(Input& input);
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    // Also pumps in `engine`'s suspended hook.
    void Attach(Engine& engine);

    // Polls and translates the pending events now.
    void Pump();
    // One event (tests feed synthetic ones).
    void Translate(const SDL_Event& event);

    static KeyCode KeyFromSdl(int32_t sdlKeycode) noexcept;

private:
    // The picture's size in the window `windowId` (540 x 960 without one).
    glm::ivec2 PictureSize(uint32_t windowId) const noexcept;

    Input& _input;
    Disposable _source;
    Disposable _suspendedHook;
    bool _textInputStarted = false;
    // Buttons pressed outside the picture, by MouseButton.
    uint32_t _pressedOutside = 0;
};

} // namespace Platform
