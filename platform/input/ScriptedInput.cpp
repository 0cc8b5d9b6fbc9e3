/*
 * Turns chained calls into a queue of steps sorted by input frame and plays the due ones into
 * Input at each phase. The scheduling methods all end in Add, which stamps a step with its frame
 * and hands it back for the caller to fill in. Feed, registered as a source by the constructor,
 * takes due steps from the front and translates them into calls on Input. Both sides measure time
 * by the input's FrameCount(), so the script advances only when input phases run, not with
 * wall-clock time.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/input/Input.h"

#include <algorithm>

namespace Platform {

ScriptedInput::ScriptedInput(Input& input) : _input(input) {
    _source = input.AddSource([this](Input& i) { Feed(i); }, -100);
}

// Members are destroyed in reverse order, so _source, declared last, goes before the steps that
// its callback reads.
ScriptedInput::~ScriptedInput() = default;

// With 10 phases run, delay 0 gives frame 11 and delay 2 gives 13; a negative delay counts as 0. A
// step added while Feed runs therefore lands in a later phase at the earliest.
int64_t ScriptedInput::FrameFor(int delay) const noexcept { return _input.FrameCount() + 1 + std::max(delay, 0); }

// The returned reference points into the deque, so fill the step in before the next Add or removal
// invalidates it.
ScriptedInput::Step& ScriptedInput::Add(int delay, Kind kind) {
    Step step;
    step.frame = FrameFor(delay);
    step.sequence = _sequence++;
    step.kind = kind;
    // Sorted by frame, then by the order scheduled.
    auto pos = std::upper_bound(_steps.begin(), _steps.end(), step.frame, [](int64_t frame, const Step& s) { return frame < s.frame; });
    // upper_bound lands after equal frames: adding frame 5 to 5, 7, 7 inserts at index 1, behind
    // the earlier 5.
    return *_steps.insert(pos, std::move(step));
}

int64_t ScriptedInput::FramesUntilIdle() const noexcept {
    if (_steps.empty()) {
        return 0;
    }
    // The list is sorted, so the back holds the latest frame: 13 with 10 phases run gives 3.
    return std::max<int64_t>(_steps.back().frame - _input.FrameCount(), 0);
}

ScriptedInput& ScriptedInput::Touch(TouchPhase phase, glm::vec2 position, int delay, int finger) {
    Step& s = Add(delay, Kind::Touch);
    s.phase = phase;
    s.finger = finger;
    s.value = glm::vec3(position, 0.0f);
    return *this;
}

ScriptedInput& ScriptedInput::Press(glm::vec2 position, int delay, int finger) { return Touch(TouchPhase::Began, position, delay, finger); }

ScriptedInput& ScriptedInput::MoveTo(glm::vec2 position, int delay, int finger) {
    return Touch(TouchPhase::Moved, position, delay, finger);
}

ScriptedInput& ScriptedInput::Release(glm::vec2 position, int delay, int finger) {
    return Touch(TouchPhase::Ended, position, delay, finger);
}

ScriptedInput& ScriptedInput::Cancel(glm::vec2 position, int delay, int finger) {
    return Touch(TouchPhase::Cancelled, position, delay, finger);
}

ScriptedInput& ScriptedInput::Click(glm::vec2 position, int delay, int finger) {
    Press(position, delay, finger);
    return Release(position, delay + 1, finger);
}

// Hold for 3 frames at delay 0 presses at delay 0 and releases at delay 3; a count of 0 or less
// becomes 1, which matches Click.
ScriptedInput& ScriptedInput::Hold(glm::vec2 position, int frames, int delay, int finger) {
    Press(position, delay, finger);
    return Release(position, delay + std::max(frames, 1), finger);
}

ScriptedInput& ScriptedInput::Drag(glm::vec2 from, glm::vec2 to, int frames, int delay, int finger) {
    // Without this minimum, a count of 0 would skip the loop and release at `to` with no move
    // before it.
    frames = std::max(frames, 1);
    Press(from, delay, finger);
    for (int i = 1; i <= frames; ++i) {
        // Starts at 1/frames, since the press already covers `from`: x from 0 to 100 in 4 frames
        // moves to 25, 50, 75 and 100 at delays 1 to 4, then releases at 5.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        MoveTo(from + (to - from) * t, delay + i, finger);
    }
    return Release(to, delay + frames + 1, finger);
}

ScriptedInput& ScriptedInput::MouseMove(glm::vec2 position, int delay) {
    Step& s = Add(delay, Kind::MouseMove);
    s.value = glm::vec3(position, 0.0f);
    return *this;
}

// The enum needs its Platform:: qualifier because this method's name hides it inside the class.
ScriptedInput& ScriptedInput::MouseButton(Platform::MouseButton button, bool down, glm::vec2 position, int delay) {
    Step& s = Add(delay, Kind::MouseButton);
    s.button = button;
    s.flag = down;
    s.value = glm::vec3(position, 0.0f);
    return *this;
}

ScriptedInput& ScriptedInput::Scroll(glm::vec2 delta, int delay) {
    Step& s = Add(delay, Kind::Wheel);
    s.value = glm::vec3(delta, 0.0f);
    return *this;
}

ScriptedInput& ScriptedInput::Key(KeyCode key, int delay) {
    KeyDown(key, delay);
    return KeyUp(key, delay + 1);
}

ScriptedInput& ScriptedInput::KeyDown(KeyCode key, int delay) {
    Step& s = Add(delay, Kind::Key);
    s.key = key;
    s.flag = true;
    return *this;
}

ScriptedInput& ScriptedInput::KeyUp(KeyCode key, int delay) {
    Step& s = Add(delay, Kind::Key);
    s.key = key;
    s.flag = false;
    return *this;
}

ScriptedInput& ScriptedInput::Text(std::string_view text, int delay) {
    Step& s = Add(delay, Kind::Text);
    // Copied because the caller's view may no longer be valid when the step is fed.
    s.text = std::string(text);
    return *this;
}

ScriptedInput& ScriptedInput::Acceleration(const glm::vec3& value, int delay) {
    Step& s = Add(delay, Kind::Acceleration);
    s.value = value;
    return *this;
}

ScriptedInput& ScriptedInput::Focus(bool focused, int delay) {
    Step& s = Add(delay, Kind::Focus);
    s.flag = focused;
    return *this;
}

ScriptedInput& ScriptedInput::Background(int delay) {
    Add(delay, Kind::Background);
    return *this;
}

ScriptedInput& ScriptedInput::Foreground(int delay) {
    Add(delay, Kind::Foreground);
    return *this;
}

ScriptedInput& ScriptedInput::Quit(int delay) {
    Add(delay, Kind::Quit);
    return *this;
}

void ScriptedInput::Feed(Input& input) {
    const int64_t now = input.FrameCount();
    // The list is read afresh on each pass, so a handler may add or clear steps while this loop
    // runs.
    while (!_steps.empty() && _steps.front().frame <= now) {
        // Taken out first: a lifecycle handler may schedule more steps.
        Step s = std::move(_steps.front());
        _steps.pop_front();
        const glm::vec2 p(s.value.x, s.value.y);
        switch (s.kind) {
        case Kind::Touch: input.QueueTouch(s.finger, s.phase, p); break;
        case Kind::MouseMove: input.QueueMouseMove(p); break;
        case Kind::MouseButton: input.QueueMouseButton(s.button, s.flag, p); break;
        case Kind::Wheel: input.QueueMouseWheel(p); break;
        case Kind::Key: input.QueueKey(s.key, s.flag); break;
        case Kind::Text: input.QueueText(s.text); break;
        // From here on the calls act at once instead of queueing, so a Focus step takes effect
        // before a Touch step of the same frame is applied, even if the touch was scheduled first.
        case Kind::Acceleration: input.SetAcceleration(s.value); break;
        case Kind::Focus: input.SetFocus(s.flag); break;
        case Kind::Background: input.EnterBackground(); break;
        case Kind::Foreground: input.EnterForeground(); break;
        case Kind::Quit: input.RequestQuit(); break;
        }
    }
}

} // namespace Platform
