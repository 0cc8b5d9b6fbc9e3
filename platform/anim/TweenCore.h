#pragma once

// The engine's storage and playback rules. Internal to platform/anim: use TweenEngine and Tween.

#include "platform/anim/Tween.h"

#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace Platform {

class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    static constexpr uint32_t None = std::numeric_limits<uint32_t>::max();

    struct SequenceItem {
        double start = 0.0;    // where the item's window opens on the timeline
        double duration = 0.0; // length of the window (all loops of a child)
        uint32_t child = None; // None: a callback item
        uint32_t order = 0;    // insertion order, breaks ties of equal starts
        std::function<void()> callback;
    };

    struct IdState {
        bool paused = false;
        float timeScale = 1.0f;
    };

    enum class NodeState : uint8_t { Free, Live, Dead };

    struct Node {
        uint32_t generation = 1;
        NodeState state = NodeState::Free;
        bool isSequence = false;
        uint32_t parent = None;

        float duration = 0.0f;
        float delay = 0.0f;
        float timeScale = 1.0f;
        int loops = 1;
        LoopType loopType = LoopType::Restart;

        int loop = 0;     // index of the current loop
        double pos = 0.0; // time within the current loop
        float delayElapsed = 0.0f;
        bool playing = true;
        bool backwards = false;
        bool started = false;
        bool delayDone = false;
        bool complete = false;
        bool autoKill = true;
        bool unscaled = false;

        EaseOrCurve ease;
        TweenId id;
        const void* target = nullptr;
        std::function<bool()> link;

        std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onRewind, onKill;
        uint32_t callbackVersion = 0;
        uint32_t epoch = 0; // bumped by every control call, so a running step notices it

        std::unique_ptr<TweenDriver> driver;

        std::vector<SequenceItem> items; // sorted by (start, order)
        uint32_t nextOrder = 0;
        double lastInsert = 0.0;
        double rendered = 0.0;       // timeline time the children were last brought to
        bool renderInclusive = true; // the next render also fires what sits exactly at `rendered`

        std::vector<std::function<void(bool)>> endListeners;
    };

    TweenCore();
    ~TweenCore();

    void Shutdown();
    void Tick(float deltaTime, float unscaledDeltaTime);

    // creation
    uint32_t NewTweener(std::unique_ptr<TweenDriver> driver, float duration);
    uint32_t NewSequence();
    Tween HandleOf(uint32_t index);

    // lookup: a live node for a handle, else null
    Node* Find(uint32_t index, uint32_t generation);
    Node& At(uint32_t index) { return _nodes[index]; }

    // options
    void SetId(uint32_t index, TweenId id);
    void SetDelay(uint32_t index, float delay);
    void SetLoops(uint32_t index, int loops, LoopType type);

    // playback
    void Play(uint32_t index);
    void Pause(uint32_t index);
    void PlayForward(uint32_t index);
    void PlayBackwards(uint32_t index);
    void Restart(uint32_t index, bool includeDelay);
    void Rewind(uint32_t index, bool includeDelay);
    void Complete(uint32_t index);
    void Kill(uint32_t index, bool complete);
    void Goto(uint32_t index, double seconds, bool andPlay);

    // sequences
    void Insert(uint32_t sequence, double at, uint32_t child, bool setsJoinPoint);
    void InsertCallback(uint32_t sequence, double at, std::function<void()> callback);
    void AppendInterval(uint32_t sequence, double seconds);
    void PrependInterval(uint32_t sequence, double seconds);

    // groups
    std::vector<uint32_t> RootsWhere(const std::function<bool(const Node&)>& predicate) const;
    IdState& IdStateOf(const TweenId& id) { return _idStates[id]; }
    const IdState* FindIdState(const TweenId& id) const;

    EaseOrCurve defaultEase{Ease::OutQuad};
    bool defaultAutoKill = true;
    LoopType defaultLoopType = LoopType::Restart;

    int ActiveCount() const;
    int PlayingCount() const;

    // Whether a node may be controlled directly (logs once for a nested one).
    bool IsRoot(uint32_t index, const char* operation) const;
    static double TotalDuration(const Node& node);
    static double ElapsedTotal(const Node& node);

private:
    uint32_t Allocate();
    void ReleasePending();
    void CompactActive();

    void Update(uint32_t index, float dt);
    bool Startup(uint32_t index);
    // Moves a node by amount seconds of its own time, forward or backward. Returns false when a
    // callback changed or killed the node on the way.
    bool Advance(uint32_t index, double amount, bool forward, bool rewindCallback);
    bool ApplyAt(uint32_t index);
    bool Render(uint32_t sequence, double to);
    bool RenderForward(uint32_t sequence, double from, double to, bool inclusive);
    bool DriveChild(uint32_t child, double localTime, bool forward);
    bool Finish(uint32_t index);
    void SilentSet(uint32_t index, bool atEnd);
    void SilentChildren(uint32_t sequence, bool toEnd);
    uint32_t RootOf(uint32_t index) const;
    void MarkDead(uint32_t index, bool fireKill);
    void NotifyEnd(uint32_t index, bool completed);

    // Runs a node's callback guarded against throws and against being replaced while it runs.
    // Returns false when the node was changed by it.
    bool Fire(uint32_t index, std::function<void()> Node::*slot);
    template <class F>
    void Guarded(F&& call, const char* what, bool limited = true);
    bool Unchanged(uint32_t index, uint32_t epoch) const {
        const Node& n = _nodes[index];
        return n.state == NodeState::Live && n.epoch == epoch;
    }

    std::deque<Node> _nodes; // stable addresses: callbacks may add nodes while one is in use
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _active; // top-level nodes in creation order
    std::vector<uint32_t> _pendingRelease;
    std::map<TweenId, IdState> _idStates;
    bool _ticking = false;
    bool _shuttingDown = false;
    int _depth = 0;
    bool _needsCompaction = false;
};

} // namespace Platform
