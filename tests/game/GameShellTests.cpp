// The game shell end to end on a headless engine: start-up on an empty data folder, the first
// module, the module loop driven by scripted finishes, the theme hooks around the transition
// panel and failing modules.
#include "battle/SceneToken.h"
#include "battle/scenes/GameManager.h"
#include "core/app/MenuToken.h"
#include "core/app/StartingPointer.h"
#include "core/audio/AudioServant.h"
#include "core/systempanels/SystemPanelsController.h"
#include "flows/scenes/MenuManager.h"
#include "game/MossgateApp.h"
#include "game/StartScene.h"
#include "gamedata/GameData.h"
#include "platform/async/Disposable.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/di/SceneContext.h"
#include "platform/io/Files.h"
#include "platform/json/Json.h"
#include "platform/scene/Queries.h"
#include "tests/core/support/CoreTestWorld.h"

#include "platform/anim/TweenEngine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

using namespace Veltrane;
using namespace Veltrane::App;
namespace fs = std::filesystem;

namespace {

// Runs the game's start scene in a test world with its own temporary data folder and watches which
// module gets loaded next to it. Start optionally writes a save, loads the start scene and
// subscribes to the transition panel; tests then end the current module through objects resolved
// from its container and wait for the next one. Each change of the panel goes into a trace
// together with the themes playing at that moment. Members are destroyed in reverse order of
// declaration, so the order in which they stand here matters.
struct Shell : ::testing::Test {
    Platform::AudioSystem audio{std::make_unique<Platform::RecordingAudioBackend>()};
    // Each scope is declared right after its system, so it is closed before the system it refers
    // to is destroyed.
    Platform::AudioSystem::Scope audioScope{audio};
    // The battle's clock and its units' queries.
    Platform::TweenEngine tweens;
    Platform::TweenEngine::Scope tweensScope{tweens};
    Platform::PhysicsWorld physics;
    Platform::PhysicsWorld::Scope physicsScope{physics};
    // The hero's hold-to-aim reads it.
    Platform::Input input;
    Platform::Input::Scope inputScope{input};
    // The battle's looks (units, hero, boosters) are built into its sprite library.
    std::unique_ptr<Platform::RenderSystem> render = std::make_unique<Platform::RenderSystem>();
    Platform::RenderSystem::Scope renderScope{*render};
    // Made after (so gone before) what its scenes use: their teardown still reaches the tweens,
    // physics and input.
    CoreTests::World world;
    // The fixture's tween engine is stepped by hand, once a frame in LateUpdate, with the frame's
    // time for both arguments. Declared after the world, the hook is released before the engine it
    // is attached to.
    Platform::Disposable tweensTick = world.engine.AddHook(Platform::FramePhase::LateUpdate, [this] {
        const auto dt = static_cast<float>(world.engine.Time().DeltaTime());
        tweens.Tick(dt, dt);
    });
    // The process id and the test's name make the folder unique, as in
    // mossgate-shell-4321-AReturningPlayerStartsInTheMenu, so tests running side by side do not
    // read each other's saves.
    fs::path root = fs::temp_directory_path() / ("mossgate-shell-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::vector<std::string> trace;
    // Stands after the trace, so the subscriptions end before the list their callback writes to is
    // gone.
    std::vector<Platform::Disposable> subscriptions;

    ~Shell() override {
        // The destructor's body runs while the members are still alive, so the log can still be
        // read. It is printed for a failed test only, without the state lines.
        if (HasFailure()) {
            for (const auto& line : world.sink->lines)
                if (line.text.find("] State: ") == std::string::npos) std::cerr << "  log: " << line.text << "\n";
        }
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // With the default 0 no file is written, which makes a new player on an empty folder. Start(3)
    // writes {"MainLevelsCompleted":3}, and this has to happen before the scene is loaded and
    // reads its data.
    void Start(int mainLevelsCompleted = 0) {
        if (mainLevelsCompleted > 0) {
            // A returning player: the game's section says so (plain JSON, as written unenciphered).
            fs::create_directories(root / "datas");
            Platform::Files::WriteText(root / "datas" / "GameData.json",
                                       "{\"MainLevelsCompleted\":" + std::to_string(mainLevelsCompleted) + "}");
        }
        StartSceneOptions options;
        options.device = Core::DeviceInfo{2000, 8, 4000};
        options.dataSettings = std::make_shared<Core::DataSettings>();
        options.dataSettings->dataDirectory = root / "datas";
        // Lets the game read the plain JSON written above.
        options.dataSettings->encryptContent = false;
        MossgateScenes::Register(world.Scenes(), options);
        world.Scenes().LoadScene(MossgateScenes::StartScene);
        // The panels belong to the start scene, so it needs these frames before they can be found
        // and subscribed to.
        world.Run(2);
        ASSERT_NE(Panels(), nullptr);
        // A theme still playing is added to the line: a panel raised over the battle's music would
        // give "panel shown main", one raised in silence just "panel shown".
        subscriptions.push_back(Panels()->SceneTransitionPanelChanged().Subscribe([this](bool shown) {
            std::string line = shown ? "panel shown" : "panel hidden";
            line += Audio()->IsMusicPlaying(Core::MusicsType::MainTheme) ? " main" : "";
            line += Audio()->IsMusicPlaying(Core::MusicsType::MenuTheme) ? " menu" : "";
            trace.push_back(line);
        }));
    }

    Platform::Scene StartScene() { return world.Scenes().GetSceneByName(MossgateScenes::StartScene); }
    MossgateApp* App() { return Platform::FindFirstComponentOfType<MossgateApp>(StartScene(), true); }
    Core::SystemPanelsController* Panels() { return Platform::FindFirstComponentOfType<Core::SystemPanelsController>(StartScene(), true); }
    Platform::Container& StartContainer() {
        // The context is used without a null check, so this and Audio may be called only once
        // Start has loaded the scene.
        return Platform::FindFirstComponentOfType<Platform::SceneContext>(StartScene(), true)->GetContainer();
    }
    Core::AudioServant* Audio() { return StartContainer().ResolvePtr<Core::AudioServant>(); }
    // The loaded module and its container.
    std::string Module() {
        // The start scene stays loaded throughout, so the first other scene is the module. Between
        // two modules there is none, and the name is empty.
        for (const auto& scene : world.Scenes().LoadedScenes(false))
            if (scene.Name() != MossgateScenes::StartScene) return scene.Name();
        return "";
    }
    // Needs a loaded module, and the reference is good only as long as that module: the tests ask
    // again after each change.
    Platform::Container& ModuleContainer() {
        return Platform::FindFirstComponentOfType<Platform::SceneContext>(world.Scenes().GetSceneByName(Module()), true)->GetContainer();
    }
    // Long enough for a module change: the unload, the load and the ten frames behind the panel.
    void UntilShown() { world.Run(40); }
};

TEST_F(Shell, ANewPlayerGoesFromStartUpStraightIntoTheBattle) {
    Start();
    UntilShown();
    EXPECT_EQ(Module(), "Game");
    EXPECT_EQ(App()->CurrentScene(), Scenes::SceneToken::Type::Game);
    // The folder started empty, so both files were written by this very start.
    EXPECT_TRUE(fs::exists(root / "datas" / "AppData.json"));
    EXPECT_TRUE(fs::exists(root / "datas" / "GameData.json"));
    auto* pointer = Platform::FindFirstComponentOfType<Core::StartingPointer>(StartScene(), true);
    for (const auto& servant : pointer->Servants()) EXPECT_EQ(servant->State(), Core::ServantState::Ready) << servant->Name();
    EXPECT_EQ(world.engine.TargetFrameRate(), 60);
    EXPECT_FALSE(Panels()->IsApplicationSplashPanelShown());
}

TEST_F(Shell, AReturningPlayerStartsInTheMenu) {
    Start(3);
    UntilShown();
    EXPECT_EQ(Module(), "Menu");
    // The saved 3 has to arrive in the shared game data, not merely steer the choice of the first
    // module.
    EXPECT_EQ(StartContainer().Resolve<GameData>()->MainLevelsCompleted, 3);
}

TEST_F(Shell, TheModulesAlternateAndARestartPlaysTheBattleAgainWithThemesChangingBehindThePanel) {
    Start();
    UntilShown();
    ASSERT_EQ(Module(), "Game");

    ModuleContainer().Resolve<Scenes::GameManager>()->ExitGame(); // the battle ends: Menu
    UntilShown();
    ASSERT_EQ(Module(), "Menu");
    EXPECT_TRUE(Audio()->IsMusicPlaying(Core::MusicsType::MenuTheme));
    EXPECT_FALSE(Audio()->IsMusicPlaying(Core::MusicsType::MainTheme));

    ModuleContainer().Resolve<Scenes::MenuManager>()->FinishGame(MenuToken::Type::Game);
    UntilShown();
    ASSERT_EQ(Module(), "Game");

    // The battle's token is finished with the battle itself as the result, so the same module is
    // unloaded and loaded afresh.
    ModuleContainer().Resolve<Scenes::SceneToken>()->Finish(Scenes::SceneToken::Type::Game); // a restart
    UntilShown();
    EXPECT_EQ(Module(), "Game");
    EXPECT_TRUE(Audio()->IsMusicPlaying(Core::MusicsType::MainTheme));
    // One entry means that the restart did not leave a second copy of the theme beside the first.
    EXPECT_EQ(Audio()->Musics().size(), 1u);

    // Every show happened with no theme playing; every hide before the next theme started.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"panel shown", "panel hidden", "panel shown", "panel hidden", "panel shown", "panel hidden"}));
}

TEST_F(Shell, AnUnexpectedResultIsLoggedAndTheMenuComesNext) {
    Start();
    UntilShown();
    // The cast forces a result that the module loop does not expect. The loop must log it and fall
    // back to the menu instead of stopping.
    ModuleContainer().Resolve<Scenes::SceneToken>()->Finish(static_cast<Scenes::SceneToken::Type>(7));
    UntilShown();
    EXPECT_EQ(Module(), "Menu");
    EXPECT_TRUE(world.sink->Contains("Unexpected Result result: Veltrane.App.Scenes.SceneToken"));
}

TEST_F(Shell, AModuleThatFailsToLoadIsUnloadedAndTheMenuIsPlayed) {
    // With one level completed the menu comes first, which leaves time to replace the battle's
    // scene name before it is used.
    Start(1);
    App()->_gameScene = "Missing";
    UntilShown();
    ASSERT_EQ(Module(), "Menu");
    ModuleContainer().Resolve<Scenes::MenuManager>()->FinishGame(MenuToken::Type::Game);
    world.Run(20);
    // Checked after 20 frames, by which time the failed load must have been reported under the
    // module's name.
    EXPECT_TRUE(world.sink->Contains("Module Missing failed: Can't load scene Missing"));
    UntilShown();
    EXPECT_EQ(Module(), "Menu");
    // The start scene and the menu: the failed module has left no scene behind.
    EXPECT_EQ(world.Scenes().SceneCount(), 2);
}

} // namespace
