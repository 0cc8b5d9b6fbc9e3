#pragma once

#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/base/ServiceSlot.h"
#include "platform/input/InputTypes.h"
#include "platform/reactive/Subject.h"
#include "platform/reactive/Unit.h"

#include <glm/glm.hpp>

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Engine;

struct InputOptions {
    // The desktop rule: the left mouse button is the first touch (finger 0), and finger 0 of a
    // touch source moves the mouse and its left button.
    bool mouseIsFirstTouch = true;
    // Paused suspends the attached engine (a suspended app runs no frames); resumed lifts it.
    bool suspendEngineWhilePaused = true;
};

// The input of a run: touches, mouse, keys, text, accelerometer, and the application's focus,
// pause and quit notifications. Run-owned (install with Input::Scope); per-frame code reads it
// through Input::Current().
//
// Positions are window pixels, origin at the bottom-left, y up (see InputTypes.h).
//
// Each input phase (Attach hooks it first in the engine's Input phase; Update() does the same by
// hand) starts a new input frame: the "this frame" flags are cleared, touches that ended or were
// cancelled are dropped and the others become Stationary; then the sources run (the SDL pump, the
// scripted input), and the events queued since the last phase are applied in the order queued.
// Events queued outside a phase wait for the next one.
//
// A press and a release of finger 0 inside one frame are both seen: the mouse reports down and up
// in that frame, the touch reports Began in it and Ended in the next.
class Input {
public:
    explicit Input(InputOptions options = {});
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static Input* TryCurrent() noexcept { return ServiceSlot<Input>::Get(); }
    static Input& Current() { return ServiceSlot<Input>::Require("input"); }
    using Scope = ServiceSlot<Input>::Scope;

    const InputOptions& Options() const noexcept { return _options; }

    // Runs the input phase first in `engine`'s Input phase, publishes AppEvent::Quit from the
    // engine's quit notification and suspends the engine while paused (option). Again replaces.
    void Attach(Engine& engine);
    void Detach();
    Engine* AttachedEngine() const noexcept { return _engine; }
    // One input phase by hand; `deltaTime` feeds the touches' durations.
    void Update(float deltaTime = 0.0f);
    // Input phases run so far.
    int64_t FrameCount() const noexcept { return _frame; }

    // Something that feeds events at the start of each input phase (after the frame flags are
    // cleared, before the queued events are applied): lower order first, then the order added.
    // Disposing the handle removes it.
    Disposable AddSource(std::function<void(Input&)> source, int order = 0);

    // ---- events, applied in the next input phase (or the current one, from a source)
    void QueueMouseMove(glm::vec2 position);
    // Moves the mouse to `position` first when given.
    void QueueMouseButton(MouseButton button, bool down, std::optional<glm::vec2> position = std::nullopt);
    void QueueMouseWheel(glm::vec2 delta);
    // Began, Moved, Ended or Cancelled (Stationary is ignored).
    void QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    void QueueKey(KeyCode key, bool down);
    // UTF-8 text typed (what an input field inserts).
    void QueueText(std::string_view text);
    // The accelerometer reading from now on (the desktop has none: zero).
    void SetAcceleration(const glm::vec3& acceleration) noexcept { _acceleration = acceleration; }

    // ---- state of this input frame
    int TouchCount() const noexcept { return static_cast<int>(_touches.size()); }
    // Index 0 is the first (oldest) touch; out of range throws ArgumentOutOfRangeException.
    const Touch& GetTouch(int index) const;
    const Touch* FindTouch(int fingerId) const noexcept;
    glm::vec2 MousePosition() const noexcept { return _mousePosition; }
    // Whether the mouse position is known (it moved or was placed at least once).
    bool MousePresent() const noexcept { return _mousePresent; }
    bool GetMouseButtonDown(MouseButton button) const noexcept { return _mouseDown[Index(button)]; }
    bool GetMouseButton(MouseButton button) const noexcept { return _mouseHeld[Index(button)]; }
    bool GetMouseButtonUp(MouseButton button) const noexcept { return _mouseUp[Index(button)]; }
    bool GetMouseButtonDown(int button) const noexcept { return InRange(button) && _mouseDown[button]; }
    bool GetMouseButton(int button) const noexcept { return InRange(button) && _mouseHeld[button]; }
    bool GetMouseButtonUp(int button) const noexcept { return InRange(button) && _mouseUp[button]; }
    glm::vec2 MouseScrollDelta() const noexcept { return _wheel; }
    bool GetKeyDown(KeyCode key) const noexcept { return Bit(_keysDown, key); }
    bool GetKey(KeyCode key) const noexcept { return Bit(_keysHeld, key); }
    bool GetKeyUp(KeyCode key) const noexcept { return Bit(_keysUp, key); }
    bool AnyKey() const noexcept { return _keysHeld.any() || _mouseHeld[0] || _mouseHeld[1] || _mouseHeld[2]; }
    bool AnyKeyDown() const noexcept { return _keysDown.any() || _mouseDown[0] || _mouseDown[1] || _mouseDown[2]; }
    // Text typed in this frame (UTF-8).
    const std::string& InputString() const noexcept { return _text; }
    const glm::vec3& Acceleration() const noexcept { return _acceleration; }

    // ---- application notifications (published at once, in the order below)
    bool HasFocus() const noexcept { return _focused; }
    bool IsPaused() const noexcept { return _paused; }
    // A gain while paused waits for the resume (so "back" is always resumed, then focus gained).
    // Losing focus cancels the touches and releases the mouse buttons and keys.
    void SetFocus(bool focused);
    // Pausing a focused app loses the focus first (so "to the background" is always focus lost,
    // then paused).
    void SetPaused(bool paused);
    void EnterBackground() { SetPaused(true); }
    void EnterForeground();
    // Asks the attached engine to quit (its quit notification publishes AppEvent::Quit); without
    // one, publishes AppEvent::Quit at once.
    void RequestQuit();

    // New focus value (true = gained).
    const Subject<bool>& OnFocusChanged() const noexcept { return _focusChanged; }
    // New pause value (true = paused).
    const Subject<bool>& OnPauseChanged() const noexcept { return _pauseChanged; }
    const Subject<Unit>& OnQuit() const noexcept { return _quit; }
    // Every notification above, in order.
    const Subject<AppEvent>& OnApplicationEvent() const noexcept { return _appEvents; }

private:
    enum class EventKind : uint8_t { MouseMove, MouseButton, Wheel, Touch, Key, Text };
    struct QueuedEvent {
        EventKind kind;
        uint8_t button = 0;
        bool down = false;
        bool hasPosition = false;
        // A touch of finger 0 that bypasses the mouse (a press replayed in the next frame).
        bool raw = false;
        TouchPhase phase = TouchPhase::Began;
        int finger = 0;
        KeyCode key = KeyCode::None;
        glm::vec2 position{0.0f};
        uint32_t textOffset = 0;
        uint32_t textLength = 0;
    };
    struct TouchState {
        Touch touch;
        // Lifted in the frame it began: reported Ended (or Cancelled) in the next frame.
        bool endPending = false;
        TouchPhase pendingPhase = TouchPhase::Ended;
    };
    struct Source {
        uint64_t id;
        int order;
        std::function<void(Input&)> callback;
        bool removed = false;
    };

    static size_t Index(MouseButton b) noexcept { return static_cast<size_t>(b); }
    static bool InRange(int b) noexcept { return b >= 0 && b < 3; }
    static bool Bit(const std::bitset<KeyCodeLimit>& bits, KeyCode key) noexcept {
        const auto i = static_cast<size_t>(key);
        return i < KeyCodeLimit && bits[i];
    }

    void BeginFrame(float deltaTime);
    void InsertSource(std::unique_ptr<Source> source);
    void RunSources();
    void ApplyQueued();
    void Apply(const QueuedEvent& e);
    void MouseMoveTo(glm::vec2 position);
    void MouseButtonChange(size_t button, bool down);
    void TouchBegin(int finger, glm::vec2 position);
    void TouchMove(int finger, glm::vec2 position);
    void TouchEnd(int finger, glm::vec2 position, TouchPhase phase);
    TouchState* FindState(int finger) noexcept;
    void CancelEverything();
    void Publish(AppEvent e);

    InputOptions _options;
    Engine* _engine = nullptr;
    Disposable _inputHook;
    Disposable _quitHook;
    int64_t _frame = 0;
    bool _inPhase = false;

    std::vector<QueuedEvent> _queue;
    std::vector<QueuedEvent> _applying;
    std::string _queuedText;
    std::string _applyingText;
    std::vector<std::unique_ptr<Source>> _sources;
    std::vector<std::unique_ptr<Source>> _addedSources;
    uint64_t _nextSourceId = 1;
    int _runningSources = 0;
    bool _sourceHoles = false;

    std::vector<TouchState> _touches;
    // Touches that began again in a frame where the same finger had already ended.
    std::vector<QueuedEvent> _nextFrame;

    glm::vec2 _mousePosition{0.0f};
    bool _mousePresent = false;
    bool _mouseDown[3] = {false, false, false};
    bool _mouseHeld[3] = {false, false, false};
    bool _mouseUp[3] = {false, false, false};
    glm::vec2 _wheel{0.0f};
    std::bitset<KeyCodeLimit> _keysDown;
    std::bitset<KeyCodeLimit> _keysHeld;
    std::bitset<KeyCodeLimit> _keysUp;
    std::string _text;
    glm::vec3 _acceleration{0.0f};

    bool _focused = true;
    bool _paused = false;
    bool _focusPendingOnResume = false;
    Subject<bool> _focusChanged;
    Subject<bool> _pauseChanged;
    Subject<Unit> _quit;
    Subject<AppEvent> _appEvents;
    // Ended first thing in the destructor: sources disposed later do nothing.
    Lifetime _life;
};

} // namespace Platform
