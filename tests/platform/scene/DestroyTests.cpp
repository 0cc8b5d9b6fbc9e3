/*
 * Pins down what destroying objects and components does inside the call and what waits for the end
 * of the frame. The tests build small trees in the fixture's scene, let probes write their
 * callbacks into the shared events list, and compare that list with the exact order expected.
 * Callbacks, detaching and token cancellation happen before Destroy returns, while memory is
 * released when a frame ends. References to destroyed objects are therefore used only until the
 * next RunFrames. The later tests destroy from within callbacks and loops, then look at coroutines
 * tied to a destruction token.
 */
#include "SceneTestSupport.h"

#include "platform/async/AsyncExceptions.h"
#include "platform/async/Task.h"
#include "platform/async/Waits.h"
#include "platform/scene/Queries.h"

#include <algorithm>

namespace Platform::SceneTests {
namespace {

using DestroyTest = SceneFixture;

// Two passes over the subtree: every OnDisable comes before the first OnDestroy. Within a pass a
// parent precedes its child, and components of one object follow the order they were added, hence
// p1, p2, c.
TEST_F(DestroyTest, DisablesThenDestroysTheSubtreeParentsFirstInsideTheCall) {
    GameObject& p = scene.CreateGameObject("P");
    p.AddComponent<QuietProbe>(events, "p1");
    p.AddComponent<QuietProbe>(events, "p2");
    GameObject& c = p.CreateChild("C");
    c.AddComponent<QuietProbe>(events, "c");
    GameObject& sleeping = p.CreateChild("S");
    sleeping.SetActive(false);
    sleeping.AddComponent<QuietProbe>(events, "s"); // never woke: no OnDisable, no OnDestroy
    events.clear();
    p.Destroy();
    EXPECT_EQ(events, (Events{"p1.OnDisable", "p2.OnDisable", "c.OnDisable", "p1.OnDestroy", "p2.OnDestroy", "c.OnDestroy"}));
}

TEST_F(DestroyTest, DetachesAtOnceAndFreesAtTheEndOfTheFrame) {
    GameObject& p = scene.CreateGameObject("P");
    GameObject& c = p.CreateChild("C");
    auto& probe = c.AddComponent<QuietProbe>(events, "c");
    Ref<GameObject> ref(c);
    Ref<QuietProbe> probeRef(probe);
    c.Destroy();
    EXPECT_TRUE(c.IsDestroyed());
    // The "being destroyed" state holds only while the call runs; afterwards only IsDestroyed is
    // true.
    EXPECT_FALSE(c.IsBeingDestroyed());
    EXPECT_TRUE(probe.IsDestroyed());
    EXPECT_EQ(p.ChildCount(), 0u);
    // A Ref turns false as soon as its target is destroyed, although the memory is still there
    // until the frame ends.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(FindFirstComponentOfType<QuietProbe>(scene, true), nullptr);
    // One entry for the object; its component is not counted separately.
    EXPECT_EQ(engine->PendingFreeCount(), 1u);
    events.clear();
    c.Destroy(); // a second destroy does nothing
    EXPECT_TRUE(events.empty());
    // From here on c and probe refer to freed memory and must not be touched.
    engine->RunFrames(1);
    EXPECT_EQ(engine->PendingFreeCount(), 0u);
}

// Records what a component can observe about itself from inside its teardown callbacks.
class StateSpy : public Component {
public:
    explicit StateSpy(Events& e) : _e(e) {}

protected:
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Adds one suffix for each condition that holds: the component being destroyed, its object
    // being destroyed, the object still having a parent. With all three, OnDisable gives
    // "OnDisable being object attached".
    void Note(const std::string& what) {
        _e.push_back(what + (IsBeingDestroyed() ? " being" : "") + (GetGameObject().IsBeingDestroyed() ? " object" : "") +
                     (GetGameObject().Parent() ? " attached" : ""));
    }

private:
    Events& _e;
};

// Detaching comes after the callbacks: both still see the parent, yet Parent() is null once
// Destroy has returned.
TEST_F(DestroyTest, CallbacksSeeTheObjectBeingDestroyedStillInPlace) {
    GameObject& p = scene.CreateGameObject("P");
    GameObject& c = p.CreateChild("C");
    c.AddComponent<StateSpy>(events);
    c.Destroy();
    EXPECT_EQ(events, (Events{"OnDisable being object attached", "OnDestroy being object attached"}));
    EXPECT_EQ(c.Parent(), nullptr);
}

// Destroys a target from its Update.
class Killer : public Component {
public:
    // Becomes false once the target is destroyed, so later updates skip it and do not destroy
    // twice.
    Ref<GameObject> target;
    bool self = false;

protected:
    void Update() override {
        if (self) {
            GetGameObject().Destroy();
        } else if (target) {
            target->Destroy();
        }
    }
};

// K was created first, so its Update destroys V before V's turn comes. S then destroys itself in
// the middle of the loop, and W, next in line, must still get its update.
TEST_F(DestroyTest, DestroyDuringUpdateSkipsTheVictimsUpdateAndKeepsTheLoopSafe) {
    GameObject& killer = scene.CreateGameObject("K");
    auto& k = killer.AddComponent<Killer>();
    GameObject& victim = scene.CreateGameObject("V");
    victim.AddComponent<Probe>(events, "v");
    GameObject& suicidal = scene.CreateGameObject("S");
    suicidal.AddComponent<Killer>().self = true;
    GameObject& survivor = scene.CreateGameObject("W");
    auto& w = survivor.AddComponent<Probe>(events, "w");
    k.target = Ref<GameObject>(victim);
    engine->RunFrames(1); // the victim is freed at the end of this frame
    EXPECT_EQ(std::count(events.begin(), events.end(), "v.Update"), 0);
    // Start ran although Update did not: the starts of a frame come before its first update.
    EXPECT_EQ(std::count(events.begin(), events.end(), "v.Start"), 1);
    EXPECT_EQ(w.updates, 1);
    // K and W remain; V and S left the roots at once.
    EXPECT_EQ(scene.RootCount(), 2u);
    engine->RunFrames(2);
    EXPECT_EQ(w.updates, 3);
    // The entries left are K's Killer and W's probe.
    EXPECT_EQ(engine->UpdateListSize(), 2u);
}

// Destroys its parent from OnDestroy, and its sibling from OnDisable.
class Chain : public Component {
public:
    explicit Chain(Events& e) : _e(e) {}
    // Left empty, OnDisable only logs.
    Ref<GameObject> onDisable;

protected:
    void OnDisable() override {
        _e.push_back("chain.OnDisable");
        if (onDisable) {
            onDisable->Destroy();
        }
    }
    void OnDestroy() override {
        _e.push_back("chain.OnDestroy");
        // The parent is still reachable in OnDestroy, so this starts destroying an ancestor while
        // the child's own destruction is unfinished.
        if (GameObject* parent = GetGameObject().Parent()) {
            parent->Destroy();
        }
    }

private:
    Events& _e;
};

// The nested calls finish before the outer one goes on. c's OnDisable destroys Sib completely,
// then c's OnDestroy destroys P. P's walk meets c, already being destroyed, and must not call its
// callbacks again, so each name appears once per callback.
TEST_F(DestroyTest, DestroysStartedFromCallbacksRunEachCallbackOnce) {
    GameObject& p = scene.CreateGameObject("P");
    p.AddComponent<QuietProbe>(events, "p");
    GameObject& c = p.CreateChild("C");
    auto& chain = c.AddComponent<Chain>(events);
    GameObject& sibling = p.CreateChild("Sib");
    sibling.AddComponent<QuietProbe>(events, "sib");
    chain.onDisable = Ref<GameObject>(sibling);
    events.clear();
    c.Destroy();
    EXPECT_EQ(events, (Events{"chain.OnDisable", "sib.OnDisable", "sib.OnDestroy", "chain.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_EQ(scene.RootCount(), 0u);
    engine->RunFrames(1);
    EXPECT_EQ(engine->PendingFreeCount(), 0u);
}

// Unlike a destroy of the parent, each child is a destroy of its own: a gets both callbacks before
// b gets its first.
TEST_F(DestroyTest, DestroyAllChildrenGoesFirstToLast) {
    GameObject& p = scene.CreateGameObject("P");
    for (const char* name : {"a", "b", "c"}) {
        p.CreateChild(name).AddComponent<QuietProbe>(events, name);
    }
    events.clear();
    p.DestroyAllChildren();
    EXPECT_EQ(events, (Events{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(p.ChildCount(), 0u);
    EXPECT_FALSE(p.IsDestroyed());
}

TEST_F(DestroyTest, DestroyingOneComponentLeavesTheOthers) {
    GameObject& o = scene.CreateGameObject("O");
    auto& a = o.AddComponent<QuietProbe>(events, "a");
    o.AddComponent<Probe>(events, "b");
    events.clear();
    // Only this component is torn down; the object and its other probe stay usable.
    a.Destroy();
    EXPECT_EQ(events, (Events{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(o.GetComponent<QuietProbe>(), nullptr);
    EXPECT_NE(o.GetComponent<Probe>(), nullptr);
    engine->RunFrames(1);
    EXPECT_EQ(engine->PendingFreeCount(), 0u);
    o.Destroy();
    EXPECT_EQ(events.back(), "b.OnDestroy");
}

// Creating a child or adding a component throws, whereas SetParent to a destroyed object only logs
// a warning and leaves the parent as it was.
TEST_F(DestroyTest, CreatingUnderOrAddingToADestroyedObjectThrows) {
    GameObject& o = scene.CreateGameObject("O");
    o.Destroy();
    EXPECT_THROW(o.CreateChild("x"), InvalidOperationException);
    EXPECT_THROW(o.AddComponent<QuietProbe>(events, "x"), InvalidOperationException);
    GameObject& other = scene.CreateGameObject("Other");
    other.SetParent(&o); // refused with a warning
    EXPECT_EQ(other.Parent(), nullptr);
    EXPECT_TRUE(sink->Contains(LogLevel::Warning, "SetParent ignored"));
}

// The component's token is cancelled before its object's, and both before Destroy returns.
TEST_F(DestroyTest, DestructionTokenAndLifetimeEndWithTheObject) {
    GameObject& o = scene.CreateGameObject("O");
    auto& c = o.AddComponent<QuietProbe>(events, "c");
    CancellationToken objectToken = o.DestroyToken();
    CancellationToken componentToken = c.DestroyToken();
    int disposed = 0;
    c.Lifetime().Add([&disposed] { ++disposed; });
    Events order;
    auto reg = componentToken.Register([&] { order.push_back("component token"); });
    auto reg2 = objectToken.Register([&] { order.push_back("object token"); });
    EXPECT_FALSE(componentToken.IsCancellationRequested());
    o.Destroy();
    EXPECT_TRUE(objectToken.IsCancellationRequested());
    EXPECT_TRUE(componentToken.IsCancellationRequested());
    EXPECT_EQ(disposed, 1);
    EXPECT_EQ(order, (Events{"component token", "object token"}));
    // Asked for after the destroy: already over.
    GameObject& late = scene.CreateGameObject("Late");
    late.Destroy();
    EXPECT_TRUE(late.DestroyToken().IsCancellationRequested());
    // Adding to a lifetime that has already ended runs the action immediately, which takes
    // disposed from 1 to 2.
    late.Lifetime().Add([&disposed] { ++disposed; });
    EXPECT_EQ(disposed, 2);
}

// A component whose coroutine waits on frames and delays with its destruction token.
class Worker : public Component {
public:
    Worker(Events& log) : _log(log) {}
    // The token is fetched once, before the first wait, and passed to both waits. Cancelling it
    // makes the pending co_await throw, so no line after that wait touches the component. The
    // handler uses only _log, whose list belongs to the test and outlives the component, and by
    // catching the exception it lets the task complete normally.
    Task<> Run() {
        auto token = DestroyToken();
        try {
            co_await NextFrame(token);
            _log.push_back("frame " + GetGameObject().Name());
            co_await Delay(1.0, token);
            _log.push_back("delay " + GetGameObject().Name());
        } catch (const OperationCanceledException&) {
            _log.push_back("canceled");
        }
    }

private:
    Events& _log;
};

TEST_F(DestroyTest, CoroutineAwaitingWithTheDestructionTokenNeverResumesIntoTheDestroyedComponent) {
    GameObject& o = scene.CreateGameObject("W");
    auto& worker = o.AddComponent<Worker>(events);
    Task<> task = worker.Run();
    engine->RunFrames(1);
    EXPECT_EQ(events, (Events{"frame W"}));
    // The cancellation reaches the coroutine inside Destroy, so "canceled" is logged before any
    // further frame runs.
    o.Destroy();
    EXPECT_EQ(events, (Events{"frame W", "canceled"}));
    // At 1/60 second a frame this is two seconds, twice the delay.
    engine->RunFrames(120); // well past the delay; the object is long freed
    EXPECT_EQ(events, (Events{"frame W", "canceled"}));
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(DestroyTest, CoroutineStartedOnAnAlreadyDestroyedComponentEndsAtItsFirstWait) {
    GameObject& o = scene.CreateGameObject("W");
    auto& worker = o.AddComponent<Worker>(events);
    o.Destroy();
    // The component is destroyed but not yet freed, as no frame has run since, so calling Run is
    // still valid. Its token is already cancelled, so NextFrame throws at once and "canceled" is
    // logged before Run returns.
    Task<> task = worker.Run();
    EXPECT_EQ(events, (Events{"canceled"}));
    engine->RunFrames(2);
    EXPECT_EQ(events, (Events{"canceled"}));
}

} // namespace
} // namespace Platform::SceneTests
