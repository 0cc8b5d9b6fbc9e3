// The level-end flows on the battle's panel registry and window queue, with a real wallet.
#include "tests/battle/abilities/AbilitiesFixture.h"
#include "tests/core/data/DataTestSupport.h"
#include "tests/core/support/RunWorld.h"

#include "battle/board/BoardController.h"
#include "battle/health/HealthController.h"
#include "battle/rewards/LevelEndRecord.h"
#include "battle/rewards/SessionRewardsController.h"
#include "battle/session/GameSceneWindowsController.h"
#include "battle/session/SessionManager.h"
#include "battle/time/TimeScaleManager.h"
#include "core/flyin/RefilingServant.h"
#include "core/startup/CoreExtension.h"
#include "economy/CurrencyServant.h"
#include "flows/level/CompleteStageFlow.h"
#include "flows/level/ExtraRewardWindow.h"
#include "flows/level/FailFlow.h"
#include "flows/level/FailWindow.h"
#include "flows/level/LevelFlowTemplates.h"
#include "flows/level/StageCompletePanel.h"
#include "flows/level/WinLevelFlow.h"
#include "gamedata/LevelProgressData.h"
#include "platform/anim/TweenEngine.h"
#include "platform/di/Context.h"
#include "platform/io/DataFolder.h"
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Veltrane::App;
using namespace Veltrane::App::Scenes::Game;
using Platform::Decimal;

namespace {

class Installer final : public Platform::IInstaller {
public:
    explicit Installer(std::function<void(Platform::Container&)> install) : _install(std::move(install)) {}
    void InstallBindings(Platform::Container& container) override { _install(container); }

private:
    std::function<void(Platform::Container&)> _install;
};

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
    Platform::Random random{1};
    Platform::CancellationTokenSource sceneCancellation;
    std::shared_ptr<CurrencyServant> wallet = std::make_shared<CurrencyServant>();
    std::shared_ptr<RewardsConfig> rewardsConfig = std::make_shared<RewardsConfig>();
    // Where the lose rewards' fly-ins would go (no counters here: they end at once).
    std::shared_ptr<Veltrane::Core::RefilingServant> refiling = std::make_shared<Veltrane::Core::RefilingServant>();
    Platform::Context context;
    std::shared_ptr<Veltrane::Core::AddressablePanelController> registry;
    std::shared_ptr<GameSceneWindowsController> queue;
    std::shared_ptr<SessionRewardsController> rewards;

    void SetUp() override {
        LevelFlowTemplates::Register(world.Engine().Prefabs());
        auto settings = std::make_shared<Veltrane::Core::DataSettings>();
        settings->dataDirectory = world.run.Data().Root() / "datas";
        settings->encryptContent = false;
        levelEnd->Construct(data.app, game, std::nullopt, currencies);
        data.Run(settings);
        wallet->Construct(currencies, player);
        Platform::Task<> load = wallet->Load();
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

        auto levels = std::make_shared<PlayerExperienceConfig>();
        auto experience = std::make_shared<PlayerExperienceServant>();
        experience->Construct(levels, player);
        context.AddInstaller(std::make_shared<Installer>([&, experience, levels](Platform::Container& c) {
            c.Bind<CurrenciesData>().FromInstance(currencies);
            content.Bind(c, random);
            c.Bind<PlayerExperienceConfig>().FromInstance(levels);
            c.BindInterfacesAndSelfTo<TimeScaleManager>();
            c.Bind<SessionManager>();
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
            c.Bind<LevelEndRecord>().AsSingle();
            c.BindInterfacesAndSelfTo<Veltrane::Core::RefilingServant>().FromInstance(refiling);
            c.BindInterfacesAndSelfTo<GameSceneWindowsController>();
            c.BindInterfacesAndSelfTo<SessionRewardsController>();
        }));
        context.Run();
        registry = context.GetContainer().Resolve<Veltrane::Core::AddressablePanelController>();
        queue = context.GetContainer().Resolve<GameSceneWindowsController>();
        rewards = context.GetContainer().Resolve<SessionRewardsController>();
        rewards->Initialize({});
        health = context.GetContainer().Resolve<HealthController>();
        health->Initialize(std::nullopt);
        sessionManager = context.GetContainer().Resolve<SessionManager>();
    }

    std::shared_ptr<HealthController> health;
    std::shared_ptr<SessionManager> sessionManager;

    void SetBalance(CurrenciesType type, int value) { wallet->GetCurrencyValue(type).Value(Decimal(value)); }
    int Balance(CurrenciesType type) { return static_cast<int>(wallet->GetCurrencyValue(type).Value().ToDouble()); }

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
        world.FramesUntil([&] { return (panel = Find<T>()) != nullptr && panel->CurrentState() == Veltrane::Core::PanelState::Show; }, 120);
        return panel;
    }
};

// Waits until the window asks whether the player revives.
bool Asking(CoreUiTests::RunWorld& world, FailWindow* window) {
    return window != nullptr && world.FramesUntil([&] { return window->ContinueCompletionSource.has_value(); }, 120);
}

TEST_F(LevelFlows, AnAffordableReviveIsPaidAndRefillsAFallenWall) {
    ASSERT_FLOAT_EQ(health->MaxLiveValue(), 100.0f);
    health->RemoveLives(100);
    ASSERT_EQ(sessionManager->FailType(), FailType::Death);
    SetBalance(CurrenciesType::Revives, 2);
    SetBalance(CurrenciesType::Coins, 0);
    auto flow = context.GetContainer().Instantiate<FailFlow>();
    Platform::Task<FailFlow::Result> result = flow->StartAndWait();
    FailWindow* window = Shown<FailWindow>();
    ASSERT_TRUE(Asking(world, window));
    EXPECT_EQ(window->_titleText->GetText(), "The wall has fallen");
    EXPECT_EQ(window->_continueText->GetText(), "Revive 1") << "the first price in place of {0}";
    EXPECT_TRUE(window->IsPulsing());
    EXPECT_EQ(window->PrimaryAction(), nullptr) << "the bot never revives";
    window->OnContinueClicked();
    ASSERT_TRUE(world.FramesUntil([&] { return result.IsCompleted(); }, 60));
    EXPECT_EQ(result.Result(), FailFlow::Result::Continue);
    EXPECT_EQ(Balance(CurrenciesType::Revives), 1);
    EXPECT_EQ(Balance(CurrenciesType::Coins), 0) << "no lose rewards on a revive";
    EXPECT_FLOAT_EQ(health->Health.Value(), 30.0f) << "30 % of the maximum";
    EXPECT_TRUE(world.FramesUntil([&] { return Find<FailWindow>() == nullptr; }, 120)) << "hidden and unloaded";
}

TEST_F(LevelFlows, TheCountdownRunsOutOnFrameTimeAndTheLoseRewardsArePaidBeforeTheClaim) {
    health->RemoveLives(100);
    SetBalance(CurrenciesType::Revives, 5);
    SetBalance(CurrenciesType::Coins, 5);
    SetBalance(CurrenciesType::Experience, 0);
    auto levelProgress = context.GetContainer().Resolve<LevelProgressData>();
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
    for (int frame = 0; frame < 60 * 6 && !window->ClaimCompletionSource; ++frame) {
        const std::string text = window->_timerText->GetText();
        if (shown.empty() || shown.back() != text) {
            shown.push_back(text);
            red.push_back(window->_timerText->GetColor() == window->_redColor);
        }
        world.Frames(1);
    }
    shown.push_back(window->_timerText->GetText());
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(red, (std::vector<bool>{false, false, true, true, true}));
    ASSERT_TRUE(window->ClaimCompletionSource.has_value()) << "the claim is asked";
    EXPECT_TRUE(window->_claimState->ActiveSelf());
    EXPECT_EQ(window->PrimaryAction(), window->_claimButton.Get());
    EXPECT_EQ(Balance(CurrenciesType::Coins), 55) << "credited before the claim";
    EXPECT_EQ(Balance(CurrenciesType::Experience), 70);
    EXPECT_FALSE(levelProgress->IsHaveProgress()) << "the level state goes with the credit";
    EXPECT_EQ(Balance(CurrenciesType::Revives), 5);
    EXPECT_FALSE(result.IsCompleted());
    window->_claimButton->Press();
    ASSERT_TRUE(world.FramesUntil([&] { return result.IsCompleted(); }, 120));
    EXPECT_EQ(result.Result(), FailFlow::Result::Menu);
    EXPECT_EQ(Balance(CurrenciesType::Coins), 55) << "paid once";
    EXPECT_TRUE(world.FramesUntil([&] { return Find<FailWindow>() == nullptr; }, 120));
}

TEST_F(LevelFlows, TooFewRevivesRevealTheLoseButtonOnceAndPayingLaterRevives) {
    health->RemoveLives(100);
    SetBalance(CurrenciesType::Revives, 0);
    // As the battle records the fall before the flow.
    context.GetContainer().Resolve<LevelEndRecord>()->OfferRevive();
    auto flow = context.GetContainer().Instantiate<FailFlow>();
    Platform::Task<FailFlow::Result> result = flow->StartAndWait();
    FailWindow* window = Shown<FailWindow>();
    ASSERT_TRUE(Asking(world, window));
    window->OnContinueClicked();
    ASSERT_TRUE(Asking(world, window)) << "the offer again";
    EXPECT_TRUE(window->IsPulsing()) << "pulsing again";
    EXPECT_TRUE(window->IsLoseButtonShown());
    EXPECT_FALSE(window->_timerText->GetGameObject().ActiveSelf()) << "the lose button stands where the countdown was";
    EXPECT_TRUE(window->_loseButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(levelEnd->ReviveLoseButton) << "kept with the offer";
    world.Frames(60 * 6);
    EXPECT_FALSE(result.IsCompleted()) << "no countdown after the shop";
    window->OnContinueClicked();
    ASSERT_TRUE(Asking(world, window));
    EXPECT_TRUE(window->IsLoseButtonShown());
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
    window->_loseButton->Press();
    EXPECT_FALSE(window->_continueButton->Interactable());
    ASSERT_TRUE(world.FramesUntil([&] { return window->ClaimCompletionSource.has_value(); }, 30));
    EXPECT_EQ(Balance(CurrenciesType::Coins), 50);
    window->OnClaimClicked();
    ASSERT_TRUE(world.FramesUntil([&] { return result.IsCompleted(); }, 120));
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
    world.Frames(30);
    window->OnContinueClicked();
    world.Frames(60);
    EXPECT_EQ(window->_timerText->GetText(), "3");
    EXPECT_EQ(window->_timerText->GetColor(), window->_redColor);
    // The pulse was restarted by the flow's return from the (absent) shop: stopped, it is back at 1.
    window->StopPulse();
    EXPECT_EQ(window->_continueButton->GetGameObject().GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(LevelFlows, AKilledGamesOfferGoesOnFromItsSavedCountdown) {
    health->RemoveLives(100);
    SetBalance(CurrenciesType::Revives, 0);
    auto record = context.GetContainer().Resolve<LevelEndRecord>();
    record->OfferRevive();
    record->NoteReviveOffer(2.0f, false);
    auto flow = context.GetContainer().Instantiate<FailFlow>();
    Platform::Task<FailFlow::Result> result = flow->StartAndWait();
    FailWindow* window = Shown<FailWindow>();
    ASSERT_TRUE(Asking(world, window));
    EXPECT_EQ(window->_timerText->GetText(), "2");
    EXPECT_TRUE(world.FramesUntil([&] { return window->ClaimCompletionSource.has_value(); }, 150)) << "out after two seconds";
}

TEST_F(LevelFlows, WithoutARevivePriceOrTextsForTheReasonOnlyLeavingRemains) {
    // No fail type recorded: no texts of its own, the first entry's stand in.
    Platform::Json::Populate(*rewardsConfig, R"({"_resourcePrices":[]})");
    SetBalance(CurrenciesType::Coins, 5);
    SetBalance(CurrenciesType::Experience, 0);
    auto flow = context.GetContainer().Instantiate<FailFlow>();
    Platform::Task<FailFlow::Result> result = flow->StartAndWait();
    FailWindow* window = Shown<FailWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->_titleText->GetText(), "The wall has fallen");
    ASSERT_TRUE(world.FramesUntil([&] { return window->ClaimCompletionSource.has_value(); }, 60)) << "the claim at once";
    EXPECT_EQ(Balance(CurrenciesType::Coins), 55);
    EXPECT_EQ(Balance(CurrenciesType::Experience), 70);
    window->OnClaimClicked();
    ASSERT_TRUE(world.FramesUntil([&] { return result.IsCompleted(); }, 120));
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
    Platform::Task<FailWindowResult> shown = window->ShowAndWaitResult(false);
    Platform::StartTask(*window, window->HideAsync());
    ASSERT_TRUE(world.FramesUntil([&] { return result.IsCompleted(); }, 120));
    EXPECT_EQ(result.Result(), FailFlow::Result::Menu);
    EXPECT_EQ(Balance(CurrenciesType::Coins), 50);
    EXPECT_EQ(Balance(CurrenciesType::Revives), 5);
    EXPECT_TRUE(refiling->Transactions().empty()) << "no fly-in left to play later";
    ASSERT_TRUE(world.FramesUntil([&] { return shown.IsCompleted(); }, 60));
    EXPECT_EQ(shown.Result(), FailWindowResult::Close);
}

TEST_F(LevelFlows, TheFailWindowWaitsForAnOpenPauseWindow) {
    SetBalance(CurrenciesType::Revives, 1);
    Platform::TaskCompletionSource<> pauseTurn;
    ASSERT_FALSE(queue->TryAddToWaitingList("PauseWindow", pauseTurn));
    auto flow = context.GetContainer().Instantiate<FailFlow>();
    Platform::Task<FailFlow::Result> result = flow->StartAndWait();
    world.Frames(30);
    EXPECT_EQ(Find<FailWindow>(), nullptr);
    queue->OnRemovePanel("PauseWindow");
    FailWindow* window = Shown<FailWindow>();
    ASSERT_TRUE(Asking(world, window));
    window->OnContinueClicked();
    ASSERT_TRUE(world.FramesUntil([&] { return result.IsCompleted(); }, 60));
    EXPECT_EQ(result.Result(), FailFlow::Result::Continue);
}

TEST_F(LevelFlows, TheStagePanelNamesTheStagesDoneAndHidesAfterAboutThreeSeconds) {
    auto flow = context.GetContainer().Instantiate<CompleteStageFlow>();
    const double start = world.Engine().Time().Time();
    Platform::Task<> done = flow->StartAndWait(1, {});
    StageCompletePanel* panel = Shown<StageCompletePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->_completeStageText->GetText(), "stage 1");
    ASSERT_TRUE(world.FramesUntil([&] { return done.IsCompleted(); }, 600));
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    const double shown = world.Engine().Time().Time() - start;
    EXPECT_GT(shown, 3.2);
    EXPECT_LT(shown, 4.2);
}

TEST_F(LevelFlows, AWinPaysItsListBeforeTheClaimAndEndsWithIt) {
    SetBalance(CurrenciesType::Coins, 0);
    SetBalance(CurrenciesType::Experience, 0);
    LevelData stage;
    auto units = std::make_shared<UnitSettings>();
    units->UnitType = UnitType::Default;
    units->Count = 2;
    stage.UnitSettings.push_back(units);
    rewards->Initialize({stage});
    auto flow = context.GetContainer().Instantiate<WinLevelFlow>();
    Platform::Task<> done = flow->StartAndWait({});
    ExtraRewardWindow* window = Shown<ExtraRewardWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Balance(CurrenciesType::Coins), 20);
    EXPECT_EQ(Balance(CurrenciesType::Experience), 24);
    EXPECT_NE(window->_rewardsText->GetText().find("+20 coins"), std::string::npos);
    world.Frames(10);
    EXPECT_FALSE(done.IsCompleted()) << "until the claim";
    window->Claim();
    ASSERT_TRUE(world.FramesUntil([&] { return done.IsCompleted(); }, 60));
    EXPECT_TRUE(done.IsCompletedSuccessfully());
}

} // namespace
