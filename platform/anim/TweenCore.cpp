/*
 * Plays tweens and sequences held as nodes in a pool and addressed by index plus generation. Tick
 * passes the frame time to each playing root; Update deals with the delay and the first start,
 * Advance moves the position through the loops, and ApplyAt writes the value or renders a
 * sequence, whose children are driven through Advance again. User callbacks can run in the middle
 * of this, so a step returns false once its node was killed or redirected, and its callers then
 * stop. Killed nodes stay in place until ReleasePending, because code further up the stack may
 * still refer to them.
 */
#include "platform/anim/TweenCore.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace Platform {

namespace {

// Callbacks that start tweens that complete inside callbacks... end here instead of the stack.
constexpr int MaxCallbackDepth = 64;

// Built-in eases are pinned to exactly 0 and 1 at the ends, so a tween lands on its end value
// without rounding error. A custom curve is evaluated there too, since it may begin or end
// elsewhere.
float EaseValue(const EaseOrCurve& ease, float t) {
    if (!ease.curve) {
        if (t <= 0.0f) {
            return 0.0f;
        }
        if (t >= 1.0f) {
            return 1.0f;
        }
    }
    return ease.Evaluate(t);
}

// A negative, infinite or NaN frame time counts as 0, so one bad frame cannot throw positions off.
float SanitiseDelta(float dt) { return std::isfinite(dt) && dt > 0.0f ? dt : 0.0f; }

} // namespace

TweenCore::TweenCore() {
    _active.reserve(256);
    _pendingRelease.reserve(64);
}

TweenCore::~TweenCore() { Shutdown(); }

// Kills the roots without completing them; their children die along with them, and awaiters are
// told the tween ended. The flag turns a second call, such as the destructor's after an explicit
// Shutdown, into a no-op.
void TweenCore::Shutdown() {
    if (_shuttingDown) {
        return;
    }
    _shuttingDown = true;
    // Size and element are read afresh on each turn, because a kill callback may create tweens;
    // those are appended to _active and killed by this same loop.
    for (size_t i = 0; i < _active.size(); ++i) {
        const uint32_t index = _active[i];
        if (_nodes[index].state == NodeState::Live && _nodes[index].parent == None) {
            Kill(index, false);
        }
    }
    ReleasePending();
    _active.clear();
}

// --- storage

uint32_t TweenCore::Allocate() {
    uint32_t index;
    if (!_free.empty()) {
        // A reused slot keeps the generation its last tween left behind, which is already one
        // higher than in that tween's handles.
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_nodes.size());
        _nodes.emplace_back();
    }
    Node& n = _nodes[index];
    n.state = NodeState::Live;
    return index;
}

void TweenCore::CompactActive() {
    if (!_needsCompaction) {
        return;
    }
    _needsCompaction = false;
    // Tweens that joined a sequence leave the list too; from then on the sequence drives them, and
    // Tick must not advance them a second time.
    std::erase_if(_active, [this](uint32_t index) {
        const Node& n = _nodes[index];
        return n.state != NodeState::Live || n.parent != None;
    });
}

void TweenCore::ReleasePending() {
    // Dead roots leave the active list before their slots can be reused; destroying a node's
    // callbacks may kill further tweens, which are released in the next round.
    while (true) {
        CompactActive();
        if (_pendingRelease.empty()) {
            return;
        }
        for (size_t i = 0; i < _pendingRelease.size();) {
            const uint32_t index = _pendingRelease[i];
            Node& n = _nodes[index];
            if (n.state != NodeState::Dead) {
                ++i;
                continue;
            }
            // The slot is reset and listed as free before the old contents are destroyed, so a
            // captured object whose destructor creates or kills tweens finds the tables
            // consistent.
            Node old = std::move(n);
            n = Node{};
            n.generation = old.generation;
            n.state = NodeState::Free;
            _free.push_back(index);
            // The last entry fills the gap and i stays put, so the moved entry is looked at next.
            _pendingRelease[i] = _pendingRelease.back();
            _pendingRelease.pop_back();
            // `old` goes out of scope here; what it captured may call back into the engine.
        }
    }
}

uint32_t TweenCore::NewTweener(std::unique_ptr<TweenDriver> driver, float duration) {
    const uint32_t index = Allocate();
    Node& n = _nodes[index];
    n.driver = std::move(driver);
    // A negative or NaN duration becomes 0, which makes the tween jump to its end on its first
    // update.
    n.duration = std::isnan(duration) || duration < 0.0f ? 0.0f : duration;
    n.ease = defaultEase;
    n.autoKill = defaultAutoKill;
    n.loopType = defaultLoopType;
    _active.push_back(index);
    return index;
}

uint32_t TweenCore::NewSequence() {
    const uint32_t index = Allocate();
    Node& n = _nodes[index];
    n.isSequence = true;
    // Linear rather than defaultEase: an ease on a sequence bends its whole timeline, on top of
    // the eases of its children.
    n.ease = EaseOrCurve(Ease::Linear);
    n.autoKill = defaultAutoKill;
    n.loopType = defaultLoopType;
    _active.push_back(index);
    return index;
}

Tween TweenCore::HandleOf(uint32_t index) { return Tween(weak_from_this(), index, _nodes[index].generation); }

// Resolves a handle, or gives null once its tween has died. If slot 7 was at generation 3, the
// kill raises it to 4, so an old handle carrying 3 no longer matches even after the slot is
// reused.
TweenCore::Node* TweenCore::Find(uint32_t index, uint32_t generation) {
    if (index >= _nodes.size()) {
        return nullptr;
    }
    Node& n = _nodes[index];
    return n.state == NodeState::Live && n.generation == generation ? &n : nullptr;
}

bool TweenCore::IsRoot(uint32_t index, const char* operation) const {
    if (_nodes[index].parent == None) {
        return true;
    }
    Log::Warning(std::string("Tween: ") + operation + " is ignored on a tween inside a sequence");
    return false;
}

// Length of all loops without the delay: 0.5 seconds with 3 loops gives 1.5. Endless loops give
// infinity, except at zero length, where the result is 0.
double TweenCore::TotalDuration(const Node& n) {
    if (n.loops < 0) {
        return n.duration > 0.0f ? INFINITY : 0.0;
    }
    return static_cast<double>(n.duration) * n.loops;
}

// Time played across loops: loop 2 of a 0.5 second tween at pos 0.2 gives 1.2. A finished tween
// stays in its last loop with pos at the duration, so the result then equals TotalDuration.
double TweenCore::ElapsedTotal(const Node& n) { return static_cast<double>(n.loop) * n.duration + n.pos; }

int TweenCore::ActiveCount() const {
    int count = 0;
    for (uint32_t index : _active) {
        const Node& n = _nodes[index];
        count += n.state == NodeState::Live && n.parent == None ? 1 : 0;
    }
    return count;
}

int TweenCore::PlayingCount() const {
    int count = 0;
    for (uint32_t index : _active) {
        const Node& n = _nodes[index];
        count += n.state == NodeState::Live && n.parent == None && n.playing && !n.complete ? 1 : 0;
    }
    return count;
}

// The result is a snapshot. A caller may kill or create tweens while walking it, but entries later
// in the list can be dead by the time they are reached.
std::vector<uint32_t> TweenCore::RootsWhere(const std::function<bool(const Node&)>& predicate) const {
    std::vector<uint32_t> result;
    for (uint32_t index : _active) {
        const Node& n = _nodes[index];
        if (n.state == NodeState::Live && n.parent == None && predicate(n)) {
            result.push_back(index);
        }
    }
    return result;
}

const TweenCore::IdState* TweenCore::FindIdState(const TweenId& id) const {
    const auto it = _idStates.find(id);
    return it == _idStates.end() ? nullptr : &it->second;
}

// --- callbacks

template <class F>
void TweenCore::Guarded(F&& call, const char* what, bool limited) {
    if (limited && _depth >= MaxCallbackDepth) {
        // Skipped rather than thrown, so the engine's own state stays whole.
        Log::Error(std::string("Tween: a ") + what + " was skipped: callbacks nested deeper than " + std::to_string(MaxCallbackDepth) +
                   " levels");
        return;
    }
    ++_depth;
    try {
        // An exception from user code is logged and goes no further, so the depth is lowered again
        // and the remaining tweens still get their frame.
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween: ") + what + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("Tween: ") + what + " failed with an unknown error");
    }
    --_depth;
}

// Returns false when the callback killed the tween or changed its playback; the caller must then
// stop, as its idea of the position is out of date. While the callback runs its slot is empty, so
// firing the same event again from inside does not recurse into it.
bool TweenCore::Fire(uint32_t index, std::function<void()> Node::*slot) {
    Node& n = _nodes[index];
    const uint32_t epoch = n.epoch;
    if (n.*slot) {
        // Moved out while it runs, so the callback may replace it (or kill the tween) safely.
        const uint32_t version = n.callbackVersion;
        std::function<void()> call = std::move(n.*slot);
        n.*slot = nullptr;
        Guarded(call, "tween callback");
        // Put back only if the callback left its slot alone. An empty slot is not proof of that,
        // since the callback may have cleared it on purpose; the version tells the two apart.
        if (n.callbackVersion == version && !(n.*slot)) {
            n.*slot = std::move(call);
        }
    }
    return Unchanged(index, epoch);
}

void TweenCore::NotifyEnd(uint32_t index, bool completed) {
    Node& n = _nodes[index];
    if (n.endListeners.empty()) {
        return;
    }
    // The list is emptied first, so a listener hears one end only: when Finish has reported a
    // completion, the MarkDead that follows finds nobody left to tell. A listener added during the
    // calls waits for the next end.
    auto listeners = std::move(n.endListeners);
    n.endListeners.clear();
    for (auto& listener : listeners) {
        // Awaiters are never skipped (that would leave them hanging); the task runtime has its
        // own guard against runaway synchronous resumption.
        Guarded([&] { listener(completed); }, "tween awaiter", false);
    }
}

// --- frame

void TweenCore::Tick(float deltaTime, float unscaledDeltaTime) {
    if (_ticking) {
        throw InvalidOperationException("TweenEngine::Tick: called again from inside a tween callback");
    }
    _ticking = true;
    // Clears the flag on every way out, including an exception; otherwise later Ticks would be
    // refused.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{_ticking};

    const float scaled = SanitiseDelta(deltaTime);
    const float unscaled = SanitiseDelta(unscaledDeltaTime);
    ReleasePending();

    // Tweens created during this pass are appended and first play in the next Tick.
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = _active[i];
        Node& n = _nodes[index];
        // Checked again for each entry, because a callback earlier in this pass may have killed
        // the tween or put it into a sequence.
        if (n.state != NodeState::Live || n.parent != None) {
            continue;
        }
        if (n.link) {
            // Starts as false so that a link check that throws counts as a lost link and the tween
            // is killed.
            bool alive = false;
            try {
                alive = n.link();
            } catch (const std::exception& e) {
                Log::Error(std::string("Tween: the link check failed: ") + e.what());
            } catch (...) {
                Log::Error("Tween: the link check failed with an unknown error");
            }
            if (!alive) {
                if (n.state == NodeState::Live) {
                    Kill(index, false);
                }
                continue;
            }
        }
        if (n.state != NodeState::Live || !n.playing) {
            continue;
        }
        // A negative time scale holds the tween still rather than reversing it; direction comes
        // from the backwards flag alone.
        Update(index, (n.unscaled ? unscaled : scaled) * std::max(n.timeScale, 0.0f));
    }
    ReleasePending();
}

// Time left over from the delay is played in the same step. With a delay of 0.1, 0.08 already
// waited and a dt of 0.05, the tween starts and advances by 0.03. Playing backwards skips the
// delay.
void TweenCore::Update(uint32_t index, float dt) {
    Node& n = _nodes[index];
    const uint32_t epoch = n.epoch;
    if (!n.delayDone) {
        if (n.backwards) {
            n.delayDone = true;
        } else {
            n.delayElapsed += dt;
            if (n.delayElapsed < n.delay) {
                return;
            }
            dt = n.delayElapsed - n.delay;
            n.delayDone = true;
        }
    }
    if (!n.started && (!Startup(index) || !Unchanged(index, epoch))) {
        return;
    }
    Advance(index, dt, !n.backwards, true);
}

// Runs once, on first play rather than at creation, so the driver reads the start value as it is
// after the delay. If that fails the whole root dies, not just the child, and false tells the
// callers to stop.
bool TweenCore::Startup(uint32_t index) {
    Node& n = _nodes[index];
    n.started = true;
    if (n.isSequence) {
        n.rendered = 0.0;
        // Lets the first render include items placed exactly at time 0.
        n.renderInclusive = true;
    } else if (n.driver) {
        try {
            n.driver->Startup();
        } catch (const std::exception& e) {
            Log::Error(std::string("Tween: reading the start value failed: ") + e.what());
            MarkDead(RootOf(index), true);
            return false;
        }
    }
    return Fire(index, &Node::onStart);
}

// Moves by amount in one direction, stopping at each loop boundary so that its value is applied
// and, going forward, onStepComplete fires. With duration 1, 3 loops, pos 0.8 and amount 0.5, it
// applies pos 1 in loop 0, then continues to pos 0.3 in loop 1. Returns false if the tween died or
// a callback changed it.
bool TweenCore::Advance(uint32_t index, double amount, bool forward, bool rewindCallback) {
    Node& n = _nodes[index];
    const double d = n.duration;
    double left = std::max(amount, 0.0);
    if (forward) {
        while (true) {
            const double room = d - n.pos;
            if (left < room) {
                n.pos += left;
                return ApplyAt(index);
            }
            left -= room;
            n.pos = d;
            if (!ApplyAt(index) || !Fire(index, &Node::onStepComplete)) {
                return false;
            }
            if (n.loops >= 0 && n.loop + 1 >= n.loops) {
                return Finish(index);
            }
            ++n.loop;
            n.pos = 0.0;
            // Sends the children back to their starts without callbacks. A Yoyo sequence needs no
            // reset, since its next loop plays the timeline back from where it stands.
            if (n.isSequence && n.loopType == LoopType::Restart) {
                SilentChildren(index, false);
            }
            // Finite zero-length loops are not cut short here: they run through to Finish within
            // this one call.
            if (d <= 0.0 ? n.loops < 0 : left <= 0.0) {
                return true; // an endless zero-length tween loops once per step
            }
        }
    }
    while (true) {
        if (left < n.pos) {
            n.pos -= left;
            n.complete = false;
            return ApplyAt(index);
        }
        left -= n.pos;
        n.pos = 0.0;
        n.complete = false;
        if (!ApplyAt(index)) {
            return false;
        }
        // The very beginning is reached: whatever is left of amount is dropped. Only a root stops
        // by itself; a child's position is up to its sequence.
        if (n.loop == 0) {
            if (n.parent == None) {
                n.playing = false;
            }
            return rewindCallback ? Fire(index, &Node::onRewind) : true;
        }
        --n.loop;
        n.pos = d;
        if (n.isSequence && n.loopType == LoopType::Restart) {
            // Back into the previous loop: the children stand at their ends again.
            SilentChildren(index, true);
        }
        if (left <= 0.0) {
            return true;
        }
    }
}

// Yoyo mirrors the odd loops. With duration 2, loop 1 and pos 0.5, a sequence is rendered at 1.5,
// and a plain tween gets t 0.75 instead of 0.25. The mirroring comes before the ease, so the way
// back retraces the way there.
bool TweenCore::ApplyAt(uint32_t index) {
    Node& n = _nodes[index];
    const double d = n.duration;
    const bool mirrored = n.loopType == LoopType::Yoyo && (n.loop & 1) != 0;
    if (n.isSequence) {
        double time = mirrored ? d - n.pos : n.pos;
        if (d > 0.0 && std::isfinite(d) && (n.ease.curve || n.ease.ease != Ease::Linear)) {
            // Clamped because an ease that overshoots would otherwise ask for a time outside the
            // timeline. A plain tween's value is not clamped and may overshoot.
            time = std::clamp(static_cast<double>(EaseValue(n.ease, static_cast<float>(time / d))), 0.0, 1.0) * d;
        }
        if (!Render(index, time)) {
            return false;
        }
    } else if (n.driver) {
        // A zero-length tween has no fraction to compute, so it goes straight to its end.
        double t = d > 0.0 ? n.pos / d : 1.0;
        if (mirrored) {
            t = 1.0 - t;
        }
        try {
            n.driver->Apply(EaseValue(n.ease, static_cast<float>(t)));
        } catch (const std::exception& e) {
            Log::Error(std::string("Tween: setting the value failed: ") + e.what());
            MarkDead(RootOf(index), true);
            return false;
        }
    }
    return Fire(index, &Node::onUpdate);
}

// Brings the timeline from the last rendered time to the new one. An item that ended exactly at
// the old time counts as done and is not visited again, unless renderInclusive says the timeline
// stands fresh at its start.
bool TweenCore::Render(uint32_t sequence, double to) {
    Node& s = _nodes[sequence];
    const uint32_t epoch = s.epoch;
    double from = s.rendered;
    bool inclusive = s.renderInclusive;
    s.rendered = to;
    s.renderInclusive = false;

    if (to > from || (to == from && inclusive)) {
        // A long step is cut at every item start and end it crosses, so what happens inside it
        // happens in timeline order (an earlier item completes before a later callback fires).
        while (true) {
            // Going from 0.5 to 2.5 over items at 0 to 1 and 1 to 2, the passes end at 1, 2 and
            // 2.5.
            double next = to;
            for (const auto& item : s.items) {
                const double end = item.start + item.duration;
                if (item.start > from && item.start < next) {
                    next = item.start;
                }
                if (end > from && end < next) {
                    next = end;
                }
            }
            if (!RenderForward(sequence, from, next, inclusive)) {
                return false;
            }
            if (next >= to) {
                return Unchanged(sequence, epoch);
            }
            from = next;
            // The next pass begins where this one ended, so a callback sitting on the cut must not
            // fire twice.
            inclusive = false;
        }
    }
    if (to < from) {
        // Backward: children in reverse timeline order; callbacks do not fire.
        for (size_t i = s.items.size(); i-- > 0;) {
            if (i >= s.items.size()) {
                continue;
            }
            const double start = s.items[i].start;
            const double length = s.items[i].duration;
            const double end = start + length;
            const uint32_t child = s.items[i].child;
            if (child == None || start >= from) {
                continue;
            }
            // Items that ended before the new time stay finished. Going back from 3 to 1.5 over
            // items at 0 to 1, 1 to 2 and 2 to 3, the last goes to its start, the middle one to
            // 0.5, and the first is not touched. The second condition also takes back a
            // zero-length item standing exactly at the new time.
            if (!(end > to || (length <= 0.0 && end >= to))) {
                continue;
            }
            DriveChild(child, std::clamp(to - start, 0.0, length), false);
            if (!Unchanged(sequence, epoch)) {
                return false;
            }
        }
    }
    return Unchanged(sequence, epoch);
}

bool TweenCore::RenderForward(uint32_t sequence, double from, double to, bool inclusive) {
    Node& s = _nodes[sequence];
    const uint32_t epoch = s.epoch;
    {
        // Items in timeline order; callbacks fire when the timeline passes them.
        for (size_t i = 0; i < s.items.size(); ++i) {
            const double start = s.items[i].start;
            const double end = start + s.items[i].duration;
            // Items are kept sorted by start, so nothing after this one can be due yet.
            if (start > to) {
                break;
            }
            if (!(end > from || (inclusive && end >= from))) {
                continue;
            }
            const uint32_t child = s.items[i].child;
            if (child == None) {
                const uint32_t order = s.items[i].order;
                std::function<void()> call = std::move(s.items[i].callback);
                Guarded(call, "sequence callback");
                // The callback may have added items; find its slot again by insertion order.
                for (auto& item : s.items) {
                    if (item.order == order && item.child == None) {
                        item.callback = std::move(call);
                        break;
                    }
                }
            } else {
                DriveChild(child, std::clamp(to - start, 0.0, end - start), true);
            }
            if (!Unchanged(sequence, epoch)) {
                return false;
            }
        }
    }
    return Unchanged(sequence, epoch);
}

// Turns an absolute time on the child's own timeline into a relative Advance. A child that is no
// longer live is passed over with true, so the sequence carries on without it.
bool TweenCore::DriveChild(uint32_t child, double localTime, bool forward) {
    Node& c = _nodes[child];
    if (c.state != NodeState::Live) {
        return true;
    }
    const uint32_t epoch = c.epoch;
    if (!c.started && (!Startup(child) || !Unchanged(child, epoch))) {
        return false;
    }
    const double current = ElapsedTotal(c);
    if (localTime > current) {
        return Advance(child, localTime - current, true, true);
    }
    if (localTime < current) {
        return Advance(child, current - localTime, false, true);
    }
    if (forward) {
        // A zero-length child has the same elapsed time before and after playing, so neither
        // comparison above moves it; an Advance by 0 is what completes it.
        if (!c.complete && c.duration <= 0.0f) {
            return Advance(child, 0.0, true, true);
        }
        // On arrival exactly at its start, the child still has to show its start value.
        if (!c.complete && current == 0.0) {
            return ApplyAt(child);
        }
    } else if (c.complete && c.duration <= 0.0f) {
        return Advance(child, 0.0, false, true);
    }
    return true;
}

// Stops a root before onComplete runs, so a callback that restarts it is not overruled afterwards.
// In that case false is returned before the autoKill check, and the tween lives on. Children are
// not killed here, because their sequence may loop or rewind and need them again.
bool TweenCore::Finish(uint32_t index) {
    Node& n = _nodes[index];
    const uint32_t epoch = n.epoch;
    n.complete = true;
    if (n.parent == None) {
        n.playing = false;
    }
    const bool same = Fire(index, &Node::onComplete);
    // Awaiters hear a completion even when OnComplete restarted or killed the tween.
    if (n.state == NodeState::Live) {
        NotifyEnd(index, true);
    }
    if (!same || !Unchanged(index, epoch)) {
        return false;
    }
    if (n.parent == None && n.autoKill) {
        MarkDead(index, true);
        return false;
    }
    return true;
}

// Jumps to one end without firing playback callbacks or waking awaiters, for loop resets, Restart
// and Rewind. A tween that never started is left alone when sent to its start, as it has changed
// nothing; sent to its end, it first reads its start value.
void TweenCore::SilentSet(uint32_t index, bool atEnd) {
    Node& n = _nodes[index];
    if (!n.started) {
        if (!atEnd) {
            return;
        }
        n.started = true;
        if (n.driver) {
            try {
                n.driver->Startup();
            } catch (const std::exception& e) {
                Log::Error(std::string("Tween: reading the start value failed: ") + e.what());
            }
        }
    }
    if (atEnd) {
        n.loop = n.loops > 0 ? n.loops - 1 : 0;
        n.pos = n.duration;
        n.complete = n.parent != None;
    } else {
        n.loop = 0;
        n.pos = 0.0;
        n.complete = false;
    }
    const bool mirrored = n.loopType == LoopType::Yoyo && (n.loop & 1) != 0;
    // An even number of Yoyo loops finishes back at the start. With 2 loops the last index is 1,
    // which is mirrored, so atEnd gives the start value; with 3 loops the last index is 2 and the
    // end value is applied.
    const bool atTimelineEnd = atEnd != mirrored;
    if (n.isSequence) {
        SilentChildren(index, atTimelineEnd);
    } else if (n.driver) {
        try {
            n.driver->Apply(EaseValue(n.ease, atTimelineEnd ? 1.0f : 0.0f));
        } catch (const std::exception& e) {
            Log::Error(std::string("Tween: setting the value failed: ") + e.what());
        }
    }
}

void TweenCore::SilentChildren(uint32_t sequence, bool toEnd) {
    Node& n = _nodes[sequence];
    if (toEnd) {
        for (size_t i = 0; i < n.items.size(); ++i) {
            if (n.items[i].child != None) {
                SilentSet(n.items[i].child, true);
            }
        }
    } else {
        // Latest first, so where children share a target the earliest one's start value stays.
        for (size_t i = n.items.size(); i-- > 0;) {
            if (n.items[i].child != None) {
                SilentSet(n.items[i].child, false);
            }
        }
    }
    // Must match where the children now stand, since the next Render measures from here. Back at
    // the start, items at time 0 become due again.
    n.rendered = toEnd ? n.duration : 0.0;
    n.renderInclusive = !toEnd;
}

uint32_t TweenCore::RootOf(uint32_t index) const {
    while (_nodes[index].parent != None) {
        index = _nodes[index].parent;
    }
    return index;
}

// Raising the generation cuts off existing handles, and raising the epoch makes steps still
// running on this node stop. The state changes before anything is called, so a Kill from inside
// onKill does nothing. Children die before their sequence's own onKill fires.
void TweenCore::MarkDead(uint32_t index, bool fireKill) {
    Node& n = _nodes[index];
    if (n.state != NodeState::Live) {
        return;
    }
    n.state = NodeState::Dead;
    ++n.generation;
    ++n.epoch;
    n.playing = false;
    _pendingRelease.push_back(index);
    _needsCompaction = true;
    for (size_t i = 0; i < n.items.size(); ++i) {
        if (n.items[i].child != None) {
            MarkDead(n.items[i].child, fireKill);
        }
    }
    if (fireKill) {
        Fire(index, &Node::onKill);
    }
    NotifyEnd(index, n.complete);
}

// --- options

void TweenCore::SetId(uint32_t index, TweenId id) {
    Node& n = _nodes[index];
    n.id = std::move(id);
    if (n.parent != None || !n.id.IsSet()) {
        return;
    }
    if (const IdState* state = FindIdState(n.id)) {
        // State stored for an id also applies to tweens that get the id later. An id that is not
        // paused does not resume a tween that is.
        if (state->paused) {
            n.playing = false;
        }
        n.timeScale = state->timeScale;
    }
}

void TweenCore::SetDelay(uint32_t index, float delay) {
    if (!IsRoot(index, "SetDelay")) {
        return;
    }
    // Negative and non-finite delays become 0.
    _nodes[index].delay = std::isfinite(delay) && delay > 0.0f ? delay : 0.0f;
}

void TweenCore::SetLoops(uint32_t index, int loops, LoopType type) {
    if (!IsRoot(index, "SetLoops")) {
        return;
    }
    Node& n = _nodes[index];
    // Any negative count means endless and is stored as -1; 0 becomes 1.
    n.loops = loops < 0 ? -1 : std::max(loops, 1);
    n.loopType = type;
}

// --- playback

void TweenCore::Play(uint32_t index) {
    if (!IsRoot(index, "Play")) {
        return;
    }
    Node& n = _nodes[index];
    // The playback methods raise the epoch so that a step in progress, when they are called from a
    // callback, notices the change and stops.
    ++n.epoch;
    // A tween finished going forward has nowhere left to go; it takes Restart or PlayBackwards to
    // move it.
    if (!n.complete || n.backwards) {
        n.playing = true;
    }
}

void TweenCore::Pause(uint32_t index) {
    if (!IsRoot(index, "Pause")) {
        return;
    }
    Node& n = _nodes[index];
    ++n.epoch;
    n.playing = false;
}

void TweenCore::PlayForward(uint32_t index) {
    if (!IsRoot(index, "PlayForward")) {
        return;
    }
    Node& n = _nodes[index];
    ++n.epoch;
    n.backwards = false;
    n.playing = !n.complete;
}

void TweenCore::PlayBackwards(uint32_t index) {
    if (!IsRoot(index, "PlayBackwards")) {
        return;
    }
    Node& n = _nodes[index];
    ++n.epoch;
    n.backwards = true;
    n.playing = true;
}

void TweenCore::Restart(uint32_t index, bool includeDelay) {
    if (!IsRoot(index, "Restart")) {
        return;
    }
    Node& n = _nodes[index];
    ++n.epoch;
    n.backwards = false;
    n.playing = true;
    n.delayElapsed = 0.0f;
    n.delayDone = !includeDelay;
    // Only a started tween has values to put back. It stays started, so the start value read the
    // first time is used again and onStart does not fire twice.
    if (n.started) {
        SilentSet(index, false);
    }
    n.complete = false;
}

void TweenCore::Rewind(uint32_t index, bool includeDelay) {
    if (!IsRoot(index, "Rewind")) {
        return;
    }
    Node& n = _nodes[index];
    ++n.epoch;
    n.playing = false;
    n.backwards = false;
    if (includeDelay) {
        n.delayDone = false;
        n.delayElapsed = 0.0f;
    }
    if (!n.started) {
        return;
    }
    // Taken before SilentSet resets these fields; onRewind is fired only if the tween had actually
    // moved.
    const bool atStart = n.loop == 0 && n.pos == 0.0 && !n.complete;
    SilentSet(index, false);
    if (!atStart) {
        Fire(index, &Node::onRewind);
    }
}

void TweenCore::Complete(uint32_t index) {
    if (!IsRoot(index, "Complete")) {
        return;
    }
    Node& n = _nodes[index];
    ++n.epoch;
    if (n.complete) {
        n.backwards = false;
        n.playing = false;
        return;
    }
    const uint32_t epoch = n.epoch;
    n.backwards = false;
    n.delayDone = true;
    // With endless loops the remaining time would be infinite and Advance would not come to an
    // end.
    if (n.loops < 0) {
        n.loops = n.loop + 1; // an endless tween finishes the loop it is in
    }
    if (!n.started && (!Startup(index) || !Unchanged(index, epoch))) {
        return;
    }
    // Plays the rest in one step, with the callbacks of the loops it crosses. For 3 loops of 0.5
    // at pos 0.2 in loop 1, that is 1.5 minus 0.7, so 0.8.
    Advance(index, TotalDuration(n) - ElapsedTotal(n), true, true);
}

void TweenCore::Kill(uint32_t index, bool complete) {
    if (!IsRoot(index, "Kill")) {
        return;
    }
    Node& n = _nodes[index];
    if (n.state != NodeState::Live) {
        return;
    }
    if (complete && !n.complete) {
        Complete(index);
    }
    // Does nothing if completing already killed the tween through autoKill; a tween that
    // onComplete restarted is still killed.
    MarkDead(index, true);
}

void TweenCore::Goto(uint32_t index, double seconds, bool andPlay) {
    if (!IsRoot(index, "Goto")) {
        return;
    }
    Node& n = _nodes[index];
    ++n.epoch;
    const uint32_t epoch = n.epoch;
    n.delayDone = true;
    if (!n.started && (!Startup(index) || !Unchanged(index, epoch))) {
        return;
    }
    // Seconds count across loops and leave out the delay. For 3 loops of length 1, a target of
    // 2.25 lands in loop 2 at pos 0.25; NaN goes to the start.
    const double target = std::clamp(std::isnan(seconds) ? 0.0 : seconds, 0.0, TotalDuration(n));
    const double current = ElapsedTotal(n);
    bool same = true;
    if (target > current || (target == current && n.duration <= 0.0f && !n.complete)) {
        same = Advance(index, target - current, true, false);
    } else if (target < current) {
        same = Advance(index, current - target, false, false);
    } else {
        same = ApplyAt(index);
    }
    // A callback that paused, restarted or killed the tween on the way has the last word over
    // andPlay.
    if (same && Unchanged(index, epoch)) {
        n.playing = andPlay && !n.complete;
    }
}

// --- sequences

void TweenCore::Insert(uint32_t sequence, double at, uint32_t child, bool setsJoinPoint) {
    Node& s = _nodes[sequence];
    Node& c = _nodes[child];
    if (!s.isSequence) {
        throw InvalidOperationException("Sequence: the handle is not a sequence");
    }
    if (child == sequence) {
        throw InvalidOperationException("Sequence: a sequence cannot contain itself");
    }
    if (c.parent != None) {
        throw InvalidOperationException("Sequence: the tween already belongs to a sequence");
    }
    // A started tween already has a position and a start value of its own, while a sequence
    // expects its children untouched.
    if (c.started) {
        throw InvalidOperationException("Sequence: the tween has already started playing on its own");
    }
    // A cycle of parents would make RootOf and the recursion through children run without end.
    for (uint32_t up = s.parent; up != None; up = _nodes[up].parent) {
        if (up == child) {
            throw InvalidOperationException("Sequence: a sequence cannot contain its own parent");
        }
    }
    if (c.loops < 0) {
        Log::Warning("Sequence: a tween with endless loops plays its loop once inside a sequence");
        c.loops = 1;
    }
    c.parent = sequence;
    c.playing = true;
    _needsCompaction = true;

    SequenceItem item;
    // The delay becomes part of the item's place on the timeline and is then cleared, so it is not
    // waited for twice. Inserted at 2 with a delay of 0.5 and 2 loops of length 1, the item runs
    // from 2.5 to 4.5. Its length is fixed here, which is why SetLoops refuses nested tweens.
    item.start = std::max(at, 0.0) + c.delay;
    item.duration = TotalDuration(c);
    item.child = child;
    item.order = s.nextOrder++;
    c.delay = 0.0f;
    c.delayDone = true;
    // upper_bound puts an item behind those with the same start, so equal starts keep their
    // insertion order.
    const auto position =
        std::upper_bound(s.items.begin(), s.items.end(), item.start, [](double start, const SequenceItem& it) { return start < it.start; });
    const double end = item.start + item.duration;
    s.items.insert(position, std::move(item));
    s.duration = static_cast<float>(std::max(static_cast<double>(s.duration), end));
    if (setsJoinPoint) {
        s.lastInsert = std::max(at, 0.0);
    }
}

void TweenCore::InsertCallback(uint32_t sequence, double at, std::function<void()> callback) {
    Node& s = _nodes[sequence];
    if (!s.isSequence) {
        throw InvalidOperationException("Sequence: the handle is not a sequence");
    }
    SequenceItem item;
    item.start = std::max(at, 0.0);
    item.child = None;
    item.order = s.nextOrder++;
    item.callback = std::move(callback);
    const auto position =
        std::upper_bound(s.items.begin(), s.items.end(), item.start, [](double start, const SequenceItem& it) { return start < it.start; });
    s.lastInsert = item.start;
    // A callback placed past the end lengthens the sequence, otherwise the timeline would not
    // reach it.
    s.duration = static_cast<float>(std::max(static_cast<double>(s.duration), item.start));
    s.items.insert(position, std::move(item));
}

void TweenCore::AppendInterval(uint32_t sequence, double seconds) {
    Node& s = _nodes[sequence];
    if (!s.isSequence) {
        throw InvalidOperationException("Sequence: the handle is not a sequence");
    }
    // No item is stored for the gap, just a later end: a sequence of length 2 with 0.5 appended
    // becomes 2.5, and the join point is the old end, 2.
    s.lastInsert = s.duration;
    s.duration = static_cast<float>(s.duration + std::max(seconds, 0.0));
}

void TweenCore::PrependInterval(uint32_t sequence, double seconds) {
    Node& s = _nodes[sequence];
    if (!s.isSequence) {
        throw InvalidOperationException("Sequence: the handle is not a sequence");
    }
    // Shifting the items by the same amount keeps them sorted by start. A negative interval counts
    // as 0.
    const double shift = std::max(seconds, 0.0);
    for (auto& item : s.items) {
        item.start += shift;
    }
    s.lastInsert += shift;
    s.duration = static_cast<float>(s.duration + shift);
}

} // namespace Platform
