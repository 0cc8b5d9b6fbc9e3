/*
 * Checks that the player's level state follows the experience balance in the wallet, whichever way
 * the balance changes. The fixture builds data sections, a wallet and the level servant, loads
 * them over a few frames and then counts the saves the player record asks for. Tests change the
 * balance directly, through the servant, through the wallet or by forced levels, and compare the
 * resulting state. The rest covers the config's own checks and lookups, and the progress bar that
 * shows the state.
 */
#include "tests/core/data/DataTestSupport.h"

#include "economy/CurrencyServant.h"
#include "gamedata/CurrenciesData.h"
#include "gamedata/PlayerData.h"
#include "meta/PlayerExperienceProgressBar.h"
#include "meta/PlayerExperienceServant.h"
#include "platform/base/Exceptions.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Veltrane::App;
using Platform::Decimal;

namespace {

// Records 100, 250, 450: stages 0-100, 101-250, 251-450, over a loaded wallet.
class PlayerLevelTest : public DataTest::DataFolderTest {
protected:
    // Builds the services from the bottom up, as the wallet needs both data sections and the level
    // servant needs the wallet. Both loads are started before the data start runs, and the frames
    // then let them finish.
    void Start() {
        config->ExperienceStages = {{0, 100}, {1, 250}, {2, 450}};
        config->OnLoaded();
        currencies = start.Add<CurrenciesData>();
        player = start.Add<PlayerData>();
        wallet = std::make_shared<CurrencyServant>();
        wallet->Construct(currencies, player);
        levels = std::make_shared<PlayerExperienceServant>();
        levels->Construct(config, player, wallet, currencies);
        walletLoad = wallet->Load();
        levelsLoad = levels->Load();
        start.Run(Settings("1.0.0", false));
        for (int i = 0; i < 4; ++i) {
            Frame();
        }
        ASSERT_TRUE(levels->IsLoaded());
        // Subscribed after loading, so saves asked for while loading do not enter the count.
        player->OnSaveRequested().Subscribe(life, [this](auto*) { ++playerSaves; });
    }
    // Writes the balance itself, going round the servant's and the wallet's add methods, so the
    // state must follow the value.
    void SetBalance(int64_t balance) { wallet->GetCurrencyValue(CurrenciesType::PlayerExperience).Value(Decimal(balance)); }
    ExperienceState State() const { return player->PlayerExperienceState.Value(); }

    std::shared_ptr<PlayerExperienceConfig> config = std::make_shared<PlayerExperienceConfig>();
    DataTest::DataStart start;
    std::shared_ptr<CurrenciesData> currencies;
    std::shared_ptr<PlayerData> player;
    std::shared_ptr<CurrencyServant> wallet;
    std::shared_ptr<PlayerExperienceServant> levels;
    Platform::Task<> walletLoad;
    Platform::Task<> levelsLoad;
    int playerSaves = 0;
    // Declared last and so destroyed first, while the counter and the player used by the callback
    // still exist.
    Platform::Lifetime life;
};

TEST_F(PlayerLevelTest, TheLevelIsTheStageHoldingTheBalanceAndATopMovesOn) {
    Start();
    struct Case {
        int64_t balance;
        ExperienceState state;
    };
    // A balance on a stage's top is the next stage at its minimum; past the last, the cap.
    const std::vector<Case> cases{{0, {0, 0}},     {99, {0, 99}},   {100, {1, 101}},  {249, {1, 249}},
                                  {250, {2, 251}}, {299, {2, 299}}, {2000, {2, 450}}, {0, {0, 0}}};
    // The balances are applied one after another to the same player, so the final 0 also shows the
    // level falling back from the cap.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        SetBalance(c.balance);
        EXPECT_EQ(State(), c.state);
    }
}

TEST_F(PlayerLevelTest, CreditsGoThroughTheWalletAndAnswerWhetherALevelStateWasSaved) {
    Start();
    EXPECT_TRUE(levels->TryAddPlayerExperience(101));
    // 101 is the first value of stage 1, so one credit crosses a level and asks for a single save.
    EXPECT_EQ(State(), (ExperienceState{1, 101}));
    EXPECT_EQ(wallet->GetCurrencyValue(CurrenciesType::PlayerExperience).Value(), Decimal(101));
    EXPECT_EQ(playerSaves, 1);
    // The wallet's own add (a win's reward) moves it just the same: 101 + 149 = 250 is stage 1's top.
    wallet->AddResource(CurrenciesType::PlayerExperience, Decimal(149));
    EXPECT_EQ(State(), (ExperienceState{2, 251}));
    EXPECT_FALSE(levels->TryAddPlayerExperience(0));
    EXPECT_FALSE(levels->TryAddPlayerExperience(-50));
    // The refused credits leave the balance at 250, while the state reads 251: on a stage's top
    // the two differ by one, so the state must not be taken for the balance.
    EXPECT_EQ(wallet->GetCurrencyValue(CurrenciesType::PlayerExperience).Value(), Decimal(250));
    // 250 + 1750 = 2000 lies past the last top, so the state is held at 450.
    EXPECT_TRUE(levels->TryAddPlayerExperience(1750));
    EXPECT_EQ(State(), (ExperienceState{2, 450}));
    const int saves = playerSaves;
    EXPECT_FALSE(levels->TryAddPlayerExperience(10)); // capped: nothing new
    EXPECT_EQ(playerSaves, saves);
}

TEST_F(PlayerLevelTest, ForcedLevelsSetTheBalanceToTheStagesMinimum) {
    Start();
    levels->ForceRemovePlayerExperienceStage(); // at 0: nothing
    EXPECT_EQ(State(), (ExperienceState{0, 0}));
    levels->ForceAddPlayerExperienceStage();
    EXPECT_EQ(State(), (ExperienceState{1, 101}));
    EXPECT_EQ(wallet->GetCurrencyValue(CurrenciesType::PlayerExperience).Value(), Decimal(101));
    levels->ForceAddPlayerExperienceStage();
    EXPECT_EQ(State(), (ExperienceState{2, 251}));
    // There is no stage to move on to, so the experience goes to the maximum of the last one; a
    // further call changes nothing.
    levels->ForceAddPlayerExperienceStage(); // the last stage: its top
    EXPECT_EQ(State(), (ExperienceState{2, 450}));
    levels->ForceAddPlayerExperienceStage();
    EXPECT_EQ(State(), (ExperienceState{2, 450}));
    // Going down lands on the minimum of the stage before, 101, wherever in the current stage the
    // player stood.
    levels->ForceRemovePlayerExperienceStage();
    EXPECT_EQ(State(), (ExperienceState{1, 101}));
    levels->ForceRemovePlayerExperienceStage();
    EXPECT_EQ(State(), (ExperienceState{0, 0}));
}

TEST(PlayerExperienceConfig, RefusesStagesThatDoNotRiseOrAreMisnumbered) {
    PlayerExperienceConfig flat;
    // With two equal records stage 1 would run from 101 to 100 and hold no value.
    flat.ExperienceStages = {{0, 100}, {1, 100}};
    EXPECT_THROW(flat.OnLoaded(), Platform::ArgumentException);
    PlayerExperienceConfig skipped;
    // The number of a record must match its place in the list; here 2 stands in place 1.
    skipped.ExperienceStages = {{0, 100}, {2, 250}};
    EXPECT_THROW(skipped.OnLoaded(), Platform::ArgumentException);
    PlayerExperienceConfig good;
    good.ExperienceStages = {{0, 100}, {1, 250}};
    EXPECT_NO_THROW(good.OnLoaded());
    // The config gives no stage for a value outside its ranges; holding a balance at the cap, as
    // in the fixture tests, is not done by this lookup.
    EXPECT_EQ(good.GetStageByValue(-1), std::nullopt);
    EXPECT_EQ(good.GetStageByValue(101), 1);
    EXPECT_EQ(good.GetStageByValue(251), std::nullopt);
}

TEST(PlayerExperienceConfig, TargetStagesFollowTheLastBracketStartedAt) {
    PlayerExperienceConfig config;
    // A bracket holds until the next one starts, so level 9 still has 3, and the last is
    // open-ended. Below the first bracket the target is 1.
    config.stageBrackets = {{1, 3}, {10, 5}};
    struct Case {
        int32_t level;
        int32_t target;
    };
    for (const Case& c : std::vector<Case>{{0, 1}, {1, 3}, {9, 3}, {10, 5}, {40, 5}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(config.GetTargetStages(c.level), c.target);
    }
}

TEST(PlayerExperienceProgressBar, ShowsTheLevelFromOneAndTheExperienceIntoIt) {
    auto config = std::make_shared<PlayerExperienceConfig>();
    config->ExperienceStages = {{0, 100}, {1, 250}, {2, 450}};
    config->OnLoaded();
    auto player = std::make_shared<PlayerData>();
    Platform::Engine engine;
    Platform::Scene scene = engine.Scenes().CreateScene("Bar");
    Platform::GameObject& object = scene.CreateGameObject("Bar");
    auto& bar = object.AddComponent<PlayerExperienceProgressBar>();
    auto& stage = scene.CreateGameObject("Stage").AddComponent<Platform::Text>();
    auto& figures = scene.CreateGameObject("Figures").AddComponent<Platform::Text>();
    auto& slider = scene.CreateGameObject("Slider").AddComponent<Platform::Slider>();
    // The widgets are attached before Initialize, which already writes the first texts.
    bar._stageText = &stage;
    bar._expCountText = &figures;
    bar._progressSlider = &slider;
    bar.Construct(config, player);
    bar.Initialize();
    EXPECT_EQ(stage.GetText(), "1");
    EXPECT_EQ(figures.GetText(), "0/100");
    // The bar follows the saved state by itself.
    player->PlayerExperienceState.Value(ExperienceState{2, 450});
    EXPECT_EQ(stage.GetText(), "3");
    // Stage 2 covers 251 to 450, so the experience into it is 450 - 251 = 199, while the total is
    // taken from the previous top: 450 - 250 = 200. The slider still reads full, not 199/200 =
    // 0.995.
    EXPECT_EQ(figures.GetText(), "199/200");
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    player->PlayerExperienceState.Value(ExperienceState{1, 101});
    EXPECT_EQ(figures.GetText(), "0/150");
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
}

} // namespace
