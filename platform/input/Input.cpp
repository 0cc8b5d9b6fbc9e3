/*
 * Collects raw mouse, touch, key and text events in a queue and turns them into per-frame input
 * state once per Input phase. Update clears the one-frame results, lets the sources queue more
 * events, then applies the whole queue, so state read after the phase stays put until the next
 * one. With mouseIsFirstTouch, finger 0 and the left button feed each other through the
 * MouseMoveTo, MouseButtonChange and Touch functions. Focus and pause changes arrive outside the
 * queue: they take effect at once, cancel input in progress and are published as events.
 */
#include "platform/input/Input.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <string>

namespace Platform {

namespace {
// Before anything else of the Input phase (the UI's pointer processing comes later).
constexpr int InputPhaseOrder = INT_MIN / 2;
} // namespace

Input::Input(InputOptions options) : _options(options) {
    _queue.reserve(32);
    _applying.reserve(32);
    _touches.reserve(10);
}

Input::~Input() {
    // Ends the token first: a disposable from AddSource may outlive this object, and its weak
    // reference then turns its disposal into a no-op.
    _life.End();
    Detach();
}

void Input::Attach(Engine& engine) {
    // Drops earlier hooks, so attaching again does not leave two of them running Update in one
    // frame.
    Detach();
    _engine = &engine;
    _inputHook = engine.AddHook(
        FramePhase::Input, [this, &engine] { Update(static_cast<float>(engine.Time().UnscaledDeltaTime())); }, InputPhaseOrder);
    _quitHook = engine.AddQuitHook([this] { Publish(AppEvent::Quit); });
}

void Input::Detach() {
    _inputHook.Dispose();
    _quitHook.Dispose();
    _engine = nullptr;
}

// The order matters: BeginFrame must clear old edges before new ones are set, and sources run
// before ApplyQueued so that what they queue counts in this same frame. _inPhase tells
// CancelEverything whether a change made now will still be seen this frame.
void Input::Update(float deltaTime) {
    _inPhase = true;
    ++_frame;
    BeginFrame(deltaTime);
    RunSources();
    ApplyQueued();
    _inPhase = false;
}

// Lower orders run first. The returned disposable finds its source by id, not by index or pointer,
// because positions shift as sources come and go. Throws on an empty callback.
Disposable Input::AddSource(std::function<void(Input&)> source, int order) {
    if (!source) {
        throw ArgumentNullException("AddSource needs a source");
    }
    auto s = std::make_unique<Source>();
    s->id = _nextSourceId++;
    s->order = order;
    s->callback = std::move(source);
    const uint64_t id = s->id;
    if (_runningSources > 0) {
        // Inserting would shift the loop in progress; the new source joins from the next phase.
        _addedSources.push_back(std::move(s));
    } else {
        InsertSource(std::move(s));
    }
    return Disposable::Create([this, alive = _life.Weak(this), id] {
        if (!alive) {
            return;
        }
        // A source disposed before it joined the list is only marked; RunSources then discards it
        // instead of inserting it.
        for (auto& added : _addedSources) {
            if (added->id == id) {
                added->removed = true;
                return;
            }
        }
        for (size_t i = 0; i < _sources.size(); ++i) {
            if (_sources[i]->id == id) {
                // A source may dispose itself from its own callback. Erasing it here would destroy
                // the function being executed and shift the indices of the running loop, so it is
                // marked and swept when the run ends.
                if (_runningSources > 0) {
                    _sources[i]->removed = true;
                    _sourceHoles = true;
                } else {
                    _sources.erase(_sources.begin() + static_cast<std::ptrdiff_t>(i));
                }
                return;
            }
        }
    });
}

// With orders 0, 5, 5 in the list, a new 5 goes to the end and a new 0 to index 1.
void Input::InsertSource(std::unique_ptr<Source> source) {
    // Keeps the order added among equal orders.
    auto pos = std::upper_bound(_sources.begin(), _sources.end(), source->order,
                                [](int o, const std::unique_ptr<Source>& x) { return o < x->order; });
    _sources.insert(pos, std::move(source));
}

// The depth is a counter because a callback may call back into Update; only the outermost run
// sweeps and inserts, when no loop is walking _sources. Exceptions are caught for each source, so
// one failure neither stops the others nor leaves the counter raised.
void Input::RunSources() {
    ++_runningSources;
    for (size_t i = 0; i < _sources.size(); ++i) {
        Source* s = _sources[i].get();
        if (s->removed) {
            continue;
        }
        try {
            s->callback(*this);
        } catch (const std::exception& e) {
            Log::Error(std::string("Input source failed: ") + e.what());
        } catch (...) {
            Log::Error("Input source failed");
        }
    }
    --_runningSources;
    if (_runningSources == 0) {
        if (_sourceHoles) {
            std::erase_if(_sources, [](const std::unique_ptr<Source>& s) { return s->removed; });
            _sourceHoles = false;
        }
        for (auto& added : _addedSources) {
            if (!added->removed) {
                InsertSource(std::move(added));
            }
        }
        _addedSources.clear();
    }
}

// ---- queueing

void Input::QueueMouseMove(glm::vec2 position) {
    QueuedEvent e{EventKind::MouseMove};
    e.position = position;
    e.hasPosition = true;
    _queue.push_back(e);
}

void Input::QueueMouseButton(MouseButton button, bool down, std::optional<glm::vec2> position) {
    QueuedEvent e{EventKind::MouseButton};
    e.button = static_cast<uint8_t>(button);
    e.down = down;
    if (position) {
        e.position = *position;
        e.hasPosition = true;
    }
    _queue.push_back(e);
}

// The delta travels in the position field; hasPosition stays unset because it is not a pointer
// location.
void Input::QueueMouseWheel(glm::vec2 delta) {
    QueuedEvent e{EventKind::Wheel};
    e.position = delta;
    _queue.push_back(e);
}

void Input::QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    // Stationary is not an input event here: BeginFrame derives it for a touch that nothing else
    // changes during the frame.
    if (phase == TouchPhase::Stationary) {
        return;
    }
    QueuedEvent e{EventKind::Touch};
    e.finger = fingerId;
    e.phase = phase;
    e.position = position;
    e.hasPosition = true;
    _queue.push_back(e);
}

void Input::QueueKey(KeyCode key, bool down) {
    // The key code later indexes the key sets in Apply without another check, so this range test
    // is what keeps that access in bounds.
    if (static_cast<int>(key) <= 0 || static_cast<int>(key) >= KeyCodeLimit) {
        return;
    }
    QueuedEvent e{EventKind::Key};
    e.key = key;
    e.down = down;
    _queue.push_back(e);
}

// The characters go into one shared buffer and the event keeps only their range: queueing "ab" and
// then "c" gives offset 0, length 2 and offset 2, length 1.
void Input::QueueText(std::string_view text) {
    if (text.empty()) {
        return;
    }
    QueuedEvent e{EventKind::Text};
    e.textOffset = static_cast<uint32_t>(_queuedText.size());
    e.textLength = static_cast<uint32_t>(text.size());
    _queuedText.append(text);
    _queue.push_back(e);
}

// ---- the frame

void Input::BeginFrame(float deltaTime) {
    // Only the down and up edges are cleared; the held flags carry over from frame to frame.
    for (size_t b = 0; b < 3; ++b) {
        _mouseDown[b] = false;
        _mouseUp[b] = false;
    }
    _keysDown.reset();
    _keysUp.reset();
    _text.clear();
    _wheel = glm::vec2(0.0f);

    // An ended touch stays readable for the frame in which it ended and is removed here, at the
    // start of the next.
    std::erase_if(_touches, [](const TouchState& t) {
        return !t.endPending && (t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Cancelled);
    });
    for (TouchState& t : _touches) {
        t.touch.deltaPosition = glm::vec2(0.0f);
        t.touch.duration += deltaTime;
        // Lets a tap shorter than a frame show both ends: pressed and lifted in frame 5, it reads
        // Began in frame 5, Ended in frame 6, and is gone in frame 7.
        if (t.endPending) {
            t.endPending = false;
            t.touch.phase = t.pendingPhase;
        } else {
            t.touch.phase = TouchPhase::Stationary;
        }
    }
}

void Input::ApplyQueued() {
    _applying.clear();
    _applyingText.clear();
    // Touches deferred from the last frame come first: they happened before anything queued now.
    if (!_nextFrame.empty()) {
        _applying.insert(_applying.end(), _nextFrame.begin(), _nextFrame.end());
        _nextFrame.clear();
    }
    _applying.insert(_applying.end(), _queue.begin(), _queue.end());
    _queue.clear();
    // The text buffer moves together with its events, since their offsets point into it.
    // _applyingText was just cleared, so the swap leaves _queuedText empty and new offsets start
    // at 0 again.
    std::swap(_applyingText, _queuedText);
    for (size_t i = 0; i < _applying.size(); ++i) {
        Apply(_applying[i]);
    }
}

void Input::Apply(const QueuedEvent& e) {
    const bool firstIsMouse = _options.mouseIsFirstTouch;
    switch (e.kind) {
    case EventKind::MouseMove: MouseMoveTo(e.position); break;
    case EventKind::MouseButton:
        if (e.button >= 3) {
            break;
        }
        if (e.hasPosition) {
            MouseMoveTo(e.position);
        }
        MouseButtonChange(e.button, e.down);
        break;
    case EventKind::Wheel: _wheel += e.position; break;
    case EventKind::Touch:
        // Going through the mouse functions updates both views, as they begin, move and end touch
        // 0 themselves. A raw event skips this path, because its button press has already been
        // recorded.
        if (firstIsMouse && e.finger == 0 && !e.raw) {
            // Finger 0 and the left button are one pointer.
            switch (e.phase) {
            case TouchPhase::Began:
                MouseMoveTo(e.position);
                MouseButtonChange(0, true);
                break;
            case TouchPhase::Moved: MouseMoveTo(e.position); break;
            case TouchPhase::Ended:
                MouseMoveTo(e.position);
                MouseButtonChange(0, false);
                break;
            case TouchPhase::Cancelled:
                MouseMoveTo(e.position);
                // The button is let go without setting _mouseUp, so a cancelled touch does not
                // read as a completed click.
                if (_mouseHeld[0]) {
                    _mouseHeld[0] = false;
                    TouchEnd(0, e.position, TouchPhase::Cancelled);
                }
                break;
            case TouchPhase::Stationary: break;
            }
            break;
        }
        switch (e.phase) {
        case TouchPhase::Began: TouchBegin(e.finger, e.position); break;
        case TouchPhase::Moved: TouchMove(e.finger, e.position); break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: TouchEnd(e.finger, e.position, e.phase); break;
        case TouchPhase::Stationary: break;
        }
        break;
    case EventKind::Key: {
        const auto i = static_cast<size_t>(e.key);
        if (e.down) {
            // A repeated down while the key is held sets no new edge. A press and release within
            // one frame leave both edges set and the key not held.
            if (!_keysHeld[i]) {
                _keysHeld[i] = true;
                _keysDown[i] = true;
            }
        } else if (_keysHeld[i]) {
            _keysHeld[i] = false;
            _keysUp[i] = true;
        }
        break;
    }
    case EventKind::Text:
        if (e.textOffset + e.textLength <= _applyingText.size()) {
            _text.append(_applyingText, e.textOffset, e.textLength);
        }
        break;
    }
}

// Also drags touch 0 while the left button is down; without the button, moving creates no touch.
void Input::MouseMoveTo(glm::vec2 position) {
    _mousePosition = position;
    _mousePresent = true;
    if (_options.mouseIsFirstTouch && _mouseHeld[0]) {
        TouchMove(0, position);
    }
}

// Repeated downs or ups are ignored, so each edge stands for a real change. Callers set the
// position first, because touch 0 begins and ends at _mousePosition.
void Input::MouseButtonChange(size_t button, bool down) {
    if (down) {
        if (_mouseHeld[button]) {
            return;
        }
        _mouseHeld[button] = true;
        _mouseDown[button] = true;
        if (button == 0 && _options.mouseIsFirstTouch) {
            TouchBegin(0, _mousePosition);
        }
    } else {
        if (!_mouseHeld[button]) {
            return;
        }
        _mouseHeld[button] = false;
        _mouseUp[button] = true;
        if (button == 0 && _options.mouseIsFirstTouch) {
            TouchEnd(0, _mousePosition, TouchPhase::Ended);
        }
    }
}

Input::TouchState* Input::FindState(int finger) noexcept {
    for (TouchState& t : _touches) {
        if (t.touch.fingerId == finger) {
            return &t;
        }
    }
    return nullptr;
}

// Touches that ended this frame are still found, so check the phase. The pointer refers into
// _touches and must not be kept across frames.
const Touch* Input::FindTouch(int fingerId) const noexcept {
    for (const TouchState& t : _touches) {
        if (t.touch.fingerId == fingerId) {
            return &t.touch;
        }
    }
    return nullptr;
}

const Touch& Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        throw ArgumentOutOfRangeException("Touch index " + std::to_string(index) + " is out of range (" + std::to_string(TouchCount()) +
                                          " touches)");
    }
    return _touches[static_cast<size_t>(index)].touch;
}

// A finger id has at most one entry in _touches. A second Began for a finger still down therefore
// counts as a move, and one for a finger already lifted has to wait until the old entry is
// removed.
void Input::TouchBegin(int finger, glm::vec2 position) {
    if (TouchState* t = FindState(finger)) {
        const bool gone = t->endPending || t->touch.phase == TouchPhase::Ended || t->touch.phase == TouchPhase::Cancelled;
        if (!gone) {
            TouchMove(finger, position);
            return;
        }
        // The finger was lifted earlier in this frame: the new touch starts in the next one.
        QueuedEvent e{EventKind::Touch};
        e.finger = finger;
        e.phase = TouchPhase::Began;
        e.position = position;
        e.hasPosition = true;
        // The mouse already took the press; only the touch is replayed.
        e.raw = true;
        _nextFrame.push_back(e);
        return;
    }
    TouchState s;
    s.touch.fingerId = finger;
    s.touch.position = position;
    s.touch.startPosition = position;
    s.touch.deltaPosition = glm::vec2(0.0f);
    s.touch.phase = TouchPhase::Began;
    s.touch.duration = 0.0f;
    _touches.push_back(s);
}

void Input::TouchMove(int finger, glm::vec2 position) {
    TouchState* t = FindState(finger);
    if (!t || t->endPending || t->touch.phase == TouchPhase::Ended || t->touch.phase == TouchPhase::Cancelled) {
        return;
    }
    if (position == t->touch.position) {
        return;
    }
    // Deltas add up over the frame: moves from x 10 to 12 and then 15 give 5. A touch in its first
    // frame keeps the phase Began even when it moves, so its start is not hidden.
    t->touch.deltaPosition += position - t->touch.position;
    t->touch.position = position;
    if (t->touch.phase != TouchPhase::Began) {
        t->touch.phase = TouchPhase::Moved;
    }
}

// The last stretch of movement still counts in the delta. A touch that began this frame keeps
// Began and has its end held back for BeginFrame to report.
void Input::TouchEnd(int finger, glm::vec2 position, TouchPhase phase) {
    TouchState* t = FindState(finger);
    if (!t || t->endPending || t->touch.phase == TouchPhase::Ended || t->touch.phase == TouchPhase::Cancelled) {
        return;
    }
    t->touch.deltaPosition += position - t->touch.position;
    t->touch.position = position;
    if (t->touch.phase == TouchPhase::Began) {
        t->endPending = true;
        t->pendingPhase = phase;
    } else {
        t->touch.phase = phase;
    }
}

void Input::CancelEverything() {
    for (TouchState& t : _touches) {
        if (t.endPending || t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Cancelled) {
            continue;
        }
        // Outside the phase, a Cancelled set directly would be erased by the next BeginFrame as an
        // already reported end; endPending makes that BeginFrame report it instead.
        if (_inPhase) {
            TouchEnd(t.touch.fingerId, t.touch.position, TouchPhase::Cancelled);
        } else {
            // Between frames: the next frame reports the cancellation.
            t.endPending = true;
            t.pendingPhase = TouchPhase::Cancelled;
        }
    }
    // Button 0 gets no up edge, as with a cancelled touch in Apply. Releases that arrive later for
    // buttons and keys dropped here are ignored, since they no longer count as held.
    _mouseHeld[0] = false;
    for (size_t b = 1; b < 3; ++b) {
        if (_mouseHeld[b]) {
            _mouseHeld[b] = false;
            _mouseUp[b] = true;
        }
    }
    _keysHeld.reset();
    // A press still queued for the next frame would start a touch in an unfocused app.
    _nextFrame.clear();
}

// ---- application notifications

void Input::Publish(AppEvent e) {
    // The specific stream fires before the general _appEvents.
    switch (e) {
    case AppEvent::FocusLost: _focusChanged.OnNext(false); break;
    case AppEvent::FocusGained: _focusChanged.OnNext(true); break;
    case AppEvent::Paused: _pauseChanged.OnNext(true); break;
    case AppEvent::Resumed: _pauseChanged.OnNext(false); break;
    case AppEvent::Quit: _quit.OnNext(Unit{}); break;
    }
    _appEvents.OnNext(e);
}

void Input::SetFocus(bool focused) {
    if (focused) {
        // Focus gained during a pause is only remembered; SetPaused(false) delivers it, so
        // FocusGained comes after Resumed. Losing focus again in the meantime drops it.
        if (_paused) {
            _focusPendingOnResume = true;
            return;
        }
        if (_focused) {
            return;
        }
        _focused = true;
        Publish(AppEvent::FocusGained);
    } else {
        _focusPendingOnResume = false;
        if (!_focused) {
            return;
        }
        _focused = false;
        // Input is cancelled before FocusLost goes out, so its handlers already see the buttons
        // and keys released.
        CancelEverything();
        Publish(AppEvent::FocusLost);
    }
}

void Input::SetPaused(bool paused) {
    if (paused) {
        if (_paused) {
            return;
        }
        // Losing focus comes first, so a pause while focused publishes FocusLost and then Paused,
        // and input in progress is cancelled.
        if (_focused) {
            SetFocus(false);
        }
        _paused = true;
        Publish(AppEvent::Paused);
        if (_engine && _options.suspendEngineWhilePaused) {
            _engine->SetSuspended(true);
        }
    } else {
        if (!_paused) {
            return;
        }
        // Must be cleared before SetFocus(true) below, which would otherwise postpone the focus
        // again. The engine is resumed before Resumed is published.
        _paused = false;
        if (_engine && _options.suspendEngineWhilePaused) {
            _engine->SetSuspended(false);
        }
        Publish(AppEvent::Resumed);
        if (_focusPendingOnResume) {
            _focusPendingOnResume = false;
            SetFocus(true);
        }
    }
}

// Resuming first matters, as focus set during a pause is postponed. If the resume already
// delivered a pending focus, the second call does nothing.
void Input::EnterForeground() {
    SetPaused(false);
    SetFocus(true);
}

void Input::RequestQuit() {
    // With an engine, the Quit event comes from the hook set in Attach; publishing it here as well
    // would send it twice.
    if (_engine) {
        _engine->Quit();
    } else {
        Publish(AppEvent::Quit);
    }
}

} // namespace Platform
