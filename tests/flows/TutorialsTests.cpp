// The tutorials' own rules: the overlay's touch filter, the templates' look-up, the top-up and the
// checks before a menu tutorial starts, and what a failed run leaves.
#include "tests/core/data/DataTestSupport.h"
#include "tests/core/support/RunWorld.h"

#include "economy/CurrencyServant.h"
#include "economy/InGamePurchasingServant.h"
#include "flows/tutorial/AttackTutorialManager.h"
#include "flows/tutorial/TutorialManager.h"
#include "flows/tutorial/TutorialTemplates.h"
#include "flows/tutorial/UIDarkenSpotController.h"
#include "flows/tutorial/UpgradeTreeTutorialManager.h"
#include "flows/tutorial/UpgradeTutorialManager.h"
#include "gamedata/CurrenciesData.h"
#include "gamedata/GameData.h"
#include "gamedata/PlayerData.h"
#include "gamedata/TutorialData.h"
#include "gamedata/configs/EquipmentsConfigs.h"
#include "gamedata/configs/TutorialsConfig.h"
#include "gamedata/configs/UpgradeSupportAbilitiesConfig.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/base/Exceptions.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/RunSprites.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Veltrane::App;
using Platform::Decimal;

namespace {

// Checks the tutorials from the touch filter up to the manager that decides whether a menu
// tutorial may start. The filter is tried first as a plain function over numbers, then through
// real raycasts on an instantiated overlay; the config look-up and the close popup's spot are
// tested on their own. The start tests share a fixture that loads a wallet and a purchase service
// over saved data, then set balances and progress and call the manager. They compare three
// outcomes: whether the task faulted, whether the balance was topped up, and whether the tutorial
// was recorded. Balances are set after the fixture's Start, which has to finish loading the wallet
// first.
TEST(DarkenSpot, TakesEveryTouchOutsideTheEllipseAndEveryTouchWhileItHasNoSize) {
    struct Case {
        const char* what;
        glm::vec2 uv;
        glm::vec2 size;
        // True when the overlay keeps the touch, false when it lets the touch through to the
        // control below.
        bool takes;
    };
    const glm::vec2 centre{0.5f, 0.25f};
    // The size is a pair of half-axes, and a touch passes while (dx/width)² + (dy/height)² is at
    // most 1. At {0.6, 0.3} both quotients are 0.8, so the sum is 1.28 and the touch is taken,
    // though each offset alone fits. At {0.625, 0.25} the sum is exactly 1 and the touch passes;
    // these edge values are exact in binary, so rounding cannot tip them. A NaN size has to be
    // caught as no size, because comparisons with NaN are false.
    const std::vector<Case> cases{
        {"at the centre", centre, {0.125f, 0.0625f}, false},
        {"inside, off the centre", {0.55f, 0.27f}, {0.125f, 0.0625f}, false},
        {"on the edge across", {0.625f, 0.25f}, {0.125f, 0.0625f}, false},
        {"on the edge up", {0.5f, 0.3125f}, {0.125f, 0.0625f}, false},
        {"just outside across", {0.626f, 0.25f}, {0.125f, 0.0625f}, true},
        {"inside the box, outside the ellipse", {0.6f, 0.3f}, {0.125f, 0.0625f}, true},
        {"far away", {0.1f, 0.9f}, {0.125f, 0.0625f}, true},
        {"size 0 at its centre", centre, {0.0f, 0.0f}, true},
        {"size 0 anywhere", {0.9f, 0.9f}, {0.0f, 0.0f}, true},
        {"no height", centre, {0.1f, 0.0f}, true},
        {"a negative size", centre, {-0.1f, 0.05f}, true},
        {"NaN size", centre, {std::nanf(""), 0.05f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UIDarkenSpotController::TakesTouchAt(c.uv, centre, c.size.x, c.size.y), c.takes);
    }
}

// The talents tutorial's template over a button at the bottom of the screen, as the menu shows it.
struct Overlay : ::testing::Test {
    CoreUiTests::RunWorld world;
    // These three point at objects that belong to the world above, so they are good only while it
    // lives.
    Platform::Button* button = nullptr;
    UpgradeTreeTutorialManager* manager = nullptr;
    UIDarkenSpotController* spot = nullptr;

    void SetUp() override {
        Platform::GameObject& canvas = world.Canvas();
        Platform::GameObject& object = world.Create("Target");
        object.GetTransform().SetParent(&canvas.GetTransform(), false);
        auto& target = object.AddComponent<Platform::RectTransform>();
        target.SetSizeDelta({200.0f, 120.0f});
        target.SetAnchoredPosition({300.0f, -700.0f});
        object.AddComponent<Platform::Image>();
        button = &object.AddComponent<Platform::Button>();
        TutorialTemplates::Register(world.Engine().Prefabs(), Platform::Testing::RunSprites());
        manager = &world.Engine().Prefabs().Instantiate<UpgradeTreeTutorialManager>(UpgradeTreeTutorialManager::TemplateKey, nullptr);
        spot = manager->_darkenSpotController.Get();
        // Positions and raycasts are read right after set-up, so a frame and a forced canvas
        // update settle the layout first.
        world.Frames(1);
        Platform::Canvas::ForceUpdateCanvases();
    }

    // Returns the object that the UI raycast reports at a screen point, which lets a test tell the
    // overlay from the control beneath it.
    Platform::GameObject* HitAt(glm::vec2 screen) { return Platform::UiSystem::Current().Events().RaycastUi(screen).gameObject.Get(); }
    glm::vec2 ButtonCentre() const { return CoreUiTests::RunWorld::CenterOf(button->GetGameObject()); }
};

TEST_F(Overlay, OnlyTheLitControlCanBeTouchedAndADarkWaitLetsNothingThrough) {
    ASSERT_NE(spot, nullptr);
    const glm::vec2 centre = ButtonCentre();
    // The opening is placed from the button's world position, while the size is given as fractions
    // of the canvas. The colour's alpha is the darkness that the material check below reads back.
    manager->SetSpot(button->GetTransform().Position(), {0.0f, 0.0f, 0.0f, 0.72f}, {0.095f, 0.05f});
    EXPECT_EQ(HitAt(centre), &button->GetGameObject()) << "inside the opening the touch reaches the control";
    // The button is 120 high, so 300 above its centre is well clear of it and of the opening.
    EXPECT_EQ(HitAt(centre + glm::vec2(0.0f, 300.0f)), &spot->GetGameObject()) << "outside it the overlay takes it";
    EXPECT_NEAR(spot->Material()->GetColor("_Shade").a, 0.72f, 1e-6f);
    const glm::vec4 centreUV = spot->Material()->GetVector("_Center");
    // The shader's centre and the one the controller reports have to agree, or the lit hole would
    // be drawn in one place and let touches through in another.
    EXPECT_NEAR(centreUV.x, spot->CenterUV().x, 1e-6f);
    EXPECT_GT(centreUV.x, 0.5f) << "right of the middle";
    EXPECT_LT(centreUV.y, 0.5f) << "below the middle, counted from the bottom";

    // The dark wait: an opening of no size over the origin.
    manager->SetSpot(glm::vec3(0.0f), {0.0f, 0.0f, 0.0f, 0.72f}, {0.0f, 0.0f});
    EXPECT_EQ(HitAt(centre), &spot->GetGameObject());
    // With size 0 even the centre is taken, as in the filter's table. Otherwise the dark wait
    // would leave a single point open to touches.
    EXPECT_EQ(HitAt({0.0f, 0.0f}), &spot->GetGameObject()) << "not even at the opening's own centre";
}

TEST_F(Overlay, SizesAreClampedToTheCanvas) {
    // SetSpot is not used in this test, so the controller is initialised by hand before its
    // setters are called and its material is read.
    spot->Initialize();
    spot->SetSize(1.2f, -0.1f);
    // Both the stored size and the material's value are checked, so that a clamp applied to one of
    // them alone would fail. 1.2 becomes 1 and -0.1 becomes 0.
    EXPECT_EQ(spot->_width, 1.0f);
    EXPECT_EQ(spot->_height, 0.0f);
    EXPECT_EQ(spot->Material()->GetFloat("_Width"), 1.0f);
    EXPECT_EQ(spot->Material()->GetFloat("_Height"), 0.0f);
    spot->SetSoftness(3.0f);
    EXPECT_EQ(spot->Material()->GetFloat("_Softness"), 1.0f);
}

TEST_F(Overlay, EachCopyDrawsThroughItsOwnMaterial) {
    auto& second = world.Engine().Prefabs().Instantiate<UpgradeTreeTutorialManager>(UpgradeTreeTutorialManager::TemplateKey, nullptr);
    spot->Initialize();
    // Both copies are initialised before the colour is set, so the second one's material exists
    // and would show the red if the two shared it.
    second._darkenSpotController->Initialize();
    spot->SetColor({1.0f, 0.0f, 0.0f, 0.5f});
    EXPECT_NE(spot->Material(), second._darkenSpotController->Material());
    EXPECT_NE(second._darkenSpotController->Material()->GetColor("_Shade").x, 1.0f);
}

// A step whose target never comes (a talents tab that does not open) ends after its wait with the
// error, and leaves no control lit for a touch or the bot.
TEST_F(Overlay, AStepWhoseTargetNeverComesFaultsAfterItsWaitAndLightsNothing) {
    // This panel is created but never shown, so the target that the second step waits for cannot
    // appear.
    auto neverShown = std::make_shared<Upgrade::UpgradeTalentsScreenPanelController>();
    manager->Construct(nullptr, nullptr, neverShown, world.Engine());
    manager->ShowSecondTutorial();
    // The step is started first and awaited after, so this task belongs to the step just begun.
    Platform::Task<> step = manager->Await();
    EXPECT_EQ(manager->PrimaryAction(), nullptr) << "a dark wait has no control";
    world.Frames(60);
    EXPECT_FALSE(step.IsCompleted()) << "one second is within the wait";
    // One second has been spent already. This allows up to 360 more frames, six seconds at 60 a
    // second, before the test gives up on the timeout.
    ASSERT_TRUE(world.FramesUntil([&] { return step.IsCompleted(); }, 6 * 60));
    EXPECT_TRUE(step.IsFaulted());
    // Asking a faulted task for its result throws the stored error, which shows that the fault is
    // the timeout and not some other failure.
    EXPECT_THROW(step.Result(), Platform::TimeoutException);
    EXPECT_EQ(manager->PrimaryAction(), nullptr);
}

// Differs from the real managers by its key, so an entry that carries this key belongs to a class
// the look-up was not asked for.
struct OtherManager : ConcreteTutorialManager {
    static constexpr std::string_view TemplateKey = "UI/Tutorials/Other";
};

TEST(TutorialsConfigLookUp, TheFirstEntryOfTheTypeDecidesEvenWhenItsTemplateIsOfAnotherClass) {
    TutorialsConfig config;
    // Two entries share the tree type, and the one with the right class comes second. A look-up
    // that went on searching past the first match would find it, and the test would fail.
    config._tutorialSettings = {{TutorialType::AttackTutorial, TemplateKey(std::string(AttackTutorialManager::TemplateKey))},
                                {TutorialType::UpgradeTreeTutorial, TemplateKey(std::string(OtherManager::TemplateKey))},
                                {TutorialType::UpgradeTreeTutorial, TemplateKey(std::string(UpgradeTreeTutorialManager::TemplateKey))}};
    std::optional<TemplateKey> found;
    EXPECT_TRUE(config.TryGetTutorialManager<AttackTutorialManager>(TutorialType::AttackTutorial, found));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->Key(), AttackTutorialManager::TemplateKey);
    // The first tree entry is another class's: true, and nothing to make.
    EXPECT_TRUE(config.TryGetTutorialManager<UpgradeTreeTutorialManager>(TutorialType::UpgradeTreeTutorial, found));
    // The previous call left the attack key in found, so this also proves that the look-up clears
    // the output instead of leaving an old key in it. A caller has to check the key as well as the
    // returned true.
    EXPECT_FALSE(found.has_value());
    // A type with no entry gives false, unlike a type whose entry is of another class.
    EXPECT_FALSE(config.TryGetTutorialManager<UpgradeTreeTutorialManager>(TutorialType::UpgradeGunTutorial, found));
    EXPECT_FALSE(found.has_value());
}

// A menu at level 2 with a wallet and the purchase service over a saved folder.
class TreeTutorialStart : public DataTest::DataFolderTest {
protected:
    // Has to run before anything else in a test, since it builds and loads the services that the
    // helpers below use. It returns void because the ASSERT macros inside it need that.
    void Start(std::vector<InGamePrice> firstPrice, int stage = 1) {
        talents = std::make_shared<TalentsUpgradeConfig>();
        UpgradeConfigGroup group;
        auto first = std::make_shared<UpgradeConfig>();
        first->AbilityType = AbilityType::AdditionalDamage;
        first->Prices = std::move(firstPrice);
        // Copied after the prices are filled in, so both talents cost the same. It is a separate
        // object, which gives the tree a next talent once the first is bought.
        auto second = std::make_shared<UpgradeConfig>(*first);
        group.AbilitiesList = {{first}, {second}};
        talents->DefaultTalentsUpgradeConfigGroups = {group};
        // Both data objects are added before start.Run, and the wallet is constructed before the
        // shop that takes it.
        currencies = start.Add<CurrenciesData>();
        player = start.Add<PlayerData>();
        wallet = std::make_shared<CurrencyServant>();
        wallet->Construct(currencies, player);
        shop = std::make_shared<InGamePurchasingServant>();
        shop->Construct(nullptr, player, wallet, currencies, talents);
        // The loads are started before the data run and kept as members. The frames below give
        // them time to finish, and the asserts after the loop confirm that they did.
        walletLoad = wallet->Load();
        shopLoad = shop->Load();
        start.Run(Settings("1.0.0", false));
        for (int i = 0; i < 4; ++i) {
            Frame();
        }
        ASSERT_TRUE(wallet->IsLoaded());
        ASSERT_TRUE(shop->IsLoaded());
        // The stage is what the talent group's index is measured against: 1 opens group 0, and -1
        // keeps it closed.
        player->PlayerExperienceState.Value(ExperienceState{stage, 0});
        // One completed level is where the tree tutorial is due. At two it counts as passed.
        game->MainLevelsCompleted = 1;
        // The gun and support configs are left out here; the derived fixture constructs the
        // manager again with them.
        manager.Construct(player, std::nullopt, std::nullopt, talents, wallet, done, game, container, shop);
    }
    Decimal Balance(CurrenciesType kind) { return wallet->GetCurrencyValue(kind).Value(); }
    void Set(CurrenciesType kind, int value) { wallet->GetCurrencyValue(kind).Value(Decimal(value)); }
    bool Recorded(TutorialType type) const {
        const auto& list = done->CompletedTutorials;
        return std::find(list.begin(), list.end(), type) != list.end();
    }

    DataTest::DataStart start;
    std::shared_ptr<TalentsUpgradeConfig> talents;
    std::shared_ptr<CurrenciesData> currencies;
    std::shared_ptr<PlayerData> player;
    std::shared_ptr<CurrencyServant> wallet;
    std::shared_ptr<InGamePurchasingServant> shop;
    std::shared_ptr<TutorialData> done = std::make_shared<TutorialData>();
    std::shared_ptr<GameData> game = std::make_shared<GameData>();
    // Declared before the manager, so it is destroyed after it.
    Platform::Container container;
    TutorialManager manager;
    Platform::Task<> walletLoad;
    Platform::Task<> shopLoad;
};

TEST_F(TreeTutorialStart, TheTopUpRaisesOnlyTheShortBalanceToExactlyItsPrice) {
    Start({{CurrenciesType::Coins, 30}, {CurrenciesType::Diamonds, 5}});
    Set(CurrenciesType::Coins, 12);
    Set(CurrenciesType::Diamonds, 9);
    // The diamonds cover their price, 9 against 5, but the coins do not, 12 against 30. One short
    // currency is enough to make the answer false.
    EXPECT_FALSE(manager.IsEnoughFundsForUpgradeTree());
    manager.ValidateTutorialRewards(TutorialType::UpgradeTreeTutorial);
    EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(30));
    EXPECT_EQ(Balance(CurrenciesType::Diamonds), Decimal(9)) << "a balance that covers its price stays";
    EXPECT_TRUE(manager.IsEnoughFundsForUpgradeTree());
    // Enough already: nothing changes.
    Set(CurrenciesType::Coins, 31);
    manager.ValidateTutorialRewards(TutorialType::UpgradeTreeTutorial);
    // A balance above the price is not cut down to it: 31 stays 31 with a price of 30.
    EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(31));
    // Types without a purchase do nothing.
    Set(CurrenciesType::Coins, 0);
    manager.ValidateTutorialRewards(TutorialType::AttackTutorial);
    manager.ValidateTutorialRewards(TutorialType::None);
    EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(0));
}

// The first talent's group is 0: open from the first stage on.
TEST_F(TreeTutorialStart, AFirstTalentBoughtAlreadyShowsNothingAndRecordsTheTutorial) {
    Start({{CurrenciesType::Coins, 30}});
    // Bought after a kill between the purchase and the record: the popup would sell the next one.
    player->DefaultTalentsProgress.Value(1);
    // Starting from 0 makes a top-up visible, since it would bring the balance to 30.
    Set(CurrenciesType::Coins, 0);
    EXPECT_FALSE(manager.CanMakeTutorialPurchase(TutorialType::UpgradeTreeTutorial));
    Platform::Task<> run = manager.TryShowUpgradeTreeTutorial();
    // No frame has run since the call, so the refusal is settled at once and does not hold up the
    // menu.
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_FALSE(run.IsFaulted());
    EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(0)) << "no top-up";
    // Nothing was shown, yet the tutorial counts as done, because the purchase it teaches has
    // already been made. Without the record it would come up again at the next check.
    EXPECT_TRUE(Recorded(TutorialType::UpgradeTreeTutorial));
}

TEST_F(TreeTutorialStart, AFirstTalentAboveThePlayerLevelShowsNothingAndWaitsForItsPassedLevel) {
    Start({{CurrenciesType::Coins, 30}}, -1);
    Set(CurrenciesType::Coins, 0);
    EXPECT_FALSE(manager.CanMakeTutorialPurchase(TutorialType::UpgradeTreeTutorial));
    Platform::Task<> run = manager.TryShowUpgradeTreeTutorial();
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_FALSE(run.IsFaulted());
    EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(0)) << "no top-up";
    // The talent is still to come, so the tutorial must stay unrecorded and be able to start
    // later.
    EXPECT_FALSE(Recorded(TutorialType::UpgradeTreeTutorial));
    // The purchase is still closed to the player. It is the passed level alone that makes the
    // second call record the tutorial.
    game->MainLevelsCompleted = 2;
    EXPECT_TRUE(manager.TryShowUpgradeTreeTutorial().IsCompleted());
    EXPECT_TRUE(Recorded(TutorialType::UpgradeTreeTutorial));
}

// A tree without a default talent has nothing for the tutorial to sell: it shows nothing, tops up
// nothing and records nothing, and its task ends without an error, so the menu's next check runs.
TEST_F(TreeTutorialStart, ATreeWithoutADefaultTalentShowsNothingAndEndsWithoutAnError) {
    Start({{CurrenciesType::Coins, 30}});
    // The manager was given this same object, so clearing the groups after Start changes the tree
    // it sees.
    talents->DefaultTalentsUpgradeConfigGroups.clear();
    Set(CurrenciesType::Coins, 0);
    EXPECT_FALSE(manager.CanMakeTutorialPurchase(TutorialType::UpgradeTreeTutorial));
    Platform::Task<> run = manager.TryShowUpgradeTreeTutorial();
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_FALSE(run.IsFaulted());
    EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(0)) << "no top-up";
    EXPECT_FALSE(Recorded(TutorialType::UpgradeTreeTutorial));
}

TEST_F(TreeTutorialStart, ARunWithoutItsTemplateFaultsTheTaskAndRecordsNothing) {
    Start({{CurrenciesType::Coins, 30}});
    Set(CurrenciesType::Coins, 0);
    auto config = std::make_shared<TutorialsConfig>();
    // The config is bound but has no entries, so the purchase check passes and the run then finds
    // no template to make.
    container.Bind<TutorialsConfig>().FromInstance(config);
    std::shared_ptr<IConcreteTutorial> none;
    // None has no tutorial behind it, and the look-up has to leave the pointer null.
    manager.GetTutorial(TutorialType::None, none);
    EXPECT_EQ(none, nullptr);
    Platform::Task<> run = manager.TryShowUpgradeTreeTutorial();
    EXPECT_TRUE(run.IsFaulted());
    EXPECT_FALSE(Recorded(TutorialType::UpgradeTreeTutorial));
    // The coins went from 0 to 30 and are not taken back when the run fails. As the tutorial is
    // unrecorded, a later try finds the price already covered.
    EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(30)) << "the top-up came before the run";
}

// The closing step's opening: half the close label's height, as the canvas shows it, below the
// label's centre, on the screen's plane; a close button without a label (the popups' drawn cross)
// is lit on its centre, where a tap on the hand closes the popup.
TEST(ClosePopupSpot, HalfALabelHeightBelowTheCloseLabelsCentre) {
    CoreUiTests::RunWorld world;
    struct Case {
        glm::vec3 centre;
        float height;
        float scale;
        bool label;
        glm::vec3 spot;
    };
    // The drop is height × scale / 2. A height of 110 at scale 0.5 shows as 55, so the spot lies
    // 27.5 below the centre: 750 becomes 722.5. Using the unscaled height would give 695 instead.
    const Case cases[] = {
        {{540.0f, 1500.0f, 0.0f}, 60.0f, 1.0f, true, {540.0f, 1470.0f, 0.0f}},
        {{900.0f, 300.0f, 0.0f}, 110.0f, 1.0f, true, {900.0f, 245.0f, 0.0f}},
        // A canvas at half the reference size: half the label's shown height.
        {{270.0f, 750.0f, 0.0f}, 110.0f, 0.5f, true, {270.0f, 722.5f, 0.0f}},
        // Off the screen's plane: z is dropped.
        {{100.0f, 200.0f, 35.0f}, 40.0f, 1.0f, true, {100.0f, 180.0f, 0.0f}},
        // No label: the button's own centre, not its lower edge.
        {{495.0f, 870.0f, 0.0f}, 110.0f, 0.5f, false, {495.0f, 870.0f, 0.0f}},
        {{100.0f, 200.0f, 35.0f}, 110.0f, 1.0f, false, {100.0f, 200.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        Platform::GameObject& object = world.Create(c.label ? "CloseText" : "CloseButton");
        auto& rect = object.AddComponent<Platform::RectTransform>();
        rect.SetSizeDelta({c.label ? 200.0f : c.height, c.height});
        // The scale is set on the rect itself, to the same effect on its shown height as a canvas
        // shown at that scale.
        rect.SetLocalScale(glm::vec3(c.scale));
        rect.SetPosition(c.centre);
        // With a label, the button lies elsewhere: only the label counts.
        Platform::GameObject& elsewhere = world.Create("CloseButton");
        auto& button = elsewhere.AddComponent<Platform::RectTransform>();
        button.SetSizeDelta({110.0f, 110.0f});
        button.SetPosition({10.0f, 10.0f, 0.0f});
        // Without a label the measured rect is passed as the button, so its centre is the expected
        // spot. With one it is passed as the label, and the button is the rect placed near the
        // corner.
        const glm::vec3 spot =
            c.label ? UpgradeTutorialManager::ClosePopupSpot(button, &rect) : UpgradeTutorialManager::ClosePopupSpot(rect, nullptr);
        EXPECT_NEAR(spot.x, c.spot.x, 1e-3f) << c.height << " at " << c.scale << (c.label ? " with a label" : " without");
        EXPECT_NEAR(spot.y, c.spot.y, 1e-3f) << c.height << " at " << c.scale << (c.label ? " with a label" : " without");
        // Compared exactly, unlike x and y, because z has to be dropped to 0 and not merely come
        // close to it.
        EXPECT_EQ(spot.z, 0.0f);
    }
}

// The check before the gun and support tutorials: a first grade the purchase service would refuse
// shows nothing and records nothing; the due rule records it once its level has passed.
class PurchaseTutorialsStart : public TreeTutorialStart {
protected:
    // Runs the base Start first, because the second Construct below needs the loaded wallet and
    // shop. The level decides whether the fire ball's first grade is open to a player at stage 1:
    // 30 closes it and 0 opens it.
    void WithGunsAndSupport(int fireBallLevel) {
        Start({{CurrenciesType::Coins, 30}});
        guns = std::make_shared<GunsEquipmentsConfig>();
        GunConfig gun;
        gun.GunType = GunsType::Gun01;
        GunsUpgradeConfig grade;
        grade.Prices = {{CurrenciesType::Coins, 250}};
        gun.GunUpgradeConfigs = {grade};
        guns->GunsConfigs = {gun};
        support = std::make_shared<UpgradeSupportAbilitiesConfig>();
        UpgradeSupportAbilitiesConfig::UpgradeSupportAbilitiesConfigGroup group;
        auto first = std::make_shared<UpgradeConfig>();
        first->AbilityType = AbilityType::FireBall;
        first->AvailableFromLevel = fireBallLevel;
        first->Prices = {{CurrenciesType::Coins, 400}};
        group.AbilitiesList = {{first}};
        support->ConfigGroups = {group};
        // Replaces the set-up made in Start, which had no gun or support config, and keeps the
        // same data, wallet and shop.
        manager.Construct(player, guns, support, talents, wallet, done, game, container, shop);
    }
    std::shared_ptr<GunsEquipmentsConfig> guns;
    std::shared_ptr<UpgradeSupportAbilitiesConfig> support;
};

TEST_F(PurchaseTutorialsStart, AGunNotOwnedAndAFireBallAboveThePlayerLevelShowNothingUntilTheirLevelsPass) {
    WithGunsAndSupport(30);
    Set(CurrenciesType::Coins, 0);
    // Gun01 neither bought nor in use.
    currencies->BoughtGunsType.clear();
    // A gun in use counts as owned as well as a bought one, so emptying the bought list is not
    // enough: another gun has to be current.
    player->CurrentGunType = GunsType::Gun02;
    // -1 is the progress before the first grade. 0 would mean that the grade is taken, and the
    // tutorial would be recorded at once.
    player->GunsProgress[GunsType::Gun01] = -1;
    player->SupportAbilityProgress[AbilityType::FireBall] = -1;
    struct Case {
        TutorialType type;
        // The number of completed levels at which this tutorial is due: 2 for the gun and 3 for
        // support. One more and it has passed.
        int32_t completedLevels;
        // Each call starts a fresh attempt, so one case can try the tutorial at its level and
        // again after it.
        std::function<Platform::Task<>()> show;
    };
    const Case cases[] = {
        {TutorialType::UpgradeGunTutorial, 2, [this] { return manager.ShowUpgradeGunTutorial(); }},
        {TutorialType::UpgradeSupportTutorial, 3, [this] { return manager.ShowUpgradeSupportTutorial(); }},
    };
    for (const Case& c : cases) {
        game->MainLevelsCompleted = c.completedLevels;
        EXPECT_FALSE(manager.CanMakeTutorialPurchase(c.type));
        Platform::Task<> run = c.show();
        EXPECT_TRUE(run.IsCompleted());
        EXPECT_FALSE(run.IsFaulted());
        EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(0)) << "no top-up";
        EXPECT_FALSE(Recorded(c.type));
        // The purchase is still refused here, so the record below can come only from the level
        // having passed. For the gun this is the step from 2 to 3.
        game->MainLevelsCompleted = c.completedLevels + 1;
        EXPECT_TRUE(c.show().IsCompleted());
        EXPECT_TRUE(Recorded(c.type)) << "passed";
    }
}

TEST_F(PurchaseTutorialsStart, AnOwnedGunAndAnOpenFireBallGradeCanBeTaught) {
    WithGunsAndSupport(0);
    // Progress stays as fresh data has it, so the first grades are still to be bought and both
    // checks can answer true.
    player->CurrentGunType = GunsType::Gun01;
    EXPECT_TRUE(manager.CanMakeTutorialPurchase(TutorialType::UpgradeGunTutorial));
    EXPECT_TRUE(manager.CanMakeTutorialPurchase(TutorialType::UpgradeSupportTutorial));
    // A progress of 0 or more at its level: recorded at once, without a top-up.
    Set(CurrenciesType::Coins, 0);
    player->GunsProgress[GunsType::Gun01] = 0;
    // Exactly the gun tutorial's level and not past it, so the record has to come from the
    // progress of 0 and not from the rule for passed levels.
    game->MainLevelsCompleted = 2;
    EXPECT_TRUE(manager.ShowUpgradeGunTutorial().IsCompleted());
    EXPECT_TRUE(Recorded(TutorialType::UpgradeGunTutorial));
    // The grade costs 250, so a top-up would have shown here.
    EXPECT_EQ(Balance(CurrenciesType::Coins), Decimal(0));
}

} // namespace
