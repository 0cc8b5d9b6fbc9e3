#pragma once

#include "platform/anim/Ease.h"
#include "platform/anim/TweenDriver.h"
#include "platform/anim/TweenId.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Platform {

class TweenCore;

enum class LoopType {
    Restart, // every loop starts again from the start value
    Yoyo,    // odd loops run backwards: 2 loops go there and back
};

// A weak handle to a tween or a sequence of the engine. A default handle, a killed tween and a
// tween whose slot was reused all read as inactive; every operation on an inactive handle does
// nothing. Copies refer to the same tween.
//
// Setters return the handle, so a tween is configured in one expression:
//   engine.To(get, set, 1.0f, 0.3f).SetEase(Ease::InSine).SetLoops(2, LoopType::Yoyo).OnComplete(done);
// A tween starts playing when it is created; its start values are read when it first plays past
// its delay (or when its sequence reaches it), in the tween phase of the frame.
//
// A tween inside a sequence is driven by the sequence: its callbacks still run, but playback
// controls (Play, Pause, Kill, Restart, ...) and timing setters (delay, loops) on it are ignored.
class Tween {
public:
    Tween() = default;

    // --- state
    bool IsActive() const;
    // Active, not paused, not complete (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackwards() const;
    bool IsSequence() const;
    bool IsNested() const;
    // Seconds of one loop, or of all loops (infinite for endless loops); 0 when inactive.
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    // Seconds played, within the current loop or over all loops.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;
    int Loops() const;
    float TimeScale() const;
    TweenId Id() const;
    const void* Target() const;

    // --- options
    Tween& SetEase(EaseOrCurve ease);
    Tween& SetDelay(float seconds);
    // loops < 0: forever; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on the unscaled clock (keeps playing while the game's time scale is 0).
    Tween& SetUnscaled(bool unscaled = true);
    // Takes the id's current pause and time scale (see TweenEngine::Pause).
    Tween& SetId(TweenId id);
    // An object key for TweenEngine::KillTarget; the shortcuts set it to the object they move.
    Tween& SetTarget(const void* target);
    // Asked every frame before the tween plays; once it answers false the tween is killed (the
    // shortcuts link a tween to its object so it dies with it).
    Tween& SetLink(std::function<bool()> alive);
    // Off: the tween stays alive after completing, so it can be played again.
    Tween& SetAutoKill(bool autoKill);
    Tween& SetTimeScale(float scale);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Runs from the given end value to the value the target has when the tween starts.
    Tween& From();
    // Starts from this value instead of the target's current one.
    template <class T>
    Tween& From(T start) {
        if (auto* driver = dynamic_cast<ValueDriver<T>*>(Driver())) {
            driver->SetStart(start);
        }
        return *this;
    }

    // --- callbacks (setting one replaces the previous; a throwing callback is logged)
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnRewind(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // --- playback (synchronous: Complete, Goto, Rewind and Kill run the callbacks they cause at once)
    void Play();
    void Pause();
    void TogglePause();
    // A complete tween played forward stays complete (no second OnComplete).
    void PlayForward();
    // Runs back to the start, then pauses and calls OnRewind (also when it is already there).
    void PlayBackwards();
    void Restart(bool includeDelay = true);
    void Rewind(bool includeDelay = true);
    // Jumps to the end (an endless tween finishes its current loop), calls OnComplete.
    void Complete();
    // complete: jump to the end first (OnComplete runs), then kill. OnKill runs either way.
    void Kill(bool complete = false);
    // Moves to a time over all loops (OnUpdate and passed callbacks run, OnRewind does not).
    void Goto(float seconds, bool andPlay = false);

    // Called once when the tween ends: completed true when it completes (even with auto-kill
    // off), false when it is killed first. Never called for an inactive handle: returns false.
    bool AddEndListener(std::function<void(bool completed)> listener) const;

    bool operator==(const Tween& other) const { return _index == other._index && _generation == other._generation; }

protected:
    friend class TweenCore;
    friend class TweenEngine;
    friend class Sequence;
    Tween(std::weak_ptr<TweenCore> core, uint32_t index, uint32_t generation)
        : _core(std::move(core)), _index(index), _generation(generation) {}
    TweenDriver* Driver() const;

    std::weak_ptr<TweenCore> _core;
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

// A timeline of tweens, intervals and callbacks. Items can be added while it plays (the timeline
// grows); a tween can belong to one sequence only and must not have started on its own yet.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the current end.
    Sequence& Append(const Tween& tween);
    // At the start of the item added last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& JoinCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    friend class TweenCore;
    friend class TweenEngine;
    Sequence(std::weak_ptr<TweenCore> core, uint32_t index, uint32_t generation) : Tween(std::move(core), index, generation) {}
};

} // namespace Platform
