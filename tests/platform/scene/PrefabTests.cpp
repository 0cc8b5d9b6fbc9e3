/*
 * Exercises building objects from registered builder functions. Instantiate creates a root, runs
 * the builder on it while it is held inactive, then the optional beforeActivate callback, and only
 * then lets the tree wake. The events list shows that order, since the builder, the callback and
 * the components all write to it. Clone runs the same builder again through the root's template
 * key and copies the root's state on top.
 */
#include "SceneTestSupport.h"

#include "platform/scene/PrefabRegistry.h"

#include <stdexcept>

namespace Platform::SceneTests {
namespace {

// Records whether it was injected before waking.
class Window : public Component {
public:
    explicit Window(Events& e) : _e(e) {}
    int injected = 0;

protected:
    // Writes the counter's value at the moment of waking into the event, so a late injection would
    // show up as injected=0.
    void Awake() override { _e.push_back("Window.Awake injected=" + std::to_string(injected)); }
    void OnEnable() override { _e.push_back("Window.OnEnable"); }

private:
    Events& _e;
};

class PrefabTest : public SceneFixture {
protected:
    PrefabTest() {
        // The builder logs "built" as its last step. Any component that woke during building would
        // therefore come before it in the list.
        prefabs.Register("FailWindow", [this](GameObject& root) {
            root.AddComponent<Window>(events);
            root.CreateChild("Title").AddComponent<QuietProbe>(events, "title");
            root.GetTransform().SetLocalPosition({0, 1, 0});
            events.push_back("built");
        });
    }
    // Initialised before the constructor body runs, although it is declared below it, so the
    // constructor can already register through it.
    PrefabRegistry& prefabs = engine->Prefabs();
};

// The parent is active, so nothing but the hold on the new root keeps the components asleep during
// the build. The position set by the builder stays, as no other was passed.
TEST_F(PrefabTest, InstantiateBuildsEverythingBeforeAnythingWakes) {
    GameObject& parent = scene.CreateGameObject("Canvas");
    GameObject& root = prefabs.Instantiate("FailWindow", &parent);
    EXPECT_EQ(root.Name(), "FailWindow");
    EXPECT_EQ(root.TemplateKey(), "FailWindow");
    EXPECT_EQ(root.Parent(), &parent);
    EXPECT_EQ(events, (Events{"built", "Window.Awake injected=0", "Window.OnEnable", "title.Awake", "title.OnEnable"}));
    EXPECT_EQ(root.GetTransform().LocalPosition(), glm::vec3(0, 1, 0));
}

TEST_F(PrefabTest, BeforeActivateRunsOverEveryComponentFirst) {
    InstantiateOptions options;
    options.beforeActivate = [this](GameObject& root) {
        EXPECT_FALSE(root.ActiveInHierarchy());
        // The tree is inactive here, so the search needs true to return anything.
        for (Component* c : root.GetComponentsInChildren<Component>(true)) {
            if (auto* w = dynamic_cast<Window*>(c)) {
                ++w->injected;
            }
        }
        events.push_back("injected");
    };
    // The typed form returns the Window on the root instead of the root object. Index 0 of the
    // events is the builder's "built".
    Window& window = prefabs.Instantiate<Window>("FailWindow", nullptr, options);
    EXPECT_EQ(window.injected, 1);
    EXPECT_EQ(events[1], "injected");
    EXPECT_EQ(events[2], "Window.Awake injected=1");
    EXPECT_EQ(window.GetGameObject().GetScene(), scene);
}

TEST_F(PrefabTest, PositionIsAWorldPoseUnderTheParent) {
    GameObject& parent = scene.CreateGameObject("P");
    parent.GetTransform().SetPosition({10, 0, 0});
    GameObject& root = prefabs.Instantiate("FailWindow", &parent, glm::vec3(1, 2, 3));
    EXPECT_EQ(root.GetTransform().Position(), glm::vec3(1, 2, 3));
    // The given position is in world space and replaces the builder's own. With the parent at x =
    // 10, world x = 1 becomes local x = 1 - 10 = -9.
    EXPECT_EQ(root.GetTransform().LocalPosition(), glm::vec3(-9, 2, 3));
}

TEST_F(PrefabTest, CloneRebuildsTheTemplateAndCopiesTheRootState) {
    GameObject& list = scene.CreateGameObject("List");
    GameObject& original = prefabs.Instantiate("FailWindow", &list);
    original.SetName("Item");
    original.SetLayer(5);
    original.GetTransform().SetLocalPosition({4, 5, 6});
    original.SetActive(false);
    events.clear();
    // The Title child comes from running the builder again, which logs "built". Name, layer, local
    // position and the active flag are then taken from the original root.
    GameObject& copy = prefabs.Clone(original, &list);
    EXPECT_EQ(copy.Name(), "Item");
    EXPECT_EQ(copy.Layer(), 5);
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_EQ(copy.GetTransform().LocalPosition(), glm::vec3(4, 5, 6));
    EXPECT_EQ(copy.ChildCount(), 1u);
    EXPECT_EQ(events, (Events{"built"})); // inactive like the original: nothing woke
    EXPECT_EQ(list.ChildCount(), 2u);
    GameObject& plain = scene.CreateGameObject("Plain");
    // An object that was not made from a prefab has no builder to run again, so it can't be
    // cloned.
    EXPECT_THROW(prefabs.Clone(plain, nullptr), InvalidOperationException);
}

TEST_F(PrefabTest, FailuresLeaveNoHalfMadeInstanceAwake) {
    EXPECT_THROW(prefabs.Instantiate("Missing", nullptr), KeyNotFoundException);
    prefabs.Register("Broken", [this](GameObject& root) {
        root.AddComponent<QuietProbe>(events, "broken");
        throw std::runtime_error("bad template");
    });
    GameObject& parent = scene.CreateGameObject("P");
    // The builder's exception reaches the caller, and the half-built root is taken off the parent
    // at once. Its probe never woke, so it gets no OnDisable or OnDestroy either.
    EXPECT_THROW(prefabs.Instantiate("Broken", &parent), std::runtime_error);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(parent.ChildCount(), 0u);
    EXPECT_THROW(prefabs.Register("FailWindow", [](GameObject&) {}), ArgumentException);
    EXPECT_THROW(prefabs.Instantiate<Window>("Broken", &parent), std::runtime_error);
}

TEST_F(PrefabTest, ActivationHoldKeepsAnObjectAsleepUntilReleased) {
    GameObject& o = scene.CreateGameObject("O");
    {
        // The hold works by scope: it overrides the hierarchy state but leaves the object's own
        // flag on, and the end of the block releases it and wakes the probe.
        ActivationHold hold = o.HoldActivation();
        o.AddComponent<QuietProbe>(events, "a");
        EXPECT_TRUE(o.ActiveSelf());
        EXPECT_FALSE(o.ActiveInHierarchy());
        EXPECT_TRUE(events.empty());
    }
    EXPECT_EQ(events, (Events{"a.Awake", "a.OnEnable"}));
}

} // namespace
} // namespace Platform::SceneTests
