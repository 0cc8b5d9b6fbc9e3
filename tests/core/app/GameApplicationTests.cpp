/*
 * Tests how GameApplication loads a module scene, brings it into view and unloads it, and how a
 * scene token ends it. The fixture registers the scenes, loads the start scene and runs its
 * context by hand, so that the application and panels are bound before a module is requested.
 * LoadModule returns a task that moves on as the test runs frames: the module scene loads, the
 * system camera is stacked over its cameras, and the transition panel hides after ten frames.
 * Finishing the token from the module's container cancels the module's cancellation token; later
 * frames show the panel, unload the scene and complete the task.
 */
#include "core/app/GameApplication.h"
#include "core/app/SceneToken.h"
#include "core/systempanels/SystemPanelsController.h"
#include "platform/async/Forget.h"
#include "platform/di/SceneContext.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Queries.h"
#include "tests/core/support/CoreTestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Veltrane::Core;

namespace {

enum class Outcome { First = 0, Second = 1 };
class TestToken final : public SceneTokenOf<Outcome> {};

// Records when the application uses its panel hooks and still runs the base behaviour, so the real
// panels change state as well.
class TestApplication final : public GameApplication {
    MG_INJECTABLE(TestApplication)
public:
    using InjectBase = GameApplication;
    // May stay null; both hooks test it before they write.
    std::vector<std::string>* trace = nullptr;
    void BindConcreteClass(Platform::Container& c) override { c.Bind<TestApplication>().FromInstance(this); }

protected:
    void StartGame() override {}
    // The entry is written after the base hide has completed, so a hide that throws or is
    // cancelled leaves no "hidden" in the trace. The show hook below records before its base call
    // instead.
    Platform::Task<> HideSceneTransitionPanel(Platform::CancellationToken token) override {
        co_await GameApplication::HideSceneTransitionPanel(token);
        if (trace) trace->push_back("hidden");
    }
    Platform::Task<> ShowSceneTransitionPanel() override {
        if (trace) trace->push_back("show");
        co_await GameApplication::ShowSceneTransitionPanel();
    }
};

// The start scene's bindings that the application needs.
class StartInstaller final : public Platform::IInstaller {
public:
    Platform::Camera* camera = nullptr;
    SystemPanelsController* panels = nullptr;
    TestApplication* app = nullptr;
    void InstallBindings(Platform::Container& c) override {
        // With no camera the binding is left out altogether rather than bound to null, which is
        // how a start scene without a system camera is modelled.
        if (camera) c.Bind<Platform::Camera>().WithId(GameApplication::SystemCameraId).FromInstance(camera);
        c.BindInterfacesAndSelfTo<SystemPanelsController>().FromInstance(panels);
        c.BindInterfacesAndSelfTo<GameApplication>().FromInstance(app);
    }
};

struct Modules : ::testing::Test {
    CoreTests::World world;
    StartInstaller installer;
    Platform::Camera* systemCamera = nullptr;
    SystemPanelsController* panels = nullptr;
    TestApplication* app = nullptr;
    std::vector<std::string> trace;
    int moduleCameras = 2;

    // The order matters: loading "Start" runs its callback, which creates the objects and fills
    // the installer, and only then does the context run and use the installer's pointers.
    void Build(bool withSystemCamera, bool extraBaseCameraInStart = false) {
        // The flags are captured by value, so the stored callback does not refer to parameters of
        // a Build call that has returned.
        world.Scenes().Register("Start", [=, this](Platform::Scene scene) {
            if (withSystemCamera) {
                systemCamera = &scene.CreateGameObject("SystemCamera").AddComponent<Platform::Camera>();
            }
            if (extraBaseCameraInStart) scene.CreateGameObject("OtherCamera").AddComponent<Platform::Camera>();
            panels = &scene.CreateGameObject("SystemPanels").AddComponent<SystemPanelsController>();
            app = &scene.CreateGameObject("App").AddComponent<TestApplication>();
            app->trace = &trace;
            auto& context = scene.CreateGameObject("SceneContext").AddComponent<Platform::SceneContext>();
            installer.camera = systemCamera;
            installer.panels = panels;
            installer.app = app;
            context.AddInstaller(installer);
        });
        world.Scenes().Register("Mod", [this](Platform::Scene scene) {
            for (int i = 0; i < moduleCameras; ++i) scene.CreateGameObject("Cam" + std::to_string(i)).AddComponent<Platform::Camera>();
            scene.CreateGameObject("SceneContext").AddComponent<Platform::SceneContext>();
        });
        world.Scenes().Register("Bare", [](Platform::Scene scene) { scene.CreateGameObject("Nothing"); });
        world.Scenes().LoadScene("Start");
        world.Run(1);
        Platform::FindFirstComponentOfType<Platform::SceneContext>(world.Scenes().GetSceneByName("Start"), true)->Run();
    }

    // Looks the scene up by name on each call, so after an unload it gives an invalid scene and
    // not a stale handle.
    Platform::Scene Mod() { return world.Scenes().GetSceneByName("Mod"); }
    // Call this only while "Mod" is loaded with its SceneContext, since the search result is
    // dereferenced without a null test.
    Platform::Container& ModContainer() { return Platform::FindFirstComponentOfType<Platform::SceneContext>(Mod(), true)->GetContainer(); }
};

TEST_F(Modules, AModuleRunsBehindTheTransitionPanelWithTheSystemCameraOnTopAndIsUnloadedAfterItsToken) {
    Build(true);
    Platform::Forget(panels->ShowSceneTransitionPanel());
    Platform::Task<std::shared_ptr<TestToken>> run = app->LoadModule<TestToken>("Mod");
    world.Run(2);
    ASSERT_TRUE(Mod().IsValid());
    EXPECT_EQ(world.Scenes().GetActiveScene(), Mod());
    EXPECT_EQ(systemCamera->RenderType(), Platform::CameraRenderType::Overlay);
    EXPECT_TRUE(systemCamera->ClearDepth());
    auto cameras = Platform::Camera::CamerasOf(Mod(), true);
    ASSERT_EQ(cameras.size(), 2u);
    for (auto* camera : cameras) EXPECT_TRUE(camera->StackContains(*systemCamera));
    EXPECT_TRUE(panels->IsSceneTransitionPanelShown()); // ten frames first
    world.Run(10);
    EXPECT_FALSE(panels->IsSceneTransitionPanelShown());

    // The module gets its token and cancellation token, and can resolve the start scene's bindings.
    auto token = ModContainer().Resolve<TestToken>();
    auto cancel = *ModContainer().Resolve<Platform::CancellationToken>();
    EXPECT_NE(ModContainer().TryResolvePtr<SystemPanelsController>(), nullptr);
    EXPECT_FALSE(cancel.IsCancellationRequested());
    // Cancellation is raised inside Finish, as the next check shows without a frame in between.
    // Unloading is not immediate and needs the frames run below.
    token->Finish(Outcome::Second);
    EXPECT_TRUE(cancel.IsCancellationRequested());
    EXPECT_FALSE(app->ModuleCancellation().has_value());
    world.Run(3);

    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(run.Result()->Result, Outcome::Second);
    EXPECT_FALSE(Mod().IsValid());
    EXPECT_TRUE(panels->IsSceneTransitionPanelShown());
    EXPECT_EQ(systemCamera->RenderType(), Platform::CameraRenderType::Base);
    EXPECT_TRUE(systemCamera->ClearDepth());
    EXPECT_EQ(world.Scenes().GetActiveScene(), world.Scenes().GetSceneByName("Start"));
    // The panel shown at the start of the test was requested from the controller directly, so it
    // bypasses the application's hook and leaves no entry here.
    EXPECT_EQ(trace, (std::vector<std::string>{"hidden", "show"}));
}

// The task yields the token and not a copied outcome. Both calls happen before the module has come
// into view, and the value read at the end is that of the second one.
TEST_F(Modules, ALaterFinishStillOverwritesTheResult) {
    Build(true);
    auto run = app->LoadModule<TestToken>("Mod");
    world.Run(2);
    auto token = ModContainer().Resolve<TestToken>();
    token->Finish(Outcome::Second);
    token->Finish(Outcome::First);
    world.Run(15); // the module still comes into view first
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(run.Result()->Result, Outcome::First);
}

// In a start scene with no other base camera the system camera goes back to Base after the unload.
// Here OtherCamera already is one, so it stays an overlay.
TEST_F(Modules, AnotherBaseCameraInTheStartSceneKeepsTheSystemCameraAnOverlay) {
    Build(true, true);
    auto run = app->LoadModule<TestToken>("Mod");
    world.Run(2);
    ModContainer().Resolve<TestToken>()->Finish(Outcome::First);
    world.Run(15);
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(systemCamera->RenderType(), Platform::CameraRenderType::Overlay);
}

TEST_F(Modules, WithoutASystemCameraModulesLoadAndUnloadWithoutCameraChanges) {
    Build(false);
    auto run = app->LoadModule<TestToken>("Mod");
    world.Run(2);
    for (auto* camera : Platform::Camera::CamerasOf(Mod(), true)) EXPECT_TRUE(camera->Stack().empty());
    ModContainer().Resolve<TestToken>()->Finish(Outcome::First);
    world.Run(15);
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_FALSE(Mod().IsValid());
}

// "Nope" was never registered, so nothing loads. "Bare" does load and fails only when its context
// is looked for, which leaves the scene in place. Both cases use one application, so a failed load
// must not block the next.
TEST_F(Modules, LoadFailuresNameTheSceneAndTheMissingContext) {
    Build(true);
    struct Case {
        const char* scene;
        const char* message;
        bool staysLoaded;
    };
    const Case cases[] = {
        {"Nope", "Can't load scene Nope", false},
        {"Bare", "Can't find component of type SceneContext in scene Bare", true},
    };
    for (const auto& c : cases) {
        auto run = app->LoadModule<TestToken>(c.scene);
        world.Run(2);
        ASSERT_TRUE(run.IsFaulted()) << c.scene;
        try {
            std::rethrow_exception(run.Exception());
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(world.Scenes().GetSceneByName(c.scene).IsValid(), c.staysLoaded);
    }
}

TEST_F(Modules, DisablingTheApplicationWhileTheModuleComesUpCancelsTheLoad) {
    Build(true);
    auto run = app->LoadModule<TestToken>("Mod");
    // Four frames are enough to load the module but fall short of the ten-frame wait before the
    // panel hides, so the disable lands in the middle of the load.
    world.Run(4);
    app->SetEnabled(false);
    EXPECT_TRUE(run.IsCanceled() || run.IsFaulted());
    EXPECT_FALSE(app->ModuleCancellation().has_value());
}

// Uses the token with no application or frames, so the waiter has to complete inside Finish
// itself. Waiting after the finish gives a completed task at once, and a second Finish still
// replaces the stored result.
TEST(SceneTokens, TheFirstFinishCompletesAndWaitersResume) {
    TestToken token;
    auto wait = token.WaitForResult();
    EXPECT_FALSE(wait.IsCompleted());
    token.Finish(Outcome::Second);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_TRUE(token.WaitForResult().IsCompleted());
    token.Finish(Outcome::First);
    EXPECT_EQ(token.Result, Outcome::First);
}

} // namespace
