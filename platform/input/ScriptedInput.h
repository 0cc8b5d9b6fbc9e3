#pragma once

#include "platform/async/Disposable.h"
#include "platform/input/InputTypes.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace Platform {

class Input;

// Input played from a script: the headless default, and what the scenario runner drives.
// Every step is placed `delay` input frames after the NEXT input phase (delay 0 = the next one)
// and is fed, in the order scheduled, at the start of that phase - before the queued events of
// the frame are applied, so the frame's code sees it like real input.
//
// Finger 0 is the mouse's left button (see InputOptions::mouseIsFirstTouch): a click at p is a
// press at p in one frame and a release at p in the next.
//
// Lifecycle steps call Input::EnterBackground / EnterForeground / SetFocus / RequestQuit in
// their frame. A background suspends the engine (no frames run), so a later foreground step would
// wait for ever: bring the app back with Input::EnterForeground() directly (the runner does).
class ScriptedInput {
public:
    // Feeds `input` while alive (a source of order -100, before the SDL pump).
    explicit ScriptedInput(Input& input);
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // Pointer steps (finger 0 unless given).
    ScriptedInput& Press(glm::vec2 position, int delay = 0, int finger = 0);
    ScriptedInput& MoveTo(glm::vec2 position, int delay = 0, int finger = 0);
    ScriptedInput& Release(glm::vec2 position, int delay = 0, int finger = 0);
    ScriptedInput& Cancel(glm::vec2 position, int delay = 0, int finger = 0);
    // Press, then release in the frame after.
    ScriptedInput& Click(glm::vec2 position, int delay = 0, int finger = 0);
    // Press, stay for `frames` frames (at least 1), release.
    ScriptedInput& Hold(glm::vec2 position, int frames, int delay = 0, int finger = 0);
    // Press at `from`; move in even steps to reach `to` after `frames` frames (at least 1); release
    // at `to` in the frame after the last move.
    ScriptedInput& Drag(glm::vec2 from, glm::vec2 to, int frames, int delay = 0, int finger = 0);
    // Mouse only (hovering, other buttons, wheel).
    ScriptedInput& MouseMove(glm::vec2 position, int delay = 0);
    ScriptedInput& MouseButton(Platform::MouseButton button, bool down, glm::vec2 position, int delay = 0);
    ScriptedInput& Scroll(glm::vec2 delta, int delay = 0);

    // Keys: down in the step's frame, up in the next.
    ScriptedInput& Key(KeyCode key, int delay = 0);
    ScriptedInput& KeyDown(KeyCode key, int delay = 0);
    ScriptedInput& KeyUp(KeyCode key, int delay = 0);
    ScriptedInput& Text(std::string_view text, int delay = 0);
    ScriptedInput& Acceleration(const glm::vec3& value, int delay = 0);

    // Application life.
    ScriptedInput& Focus(bool focused, int delay = 0);
    ScriptedInput& Background(int delay = 0);
    ScriptedInput& Foreground(int delay = 0);
    ScriptedInput& Quit(int delay = 0);

    // Nothing left to feed.
    bool IsIdle() const noexcept { return _steps.empty(); }
    size_t PendingSteps() const noexcept { return _steps.size(); }
    // Input frames until the last step has been fed (0 when idle).
    int64_t FramesUntilIdle() const noexcept;
    // Drops every step not fed yet.
    void Clear() noexcept { _steps.clear(); }

private:
    enum class Kind : uint8_t { Touch, MouseMove, MouseButton, Wheel, Key, Text, Acceleration, Focus, Background, Foreground, Quit };
    struct Step {
        int64_t frame = 0;
        uint64_t sequence = 0;
        Kind kind = Kind::Touch;
        TouchPhase phase = TouchPhase::Began;
        int finger = 0;
        Platform::MouseButton button = Platform::MouseButton::Left;
        bool flag = false;
        KeyCode key = KeyCode::None;
        glm::vec3 value{0.0f};
        std::string text;
    };

    int64_t FrameFor(int delay) const noexcept;
    Step& Add(int delay, Kind kind);
    ScriptedInput& Touch(TouchPhase phase, glm::vec2 position, int delay, int finger);
    void Feed(Input& input);

    Input& _input;
    std::deque<Step> _steps;
    uint64_t _sequence = 0;
    Disposable _source;
};

} // namespace Platform
