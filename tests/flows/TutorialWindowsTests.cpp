// The tutorials' explanation window: made through the battle's panel registry, answered by its
// continue button once; and the dormant introductory tutorial that shows it over the stopped
// battle.
#include "tests/core/support/RunWorld.h"

#include "battle/time/TimeScaleManager.h"
#include "core/panels/AddressablePanelController.h"
#include "flows/tutorial/IntroductoryConcreteTutorial.h"
#include "flows/tutorial/TapDamageTutorialWindow.h"
#include "gamedata/configs/PanelsConfig.h"
#include "gamedata/configs/TutorialsConfig.h"
#include "platform/di/Context.h"
#include "platform/io/AssetReference.h"
#include "platform/scene/Queries.h"
#include "tests/support/RunSprites.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace Veltrane;
using App::IntroductoryConcreteTutorial;
using App::IntroductoryConcreteTutorialManager;
using App::Scenes::TapDamageTutorialWindow;
using App::Scenes::Game::TimeScaleManager;

namespace {

// Runs the tap damage window and the introductory tutorial against a panel registry and a battle
// clock resolved from a small container that the fixture sets up. A test either loads the window
// straight from the registry or starts the tutorial, pumps world frames, and then presses Continue
// or destroys the tutorial's copy. The checks look at what is left behind: the window's result,
// the clock's pause, the registry's panels and the copies in the scene. The panels config is
// shared between the fixture and the container, so a test can change the window's key after
// set-up.
class Installer final : public Platform::IInstaller {
public:
    explicit Installer(std::function<void(Platform::Container&)> install) : _install(std::move(install)) {}
    void InstallBindings(Platform::Container& container) override { _install(container); }

private:
    std::function<void(Platform::Container&)> _install;
};

struct TutorialWindows : ::testing::Test {
    CoreUiTests::RunWorld world;
    // Bound to the world's canvas, so world has to stay declared above it: members are initialised
    // in declaration order.
    Platform::GameObject& canvas = world.Canvas();
    Platform::Context context;
    std::shared_ptr<Core::AddressablePanelController> registry;
    std::shared_ptr<TimeScaleManager> clock;
    std::shared_ptr<App::PanelsConfig> panels = std::make_shared<App::PanelsConfig>();

    void SetUp() override {
        TapDamageTutorialWindow::RegisterTemplate(world.Engine().Prefabs(), Platform::Testing::RunSprites());
        IntroductoryConcreteTutorialManager::RegisterTemplate(world.Engine().Prefabs());
        panels->TapDamageTutorialWindow = App::TemplateKey(std::string(TapDamageTutorialWindow::TemplateKey));
        // The bindings are made when the context runs this lambda. It captures the fixture,
        // because the bound config is the fixture's own instance.
        context.AddInstaller(std::make_shared<Installer>([this](Platform::Container& c) {
            c.BindInterfacesAndSelfTo<Core::AddressablePanelController>().NonLazy();
            c.BindInterfacesAndSelfTo<TimeScaleManager>();
            c.Bind<App::PanelsConfig>().FromInstance(panels);
        }));
        // Run has to come before the two Resolve calls below, since the installer's bindings do
        // not exist until then.
        context.Run();
        registry = context.GetContainer().Resolve<Core::AddressablePanelController>();
        clock = context.GetContainer().Resolve<TimeScaleManager>();
    }

    // A tutorial config with one attack-tutorial entry.
    static std::shared_ptr<App::TutorialsConfig> Config(std::string_view attackTemplate) {
        auto config = std::make_shared<App::TutorialsConfig>();
        config->_tutorialSettings.push_back({App::TutorialType::AttackTutorial, App::TemplateKey(std::string(attackTemplate))});
        return config;
    }
    // The template key decides the outcome: with the introductory manager's own key the tutorial
    // can make its copy, with another class's key it has nothing to show.
    std::shared_ptr<IntroductoryConcreteTutorial> Intro(std::string_view attackTemplate) {
        auto tutorial = std::make_shared<IntroductoryConcreteTutorial>();
        tutorial->Construct(Config(attackTemplate), context.GetContainer());
        return tutorial;
    }
    // Gives null when the registry holds no such window, so the tests use it to check both that
    // the window stands and that it has gone.
    TapDamageTutorialWindow* Shown() {
        TapDamageTutorialWindow* window = nullptr;
        registry->TryGetPanel(window);
        return window;
    }

    // Pumps frames until the load ends or the limit of 30 is reached. A load that is late or
    // failed gives null, which is why callers assert on the pointer before they use it.
    TapDamageTutorialWindow* Load() {
        Platform::Task<TapDamageTutorialWindow*> load = registry->LoadPanel<TapDamageTutorialWindow>(
            Platform::AssetReference(std::string(TapDamageTutorialWindow::TemplateKey)), &canvas.GetTransform());
        world.FramesUntil([&] { return load.IsCompleted(); }, 30);
        return load.IsCompletedSuccessfully() ? load.Result() : nullptr;
    }
};

TEST_F(TutorialWindows, ContinueClosesTheTapDamageWindowWithOkAndASecondPressSendsNothing) {
    int removed = 0;
    // Declared after the counter, so it is destroyed before the counter that its callback writes
    // to.
    Platform::Disposable watch = registry->OnRemovePanel().Subscribe([&](const std::string&) { ++removed; });
    TapDamageTutorialWindow* window = Load();
    ASSERT_NE(window, nullptr);
    Platform::Task<Core::WindowResult> result = window->ShowAndWaitResult(true);
    world.Frames(30);
    // Thirty frames without a press must leave the result open: the window does not answer by
    // itself.
    ASSERT_FALSE(result.IsCompleted());
    Platform::Button* button = window->PrimaryAction();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button, window->ContinueButton.Get()) << "the bot presses Continue";

    button->Press();
    // Both presses land before another frame runs, while the window is still closing, which is
    // when a double tap could answer or unload twice.
    button->Press();
    ASSERT_TRUE(world.FramesUntil([&] { return result.IsCompleted(); }, 5));
    EXPECT_EQ(result.Result(), Core::WindowResult::Ok);
    // The result arrives before the unload is over. The extra frames let the removal finish and
    // would also let a second one show up in the count.
    world.Frames(60);
    EXPECT_EQ(removed, 1) << "one hide, one unload";
    TapDamageTutorialWindow* none = nullptr;
    EXPECT_FALSE(registry->TryGetPanel(none));
}

TEST_F(TutorialWindows, TheTapDamageWindowSaysHowAShotIsAimed) {
    TapDamageTutorialWindow* window = Load();
    ASSERT_NE(window, nullptr);
    bool found = false;
    for (Platform::Text* text : window->GetGameObject().GetComponentsInChildren<Platform::Text>(true)) {
        // Once true, found stays true, so the order of the texts and any other labels in the
        // window do not matter. The sentence itself has to match exactly.
        found = found || text->GetText() == "Hold on the board to aim your shots";
    }
    EXPECT_TRUE(found);
}

TEST_F(TutorialWindows, TheIntroductoryTutorialStopsTheClockUntilContinueAndGoesWithItsCopy) {
    auto tutorial = Intro(IntroductoryConcreteTutorialManager::TemplateKey);
    Platform::Task<> run = tutorial->StartAndWait();
    world.Frames(30);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_TRUE(clock->IsPause.Value());
    EXPECT_EQ(clock->TimeScale.Value(), 0.0f);
    EXPECT_EQ(Platform::FindObjectsOfType<IntroductoryConcreteTutorialManager>().size(), 1u);
    EXPECT_FALSE(run.IsCompleted());

    Shown()->PrimaryAction()->Press();
    ASSERT_TRUE(world.FramesUntil([&] { return run.IsCompleted(); }, 5));
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_FALSE(clock->IsPause.Value());
    // The pause is counted by group, so a count of 0 shows that the tutorial gave back the hold it
    // took, with none left over.
    EXPECT_EQ(clock->PauseCount(std::string(TimeScaleManager::TotalGroupsID)), 0);
    world.Frames(60);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_TRUE(Platform::FindObjectsOfType<IntroductoryConcreteTutorialManager>().empty()) << "the copy goes at the end";
}

TEST_F(TutorialWindows, TheIntroductoryTutorialIsDormantUnderTheGamesConfigWhoseAttackEntryIsTheAimingHint) {
    auto tutorial = Intro("UI/Tutorials/AttackTutorial");
    Platform::Task<> run = tutorial->StartAndWait();
    world.Frames(10);
    // A faulted task counts as completed too, so this asserts that the run ended at once and the
    // next line tells how.
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_TRUE(run.IsFaulted()) << "no template of its own: it never shows";
    EXPECT_FALSE(clock->IsPause.Value());
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(TutorialWindows, TheClockGoesOnWhenTheWindowCannotShowOrTheBattleEndsUnderIt) {
    // No window to show: the tutorial fails and the battle is not left stopped.
    panels->TapDamageTutorialWindow = App::TemplateKey();
    // The tutorial's own template key is valid here, so the run gets past that look-up and fails
    // at the window, whose key was just emptied.
    auto failing = Intro(IntroductoryConcreteTutorialManager::TemplateKey);
    Platform::Task<> failed = failing->StartAndWait();
    world.Frames(10);
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_FALSE(clock->IsPause.Value());

    // The copy goes while the window stands (the battle unloads): its hold goes with it.
    panels->TapDamageTutorialWindow = App::TemplateKey(std::string(TapDamageTutorialWindow::TemplateKey));
    auto tutorial = Intro(IntroductoryConcreteTutorialManager::TemplateKey);
    Platform::Task<> run = tutorial->StartAndWait();
    world.Frames(30);
    ASSERT_TRUE(clock->IsPause.Value());
    // Nobody presses Continue in this half. Destroying the copy is the only thing that can end the
    // run and free the clock.
    for (auto* copy : Platform::FindObjectsOfType<IntroductoryConcreteTutorialManager>()) {
        copy->GetGameObject().Destroy();
    }
    world.Frames(2);
    EXPECT_FALSE(clock->IsPause.Value());
    EXPECT_TRUE(run.IsCompleted());
    // Ending without success is all that is required, so a fault and a cancellation would both
    // pass.
    EXPECT_FALSE(run.IsCompletedSuccessfully()) << "nothing to record";
}

} // namespace
