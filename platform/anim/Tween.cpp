/*
 * Implements the tween and sequence handles as a thin layer over TweenCore, which owns the nodes.
 * Each call first resolves the handle's index and generation to a node; if that fails, getters
 * return a neutral value and setters and controls do nothing. Plain options are written straight
 * into the node, while whatever affects timing, playback or the layout of a sequence goes through
 * the core. The setters return the handle even when it is inactive, so a chain of calls never
 * breaks.
 */
#include "platform/anim/Tween.h"

#include "platform/anim/TweenCore.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

#include <cmath>

namespace Platform {

namespace {

// The outcome of resolving a handle, meant to live for one call. It shares ownership of the core,
// so the node pointer does not outlive its owner even if a callback run by that call lets go of
// the engine.
struct Resolved {
    std::shared_ptr<TweenCore> core;
    TweenCore::Node* node = nullptr;
    // Testing the node is enough: it is only ever found through a core, so a set node means a set
    // core.
    explicit operator bool() const { return node != nullptr; }
};

// Two things can make a handle inactive: the core is gone, so lock gives null, or Find has no node
// for this index and generation. Both leave node null.
Resolved Resolve(const std::weak_ptr<TweenCore>& weak, uint32_t index, uint32_t generation) {
    Resolved r;
    r.core = weak.lock();
    if (r.core) {
        r.node = r.core->Find(index, generation);
    }
    return r;
}

} // namespace

// Works only inside a handle's members, as it reads their three fields. Each use resolves anew, so
// a tween killed between two calls is noticed.
#define MG_RESOLVE(name) const Resolved name = Resolve(_core, _index, _generation)

bool Tween::IsActive() const {
    MG_RESOLVE(r);
    return static_cast<bool>(r);
}

bool Tween::IsPlaying() const {
    MG_RESOLVE(r);
    if (!r) {
        return false;
    }
    uint32_t index = _index;
    // A nested tween is driven by its sequence, so the outermost one decides. The first tween of a
    // running sequence therefore still reads as playing while the second one runs.
    while (r.core->At(index).parent != TweenCore::None) {
        index = r.core->At(index).parent;
    }
    const auto& root = r.core->At(index);
    // A complete tween counts as playing only when it is running backwards from its end.
    return root.playing && !(root.complete && !root.backwards);
}

bool Tween::IsComplete() const {
    MG_RESOLVE(r);
    return r && r.node->complete;
}

bool Tween::IsBackwards() const {
    MG_RESOLVE(r);
    return r && r.node->backwards;
}

bool Tween::IsSequence() const {
    MG_RESOLVE(r);
    return r && r.node->isSequence;
}

bool Tween::IsNested() const {
    MG_RESOLVE(r);
    return r && r.node->parent != TweenCore::None;
}

float Tween::Duration(bool includeLoops) const {
    MG_RESOLVE(r);
    if (!r) {
        return 0.0f;
    }
    // The total of an endless tween is infinite, which survives the conversion to float.
    return includeLoops ? static_cast<float>(TweenCore::TotalDuration(*r.node)) : r.node->duration;
}

float Tween::Delay() const {
    MG_RESOLVE(r);
    return r ? r.node->delay : 0.0f;
}

float Tween::Elapsed(bool includeLoops) const {
    MG_RESOLVE(r);
    if (!r) {
        return 0.0f;
    }
    return static_cast<float>(includeLoops ? TweenCore::ElapsedTotal(*r.node) : r.node->pos);
}

int Tween::CompletedLoops() const {
    MG_RESOLVE(r);
    if (!r) {
        return 0;
    }
    // Once complete, the loop counter gives way to the configured count. max turns a count of 0 or
    // a negative, endless one into 1.
    return r.node->complete ? std::max(r.node->loops, 1) : r.node->loop;
}

int Tween::Loops() const {
    MG_RESOLVE(r);
    return r ? r.node->loops : 0;
}

float Tween::TimeScale() const {
    MG_RESOLVE(r);
    return r ? r.node->timeScale : 0.0f;
}

TweenId Tween::Id() const {
    MG_RESOLVE(r);
    return r ? r.node->id : TweenId();
}

const void* Tween::Target() const {
    MG_RESOLVE(r);
    return r ? r.node->target : nullptr;
}

// The node keeps ownership, so the pointer is for immediate use only. It is null for an inactive
// handle, and From(start) then does nothing, just as it does when the driver holds another value
// type.
TweenDriver* Tween::Driver() const {
    MG_RESOLVE(r);
    return r ? r.node->driver.get() : nullptr;
}

Tween& Tween::SetEase(EaseOrCurve ease) {
    MG_RESOLVE(r);
    if (r) {
        // An unset ease takes the core's default at this moment; changing that default later does
        // not reach this tween.
        r.node->ease = ease.IsUnset() ? r.core->defaultEase : std::move(ease);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    MG_RESOLVE(r);
    if (r) {
        // Nesting is not checked here: the core is what ignores a delay or loops set on a tween
        // inside a sequence.
        r.core->SetDelay(_index, seconds);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    MG_RESOLVE(r);
    if (r) {
        r.core->SetLoops(_index, loops, type);
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    MG_RESOLVE(r);
    if (r) {
        r.node->unscaled = unscaled;
    }
    return *this;
}

Tween& Tween::SetId(TweenId id) {
    MG_RESOLVE(r);
    if (r) {
        // Goes through the core rather than into the node, because the tween must also take on the
        // pause and time scale in force for the id.
        r.core->SetId(_index, std::move(id));
    }
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    MG_RESOLVE(r);
    if (r) {
        r.node->target = target;
    }
    return *this;
}

Tween& Tween::SetLink(std::function<bool()> alive) {
    MG_RESOLVE(r);
    if (r) {
        r.node->link = std::move(alive);
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    MG_RESOLVE(r);
    if (r) {
        r.node->autoKill = autoKill;
    }
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    MG_RESOLVE(r);
    if (r) {
        // Negative, infinite and NaN scales all become 0, so -2 holds the tween still instead of
        // reversing it; PlayBackwards is the way to reverse.
        r.node->timeScale = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    MG_RESOLVE(r);
    if (r && r.node->driver) {
        // The start value has been read by now, so a change would come too late. A node without a
        // driver is passed over silently, with no warning.
        if (r.node->started) {
            Log::Warning("Tween: SetRelative after the tween started is ignored");
        } else {
            r.node->driver->SetRelative(relative);
        }
    }
    return *this;
}

Tween& Tween::From() {
    MG_RESOLVE(r);
    if (r && r.node->driver) {
        if (r.node->started) {
            Log::Warning("Tween: From after the tween started is ignored");
        } else {
            r.node->driver->SetFrom();
        }
    }
    return *this;
}

// Generates one setter per callback. An empty function clears the callback, and callbackVersion
// goes up on every set, that one included, so a setter written by hand has to raise it too.
#define MG_CALLBACK_SETTER(Name, field)                  \
    Tween& Tween::Name(std::function<void()> callback) { \
        MG_RESOLVE(r);                                   \
        if (r) {                                         \
            r.node->field = std::move(callback);         \
            ++r.node->callbackVersion;                   \
        }                                                \
        return *this;                                    \
    }

MG_CALLBACK_SETTER(OnStart, onStart)
MG_CALLBACK_SETTER(OnUpdate, onUpdate)
MG_CALLBACK_SETTER(OnStepComplete, onStepComplete)
MG_CALLBACK_SETTER(OnComplete, onComplete)
MG_CALLBACK_SETTER(OnRewind, onRewind)
MG_CALLBACK_SETTER(OnKill, onKill)

#undef MG_CALLBACK_SETTER

void Tween::Play() {
    MG_RESOLVE(r);
    if (r) {
        r.core->Play(_index);
    }
}

void Tween::Pause() {
    MG_RESOLVE(r);
    if (r) {
        r.core->Pause(_index);
    }
}

void Tween::TogglePause() {
    MG_RESOLVE(r);
    if (r) {
        // Looks at the tween's own flag, not at IsPlaying, which would ask the outermost sequence
        // and also take completion into account.
        if (r.node->playing) {
            r.core->Pause(_index);
        } else {
            r.core->Play(_index);
        }
    }
}

void Tween::PlayForward() {
    MG_RESOLVE(r);
    if (r) {
        r.core->PlayForward(_index);
    }
}

void Tween::PlayBackwards() {
    MG_RESOLVE(r);
    if (r) {
        r.core->PlayBackwards(_index);
    }
}

void Tween::Restart(bool includeDelay) {
    MG_RESOLVE(r);
    if (r) {
        r.core->Restart(_index, includeDelay);
    }
}

void Tween::Rewind(bool includeDelay) {
    MG_RESOLVE(r);
    if (r) {
        r.core->Rewind(_index, includeDelay);
    }
}

void Tween::Complete() {
    MG_RESOLVE(r);
    if (r) {
        r.core->Complete(_index);
    }
}

void Tween::Kill(bool complete) {
    MG_RESOLVE(r);
    if (r) {
        // Callbacks run inside this call, and r keeps the core alive until it returns.
        r.core->Kill(_index, complete);
    }
}

void Tween::Goto(float seconds, bool andPlay) {
    MG_RESOLVE(r);
    if (r) {
        r.core->Goto(_index, seconds, andPlay);
    }
}

// Listeners add up, unlike the callbacks above, where the last one set wins. On false the listener
// has been dropped, so a caller waiting for the end must carry on by itself. It is const because
// the node changes, not the handle.
bool Tween::AddEndListener(std::function<void(bool completed)> listener) const {
    MG_RESOLVE(r);
    if (!r) {
        return false;
    }
    r.node->endListeners.push_back(std::move(listener));
    return true;
}

// --- sequences

namespace {

// Both handles live and from the same engine, else a logged no-op.
bool ResolvePair(const Resolved& sequence, const Resolved& tween, const char* operation) {
    if (!sequence) {
        Log::Warning(std::string("Sequence: ") + operation + " on an inactive sequence is ignored");
        return false;
    }
    if (!tween) {
        Log::Warning(std::string("Sequence: ") + operation + " of an inactive tween is ignored");
        return false;
    }
    // Unlike an inactive handle this throws: an index means something only in its own core, and in
    // another it would pick an unrelated tween.
    if (sequence.core != tween.core) {
        throw InvalidOperationException("Sequence: the tween belongs to another engine");
    }
    return true;
}

} // namespace

Sequence& Sequence::Append(const Tween& tween) {
    MG_RESOLVE(r);
    const Resolved t = Resolve(tween._core, tween._index, tween._generation);
    if (ResolvePair(r, t, "Append")) {
        // The current duration is the end of the timeline. After appending tweens of 1 and 0.5
        // seconds without delay, the next one starts at 1.5.
        r.core->Insert(_index, r.node->duration, tween._index, true);
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    MG_RESOLVE(r);
    const Resolved t = Resolve(tween._core, tween._index, tween._generation);
    if (ResolvePair(r, t, "Join")) {
        // Starts together with the item added last: joined after those same two tweens, a third
        // starts at 1, beside the second.
        r.core->Insert(_index, r.node->lastInsert, tween._index, false);
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    MG_RESOLVE(r);
    const Resolved t = Resolve(tween._core, tween._index, tween._generation);
    if (ResolvePair(r, t, "Insert")) {
        r.core->Insert(_index, atSeconds, tween._index, true);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    MG_RESOLVE(r);
    if (r) {
        r.core->AppendInterval(_index, seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    MG_RESOLVE(r);
    if (r) {
        r.core->PrependInterval(_index, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    MG_RESOLVE(r);
    if (r) {
        // The time is fixed now: items appended afterwards do not push the callback further back.
        r.core->InsertCallback(_index, r.node->duration, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::JoinCallback(std::function<void()> callback) {
    MG_RESOLVE(r);
    if (r) {
        // Uses the same mark as Join, so the callback falls at the start of the last item, not at
        // its end.
        r.core->InsertCallback(_index, r.node->lastInsert, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    MG_RESOLVE(r);
    if (r) {
        r.core->InsertCallback(_index, atSeconds, std::move(callback));
    }
    return *this;
}

#undef MG_RESOLVE

} // namespace Platform
