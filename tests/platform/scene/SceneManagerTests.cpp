/*
 * Covers loading, unloading and switching scenes through the scene manager. A load request only
 * queues work: the next frame runs the registered builder, then the built hooks, then wakes the
 * objects, and that same frame still starts and updates them. Unloading is deferred in the same
 * way. The three builders registered by the fixture log to the shared events list, which makes the
 * order of building, waking and tearing down visible.
 */
#include "SceneTestSupport.h"

#include "platform/async/Task.h"

#include <stdexcept>

namespace Platform::SceneTests {
namespace {

class SceneManagerTest : public SceneFixture {
protected:
    SceneManagerTest() {
        // Registration order sets the build indices: StartScene 0, Menu 1, Game 2.
        for (const char* name : {"StartScene", "Menu", "Game"}) {
            scenes.Register(name, [this, name](Scene s) {
                GameObject& root = s.CreateGameObject(std::string(name) + "Root");
                root.AddComponent<Probe>(events, name);
                root.CreateChild("Child");
                s.CreateGameObject(std::string(name) + "Second");
                // Logged last, so a component waking during the build would come before it.
                events.push_back(std::string(name) + " built");
            });
        }
    }
    // Set up before the constructor body runs, which already registers scenes through it.
    SceneManager& scenes = engine->Scenes();
};

TEST_F(SceneManagerTest, RegistryGivesBuildIndicesInOrder) {
    EXPECT_EQ(scenes.BuildIndexOf("StartScene"), 0);
    EXPECT_EQ(scenes.BuildIndexOf("Game"), 2);
    // A failed lookup by name returns -1 instead of throwing, whereas registering a name twice
    // does throw.
    EXPECT_EQ(scenes.BuildIndexOf("Nope"), -1);
    EXPECT_EQ(scenes.NameOfBuildIndex(1), "Menu");
    EXPECT_EQ(scenes.NameOfBuildIndex(7), "");
    EXPECT_THROW(scenes.Register("Menu", [](Scene) {}), ArgumentException);
}

TEST_F(SceneManagerTest, AsyncLoadCompletesInTheNextFrameAfterTheBuilderWithEverythingAwake) {
    Task<Scene> load = scenes.LoadSceneAsync("Menu", LoadSceneMode::Additive);
    EXPECT_FALSE(load.IsCompleted());
    // The builder has not run yet at this point; the request by itself creates no objects.
    EXPECT_TRUE(events.empty());
    engine->RunFrames(1);
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    Scene menu = load.Result();
    EXPECT_TRUE(menu.IsValid());
    EXPECT_TRUE(menu.IsLoaded());
    EXPECT_EQ(menu.Name(), "Menu");
    EXPECT_EQ(menu.BuildIndex(), 1);
    ASSERT_EQ(menu.RootCount(), 2u);
    EXPECT_EQ(menu.GetRootGameObjects()[1]->Name(), "MenuSecond");
    EXPECT_EQ(menu.Root(0).GetScene(), menu);
    // Built first, then woken, then started and updated within the same frame.
    EXPECT_EQ(events, (Events{"Menu built", "Menu.Awake", "Menu.OnEnable", "Menu.Start", "Menu.Update", "Menu.LateUpdate"}));
    // Additive: the active scene stays.
    EXPECT_EQ(scenes.GetActiveScene(), scene);
    EXPECT_EQ(scenes.SceneCount(), 2);
    EXPECT_EQ(scenes.GetSceneAt(1), menu);
    EXPECT_EQ(scenes.GetSceneByName("Menu"), menu);
    EXPECT_EQ(scenes.GetSceneByBuildIndex(1), menu);
    EXPECT_TRUE(scenes.SetActiveScene(menu));
    EXPECT_EQ(scenes.GetActiveScene(), menu);
    // The manager's own CreateGameObject places the object in the active scene, here as a third
    // root after the two from the builder.
    GameObject& inMenu = scenes.CreateGameObject("InMenu");
    EXPECT_EQ(inMenu.GetScene(), menu);
    EXPECT_EQ(&menu.Root(2), &inMenu);
}

TEST_F(SceneManagerTest, LoadRequestedDuringAFrameCompletesInTheFollowingOne) {
    Task<Scene> load;
    int64_t completedFrame = 0;
    auto hook = engine->AddHook(FramePhase::Update, [&] {
        // The request is made in the middle of frame 2. The load must wait for frame 3, so a frame
        // already under way never gains a scene halfway through.
        if (engine->Time().FrameCount() == 2) {
            scenes.RequestLoad("Game", LoadSceneMode::Additive,
                               [&](Scene, std::exception_ptr) { completedFrame = engine->Time().FrameCount(); });
        }
    });
    engine->RunFrames(4);
    EXPECT_EQ(completedFrame, 3);
}

TEST_F(SceneManagerTest, SingleModeUnloadsEveryOtherSceneButKeepsObjectsAcrossLoads) {
    scenes.LoadScene("Menu", LoadSceneMode::Additive);
    engine->RunFrames(1);
    GameObject& kept = scene.CreateGameObject("Kept");
    // The probe wakes now, but no frame runs before the next load, so its Start is still owed and
    // turns up later among the events of that load.
    kept.AddComponent<QuietProbe>(events, "kept");
    scenes.DontDestroyOnLoad(kept);
    Ref<GameObject> menuRoot(scenes.GetSceneByName("Menu").Root(0));
    Scene oldTest = scene;
    events.clear();
    // Build index 2 is Game.
    scenes.LoadScene(2, LoadSceneMode::Single);
    engine->RunFrames(1);
    EXPECT_FALSE(menuRoot);
    EXPECT_FALSE(oldTest.IsValid());
    EXPECT_EQ(scenes.SceneCount(), 1);
    EXPECT_EQ(scenes.GetActiveScene().Name(), "Game");
    EXPECT_EQ(kept.GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_TRUE(kept.ActiveInHierarchy());
    // The old scenes are torn down before the new one is built. The kept object gets no OnDisable,
    // only its pending Start, which comes before Game's because it was enabled earlier.
    EXPECT_EQ(events, (Events{"Menu.OnDisable", "Menu.OnDestroy", "Game built", "Game.Awake", "Game.OnEnable", "kept.Start", "Game.Start",
                              "Game.Update", "Game.LateUpdate"}));
    // The scene holding kept objects is listed only on request and is not part of SceneCount.
    EXPECT_EQ(scenes.LoadedScenes(true).size(), 2u);
    EXPECT_EQ(scenes.LoadedScenes(false).size(), 1u);
}

TEST_F(SceneManagerTest, ChildObjectsCannotBeKeptAlone) {
    GameObject& child = scene.CreateGameObject("P").CreateChild("C");
    // Being kept applies to roots. For a child the call changes nothing and logs a warning.
    scenes.DontDestroyOnLoad(child);
    EXPECT_EQ(child.GetScene(), scene);
    EXPECT_TRUE(sink->Contains(LogLevel::Warning, "DontDestroyOnLoad"));
}

TEST_F(SceneManagerTest, UnknownSceneGivesAnInvalidSceneAndAnError) {
    Task<Scene> load = scenes.LoadSceneAsync("Nowhere");
    EXPECT_TRUE(sink->Contains(LogLevel::Error, "Nowhere"));
    engine->RunFrames(1);
    // An unknown name is not a faulted task: the error is logged at the request, and the task
    // completes normally with an invalid scene, so callers have to check IsValid.
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_FALSE(load.Result().IsValid());
    scenes.LoadScene(42);
    engine->RunFrames(1);
    EXPECT_EQ(scenes.SceneCount(), 1);
}

TEST_F(SceneManagerTest, ThrowingBuilderFailsTheLoadAndLeavesNothingBehind) {
    scenes.Register("Broken", [this](Scene s) {
        s.CreateGameObject("Half").AddComponent<QuietProbe>(events, "half");
        throw std::runtime_error("authoring error");
    });
    Task<Scene> load = scenes.LoadSceneAsync("Broken");
    engine->RunFrames(1);
    // The builder's exception ends up in the task and in the log and does not leave RunFrames. The
    // half-built scene is gone from the count, and its probe never woke.
    EXPECT_TRUE(load.IsFaulted());
    EXPECT_EQ(scenes.SceneCount(), 1);
    EXPECT_TRUE(events.empty()); // nothing woke
    EXPECT_TRUE(sink->Contains(LogLevel::Error, "authoring error"));
}

TEST_F(SceneManagerTest, UnloadDestroysTheObjectsInAFollowingFrameAndMovesTheActiveScene) {
    Task<Scene> load = scenes.LoadSceneAsync("Menu");
    engine->RunFrames(1);
    Scene menu = load.Result();
    ASSERT_TRUE(scenes.SetActiveScene(menu));
    events.clear();
    Task<bool> unload = scenes.UnloadSceneAsync(menu);
    EXPECT_FALSE(unload.IsCompleted());
    // The handle stays valid until the frame that carries out the unload. After that it can still
    // be queried, but reports no roots.
    EXPECT_TRUE(menu.IsValid());
    engine->RunFrames(1);
    ASSERT_TRUE(unload.IsCompletedSuccessfully());
    EXPECT_TRUE(unload.Result());
    EXPECT_FALSE(menu.IsValid());
    EXPECT_EQ(menu.RootCount(), 0u);
    EXPECT_EQ(menu.Name(), "");
    EXPECT_EQ(events, (Events{"Menu.OnDisable", "Menu.OnDestroy"}));
    // With the active scene unloaded, the remaining one takes over that role.
    EXPECT_EQ(scenes.GetActiveScene(), scene);
    // Gone already: false at once.
    Task<bool> again = scenes.UnloadSceneAsync(menu);
    // There is nothing to unload, so the task is finished on return, without a frame.
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_FALSE(again.Result());
}

TEST_F(SceneManagerTest, BuiltHookRunsBeforeAnythingWakes) {
    // The hook runs between the builder and the first Awake, which leaves room to prepare
    // components before they wake. The returned id is what removes it again.
    const uint64_t id = scenes.AddSceneBuiltHook([this](Scene s) { events.push_back("hook " + s.Name()); });
    scenes.LoadScene("Menu", LoadSceneMode::Additive);
    engine->RunFrames(1);
    EXPECT_EQ(events[0], "Menu built");
    EXPECT_EQ(events[1], "hook Menu");
    EXPECT_EQ(events[2], "Menu.Awake");
    scenes.RemoveSceneBuiltHook(id);
}

TEST_F(SceneManagerTest, MovingARootToAnotherScene) {
    Scene other = scenes.CreateScene("Other");
    GameObject& o = scene.CreateGameObject("O");
    o.CreateChild("C");
    // The whole subtree moves along with its root. A child can't be moved alone, and an invalid
    // target scene is rejected.
    scenes.MoveGameObjectToScene(o, other);
    EXPECT_EQ(o.GetScene(), other);
    EXPECT_EQ(o.GetChild(0).GetScene(), other);
    EXPECT_EQ(scene.RootCount(), 0u);
    EXPECT_THROW(scenes.MoveGameObjectToScene(o.GetChild(0), scene), InvalidOperationException);
    EXPECT_THROW(scenes.MoveGameObjectToScene(o, Scene()), ArgumentException);
}

TEST_F(SceneManagerTest, QuitCancelsPendingLoadsAndTearsEveryObjectDown) {
    scene.CreateGameObject("A").AddComponent<QuietProbe>(events, "a");
    GameObject& kept = scene.CreateGameObject("K");
    kept.AddComponent<QuietProbe>(events, "k");
    scenes.DontDestroyOnLoad(kept);
    // Still queued when Quit is called, so its task ends as canceled and the builder never runs.
    Task<Scene> load = scenes.LoadSceneAsync("Menu");
    events.clear();
    engine->Quit();
    EXPECT_TRUE(engine->HasQuit());
    EXPECT_TRUE(load.IsCanceled());
    // Objects in ordinary scenes go before the kept ones, and each gets OnDisable ahead of
    // OnDestroy.
    EXPECT_EQ(events, (Events{"a.OnDisable", "a.OnDestroy", "k.OnDisable", "k.OnDestroy"}));
    EXPECT_EQ(scenes.SceneCount(), 0);
    // After quitting, RunFrames returns 0 whatever number is asked for.
    EXPECT_EQ(engine->RunFrames(3), 0);
}

} // namespace
} // namespace Platform::SceneTests
