/*
 * Pins down the order in which the engine calls a component's callbacks, from being added to an
 * object through activation, frames and failures. Probe components append strings such as
 * "a.Awake" to the shared events list, and a test compares that list with the full expected
 * sequence, so an extra or misplaced call fails as surely as a missing one. Cases that need no
 * frame sit in a table run by one parameterised test. The others call RunFrames, because Start and
 * the per-frame callbacks run only inside a frame, while Awake, OnEnable and OnDisable run inside
 * the call that causes them.
 */
#include "SceneTestSupport.h"

#include <functional>
#include <stdexcept>

namespace Platform::SceneTests {
namespace {

using LifecycleTest = SceneFixture;

// AddComponent on an active object calls Awake and OnEnable before it returns, while Start is held
// back until a frame runs. Over two frames Start comes once, followed by two Update and LateUpdate
// pairs.
TEST_F(LifecycleTest, AddedToActiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    GameObject& object = scene.CreateGameObject("A");
    object.AddComponent<Probe>(events, "a");
    EXPECT_EQ(events, (Events{"a.Awake", "a.OnEnable"}));
    events.clear();
    engine->RunFrames(2);
    EXPECT_EQ(events, (Events{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

// One table row: act performs the steps and expected is the whole event list afterwards, not just
// a part of it. The name becomes part of the test's name, so it has to be unique and made of
// letters and digits.
struct Case {
    const char* name;
    std::function<void(Scene&, Events&)> act;
    Events expected;
};

class LifecycleOrder : public SceneFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(LifecycleOrder, CallbacksInOrder) {
    GetParam().act(scene, events);
    EXPECT_EQ(events, GetParam().expected);
}

// No row runs a frame, so neither Start nor Update can appear in the expected lists. A "--" entry
// splits the events before a step from those after it.
const Case kCases[] = {
    {"AddedToInactiveObjectWakesOnActivation",
     [](Scene& s, Events& e) {
         GameObject& o = s.CreateGameObject("A");
         o.SetActive(false);
         o.AddComponent<QuietProbe>(e, "a");
         // With the marker first in the expected list, adding to an inactive object is shown to
         // call nothing at all.
         e.push_back("--");
         o.SetActive(true);
     },
     {"--", "a.Awake", "a.OnEnable"}},
    {"DisabledComponentAwakesButIsNotEnabled",
     [](Scene& s, Events& e) {
         GameObject& o = s.CreateGameObject("A");
         o.SetActive(false);
         // Switched off while the object is still inactive. Activation then calls Awake regardless
         // of the enabled flag, but OnEnable waits for SetEnabled(true).
         o.AddComponent<QuietProbe>(e, "a").SetEnabled(false);
         o.SetActive(true);
         e.push_back("--");
         o.GetComponent<QuietProbe>()->SetEnabled(true);
     },
     {"a.Awake", "--", "a.OnEnable"}},
    {"ReactivationEnablesAgainWithoutASecondAwake",
     [](Scene& s, Events& e) {
         GameObject& o = s.CreateGameObject("A");
         o.AddComponent<QuietProbe>(e, "a");
         o.SetActive(false);
         o.SetActive(true);
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}},
    {"ParentActivationWakesParentsFirstComponentsInOrder",
     [](Scene& s, Events& e) {
         GameObject& p = s.CreateGameObject("P");
         p.SetActive(false);
         p.AddComponent<QuietProbe>(e, "p1");
         p.AddComponent<QuietProbe>(e, "p2");
         GameObject& c = p.CreateChild("C");
         c.AddComponent<QuietProbe>(e, "c");
         GameObject& d = p.CreateChild("D");
         d.AddComponent<QuietProbe>(e, "d");
         d.CreateChild("E").AddComponent<QuietProbe>(e, "e");
         // Each component gets Awake and OnEnable as a pair before the next one wakes, so p1's
         // OnEnable runs while p2 is still asleep. The walk is depth first in creation order: P's
         // own components, then C, then D and its child E.
         p.SetActive(true);
     },
     {"p1.Awake", "p1.OnEnable", "p2.Awake", "p2.OnEnable", "c.Awake", "c.OnEnable", "d.Awake", "d.OnEnable", "e.Awake", "e.OnEnable"}},
    {"ParentDeactivationDisablesTheSubtreeParentsFirst",
     [](Scene& s, Events& e) {
         GameObject& p = s.CreateGameObject("P");
         p.AddComponent<QuietProbe>(e, "p");
         p.CreateChild("C").AddComponent<QuietProbe>(e, "c");
         // Drops the Awake and OnEnable entries from the setup, leaving only what the deactivation
         // causes.
         e.clear();
         p.SetActive(false);
     },
     {"p.OnDisable", "c.OnDisable"}},
    {"InactiveChildStaysAsleepWhenItsParentActivates",
     [](Scene& s, Events& e) {
         GameObject& p = s.CreateGameObject("P");
         p.SetActive(false);
         GameObject& c = p.CreateChild("C");
         // C keeps its own inactive flag when P is activated, so it wakes only on its own
         // SetActive(true), after the marker.
         c.SetActive(false);
         c.AddComponent<QuietProbe>(e, "c");
         p.AddComponent<QuietProbe>(e, "p");
         p.SetActive(true);
         e.push_back("--");
         c.SetActive(true);
     },
     {"p.Awake", "p.OnEnable", "--", "c.Awake", "c.OnEnable"}},
    {"DisablingAComponentTouchesOnlyThatComponent",
     [](Scene& s, Events& e) {
         GameObject& o = s.CreateGameObject("A");
         auto& a = o.AddComponent<QuietProbe>(e, "a");
         o.AddComponent<QuietProbe>(e, "b");
         e.clear();
         a.SetEnabled(false);
         // Repeating the call adds no second OnDisable. As a is now disabled, switching the object
         // off and on reaches only b, and a returns with its own SetEnabled(true).
         a.SetEnabled(false);
         o.SetActive(false);
         o.SetActive(true);
         a.SetEnabled(true);
     },
     {"a.OnDisable", "b.OnDisable", "b.OnEnable", "a.OnEnable"}},
    {"ReparentingUnderAnInactiveParentDisables",
     [](Scene& s, Events& e) {
         GameObject& inactive = s.CreateGameObject("Off");
         inactive.SetActive(false);
         GameObject& o = s.CreateGameObject("A");
         o.AddComponent<QuietProbe>(e, "a");
         o.SetParent(&inactive);
         // A null parent makes the object a root again. Its own flag was on throughout, so it
         // becomes active in the hierarchy and gets OnEnable, without a second Awake.
         o.SetParent(nullptr);
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}},
};

INSTANTIATE_TEST_SUITE_P(Table, LifecycleOrder, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Deactivates its own object from Awake: OnEnable must not follow.
class SelfDeactivating : public Component {
public:
    explicit SelfDeactivating(Events& e) : _e(e) {}

protected:
    void Awake() override {
        _e.push_back("Awake");
        // Runs while the component is awake but not yet enabled, so no OnDisable is due either:
        // that callback only pairs with an earlier OnEnable.
        GetGameObject().SetActive(false);
    }
    void OnEnable() override { _e.push_back("OnEnable"); }
    void OnDisable() override { _e.push_back("OnDisable"); }

private:
    Events& _e;
};

TEST_F(LifecycleTest, AwakeThatDeactivatesItsObjectSkipsOnEnable) {
    GameObject& o = scene.CreateGameObject("A");
    o.AddComponent<SelfDeactivating>(events);
    EXPECT_EQ(events, (Events{"Awake"}));
    EXPECT_FALSE(o.ActiveInHierarchy());
    // Awake has been used up, so this activation goes straight to OnEnable. A second Awake would
    // switch the object off again.
    o.SetActive(true);
    EXPECT_EQ(events, (Events{"Awake", "OnEnable"}));
}

TEST_F(LifecycleTest, StartWaitsUntilTheComponentIsEnabled) {
    GameObject& o = scene.CreateGameObject("A");
    auto& probe = o.AddComponent<Probe>(events, "a");
    // Disabled before any frame has run, so Start is still owed. It stays pending through two
    // frames instead of being dropped, and comes in the first frame after enabling, ahead of that
    // frame's Update.
    probe.SetEnabled(false);
    engine->RunFrames(2);
    EXPECT_FALSE(probe.HasStarted());
    EXPECT_EQ(probe.updates, 0);
    events.clear();
    probe.SetEnabled(true);
    engine->RunFrames(1);
    EXPECT_EQ(events, (Events{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

// Adds a probe to a new object from its first Update.
class Spawner : public Component {
public:
    explicit Spawner(Events& e) : _e(e) {}

protected:
    void Update() override {
        // The flag limits the spawning to one frame. Without it the second frame would add another
        // probe and its events would mix with the first one's.
        if (!_done) {
            _done = true;
            // The new probe's Awake and OnEnable run nested inside this statement, which is why
            // they are listed before "spawned".
            GetGameObject().CreateChild("Spawned").AddComponent<Probe>(_e, "s");
            _e.push_back("spawned");
        }
    }

private:
    Events& _e;
    bool _done = false;
};

TEST_F(LifecycleTest, ComponentEnabledDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    scene.CreateGameObject("Spawner").AddComponent<Spawner>(events);
    engine->RunFrames(1);
    // The probe was enabled during the Update phase, yet even LateUpdate of that same frame passes
    // it by. Its first frame is a full one: Start, Update, LateUpdate.
    EXPECT_EQ(events, (Events{"s.Awake", "s.OnEnable", "spawned"}));
    events.clear();
    engine->RunFrames(1);
    EXPECT_EQ(events, (Events{"s.Start", "s.Update", "s.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsWithoutPerFrameWorkLeaveTheFrameLists) {
    for (int i = 0; i < 10; ++i) {
        scene.CreateGameObject("Idle").AddComponent<QuietProbe>(events, "q");
    }
    auto& busy = scene.CreateGameObject("Busy").AddComponent<Probe>(events, "b");
    engine->RunFrames(1);
    // Eleven components are enabled, but only the Probe has per-frame work, so the ten idle ones
    // cost nothing in later frames.
    EXPECT_EQ(engine->UpdateListSize(), 1u);
    EXPECT_EQ(engine->LateUpdateListSize(), 1u);
    // Disabling and enabling again does not put the idle ones back.
    GameObject& idle = scene.Root(0);
    idle.SetActive(false);
    idle.SetActive(true);
    engine->RunFrames(1);
    EXPECT_EQ(engine->UpdateListSize(), 1u);
    EXPECT_EQ(busy.updates, 2);
    busy.SetEnabled(false);
    // Disabling takes the component off the list at once, with no frame in between.
    EXPECT_EQ(engine->UpdateListSize(), 0u);
}

class Thrower : public Component {
public:
    int calls = 0;

protected:
    void Update() override {
        // Counted before the throw, so calls is the number of attempts, not of completed updates.
        ++calls;
        throw std::runtime_error("boom");
    }
};

// The exception neither leaves RunFrames nor disables the component: three frames give three
// calls. The probe created after it still gets its three updates, and the repeated failure is
// logged a single time.
TEST_F(LifecycleTest, ThrowingUpdateIsLoggedOnceAndTheFrameGoesOn) {
    auto& thrower = scene.CreateGameObject("T").AddComponent<Thrower>();
    auto& after = scene.CreateGameObject("P").AddComponent<Probe>(events, "p");
    engine->RunFrames(3);
    EXPECT_EQ(thrower.calls, 3);
    EXPECT_EQ(after.updates, 3);
    size_t logged = 0;
    for (const auto& text : sink->Texts()) {
        // Both the callback's name and the exception's text must be in the same message for it to
        // count.
        if (text.find("Thrower.Update") != std::string::npos && text.find("boom") != std::string::npos) {
            ++logged;
        }
    }
    EXPECT_EQ(logged, 1u);
}

class Body : public Component {};
class Collider : public Component {};
// AddComponent reads RequiredComponents and adds whichever of the listed types the object still
// lacks before the component itself.
class Mover : public Component {
public:
    using RequiredComponents = TypeList<Body, Collider>;
};

// The object already has a Collider, so only Body is added. The indices become Transform 0,
// Collider 1, Body 2, Mover 3.
TEST_F(LifecycleTest, RequiredComponentsAreAddedFirstAndCannotBeRemovedWhileNeeded) {
    GameObject& o = scene.CreateGameObject("M");
    o.AddComponent<Collider>();
    auto& mover = o.AddComponent<Mover>();
    ASSERT_EQ(o.ComponentCount(), 4u); // Transform, Collider, Body, Mover
    EXPECT_NE(dynamic_cast<Body*>(&o.ComponentAt(2)), nullptr);
    EXPECT_EQ(&o.ComponentAt(3), &mover);
    EXPECT_THROW(o.GetComponent<Body>()->Destroy(), InvalidOperationException);
    // A second Body satisfies the need, so one of them may go.
    o.AddComponent<Body>();
    EXPECT_NO_THROW(o.GetComponent<Body>()->Destroy());
    // The first of the two Bodies no longer counts although no frame has run since its Destroy, so
    // the remaining one is needed again.
    EXPECT_THROW(o.GetComponent<Body>()->Destroy(), InvalidOperationException);
    // Removing the Mover lifts the requirement at once, and the last Body may go. The Transform
    // can't be removed even with nothing depending on it.
    mover.Destroy();
    EXPECT_NO_THROW(o.GetComponent<Body>()->Destroy());
    EXPECT_THROW(o.GetTransform().Destroy(), InvalidOperationException);
}

TEST_F(LifecycleTest, ComponentLooksUpOnItsObject) {
    GameObject& o = scene.CreateGameObject("A");
    auto& body = o.AddComponent<Body>();
    auto& collider = o.AddComponent<Collider>();
    EXPECT_EQ(body.GetComponent<Collider>(), &collider);
    EXPECT_EQ(&collider.GetGameObject(), &o);
    EXPECT_EQ(&collider.GetTransform(), &o.GetTransform());
    // Three, because asking for the base type also returns the Transform.
    EXPECT_EQ(o.GetComponents<Component>().size(), 3u);
    EXPECT_EQ(body.TypeName(), "Body");
}

} // namespace
} // namespace Platform::SceneTests
