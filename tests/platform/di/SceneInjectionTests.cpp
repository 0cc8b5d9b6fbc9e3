/*
 * Runs the container against a live scene: templates and copies, component bindings, scene
 * contexts and component pools. The SceneInjection fixture supplies an engine, a scene and a
 * Journal; View components write their Construct, Awake and OnEnable steps into that Journal, so a
 * single ordered list shows whether injection came before wake-up. The scene owns the components
 * while the container just refers to them, so several tests destroy an object and check that
 * handles, hooks and lookups notice. PoolTest extends the fixture with a registered template and a
 * container that is already started.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"
#include "platform/di/ComponentPool.h"
#include "platform/di/SceneContext.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/Queries.h"
#include "platform/scene/SceneManager.h"

using namespace Platform;

namespace {

using Events = std::vector<std::string>;

struct Journal {
    Events events;
};

// A fresh headless engine with one scene per test.
class SceneInjection : public ::testing::Test {
protected:
    SceneInjection() {
        log.AddSink(sink);
        scene = engine->Scenes().CreateScene("Test");
    }
    // Member destruction would take the journal before the engine, so the engine is released by
    // hand while the journal, the log and the scopes still exist.
    ~SceneInjection() override { engine.reset(); }

    LogService log;
    LogService::Scope logScope{log};
    std::shared_ptr<RecordingLogSink> sink = std::make_shared<RecordingLogSink>();
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Engine::Scope engineScope{*engine};
    Scene scene;
    // Outlives the scene teardown, which still calls OnDisable of the test views.
    Journal journal;
};

// Records its injection and its wake-up, and what it had been given by then.
class View : public Component, public IInjectable {
    MG_INJECTABLE(View)
    void Construct(Journal* journal) {
        _journal = journal;
        Note("Construct");
    }
    // Read each time a note is written, so a template builder that sets it before injection gets
    // its label on the Construct line too.
    std::string label = "view";

protected:
    void Awake() override { Note(_journal ? "Awake injected" : "Awake uninjected"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    // Drops the note while no journal has been injected, so events before injection leave no trace
    // in the list.
    void Note(const std::string& what) {
        if (_journal) _journal->events.push_back(label + "." + what);
    }
    Journal* _journal = nullptr;
};

class SpecialView : public View {
    MG_INJECTABLE(SpecialView)
    using InjectBase = View;
    // View::Construct runs first through InjectBase, so the journal is set by then.
    void Construct(Id<"Mode", std::string> mode) { this->mode = mode.value; }
    std::string mode;
};

class Plain : public Component {};

// ---- Templates ----------------------------------------------------------------------------

TEST_F(SceneInjection, EveryComponentOfATemplateIsInjectedBeforeAnythingWakes) {
    engine->Prefabs().Register("Unit", [](GameObject& root) {
        root.AddComponent<SpecialView>().label = "root";
        root.AddComponent<Plain>();
        root.CreateChild("Body").AddComponent<View>().label = "body";
    });
    Container container;
    container.Bind<Journal>().FromInstance(&journal);
    container.Bind<std::string>().WithId("Mode").FromValue(std::string("fast"));
    container.Start();
    GameObject& parent = scene.CreateGameObject("Parent");

    // The builder sets the labels first, then both Construct calls run, and after that each object
    // wakes and is enabled, parent before child. The Plain component has nothing to inject and
    // adds no line.
    SpecialView& view = container.InstantiateTemplate<SpecialView>("Unit", &parent);
    EXPECT_EQ(view.GetGameObject().Parent(), &parent);
    EXPECT_EQ(view.mode, "fast");
    EXPECT_EQ(container.ResolvePtr<Journal>()->events,
              (Events{"root.Construct", "body.Construct", "root.Awake injected", "root.OnEnable", "body.Awake injected", "body.OnEnable"}));
}

TEST_F(SceneInjection, TemplateAtAPositionAndACopyAreInjectedToo) {
    engine->Prefabs().Register("Unit", [](GameObject& root) { root.AddComponent<View>(); });
    Container container;
    container.Bind<Journal>().FromInstance(&journal);
    container.Start();
    // With a null parent the object still lands in the test scene, though this container was never
    // given one through SetScene.
    GameObject& first = container.InstantiateTemplate("Unit", nullptr, glm::vec3(1, 2, 3));
    EXPECT_EQ(first.GetScene(), scene);
    EXPECT_EQ(first.GetTransform().Position(), glm::vec3(1, 2, 3));
    // The copy is injected on its own, which adds a second run of the same three events after
    // those of the original.
    container.CloneObject(first, nullptr);
    EXPECT_EQ(container.ResolvePtr<Journal>()->events,
              (Events{"view.Construct", "view.Awake injected", "view.OnEnable", "view.Construct", "view.Awake injected", "view.OnEnable"}));
}

// ---- Component bindings --------------------------------------------------------------------

class ApplicationLifecycle : public Component, public IInjectable {
    MG_INJECTABLE(ApplicationLifecycle)
    void Construct(Journal* journal) { this->journal = journal; }
    Journal* journal = nullptr;
    bool awokeInjected = false;

protected:
    // Records whether the journal had arrived by wake-up time, which a look at the pointer after
    // Awake could not tell.
    void Awake() override { awokeInjected = journal != nullptr; }
};

TEST_F(SceneInjection, NewComponentOnNewObjectIsMadeOnFirstRequestInjectedBeforeAwake) {
    Container container;
    container.SetScene(scene);
    container.Bind<Journal>().FromInstance(&journal);
    container.BindInterfacesAndSelfTo<ApplicationLifecycle>().FromNewComponentOnNewGameObject("ApplicationLifecycle");
    container.Start();
    // Start makes nothing for this binding: the scene has no root object until the first request.
    EXPECT_EQ(scene.RootCount(), 0u);

    Ref<ApplicationLifecycle> lifecycle = container.ResolveRef<ApplicationLifecycle>();
    ASSERT_TRUE(lifecycle);
    EXPECT_EQ(lifecycle->GetGameObject().Name(), "ApplicationLifecycle");
    EXPECT_EQ(lifecycle->GetGameObject().GetScene(), scene);
    EXPECT_TRUE(lifecycle->awokeInjected);
    EXPECT_EQ(container.ResolvePtr<ApplicationLifecycle>(), lifecycle.Get());
    EXPECT_EQ(scene.RootCount(), 1u);
    // The scene owns it: the container hands out no ownership.
    EXPECT_EQ(container.Resolve<ApplicationLifecycle>().use_count(), 0);
}

TEST_F(SceneInjection, NonLazyNewComponentOnNewObjectExistsAfterStart) {
    Container container;
    container.SetScene(scene);
    container.Bind<Journal>().FromInstance(&journal);
    // NonLazy moves creation into Start, so the object is there without any request.
    container.Bind<ApplicationLifecycle>().FromNewComponentOnNewGameObject("ApplicationLifecycle").NonLazy();
    container.Start();
    ASSERT_EQ(scene.RootCount(), 1u);
    EXPECT_EQ(scene.Root(0).Name(), "ApplicationLifecycle");
    EXPECT_TRUE(scene.Root(0).GetComponent<ApplicationLifecycle>()->awokeInjected);
}

TEST_F(SceneInjection, ASceneComponentBindingWithoutASourceCannotBeMade) {
    Container container;
    // NonLazy brings the failure forward to Start; the binding names neither an instance nor a way
    // to place a new component.
    container.Bind<ApplicationLifecycle>().NonLazy();
    EXPECT_THROW(container.Start(), InjectionException);
    EXPECT_EQ(scene.RootCount(), 0u);
}

struct UsesComponents {
    // Takes the same view in three forms: a handle, a list of handles and a raw pointer. After the
    // object is destroyed the handles can be tested, while the raw pointer gives no sign.
    void Construct(Ref<View> view, std::vector<Ref<View>> views, View* raw) {
        this->view = view;
        this->views = std::move(views);
        this->raw = raw;
    }
    Ref<View> view;
    std::vector<Ref<View>> views;
    View* raw = nullptr;
};

TEST_F(SceneInjection, SceneComponentsAreBoundWithoutOwnershipAndReadAsGoneOnceDestroyed) {
    GameObject& object = scene.CreateGameObject("Wall");
    View& view = object.AddComponent<View>();
    Container container;
    container.Bind<Journal>().FromInstance(&journal);
    container.Bind<View>().FromInstance(&view);
    container.Bind<UsesComponents>();
    container.Start();

    auto* user = container.ResolvePtr<UsesComponents>();
    EXPECT_EQ(user->view.Get(), &view);
    ASSERT_EQ(user->views.size(), 1u);
    EXPECT_EQ(user->raw, &view);

    object.Destroy();
    // The handle reads as gone right after Destroy, before any frame has run, and new lookups
    // throw instead of returning the old pointer.
    EXPECT_FALSE(user->view);
    EXPECT_THROW(container.ResolvePtr<View>(), InjectionException);
    EXPECT_THROW(container.ResolveRef<View>(), InjectionException);
}

class Ticking : public Component, public ITickable, public IDisposable {
public:
    void Tick() override { ++ticks; }
    void Dispose() override { ++disposed; }
    int ticks = 0;
    int disposed = 0;
};

TEST_F(SceneInjection, HooksOfADestroyedSceneComponentAreSkipped) {
    GameObject& keep = scene.CreateGameObject("Keep");
    GameObject& gone = scene.CreateGameObject("Gone");
    Ticking& kept = keep.AddComponent<Ticking>();
    Container container;
    container.Bind<Ticking>().WithId("gone").FromInstance(&gone.AddComponent<Ticking>());
    container.Bind<Ticking>().WithId("kept").FromInstance(&kept);
    container.Start();
    container.Tick();
    gone.Destroy();
    engine->RunFrames(1); // frees it
    container.Tick();
    container.Dispose();
    // One tick before the removal and one after make 2. The destroyed component has been freed by
    // the frame in between, so its own counters cannot be read.
    EXPECT_EQ(kept.ticks, 2);
    EXPECT_EQ(kept.disposed, 1);
}

class FailsToConstruct : public Component, public IInjectable {
    MG_INJECTABLE(FailsToConstruct)
    void Construct(Journal*) { throw std::runtime_error("no"); }
    bool woke = false;

protected:
    void Awake() override { woke = true; }
};

TEST_F(SceneInjection, ANewComponentWhoseInjectionFailsLeavesNoObjectBehind) {
    Container container;
    container.SetScene(scene);
    container.Bind<Journal>().FromInstance(&journal);
    container.Bind<FailsToConstruct>().FromNewComponentOnNewGameObject("Broken");
    container.Start();
    EXPECT_THROW(container.ResolvePtr<FailsToConstruct>(), std::runtime_error);
    // The object made to carry the component must be removed when injection throws, or a half-made
    // one would stay in the scene.
    EXPECT_EQ(FindFirstComponentOfType<FailsToConstruct>(scene, true), nullptr);
}

TEST_F(SceneInjection, LazyOfADestroyedComponentThrowsInsteadOfDangling) {
    GameObject& object = scene.CreateGameObject("Wall");
    Container container;
    container.Bind<Ticking>().FromInstance(&object.AddComponent<Ticking>());
    Lazy<Ticking> lazy(container);
    // This read resolves the component, so the throw below shows that the handle checks it again
    // instead of returning a remembered pointer.
    EXPECT_EQ(lazy->ticks, 0);
    object.Destroy();
    engine->RunFrames(1);
    EXPECT_THROW(lazy.Get(), InjectionException);
}

TEST_F(SceneInjection, RefOfAPlainObjectIsAnError) {
    Container container;
    container.Bind<Journal>().FromInstance(&journal);
    // Journal is bound and other tests resolve it as a pointer; the Ref form is refused because it
    // is not a scene object.
    EXPECT_THROW(container.ResolveRef<Journal>(), InjectionException);
}

// ---- Scene contexts ------------------------------------------------------------------------

class TickCounter : public ITickable, public IDisposable {
public:
    void Tick() override { ++ticks; }
    void Dispose() override { ++disposed; }
    int ticks = 0;
    int disposed = 0;
};

// An installer that is a component of the scene it installs.
class CoreInstaller : public Component, public IInjectable, public Installer<CoreInstaller> {
    MG_INJECTABLE(CoreInstaller)
    void Construct(OptionalId<"SystemPanelsRoot", Ref<View>> root) {
        ++constructs;
        // Empty in these tests, as nothing is bound under the id; the optional form lets injection
        // go through anyway.
        panelsRoot = root.value;
    }
    void InstallBindings(Container& container) override {
        // Passes on the pointer the test has set, so journal must be filled in before the context
        // runs.
        container.Bind<Journal>().FromInstance(journal);
        container.Bind<TickCounter>();
    }
    Journal* journal = nullptr;
    int constructs = 0;
    Ref<View> panelsRoot;
};

TEST_F(SceneInjection, SceneContextRunsInstallsInjectsTheSceneTicksAndDisposesWithItsObject) {
    GameObject& contextObject = scene.CreateGameObject("SceneContext");
    // Keeps the context's object inactive until both components are added and the journal is set.
    contextObject.SetActive(false);
    SceneContext& context = contextObject.AddComponent<SceneContext>();
    CoreInstaller& installer = contextObject.AddComponent<CoreInstaller>();
    installer.journal = &journal;
    GameObject& other = scene.CreateGameObject("Other");
    View& sceneView = other.AddComponent<View>();
    contextObject.SetActive(true);

    EXPECT_EQ(SceneContext::FindIn(scene), &context);
    // Takes the current list, adds one entry and sets it back, so installers already there are
    // kept.
    auto installers = context.Installers();
    installers.push_back(&installer);
    context.SetInstallers(installers);
    context.Run();

    // The installer was injected once although it is a scene component too.
    EXPECT_EQ(installer.constructs, 1);
    // Scene components were injected.
    Journal* journal = context.GetContainer().ResolvePtr<Journal>();
    // The view woke when it was added, before it had a journal, so its Awake and OnEnable were not
    // recorded; Construct is the one event.
    EXPECT_EQ(journal->events, (Events{"view.Construct"}));
    (void)sceneView;

    TickCounter* counter = context.GetContainer().ResolvePtr<TickCounter>();
    // The test never ticks the container itself: the engine's frames do, once per frame.
    engine->RunFrames(2);
    EXPECT_EQ(counter->ticks, 2);

    auto disposed = std::make_shared<int>(0);
    struct Watch : IDisposable {
        explicit Watch(std::shared_ptr<int> n) : count(std::move(n)) {}
        void Dispose() override { ++*count; }
        std::shared_ptr<int> count;
    };
    // Dispose runs when the scene context's object is destroyed.
    context.GetContainer().Bind<Watch>().FromInstance(std::make_shared<Watch>(disposed));
    context.GetContainer().Flush();
    contextObject.Destroy();
    // No frame runs in between, so disposal happens within Destroy.
    EXPECT_EQ(*disposed, 1);
}

TEST_F(SceneInjection, FindInGivesTheFirstContextIncludingInactiveOnesAndNullWithout) {
    EXPECT_EQ(SceneContext::FindIn(scene), nullptr);
    GameObject& first = scene.CreateGameObject("First");
    // Inactive yet first, so a search that skipped inactive objects would return the second
    // context.
    first.SetActive(false);
    SceneContext& firstContext = first.AddComponent<SceneContext>();
    scene.CreateGameObject("Second").AddComponent<SceneContext>();
    EXPECT_EQ(SceneContext::FindIn(scene), &firstContext);
}

TEST_F(SceneInjection, AModuleSceneContextResolvesThroughTheStartContextAndShadowsIt) {
    Context start;
    Journal startJournal;
    start.GetContainer().Bind<Journal>().FromInstance(&startJournal);
    start.GetContainer().Bind<std::string>().WithId("Mode").FromValue(std::string("start"));
    start.Run();

    Scene module = engine->Scenes().CreateScene("Menu");
    GameObject& object = module.CreateGameObject("Context");
    SceneContext& context = object.AddComponent<SceneContext>();
    // Links the two containers before Run. Journal is bound just in the parent and is found there;
    // Mode is bound in both, and the module's own value wins.
    context.SetParent(&start);
    context.GetContainer().Bind<std::string>().WithId("Mode").FromValue(std::string("module"));
    context.Run();
    EXPECT_EQ(context.GetContainer().ResolvePtr<Journal>(), &startJournal);
    EXPECT_EQ(*context.GetContainer().Resolve<std::string>("Mode"), "module");
    // The test makes no SetScene call on this container; it targets the scene its context lives
    // in.
    EXPECT_EQ(context.GetContainer().TargetScene(), module);
}

// ---- Component pools -----------------------------------------------------------------------

class UnitView : public View {
    MG_INJECTABLE(UnitView)
};

class UnitPool : public ComponentPool<UnitView> {
public:
    int spawned = 0, despawned = 0;

protected:
    void OnSpawned(UnitView&) override { ++spawned; }
    void OnDespawned(UnitView&) override { ++despawned; }
};

class PoolTest : public SceneInjection {
protected:
    PoolTest() {
        engine->Prefabs().Register("Unit", [](GameObject& root) { root.AddComponent<UnitView>().label = "unit"; });
        // Set before any pool is bound, so that the group object is created in the test scene.
        container.SetScene(scene);
        container.Bind<Journal>().FromInstance(&journal);
        container.Start();
    }

    std::shared_ptr<UnitPool> Bind(std::size_t initial, std::size_t max) {
        return container.BindMemoryPool<UnitPool>(
            "SkinType1Default",
            {.initialSize = initial, .maxSize = max, .templateKey = "Unit", .groupName = "Units-Pool-SkinType1--Default"});
    }

    Events& JournalEvents() { return container.ResolvePtr<Journal>()->events; }

    // Goes away before the base fixture's destructor releases the engine, since derived members
    // are destroyed first.
    Container container;
};

TEST_F(PoolTest, InitialInstancesAreMadeAtBindInjectedAndIdleUnderTheGroup) {
    auto pool = Bind(3, 5);
    EXPECT_EQ(container.ResolvePtr<UnitPool>("SkinType1Default"), pool.get());
    GameObject* group = pool->Group();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Name(), "Units-Pool-SkinType1--Default");
    EXPECT_EQ(group->GetScene(), scene);
    EXPECT_EQ(group->ChildCount(), 3u);
    EXPECT_FALSE(group->GetChild(0).ActiveSelf());
    EXPECT_EQ(pool->InactiveCount(), 3u);
    // Injected, and nothing woke yet.
    EXPECT_EQ(JournalEvents(), (Events{"unit.Construct", "unit.Construct", "unit.Construct"}));
}

TEST_F(PoolTest, SpawnActivatesAnIdleOneOrMakesOneMore) {
    auto pool = Bind(1, 5);
    UnitView& first = pool->Spawn();
    EXPECT_TRUE(first.GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(pool->InactiveCount(), 0u);
    // No idle one is left, so a second unit is made on demand. Its Construct therefore comes after
    // the first unit's OnEnable in the journal.
    UnitView& second = pool->Spawn();
    EXPECT_NE(&first, &second);
    EXPECT_EQ(pool->ActiveCount(), 2u);
    EXPECT_EQ(pool->spawned, 2);
    // Spawned units stay under the group until someone moves them.
    EXPECT_EQ(pool->Group()->ChildCount(), 2u);
    EXPECT_EQ(JournalEvents(),
              (Events{"unit.Construct", "unit.Awake injected", "unit.OnEnable", "unit.Construct", "unit.Awake injected", "unit.OnEnable"}));
}

TEST_F(PoolTest, DespawnDeactivatesReparentsUnderTheGroupAndDestroysBeyondTheMaximum) {
    // No instance at the start and room for one idle: returning a keeps it, returning b finds the
    // place taken and destroys it.
    auto pool = Bind(0, 1);
    GameObject& board = scene.CreateGameObject("Tiles");
    UnitView& a = pool->Spawn();
    UnitView& b = pool->Spawn();
    a.GetGameObject().SetParent(&board);
    b.GetGameObject().SetParent(&board);
    // Taken before the return, because b is destroyed by it and must not be touched to find out.
    Ref<GameObject> bObject(b.GetGameObject());

    pool->Despawn(a);
    EXPECT_FALSE(a.GetGameObject().ActiveSelf());
    EXPECT_EQ(a.GetGameObject().Parent(), pool->Group());
    EXPECT_EQ(pool->InactiveCount(), 1u);

    pool->Despawn(b);
    EXPECT_FALSE(bObject);
    EXPECT_EQ(pool->InactiveCount(), 1u);
    EXPECT_EQ(pool->despawned, 2);

    // A second return of the same instance changes nothing.
    pool->Despawn(a);
    EXPECT_EQ(pool->despawned, 2);
    EXPECT_EQ(pool->InactiveCount(), 1u);
}

TEST_F(PoolTest, EachSpawnIsANewGenerationSoOldHandlesReadAsGone) {
    auto pool = Bind(1, 5);
    UnitView& view = pool->Spawn();
    Ref<UnitView> firstLife(view);
    pool->Despawn(view);
    // Being returned does not end the handle's life; the next Spawn does, even though it gives
    // back the same object.
    EXPECT_TRUE(firstLife);
    UnitView& again = pool->Spawn();
    EXPECT_EQ(&again, &view);
    EXPECT_FALSE(firstLife);
    EXPECT_TRUE(Ref<UnitView>(again));
    // A return through the stale handle is ignored.
    pool->Despawn(firstLife);
    EXPECT_EQ(pool->ActiveCount(), 1u);
}

TEST_F(PoolTest, ReturnsIntoADestroyedPoolAreIgnored) {
    struct Case {
        const char* name;
        void (*destroy)(UnitPool&, Container&);
    };
    const Case cases[] = {
        {"group object destroyed", [](UnitPool& pool, Container&) { pool.Group()->Destroy(); }},
        {"container disposed", [](UnitPool&, Container& c) { c.Dispose(); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Container local;
        local.SetScene(scene);
        local.Bind<Journal>().FromInstance(&journal);
        local.Start();
        auto pool = local.BindMemoryPool<UnitPool>("Units", {.initialSize = 1, .templateKey = "Unit"});
        UnitView& view = pool->Spawn();
        // Tells at the end whether the spawned unit is still there, so that a survivor does not
        // stay in the scene for the next case.
        Ref<GameObject> object(view.GetGameObject());
        test.destroy(*pool, local);
        pool->Despawn(view);
        // Zero means that the return was dropped without running the hook.
        EXPECT_EQ(pool->despawned, 0);
        EXPECT_THROW(pool->Spawn(), InvalidOperationException);
        if (object) object->Destroy();
    }
}

} // namespace
