#pragma once

#include "platform/base/EnumInfo.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace Platform {

// Coordinates of the input module are window pixels with the origin at the BOTTOM-left corner of
// the window and y growing upwards (the engine convention shared with render and ui). SDL reports
// top-left coordinates; the event pump flips them (y = window height - sdl y).

enum class TouchPhase : uint8_t {
    // The finger touched the screen in this frame.
    Began,
    // It moved since the last frame.
    Moved,
    // It is down and did not move since the last frame.
    Stationary,
    // It was lifted in this frame (the touch is gone in the next one).
    Ended,
    // The system took it away (focus lost); gone in the next frame.
    Cancelled,
};

struct Touch {
    // Stable while the finger is down. The left mouse button is finger 0.
    int fingerId = 0;
    glm::vec2 position{0.0f};
    // Movement since the last frame.
    glm::vec2 deltaPosition{0.0f};
    // Where the finger went down.
    glm::vec2 startPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
    // Seconds since the finger went down, counted in input phases of the run's engine (0 without one).
    float duration = 0.0f;
};

enum class MouseButton : uint8_t { Left = 0, Right = 1, Middle = 2 };

// Keys the game and its debug tools read. The values are ours (letters are their lowercase ASCII
// codes, digits their ASCII codes) and only matter for tables.
enum class KeyCode : uint16_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    Home = 278,
    End,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    RightShift = 303,
    LeftShift,
    RightControl,
    LeftControl,
    RightAlt,
    LeftAlt,
};

inline constexpr int KeyCodeLimit = 512;

// Notifications of the application's life. Going to the background is FocusLost then Paused;
// coming back is Resumed then FocusGained. Quit is the first step of the engine's quit sequence.
enum class AppEvent : uint8_t { FocusLost, FocusGained, Paused, Resumed, Quit };

MG_ENUM(TouchPhase, Began, Moved, Stationary, Ended, Cancelled);
MG_ENUM(AppEvent, FocusLost, FocusGained, Paused, Resumed, Quit);
MG_ENUM(KeyCode, None, Backspace, Tab, Return, Escape, Space, Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8,
        Alpha9, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Delete, UpArrow, DownArrow, RightArrow,
        LeftArrow, Home, End, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, RightShift, LeftShift, RightControl, LeftControl, RightAlt,
        LeftAlt);

} // namespace Platform
