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

} // namespace Platform

template <>
struct Platform::EnumInfo<Platform::TouchPhase> {
    static constexpr std::string_view Name = "TouchPhase";
    static constexpr Platform::EnumMember<Platform::TouchPhase> Members[] = {
        {Platform::TouchPhase::Began, "Began"},         {Platform::TouchPhase::Moved, "Moved"},
        {Platform::TouchPhase::Stationary, "Stationary"}, {Platform::TouchPhase::Ended, "Ended"},
        {Platform::TouchPhase::Cancelled, "Cancelled"},
    };
};

template <>
struct Platform::EnumInfo<Platform::AppEvent> {
    static constexpr std::string_view Name = "AppEvent";
    static constexpr Platform::EnumMember<Platform::AppEvent> Members[] = {
        {Platform::AppEvent::FocusLost, "FocusLost"}, {Platform::AppEvent::FocusGained, "FocusGained"},
        {Platform::AppEvent::Paused, "Paused"},       {Platform::AppEvent::Resumed, "Resumed"},
        {Platform::AppEvent::Quit, "Quit"},
    };
};

template <>
struct Platform::EnumInfo<Platform::KeyCode> {
    using K = Platform::KeyCode;
    static constexpr std::string_view Name = "KeyCode";
    static constexpr Platform::EnumMember<K> Members[] = {
        {K::None, "None"},           {K::Backspace, "Backspace"},   {K::Tab, "Tab"},
        {K::Return, "Return"},       {K::Escape, "Escape"},         {K::Space, "Space"},
        {K::Alpha0, "Alpha0"},       {K::Alpha1, "Alpha1"},         {K::Alpha2, "Alpha2"},
        {K::Alpha3, "Alpha3"},       {K::Alpha4, "Alpha4"},         {K::Alpha5, "Alpha5"},
        {K::Alpha6, "Alpha6"},       {K::Alpha7, "Alpha7"},         {K::Alpha8, "Alpha8"},
        {K::Alpha9, "Alpha9"},       {K::A, "A"},                   {K::B, "B"},
        {K::C, "C"},                 {K::D, "D"},                   {K::E, "E"},
        {K::F, "F"},                 {K::G, "G"},                   {K::H, "H"},
        {K::I, "I"},                 {K::J, "J"},                   {K::K, "K"},
        {K::L, "L"},                 {K::M, "M"},                   {K::N, "N"},
        {K::O, "O"},                 {K::P, "P"},                   {K::Q, "Q"},
        {K::R, "R"},                 {K::S, "S"},                   {K::T, "T"},
        {K::U, "U"},                 {K::V, "V"},                   {K::W, "W"},
        {K::X, "X"},                 {K::Y, "Y"},                   {K::Z, "Z"},
        {K::Delete, "Delete"},       {K::UpArrow, "UpArrow"},       {K::DownArrow, "DownArrow"},
        {K::RightArrow, "RightArrow"}, {K::LeftArrow, "LeftArrow"}, {K::Home, "Home"},
        {K::End, "End"},             {K::F1, "F1"},                 {K::F2, "F2"},
        {K::F3, "F3"},               {K::F4, "F4"},                 {K::F5, "F5"},
        {K::F6, "F6"},               {K::F7, "F7"},                 {K::F8, "F8"},
        {K::F9, "F9"},               {K::F10, "F10"},               {K::F11, "F11"},
        {K::F12, "F12"},             {K::RightShift, "RightShift"}, {K::LeftShift, "LeftShift"},
        {K::RightControl, "RightControl"}, {K::LeftControl, "LeftControl"}, {K::RightAlt, "RightAlt"},
        {K::LeftAlt, "LeftAlt"},
    };
};
