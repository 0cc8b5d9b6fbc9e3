// The level-end flows on the battle's panel registry and window queue, with a real wallet.
#include "tests/battle/abilities/AbilitiesFixture.h"
#include "tests/core/data/DataTestSupport.h"
#include "tests/core/support/RunWorld.h"
#include "tests/flows/FlowsTestSupport.h"

#include "battle/board/BoardController.h"
#include "battle/health/HealthController.h"
#include "battle/rewards/LevelEndRecord.h"
#include "battle/rewards/SessionRewardsController.h"
#include "battle/session/GameSceneWindowsController.h"
#include "battle/session/SessionManager.h"
#include "battle/time/TimeScaleManager.h"
#include "battle/windows/GameSceneCurrenciesPanel.h"
#include "battle/windows/GameSceneCurrenciesPanelController.h"
#include "core/flyin/FlyInTemplates.h"
#include "core/flyin/RefilingServant.h"
#include "core/startup/CoreExtension.h"
#include "core/systempanels/SystemPanelTemplates.h"
#include "core/systempanels/SystemPanelsController.h"
#include "core/widgets/UiKit.h"
#include "economy/CurrencyServant.h"
#include "economy/RefillingAttractor.h"
#include "flows/level/CompleteStageFlow.h"
#include "flows/level/ExtraRewardWindow.h"
#include "flows/level/FailFlow.h"
#include "flows/level/FailWindow.h"
#include "flows/level/LevelFlowTemplates.h"
#include "flows/level/StageCompletePanel.h"
#include "flows/level/WinLevelFlow.h"
#include "gamedata/LevelProgressData.h"
#include "platform/anim/TweenEngine.h"
#include "platform/async/Waits.h"
#include "platform/di/Context.h"
#include "platform/io/DataFolder.h"
#include "platform/json/Json.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/Queries.h"
#include "services/ads/ShowRewardedAdServant.h"
#include "tests/support/RunSprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Veltrane::App;
using namespace Veltrane::App::Scenes::Game;
using Platform::Decimal;

namespace {

// Drives FailFlow, CompleteStageFlow and WinLevelFlow through a container bound much like a
// battle's, stepping frames by hand. A test sets balances, creates a flow, starts it, waits for
// its window, answers through that window and then compares the wallet, the fly-in queue and the
// panels. LevelFlows::SetUp has a strict order: data first, then the wallet's loading, then the
// container, then whatever is resolved from it. WinFlow adds a known reward list on top, so its
// sums can be worked out by hand. The plain tests among them check single calculations and the
// setup of the reward window without a flow.
class Installer final : public Platform::IInstaller {
public:
    explicit Installer(std::function<void(Platform::Container&)> install) : _install(std::move(install)) {}
    void InstallBindings(Platform::Container& container) override { _install(container); }

private:
    std::function<void(Platform::Container&)> _install;
};

// The rewarded ad answers as the test says, after a frame.
class ScriptedRewardedAd final : public Veltrane::Core::ShowRewardedAdServant {
public:
    Veltrane::Core::AdResult answer = Veltrane::Core::AdResult::Showed;
    // Counts requests, whatever the answer, so a test can tell an ad that was not asked for (0)
    // from one that was asked for but not watched (1).
    int shown = 0;
    Platform::Task<Veltrane::Core::AdResult> ShowAndWaitResult(Platform::CancellationToken) override {
        ++shown;
        // The frame's wait makes the caller really suspend, so the flow is tested with an answer
        // that arrives later and not inside the call.
        co_await Platform::NextFrame();
        co_return answer;
    }
};

// The initialisers depend on the order of declaration: the data objects are added through data,
// and systemPanels is a component of systemRoot, which world creates. The shared objects made here
// are the same ones bound into the container, so a test can change a config or a balance and the
// flows see it.
struct LevelFlows : ::testing::Test {
    CoreUiTests::RunWorld world;
    Platform::GameObject& canvas = world.Canvas();
    DataTest::DataStart data;
    std::shared_ptr<CurrenciesData> currencies = data.Add<CurrenciesData>();
    std::shared_ptr<PlayerData> player = data.Add<PlayerData>();
    std::shared_ptr<GameData> game = data.Add<GameData>();
    std::shared_ptr<LevelEndData> levelEnd = data.Add<LevelEndData>();
    // A skin of 100 health, for the wall.
    BattleTest::AbilitiesContent content;
    // A fixed seed keeps the content's random choices the same from run to run.
    Platform::Random random{1};
    // The container hands out this source's token, so cancelling it stands for the battle scene
    // going away.
    Platform::CancellationTokenSource sceneCancellation;
    std::shared_ptr<CurrencyServant> wallet = std::make_shared<CurrencyServant>();
    std::shared_ptr<RewardsConfig> rewardsConfig = std::make_shared<RewardsConfig>();
    // Where the lose rewards' fly-ins would go (no counters here: they end at once).
    Platform::Context context;
    std::shared_ptr<Veltrane::Core::AddressablePanelController> registry;
    std::shared_ptr<GameSceneWindowsController> queue;
    std::shared_ptr<SessionRewardsController> rewards;
    std::shared_ptr<IconsConfig> icons;
    std::shared_ptr<Veltrane::Core::RefilingServant> flyIns = std::make_shared<Veltrane::Core::RefilingServant>();
    std::shared_ptr<ScriptedRewardedAd> ad = std::make_shared<ScriptedRewardedAd>();
    Platform::GameObject& systemRoot = world.Create("SystemPanelsRoot");
    Veltrane::Core::SystemPanelsController& systemPanels = systemRoot.AddComponent<Veltrane::Core::SystemPanelsController>();
    // Bound while still empty. WinFlow fills this same object later, which reaches its users
    // without a new binding.
    std::shared_ptr<PlayerExperienceConfig> levels = std::make_shared<PlayerExperienceConfig>();

    void SetUp() override {
        LevelFlowTemplates::Register(world.Engine().Prefabs(), Platform::Testing::RunSprites());
        Veltrane::Core::FlyInTemplates::Register(world.Engine().Prefabs());
        Veltrane::Core::SystemPanelTemplates::BuildSystemCanvas(systemRoot, systemPanels, Platform::RenderSystem::TryCurrent());
        Platform::GameObject& spawners = Veltrane::Core::UiKit::MakeStretched(canvas, "SpawnersRoot").GetGameObject();
        flyIns->Construct({Platform::Ref<Platform::Transform>(&spawners.GetTransform())}, world.Engine());
        // A run may have no render system, so the sprites are registered only when there is one.
        if (Platform::RenderSystem* render = Platform::RenderSystem::TryCurrent()) {
            LevelFlowTemplates::RegisterSprites(render->Sprites());
        }
        auto settings = std::make_shared<Veltrane::Core::DataSettings>();
        settings->dataDirectory = world.run.Data().Root() / "datas";
        settings->encryptContent = false;
        // The level-end data gets its collaborators before the data runs, as Run is the step that
        // starts the registered data objects.
        levelEnd->Construct(data.app, game, std::nullopt, currencies);
        data.Run(settings);
        wallet->Construct(currencies, player);
        Platform::Task<> load = wallet->Load();
        // The wallet has to be loaded before a balance is touched, and the container below binds
        // it as a finished instance.
        ASSERT_TRUE(world.FramesUntil([&] { return wallet->IsLoaded(); }, 5));
        // The lose list's cells show these.
        Platform::Json::Populate(*content.icons, R"({"CurrenciesIconConfigs":[
            {"CurrenciesType":100,"BaseIcon":"Icons/Currencies/coins"},
            {"CurrenciesType":102,"BaseIcon":"Icons/Currencies/experience"},
            {"CurrenciesType":500,"BaseIcon":"Icons/Currencies/player_experience"}]})");
        // One revive costs one revive.
        Platform::Json::Populate(
            *rewardsConfig,
            R"({"_resourcePrices":[{"ItemCurrenciesType":200,"Count":1,"InGamePrices":[{"_currenciesType":200,"_priceValue":1}]}]})");

        // A local of SetUp, so the installer's lambda takes a copy of the pointer, while the
        // members are reached through the fixture.
        auto experience = std::make_shared<PlayerExperienceServant>();
        experience->Construct(levels, player);
        context.AddInstaller(std::make_shared<Installer>([&, experience](Platform::Container& c) {
            c.Bind<CurrenciesData>().FromInstance(currencies);
            content.Bind(c, random);
            c.Bind<PlayerExperienceConfig>().FromInstance(levels);
            c.BindInterfacesAndSelfTo<TimeScaleManager>();
            c.Bind<SessionManager>();
            // The token is bound by value, but copies of a token share the state of their source,
            // so a later Cancel reaches those who were given it.
            c.Bind<Platform::CancellationToken>().FromValue(sceneCancellation.Token());
            c.BindInterfacesAndSelfTo<HealthController>();
            c.BindInterfacesAndSelfTo<Veltrane::Core::AddressablePanelController>().NonLazy();
            Platform::Ref<Platform::Transform> root(&canvas.GetTransform());
            Veltrane::Core::CoreExtension::BindPanel<FailWindow>(
                c, Platform::AssetReference(std::string(LevelFlowTemplates::FailWindowKey)), root);
            Veltrane::Core::CoreExtension::BindPanel<StageCompletePanel>(
                c, Platform::AssetReference(std::string(LevelFlowTemplates::StageCompletePanelKey)), root);
            Veltrane::Core::CoreExtension::BindPanel<ExtraRewardWindow>(
                c, Platform::AssetReference(std::string(LevelFlowTemplates::ExtraRewardWindowKey)), root);
            c.Bind<CurrencyServant>().FromInstance(wallet);
            c.Bind<RewardsConfig>().FromInstance(rewardsConfig);
            c.Bind<PlayerExperienceServant>().FromInstance(experience);
            c.Bind<GameData>().FromInstance(game);
            c.Bind<LevelEndData>().FromInstance(levelEnd);
            // One record for the whole container: a test that resolves it and notes an offer
            // writes to the object that the flow reads.
            c.Bind<LevelEndRecord>().AsSingle();
            c.BindInterfacesAndSelfTo<GameSceneWindowsController>();
            c.BindInterfacesAndSelfTo<SessionRewardsController>();
            c.Bind<Veltrane::Core::RefilingServant>().FromInstance(flyIns);
            // Not injected: it answers by itself.
            c.Bind<Veltrane::Core::ShowRewardedAdServant>().FromMethod(
                [this](Platform::Container&) { return std::static_pointer_cast<Veltrane::Core::ShowRewardedAdServant>(ad); });
            c.BindInterfacesAndSelfTo<Veltrane::Core::SystemPanelsController>().FromInstance(&systemPanels);
            c.BindInterfacesAndSelfTo<GameSceneCurrenciesPanelController>();
            Veltrane::Core::CoreExtension::BindPanel<GameSceneCurrenciesPanel>(
                c, Platform::AssetReference(std::string(LevelFlowTemplates::GameSceneCurrenciesPanelKey)), root);
        }));
        // The installer's bindings exist only after Run, so everything is resolved below this
        // line.
        context.Run();
        registry = context.GetContainer().Resolve<Veltrane::Core::AddressablePanelController>();
        queue = context.GetContainer().Resolve<GameSceneWindowsController>();
        rewards = context.GetContainer().Resolve<SessionRewardsController>();
        // No stages are needed for the fail tests, whose lose rewards still come out at 50 coins
        // and 70 experience. Tests of a win call Initialize again with stages of their own.
        rewards->Initialize({});
        health = context.GetContainer().Resolve<HealthController>();
        health->Initialize(std::nullopt);
        sessionManager = context.GetContainer().Resolve<SessionManager>();
        // This waits until the registry has been resolved, because the system panels take it as an
        // argument.
        systemPanels.Construct(registry, {}, Platform::TweenEngine::TryCurrent(), &world.Assets(), Platform::Input::TryCurrent());
        // The content's icons, with the currencies'.
        std::shared_ptr<IconsConfig> bound = context.GetContainer().Resolve<IconsConfig>();
        // Changes the list inside the bound object instead of binding a new one, so classes that
        // already hold the config see all five icons in place of the three from above.
        bound->CurrenciesIconConfigs = FlowsTests::CurrencyIcons();
        icons = bound;
        // A level of three stages.
        context.GetContainer().Resolve<SubLevelsController>()->Initialize(0, std::vector<LevelData>(3));
    }

    std::shared_ptr<HealthController> health;
    std::shared_ptr<SessionManager> sessionManager;

    void SetBalance(CurrenciesType type, int value) { wallet->GetCurrencyValue(type).Value(Decimal(value)); }
    // Goes through a double to an int, which is exact for the small whole amounts used in these
    // tests.
    int Balance(CurrenciesType type) { return static_cast<int>(wallet->GetCurrencyValue(type).Value().ToDouble()); }

    // Gives null when the registry has no such panel: found starts as null, so the return value of
    // TryGetPanel is not needed.
    template <class T>
    T* Find() {
        T* found = nullptr;
        registry->TryGetPanel(found);
        return found;
    }
    // Waits for the panel of T to be shown.
    template <class T>
    T* Shown() {
        T* panel = nullptr;
        // The result of the wait is not passed on. After 120 frames the caller gets the last panel
        // found, which may be null or not yet in the Show state, so the tests check the pointer or
        // go through Asking.
        world.FramesUntil([&] { return (panel = Find<T>()) != nullptr && panel->CurrentState() == Veltrane::Core::PanelState::Show; }, 120);
        return panel;
    }
};

// Waits until the window asks whether the player revives.
bool Asking(CoreUiTests::RunWorld& world, FailWindow* window) {
    // The completion source has a value while the window waits for an answer. Tests call this
    // again after a press to reach the next question. A null window gives false, so the result of
    // Shown can be passed straight in.
    return window != nullptr && world.FramesUntil([&] { return window->ContinueCompletionSource.has_value(); }, 120);
}

TEST_F(LevelFlows, AnAffordableReviveIsPaidAndRefillsAFallenWall) {
    ASSERT_FLOAT_EQ(health->MaxLiveValue(), 100.0f);
    // Takes the whole 100 health, which makes the session record Death. That reason also selects
    // the window's title.
    health->RemoveLives(100);
    ASSERT_EQ(sessionManager->FailType(), FailType::Death);
    SetBalance(CurrenciesType::Revives, 2);
    SetBalance(CurrenciesType::Coins, 0);
    auto flow = context.GetContainer().Instantiate<FailFlow>();
    Platform::Task<FailFlow::Result> result = flow->StartAndWait();
    FailWindow* window = Shown<FailWindow>();
    ASSERT_TRUE(Asking(world, window));
    EXPECT_EQ(window->_titleText->GetText(), "The wall has fallen");
    // The amount comes from the price record in the config: one revive costs one, so a balance of
    // 2 ends at 1.
    EXPECT_EQ(window->_continueText->GetText(), "Revive 1") << "the first price in place of {0}";
    EXPECT_TRUE(window->IsPulsing());
    EXPECT_EQ(window->PrimaryAction(), nullptr) << "the bot never revives";
    window->OnContinueClicked();
    ASSERT_TRUE(world.FramesUntil([&] { return result.IsCompleted(); }, 60));
    EXPECT_EQ(result.Result(), FailFlow::Result::Continue);
    EXPECT_EQ(Balance(CurrenciesType::Revives), 1);
    // Coins start at 0 here, so a wrongly paid lose list would show as 50.
    EXPECT_EQ(Balance(CurrenciesType::Coins), 0) << "no lose rewards on a revive";
    EXPECT_FLOAT_EQ(health->Health.Value(), 30.0f) << "30 % of the maximum";
    EXPECT_TRUE(world.FramesUntil([&] { return Find<FailWindow>() == nullptr; }, 120)) << "hidden and unloaded";
}

TEST_F(LevelFlows, TheCountdownRunsOutOnFrameTimeAndTheLoseRewardsArePaidBeforeTheClaim) {
    health->RemoveLives(100);
    // With five revives the player could pay, so only the countdown can end the offer, and the
    // balance must still be 5 afterwards.
    SetBalance(CurrenciesType::Revives, 5);
    SetBalance(CurrenciesType::Coins, 5);
    SetBalance(CurrenciesType::Experience, 0);
    auto levelProgress = context.GetContainer().Resolve<LevelProgressData>();
    // Gives the level some progress to lose. Without it the later check that no progress is left
    // would prove nothing.
    levelProgress->CurrentStage = 2;
    levelProgress->ElapsedTime = 40.0f;
    // The battle clock stands behind the window; the countdown does not.
    PauseHandle pause = context.GetContainer().Resolve<TimeScaleManager>()->RequestPause();
    auto flow = context.GetContainer().Instantiate<FailFlow>();
    Platform::Task<FailFlow::Result> result = flow->StartAndWait();
    FailWindow* window = Shown<FailWindow>();
    ASSERT_TRUE(Asking(world, window));
    std::vector<std::string> shown;
    std::vector<bool> red;
    // Six seconds of frames at 60 a second leave room beyond the five-second countdown. The loop
    // ends as soon as the claim is asked for, and the pause handle above stays alive all the
    // while, so the countdown can't depend on the battle clock.
    for (int frame = 0; frame < 60 * 6 && !window->ClaimCompletionSource; ++frame) {
        const std::string text = window->_timerText->GetText();
        // Notes a text only when it changes, with the colour it has in the first frame seen.
        if (shown.empty() || shown.back() != text) {
            shown.push_back(text);
            red.push_back(window->_timerText->GetColor() == window->_redColor);
        }
        world.Frames(1);
    }
    // The last text is read after the loop and gets no colour, which is why six texts stand beside
    // five colours. The red begins at 3.
    shown.push_back(window->_timerText->GetText());
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(red, (std::vector<bool>{false, false, true, true, true}));
    ASSERT_TRUE(window->ClaimCompletionSource.has_value()) << "the claim is asked";
    EXPECT_TRUE(window->_claimState->ActiveSelf());
    EXPECT_EQ(window->PrimaryAction(), window->_claimButton.Get());
    // The lose rewards are 50 coins and 70 experience: 5 + 50 = 55 and 0 + 70 = 70. They are in
    // the wallet while the flow still waits, so the claim only plays the show and a player who
    // leaves now keeps them.
    EXPECT_EQ(Balance(CurrenciesType::Coins), 55) << "credited before the claim";
    EXPECT_EQ(Balance(CurrenciesType::Experience), 70);
    EXPECT_FALSE(levelProgress->IsHaveProgress()) << "the level state goes with the credit";
    EXPECT_EQ(Balance(CurrenciesType::Revives), 5);
    EXPECT_FALSE(result.IsCompleted());
    window->_claimButton->Press();
    ASSERT_TRUE(world.FramesUntil([&] { return result.IsCompleted(); }, 600)) << "the lose rewards fly into the bar first";
    EXPECT_EQ(result.Result(), FailFlow::Result::Menu);
    EXPECT_EQ(Balance(CurrenciesType::Coins), 55) << "paid once";
    EXPECT_TRUE(world.FramesUntil([&] { return Find<FailWindow>() == nullptr; }, 120));
}

TEST_F(LevelFlows, TooFewRevivesRevealTheLoseButtonOnceAndPayingLaterRevives) {
    health->RemoveLives(100);
    SetBalance(CurrenciesType::Revives, 0);
    // As the battle records the fall before the flow.
    context.GetContainer().Resolve<LevelEndRecord>()->OfferRevive();
    // The offer has to be on the record before the flow starts, because the check of
    // ReviveLoseButton below reads what was kept along with that offer.
    auto flow = context.GetContainer().Instantiate<FailFlow>();
    Platform::Task<FailFlow::Result> result = flow->StartAndWait();
    FailWindow* window = Shown<FailWindow>();
    ASSERT_TRUE(Asking(world, window));
    // With no revives the press can't be paid, so the flow comes back to the same question instead
    // of ending.
    window->OnContinueClicked();
    ASSERT_TRUE(Asking(world, window)) << "the offer again";
    EXPECT_TRUE(window->IsPulsing()) << "pulsing again";
    EXPECT_TRUE(window->IsLoseButtonShown());
    EXPECT_FALSE(window->_timerText->GetGameObject().ActiveSelf()) << "the lose button stands where the countdown was";
    EXPECT_TRUE(window->_loseButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(levelEnd->ReviveLoseButton) << "kept with the offer";
    // Six seconds is longer than a whole countdown, so one that was still running would have ended
    // the flow by now.
    world.Frames(60 * 6);
    EXPECT_FALSE(result.IsCompleted()) << "no countdown after the shop";
    window->OnContinueClicked();
    ASSERT_TRUE(Asking(world, window));
    EXPECT_TRUE(window->IsLoseButtonShown());
    // The price is looked at again on each press: with one revive the same button now pays, and 1
    // - 1 leaves 0.
    SetBalance(CurrenciesType::Revives, 1);
    window->OnContinueClicked();
    ASSERT_TRUE(world.FramesUntil([&] { return result.IsCompleted(); }, 60));
    EXPECT_EQ(result.Result(), FailFlow::Result::Continue);
    EXPECT_EQ(Balance(CurrenciesType::Revives), 0);
}

TEST_F(LevelFlows, TheLoseButtonLeavesWithTheLoseRewardsAndTheReviveStaysOff) {
    health->RemoveLives(100);
    SetBalance(CurrenciesType::Revives, 0);
    SetBalance(CurrenciesType::Coins, 0);
    auto flow = context.GetContainer().Instantiate<FailFlow>();
    Platform::Task<FailFlow::Result> result = flow->StartAndWait();
    FailWindow* window = Shown<FailWindow>();
    ASSERT_TRUE(Asking(world, window));
    window->OnContinueClicked();
    ASSERT_TRUE(Asking(world, window));
    window->_loseButton->Press();
    // The second press must change nothing: paying twice would give 100 coins instead of the 50
    // checked below. The continue button is off as well, so a revive can't follow the choice to
    // lose.
    window->_loseButton->Press();
    EXPECT_FALSE(window->_continueButton->Interactable());
    ASSERT_TRUE(world.FramesUntil([&] { return window->ClaimCompletionSource.has_value(); }, 30));
    EXPECT_EQ(Balance(CurrenciesType::Coins), 50);
    window->OnClaimClicked();
    ASSERT_TRUE(world.FramesUntil([&] { return result.IsCompleted(); }, 600)) << "the lose rewards fly into the bar first";
    EXPECT_EQ(result.Result(), FailFlow::Result::Menu);
    EXPECT_EQ(Balance(CurrenciesType::Coins), 50);
}

TEST_F(LevelFlows, ContinuePressedWithTwoAndAHalfSecondsLeftStopsTheCountdownAtARedThree) {
    health->RemoveLives(100);
    SetBalance(CurrenciesType::Revives, 0);
    auto flow = context.GetContainer().Instantiate<FailFlow>();
    Platform::Task<FailFlow::Result> result = flow->StartAndWait();
    FailWindow* window = Shown<FailWindow>();
    ASSERT_TRUE(Asking(world, window));
    ASSERT_TRUE(world.FramesUntil([&] { return window->_timerText->GetText() == "3"; }, 300));
    // The text rounds the time left up, so a 3 first appears at about 3.0 seconds. Thirty frames
    // later 2.5 seconds are left and the text is still 3.
    world.Frames(30);
    window->OnContinueClicked();
    // A countdown that still ran would be at 1.5 seconds after these 60 frames and show 2.
    world.Frames(60);
    EXPECT_EQ(window->_timerText->GetText(), "3");
    EXPECT_EQ(window->_timerText->GetColor(), window->_redColor);
    // The pulse was restarted by the flow's return from the (absent) shop: stopped, it is back at 1.
    window->StopPulse();
    // Stopping the pulse must put the button back to its full size and not leave it at whatever
    // scale the pulse had reached.
    EXPECT_EQ(window->_continueButton->GetGameObject().GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(LevelFlows, AKilledGamesOfferGoesOnFromItsSavedCountdown) {
    health->RemoveLives(100);
    SetBalance(CurrenciesType::Revives, 0);
    auto record = context.GetContainer().Resolve<LevelEndRecord>();
    record->OfferRevive();
    // Two seconds were left in the saved offer, so the new window has to begin at 2 and not at 5.
    record->NoteReviveOffer(2.0f, false);
    auto flow = context.GetContainer().Instantiate<FailFlow>();
    Platform::Task<FailFlow::Result> result = flow->StartAndWait();
    FailWindow* window = Shown<FailWindow>();
    ASSERT_TRUE(Asking(world, window));
    EXPECT_EQ(window->_timerText->GetText(), "2");
    // 150 frames are two and a half seconds: enough for the saved two, too few for a fresh
    // countdown of five.
    EXPECT_TRUE(world.FramesUntil([&] { return window->ClaimCompletionSource.has_value(); }, 150)) << "out after two seconds";
}

TEST_F(LevelFlows, WithoutARevivePriceOrTextsForTheReasonOnlyLeavingRemains) {
    // No fail type recorded: no texts of its own, the first entry's stand in.
    Platform::Json::Populate(*rewardsConfig, R"({"_resourcePrices":[]})");
    // The health is left untouched in this test, so the session has no reason for the fail, and
    // with the price list emptied there is no revive to offer.
    SetBalance(CurrenciesType::Coins, 5);
    SetBalance(CurrenciesType::Experience, 0);
    auto flow = context.GetContainer().Instantiate<FailFlow>();
    Platform::Task<FailFlow::Result> result = flow->StartAndWait();
    FailWindow* window = Shown<FailWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->_titleText->GetText(), "The wall has fallen");
    // The limit of 60 frames is one second, far less than the countdown, so the claim can't have
    // come from waiting it out.
    ASSERT_TRUE(world.FramesUntil([&] { return window->ClaimCompletionSource.has_value(); }, 60)) << "the claim at once";
    EXPECT_EQ(Balance(CurrenciesType::Coins), 55);
    EXPECT_EQ(Balance(CurrenciesType::Experience), 70);
    window->OnClaimClicked();
    ASSERT_TRUE(world.FramesUntil([&] { return result.IsCompleted(); }, 600)) << "the lose rewards fly into the bar first";
    EXPECT_EQ(result.Result(), FailFlow::Result::Menu);
}

TEST_F(LevelFlows, ADismissedFailWindowLeavesWithTheLoseRewards) {
    health->RemoveLives(100);
    SetBalance(CurrenciesType::Revives, 5);
    SetBalance(CurrenciesType::Coins, 0);
    auto flow = context.GetContainer().Instantiate<FailFlow>();
    Platform::Task<FailFlow::Result> result = flow->StartAndWait();
    FailWindow* window = Shown<FailWindow>();
    ASSERT_TRUE(Asking(world, window));
    // A second wait on the same window lets the test see the window's own result, Close, next to
    // the result that the flow makes of it, Menu.
    Platform::Task<FailWindowResult> shown = window->ShowAndWaitResult(false);
    // Hides the window from outside, without a press on one of its buttons. The flow must take
    // this as leaving: the lose list is credited, no revive is spent and the fly-ins are taken out
    // of the queue.
    Platform::StartTask(*window, window->HideAsync());
    ASSERT_TRUE(world.FramesUntil([&] { return result.IsCompleted(); }, 120));
    EXPECT_EQ(result.Result(), FailFlow::Result::Menu);
    EXPECT_EQ(Balance(CurrenciesType::Coins), 50);
    EXPECT_EQ(Balance(CurrenciesType::Revives), 5);
    EXPECT_TRUE(flyIns->Transactions().empty()) << "no fly-in left to play later";
    ASSERT_TRUE(world.FramesUntil([&] { return shown.IsCompleted(); }, 60));
    EXPECT_EQ(shown.Result(), FailWindowResult::Close);
}

TEST_F(LevelFlows, TheFailWindowWaitsForAnOpenPauseWindow) {
    SetBalance(CurrenciesType::Revives, 1);
    Platform::TaskCompletionSource<> pauseTurn;
    // False means that nobody stands ahead and the pause window may show at once. From then on it
    // holds the turn, and the fail window has to wait behind it.
    ASSERT_FALSE(queue->TryAddToWaitingList("PauseWindow", pauseTurn));
    auto flow = context.GetContainer().Instantiate<FailFlow>();
    Platform::Task<FailFlow::Result> result = flow->StartAndWait();
    world.Frames(30);
    EXPECT_EQ(Find<FailWindow>(), nullptr);
    // Giving up the turn is what lets the waiting flow load its window. The test checks first that
    // 30 frames alone did not.
    queue->OnRemovePanel("PauseWindow");
    FailWindow* window = Shown<FailWindow>();
    ASSERT_TRUE(Asking(world, window));
    window->OnContinueClicked();
    ASSERT_TRUE(world.FramesUntil([&] { return result.IsCompleted(); }, 60));
    EXPECT_EQ(result.Result(), FailFlow::Result::Continue);
}

TEST_F(LevelFlows, TheStagePanelNamesTheStagesDoneAndHidesAfterAboutThreeSeconds) {
    auto flow = context.GetContainer().Instantiate<CompleteStageFlow>();
    // Taken before the flow starts, so the times measured below include the loading of the panel.
    const double start = world.Engine().Time().Time();
    Platform::Task<> done = flow->StartAndWait(1, {});
    StageCompletePanel* panel = Shown<StageCompletePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->_completeStageText->GetText(), "Stage 1 cleared");
    // The three markers come from the three stages that SetUp gives to the sub-levels controller.
    ASSERT_EQ(panel->_stageImages.size(), 3u) << "one marker per stage of the level";
    // If both sprites were the same, the three comparisons below would hold whatever the panel
    // did.
    ASSERT_NE(panel->_nextStateImage, panel->_defaultStateImage);
    EXPECT_EQ(panel->_stageImages[0]->GetSprite(), panel->_defaultStateImage);
    // After stage 1 the marker at index 1 is the next one: the number of stages done serves
    // directly as the zero-based index of the stage to come.
    EXPECT_EQ(panel->_stageImages[1]->GetSprite(), panel->_nextStateImage);
    EXPECT_EQ(panel->_stageImages[2]->GetSprite(), panel->_defaultStateImage);
    EXPECT_FLOAT_EQ(panel->_progressSlider->Value(), 0.0f);
    EXPECT_FLOAT_EQ(panel->_completeCanvasGroup->Alpha(), 0.0f) << "the label fades in";
    // Zero means that the step has not been seen yet, so only the first frame with the slider at a
    // half or more is noted.
    double stepped = 0.0;
    ASSERT_TRUE(world.FramesUntil(
        [&] {
            if (stepped == 0.0 && panel->_progressSlider->Value() >= 0.5f) {
                stepped = world.Engine().Time().Time() - start;
            }
            return done.IsCompleted();
        },
        600));
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    // Three parts run before the step has ended, 0.15 + 0.15 + 0.25 = 0.55 seconds. The tolerance
    // of 0.1 covers loading and whole frames.
    EXPECT_NEAR(stepped, 0.15 + 0.15 + 0.25, 0.1) << "the slider steps after the zoom";
    const double shown = world.Engine().Time().Time() - start;
    // The lower bound catches a panel that hides too early, the upper one a wait that is counted
    // twice.
    EXPECT_GT(shown, 3.45);
    EXPECT_LT(shown, 4.2);
}

TEST_F(LevelFlows, AfterTheSecondStageTheSliderRunsOnToTheEndAndLeavingEndsThePanelQuietly) {
    auto flow = context.GetContainer().Instantiate<CompleteStageFlow>();
    Platform::Task<> done = flow->StartAndWait(2, sceneCancellation.Token());
    StageCompletePanel* panel = Shown<StageCompletePanel>();
    ASSERT_NE(panel, nullptr);
    // Two stages done of three begin at (2 - 1) / (3 - 1) = 0.5 and run to 2 / 2 = 1.
    EXPECT_FLOAT_EQ(panel->_progressSlider->Value(), 0.5f);
    EXPECT_EQ(panel->_stageImages[2]->GetSprite(), panel->_nextStateImage);
    ASSERT_TRUE(world.FramesUntil([&] { return panel->_progressSlider->Value() >= 1.0f; }, 120));
    // The slider has reached its end but the panel is still up, so the cancel falls into the
    // flow's remaining wait. The task must end as cancelled and not as a success, which lets the
    // caller tell a scene that went away from a stage that was shown to its end.
    sceneCancellation.Cancel();
    world.Frames(2);
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_TRUE(done.IsCanceled()) << "the battle going ends the wait";
}

// With m markers there are m - 1 gaps, so stage n runs from (n - 1) / (m - 1) to n / (m - 1).
// Stage 2 of 4 goes from 1/3 to 2/3.
TEST(StageCompletePanelSlider, StageNOfMRunsFromItsShareBeforeToItsShareAfter) {
    struct Case {
        int32_t stage;
        int32_t markers;
        float from;
        float to;
    };
    // The last rows are the edges. Stage 3 of 3 and stage 5 of 3 are held at 1, and with one
    // marker or none there is no gap to divide by, so both ends are 1.
    const Case cases[] = {
        {1, 2, 0.0f, 1.0f},        {1, 3, 0.0f, 0.5f}, {2, 3, 0.5f, 1.0f}, {1, 4, 0.0f, 1.0f / 3.0f}, {2, 4, 1.0f / 3.0f, 2.0f / 3.0f},
        {3, 4, 2.0f / 3.0f, 1.0f}, {3, 3, 1.0f, 1.0f}, {5, 3, 1.0f, 1.0f}, {1, 1, 1.0f, 1.0f},        {1, 0, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const auto [from, to] = StageCompletePanel::SliderStep(c.stage, c.markers);
        EXPECT_FLOAT_EQ(from, c.from) << c.stage << " of " << c.markers;
        EXPECT_FLOAT_EQ(to, c.to) << c.stage << " of " << c.markers;
    }
}

TEST_F(LevelFlows, AWinPaysItsListBeforeTheClaimAndEndsWithIt) {
    SetBalance(CurrenciesType::Coins, 0);
    SetBalance(CurrenciesType::Experience, 0);
    LevelData stage;
    auto units = std::make_shared<UnitSettings>();
    units->UnitType = UnitType::Default;
    // Two units give 20 coins and 24 experience, thus 10 and 12 for each, without a reward table
    // of the test's own.
    units->Count = 2;
    stage.UnitSettings.push_back(units);
    // Replaces the empty stage list from SetUp. It has to come before the flow starts, because the
    // flow pays the list as it begins.
    rewards->Initialize({stage});
    auto flow = context.GetContainer().Instantiate<WinLevelFlow>();
    Platform::Task<> done = flow->StartAndWait({});
    ExtraRewardWindow* window = Shown<ExtraRewardWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Balance(CurrenciesType::Coins), 20);
    EXPECT_EQ(Balance(CurrenciesType::Experience), 24);
    ASSERT_TRUE(world.FramesUntil([&] { return !window->RewardsPanel()->Cells().empty(); }, 300));
    EXPECT_EQ(window->RewardsPanel()->Cells()[0]->_rewardCountText->GetText(), "20");
    world.Frames(10);
    EXPECT_FALSE(done.IsCompleted()) << "until the claim";
    window->ClaimReward();
    ASSERT_TRUE(world.FramesUntil([&] { return done.IsCompleted(); }, 600));
    EXPECT_TRUE(done.IsCompletedSuccessfully());
}

// The win list of coins 25, experience 40 and player experience 30 (five grunts at 5 coins and 8
// experience each; a level worth 150 player experience over five wins).
struct WinFlow : LevelFlows {
    // Null until Start has run. The flow and its task are kept as members too, so that a test can
    // dispose of the flow or read the task after Start has returned.
    ExtraRewardWindow* window = nullptr;
    std::shared_ptr<WinLevelFlow> flow;
    Platform::Task<> done;

    void SetUp() override {
        LevelFlows::SetUp();
        auto table = std::make_shared<RewardTable>();
        // One grunt is worth 8 experience and 5 coins, so five of them give 40 and 25.
        table->Profiles = {{UnitDifficultType::Grunt, 8, 5, 0.0f, 0.0f}};
        // The table is built in code and not loaded as an asset, so the step that follows loading
        // has to be called by hand. The same holds for the levels below.
        table->OnLoaded();
        rewardsConfig->RewardTable = ConfigLink<RewardTable>(std::string(RewardTable::AssetName), table);
        // Level 0 needs 150 player experience and its bracket spreads that over five stages: 150 /
        // 5 = 30 for a win.
        Platform::Json::Populate(*levels, R"({"ExperienceStages":[{"StageNumber":0,"Value":0},{"StageNumber":1,"Value":150}],
                                              "stageBrackets":[{"StartLevel":0,"TargetStages":5}]})");
        levels->OnLoaded();
        LevelData stage;
        auto units = std::make_shared<UnitSettings>();
        units->UnitType = UnitType::Default;
        units->Count = 5;
        stage.UnitSettings.push_back(units);
        rewards->Initialize({stage});
        // Pins the list first, so a change in the reward sums fails here and not as a puzzling
        // balance in one of the tests.
        ASSERT_EQ(
            rewards->GetRewards(true),
            (std::vector<Reward>{{CurrenciesType::Coins, 25}, {CurrenciesType::Experience, 40}, {CurrenciesType::PlayerExperience, 30}}));
        // With these balances a win ends at 100 + 25 = 125 coins, 10 + 40 = 50 experience and 0 +
        // 30 = 30 player experience.
        SetBalance(CurrenciesType::Coins, 100);
        SetBalance(CurrenciesType::Experience, 10);
        SetBalance(CurrenciesType::PlayerExperience, 0);
    }
    // Waits only until the window is shown. The rewards are already paid by then, so balances that
    // a test wants to choose itself have to be set before this call.
    void Start() {
        flow = context.GetContainer().Instantiate<WinLevelFlow>();
        done = flow->StartAndWait({});
        window = Shown<ExtraRewardWindow>();
        ASSERT_NE(window, nullptr);
    }
    MiniGames::Dart& Dart() { return *window->GetDart(); }
    bool AimMoving() { return window->GetDart()->IsMoving(); }
    // Until the aim is in the ring of `index` (0: x 1.5, outermost).
    bool UntilTarget(int index) {
        // The index alone is not enough: it is 0 before the dart has moved at all, so the aim must
        // be moving too.
        return world.FramesUntil([&] { return AimMoving() && Dart().RewardIndex() == index; }, 600);
    }
    bool ClaimShown() { return window->PrimaryAction() != nullptr; }
    GameSceneCurrenciesPanel* Bar() { return Find<GameSceneCurrenciesPanel>(); }
    std::string Counter(CurrenciesType type) {
        // Searches all scenes of the run for the counter whose name matches the currency's place
        // on the top bar. The question mark stands for no such counter, and it can't be mistaken
        // for a number in a comparison.
        for (auto* counter : Platform::FindObjectsOfType<RefillingAttractor>(world.Engine().Scenes())) {
            if (counter->AttractorName() ==
                RefillPlaceTypeExt::GetAttractorName(type, RefillPlaceTypeExt::GetInGameTopHudAttractorPlaceTypes())) {
                return counter->_counter->GetText();
            }
        }
        return "?";
    }
    size_t BonusCells() {
        size_t count = 0;
        for (const auto& cell : window->RewardsPanel()->Cells()) {
            count += cell->IsBonus() ? 1 : 0;
        }
        return count;
    }
};

TEST_F(WinFlow, AClaimPaysAtEntryStopsTheAimAndFliesTheRewardsIntoTheBar) {
    Start();
    EXPECT_EQ(Balance(CurrenciesType::Coins), 125) << "paid before anything shows";
    EXPECT_EQ(Balance(CurrenciesType::Experience), 50);
    EXPECT_EQ(Balance(CurrenciesType::PlayerExperience), 30);
    // The fly-ins are queued along with the payment but not played: they wait for the answer, and
    // their cells don't exist yet.
    EXPECT_EQ(flyIns->Transactions().size(), 3u) << "one fly-in per reward";
    EXPECT_EQ(systemPanels.PanelsBackgroundCount(), 1u);
    auto clock = context.GetContainer().Resolve<TimeScaleManager>();
    EXPECT_TRUE(clock->IsPause.Value()) << "the battle is over: its clock stands";
    ASSERT_TRUE(world.FramesUntil([&] { return AimMoving(); }, 300)) << "the dart comes in";
    const double start = world.Engine().Time().Time();
    EXPECT_EQ(window->RewardsPanel()->Cells().size(), 3u);
    ASSERT_TRUE(ClaimShown());
    // The bar counts from the balances before the win while the icons fly.
    window->ClaimReward();
    // One frame lets the flow take the answer. The aim has to stop on it and not go on moving
    // behind the fly-ins.
    world.Frames(1);
    EXPECT_FALSE(AimMoving()) << "the aim stops at the answer";
    ASSERT_TRUE(world.FramesUntil([&] { return done.IsCompleted(); }, 600));
    // Measured from the moment the aim starts to move, so this limits the claim, the fly-ins and
    // the panels' moves together.
    EXPECT_LT(world.Engine().Time().Time() - start, 5.0);
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    ASSERT_NE(Bar(), nullptr);
    // The counters end on the wallet's balances, which shows that they started from the old ones
    // and added each reward once.
    EXPECT_EQ(Counter(CurrenciesType::Coins), "125");
    EXPECT_EQ(Counter(CurrenciesType::Experience), "50");
    EXPECT_TRUE(flyIns->Transactions().empty());
    EXPECT_EQ(flyIns->RunningSpawnerCount(), 0u);
    const ExtraRewardWindowAnimations& animations = *window->Animations();
    EXPECT_NEAR(animations._dart->Position().x, animations._leftDartAnchor->Position().x, 1.0f) << "the dart panel went left";
    EXPECT_NEAR(animations._rewardPanel->Position().y, animations._centerRewardPanelAnchor->Position().y, 1.0f);
    EXPECT_EQ(Find<ExtraRewardWindow>(), window) << "the window stays until the battle goes";
    EXPECT_EQ(window->CurrentState(), Veltrane::Core::PanelState::Showing);
    EXPECT_EQ(ad->shown, 0);
    EXPECT_EQ(Balance(CurrenciesType::Coins), 125) << "paid once";

    // The end of the flow's task leaves the window up on purpose. Dispose is the step that hides
    // it and gives back the background.
    flow->Dispose();
    ASSERT_TRUE(world.FramesUntil([&] { return Find<ExtraRewardWindow>() == nullptr; }, 120)) << "hidden and unloaded";
    EXPECT_TRUE(world.FramesUntil([&] { return systemPanels.PanelsBackgroundCount() == 0; }, 120));
}

TEST_F(WinFlow, ScrollsWithoutACounterOnTheBarFlyIntoItsBagAndNothingIsLeftQueued) {
    auto table = std::make_shared<RewardTable>();
    // The last number is now 1, which gives five scrolls for five grunts.
    table->Profiles = {{UnitDifficultType::Grunt, 8, 5, 0.0f, 1.0f}};
    table->OnLoaded();
    // The new table is linked before Initialize, so that the list made from the stage includes the
    // scrolls. They take index 2, after coins and experience.
    rewardsConfig->RewardTable = ConfigLink<RewardTable>(std::string(RewardTable::AssetName), table);
    LevelData stage;
    auto units = std::make_shared<UnitSettings>();
    units->UnitType = UnitType::Default;
    units->Count = 5;
    stage.UnitSettings.push_back(units);
    rewards->Initialize({stage});
    ASSERT_EQ(rewards->GetRewards(true)[2], (Reward{CurrenciesType::Scrolls, 5}));
    SetBalance(CurrenciesType::Scrolls, 0);
    Start();
    ASSERT_TRUE(world.FramesUntil([&] { return ClaimShown(); }, 300));
    // The fly-in service reports a failed fly-in on the standard output.
    ::testing::internal::CaptureStdout();
    window->ClaimReward();
    // The outcome is stored and the capture ended before the first ASSERT. An ASSERT that failed
    // earlier would leave the test with the standard output still captured.
    const bool ended = world.FramesUntil([&] { return done.IsCompleted(); }, 900);
    const std::string failures = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ended);
    EXPECT_EQ(failures, "");
    EXPECT_EQ(Balance(CurrenciesType::Scrolls), 5);
    EXPECT_TRUE(flyIns->Transactions().empty());
    EXPECT_EQ(flyIns->RunningSpawnerCount(), 0u);
}

TEST_F(WinFlow, ADoubleWithAWatchedAdUnderTheOuterRingPaysHalfAgainAndFliesBaseAndExtraTogether) {
    Start();
    // The index begins at 0, so the test first waits for the middle ring. Reaching 0 after that
    // proves that the aim really came back to the outer one.
    ASSERT_TRUE(UntilTarget(1));
    ASSERT_TRUE(UntilTarget(0));
    EXPECT_FLOAT_EQ(window->MultiplierValue(), 1.5f);
    EXPECT_EQ(window->_doubleRewardValueText->GetText(), "x 1.5");
    // The aim keeps moving through the second the answer waits: hold it in the outer ring.
    Dart().OnStopButtonClick();
    // The aim was stopped just above, so the multiplier stays at 1.5 however long the flow takes
    // to read it.
    window->PressDouble();
    ASSERT_TRUE(world.FramesUntil([&] { return done.IsCompleted(); }, 900));
    EXPECT_EQ(ad->shown, 1);
    // Half again is paid on top of the base, truncated: 25 x 1.5 = 37.5 becomes 37, and 40 x 1.5 =
    // 60. The counters must therefore end at 162 and 110, in one flight for base and extra.
    EXPECT_EQ(Balance(CurrenciesType::Coins), 100 + 25 + 37);
    EXPECT_EQ(Balance(CurrenciesType::Experience), 10 + 40 + 60);
    EXPECT_EQ(Balance(CurrenciesType::PlayerExperience), 30) << "only coins and experience are multiplied";
    // One bonus cell each for coins and experience. Player experience has no extra and so no cell.
    EXPECT_EQ(BonusCells(), 2u);
    EXPECT_TRUE(window->RewardsPanel()->_bonusRewardsSection->ActiveSelf());
    EXPECT_EQ(Counter(CurrenciesType::Coins), "162");
    EXPECT_EQ(Counter(CurrenciesType::Experience), "110");
    EXPECT_TRUE(flyIns->Transactions().empty());
}

// Runs the same test for several answers other than Showed, with the whole WinFlow setup made anew
// for each.
struct WinFlowWithoutAd : WinFlow, ::testing::WithParamInterface<Veltrane::Core::AdResult> {};

TEST_P(WinFlowWithoutAd, ADoubleWithoutAWatchedAdPaysNothingMoreAndFliesNothing) {
    ad->answer = GetParam();
    Start();
    ASSERT_TRUE(world.FramesUntil([&] { return AimMoving(); }, 300));
    window->PressDouble();
    ASSERT_TRUE(world.FramesUntil([&] { return done.IsCompleted(); }, 900));
    EXPECT_EQ(ad->shown, 1);
    // The base win was paid on entry and stays, so 125 is the balance with no extra in it.
    EXPECT_EQ(Balance(CurrenciesType::Coins), 125);
    EXPECT_EQ(Balance(CurrenciesType::Experience), 50);
    EXPECT_EQ(BonusCells(), 0u);
    EXPECT_TRUE(flyIns->Transactions().empty()) << "the base fly-ins are taken back";
    // Looks a little further for a fly-in that starts late, after the flow has already ended.
    world.Frames(30);
    EXPECT_EQ(flyIns->RunningSpawnerCount(), 0u);
    ASSERT_NE(Bar(), nullptr) << "preloaded";
    EXPECT_EQ(Bar()->CurrentState(), Veltrane::Core::PanelState::None) << "the bar never showed";
    EXPECT_NEAR(window->Animations()->_dart->Position().x, window->Animations()->_leftDartAnchor->Position().x, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Answers, WinFlowWithoutAd,
                         ::testing::Values(Veltrane::Core::AdResult::Closed, Veltrane::Core::AdResult::Failed,
                                           Veltrane::Core::AdResult::NoInternet));

TEST_F(WinFlow, ADoubleBeforeTheAimMovesTakesTheFirstRingAndAClaimFirstIsTheOnlyAnswer) {
    Start();
    EXPECT_FLOAT_EQ(window->MultiplierValue(), 1.5f) << "the first target's multiplier from the start";
    // Pressed without waiting for the dart, so the answer is there before the aim and the cells
    // are. The multiplier must already be valid then: 25 x 1.5 gives 37 once more.
    window->PressDouble();
    ASSERT_TRUE(world.FramesUntil([&] { return done.IsCompleted(); }, 900));
    EXPECT_EQ(Balance(CurrenciesType::Coins), 125 + 37);
    EXPECT_FALSE(AimMoving()) << "an early answer keeps the dart away";
    EXPECT_NEAR(window->Animations()->_dart->Position().x, window->Animations()->_leftDartAnchor->Position().x, 1.0f);
    EXPECT_TRUE(flyIns->Transactions().empty()) << "the early claim's fly-ins waited for their cells";
}

TEST_F(WinFlow, AClaimThenADoubleGivesOneAnswer) {
    Start();
    ASSERT_TRUE(world.FramesUntil([&] { return ClaimShown(); }, 300));
    window->ClaimReward();
    // No frame runs between the two presses, so the window itself has to refuse the second one. An
    // ad count of 0 shows that the double went nowhere.
    window->PressDouble();
    ASSERT_TRUE(world.FramesUntil([&] { return done.IsCompleted(); }, 900));
    EXPECT_EQ(ad->shown, 0);
    EXPECT_EQ(Balance(CurrenciesType::Coins), 125);
    EXPECT_FALSE(window->PrimaryAction()) << "nothing left to press";
}

TEST_F(WinFlow, DisposedBeforeTheWindowHasLoadedOnlyTheBackgroundGoes) {
    // Start can't be used here, as it waits for the window. The flow is disposed of in the same
    // frame in which it began, while the window is still loading.
    flow = context.GetContainer().Instantiate<WinLevelFlow>();
    done = flow->StartAndWait({});
    EXPECT_EQ(Find<ExtraRewardWindow>(), nullptr);
    flow->Dispose();
    // Checked without stepping a frame: Dispose itself has to end the wait, so that nobody is left
    // awaiting a flow that is gone.
    EXPECT_TRUE(done.IsCompleted());
    world.Frames(60);
    EXPECT_EQ(systemPanels.PanelsBackgroundCount(), 0u);
    // The load may still finish afterwards. Both outcomes are accepted, no panel or one that was
    // never shown, and the payment stands in either case.
    ExtraRewardWindow* late = Find<ExtraRewardWindow>();
    EXPECT_TRUE(late == nullptr || late->CurrentState() == Veltrane::Core::PanelState::None) << "nothing shows after the flow";
    EXPECT_EQ(Balance(CurrenciesType::Coins), 125);
}

TEST_F(WinFlow, AWindowThatDoesNotLoadEndsTheFlowWithTheRewardsPaid) {
    // Built by hand and not by the container, so that it can be given panel data whose asset key
    // leads nowhere. Most of the other collaborators are the real ones.
    flow = std::make_shared<WinLevelFlow>();
    Platform::Container& c = context.GetContainer();
    auto broken = std::make_shared<Veltrane::Core::AddressablePanelData>(Platform::AssetReference("UI/Battle/NoSuchWindow"),
                                                                         Platform::Ref<Platform::Transform>(&canvas.GetTransform()));
    flow->Construct(health, std::nullopt, registry, {broken}, flyIns, std::nullopt, wallet, std::nullopt, rewards, {},
                    c.Resolve<GameSceneCurrenciesPanelController>(), icons, c.Resolve<LevelEndRecord>(), std::nullopt,
                    Platform::RenderSystem::TryCurrent());
    done = flow->StartAndWait({});
    ASSERT_TRUE(world.FramesUntil([&] { return done.IsCompleted(); }, 60));
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    // The payment comes before the loading, so a window that fails to appear costs the player
    // nothing, and the flow still ends as a success so that its caller goes on.
    EXPECT_EQ(Balance(CurrenciesType::Coins), 125);
}

// Only coins and experience are kept, in the order of the base list. Each quantity is multiplied
// and cut down to a whole number: 7 x 1.5 = 10.5 gives 10. A multiplier of 0 still leaves both
// entries, with quantity 0, while a list of other currencies gives an empty result.
TEST(WinLevelFlowExtra, CoinsAndExperienceAreMultipliedAndTruncatedTheRestDropped) {
    using R = std::vector<Reward>;
    struct Case {
        R base;
        float multiplier;
        R extra;
    };
    const Case cases[] = {
        {{{CurrenciesType::Coins, 25}, {CurrenciesType::Experience, 40}, {CurrenciesType::PlayerExperience, 30}},
         1.5f,
         {{CurrenciesType::Coins, 37}, {CurrenciesType::Experience, 60}}},
        {{{CurrenciesType::Coins, 7}}, 1.5f, {{CurrenciesType::Coins, 10}}},
        {{{CurrenciesType::Coins, 25}, {CurrenciesType::Scrolls, 2}, {CurrenciesType::Experience, 40}, {CurrenciesType::Diamonds, 1}},
         0.0f,
         {{CurrenciesType::Coins, 0}, {CurrenciesType::Experience, 0}}},
        {{{CurrenciesType::Scrolls, 2}, {CurrenciesType::PlayerExperience, 30}}, 2.0f, {}},
        {{{CurrenciesType::Experience, 40}, {CurrenciesType::Coins, 25}},
         3.0f,
         {{CurrenciesType::Experience, 120}, {CurrenciesType::Coins, 75}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WinLevelFlow::GetExtraReward(c.base, c.multiplier), c.extra);
    }
}

// The targets are radii from the outermost inwards, and the first one smaller than the aim's
// distance wins. At 200 the 230 is not smaller but the 140 is, so the index is 1.
TEST(DartRewardIndex, TheFirstTargetStrictlyNearerTheCentreThanTheAimElseTheFirst) {
    const std::vector<float> targets{230.0f, 140.0f, 55.0f};
    struct Case {
        float distance;
        int32_t index;
    };
    // A distance equal to a target does not count for it: 230 falls through to 140 and gives 1. At
    // 55 or less no target is smaller, and the answer falls back to 0, as it does for an empty
    // list.
    const Case cases[] = {{400.0f, 0}, {230.5f, 0}, {230.0f, 1}, {200.0f, 1}, {140.0f, 2}, {75.0f, 2}, {55.0f, 0}, {10.0f, 0}, {0.0f, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(MiniGames::Dart::GetRewardIndex(targets, c.distance), c.index) << c.distance;
    }
    EXPECT_EQ(MiniGames::Dart::GetRewardIndex({}, 100.0f), 0);
}

TEST(ExtraRewardWindowBoard, APercentListShorterThanTheTargetsReadsAHundredAndTargetsOutOfOrderAreNamedAtLoad) {
    // Both messages are compared as text with the run's log, so a change of wording in the window
    // has to be made here as well.
    constexpr std::string_view Short = "ExtraRewardWindow: 1 reward percents for 3 dart targets; the rest count 100";
    constexpr std::string_view Order = "ExtraRewardWindow: the dart targets are not outermost first";
    struct Case {
        const char* what;
        std::vector<int32_t> percents;
        bool reversed;
        std::vector<int32_t> read;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases{
        {"as authored", {150, 200, 300}, false, {150, 200, 300}, {"1.5", "2", "3"}},
        {"one percent", {150}, false, {150, 100, 100}, {"1.5", "1", "1"}},
        {"innermost first", {150, 200, 300}, true, {150, 200, 300}, {"1.5", "2", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A run of its own: its log holds only this case.
        CoreUiTests::RunWorld world;
        LevelFlowTemplates::Register(world.Engine().Prefabs(), Platform::Testing::RunSprites());
        Platform::GameObject& object = world.Engine().Prefabs().Instantiate(LevelFlowTemplates::ExtraRewardWindowKey, &world.Canvas());
        world.Frames(1);
        auto& window = *object.GetComponent<ExtraRewardWindow>();
        // The percents and the order of the targets are changed before Initialize, which fills up
        // the list, checks the order and writes the labels.
        window._rewardPercents = c.percents;
        if (c.reversed) {
            // Reversing the targets does not move the percents: they are matched by position, so
            // the labels read the same and only the log tells that the order is wrong.
            std::reverse(window.GetDart()->_dartTargets.begin(), window.GetDart()->_dartTargets.end());
        }
        window.Construct(std::nullopt, Platform::CancellationToken(), nullptr, nullptr);
        window.Initialize();
        // A percent list that is too short is filled up with 100: one entry of 150 for three
        // targets reads 150, 100, 100, with the labels 1.5, 1 and 1.
        EXPECT_EQ(window.RewardPercents(), c.read);
        const auto& targets = window.GetDart()->_dartTargets;
        ASSERT_EQ(targets.size(), c.labels.size());
        for (size_t i = 0; i < targets.size(); ++i) {
            EXPECT_EQ(targets[i]->_rewardText->GetText(), c.labels[i]);
        }
        // The first target's multiplier from the start.
        EXPECT_FLOAT_EQ(window.MultiplierValue(), static_cast<float>(c.read.front()) * 0.01f);
        // Compares in both directions: the message must be there when the list is short and must
        // be absent when it is not. The next line does the same for the order.
        EXPECT_EQ(world.LogContains(Short), c.percents.size() < targets.size());
        EXPECT_EQ(world.LogContains(Order), c.reversed);
    }
}

} // namespace
