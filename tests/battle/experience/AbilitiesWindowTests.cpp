/*
 * Drives the level-up window, its spinning cards and its refresh buttons, and checks how the shop
 * controller shares one opening between callers. WindowRun binds the panels, wallet and configs
 * into one container, starts it, then gives the loop the choice from that container and the
 * ability controllers from a second one, that of the abilities battle. A test asks the loop or the
 * shop for a window, lets frames or seconds pass, looks the window up in the panel registry and
 * pushes clicks into its buttons. Panels open and close over several frames, so the run is stepped
 * between a press and the checks on its outcome.
 */
#include "abilities/window/AbilitiesChoice.h"
#include "abilities/window/AbilitiesUpgradingLoop.h"
#include "abilities/window/AbilitiesUpgradingWindow.h"
#include "abilities/window/SessionSelectedAbilitiesPanel.h"
#include "battle/hud/AbilitiesWindowTemplates.h"
#include "battle/session/GameSceneWindowsController.h"
#include "core/panels/AddressablePanelController.h"
#include "core/startup/CoreExtension.h"
#include "core/widgets/UiKit.h"
#include "economy/CurrencyServant.h"
#include "economy/shop/ShopWindowController.h"
#include "gamedata/CurrenciesData.h"
#include "gamedata/configs/RewardsConfig.h"
#include "hero/boosters/BoostersController.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "../abilities/AbilitiesFixture.h"
#include "../support/BattleObjectsRun.h"
#include "tests/core/data/DataTestSupport.h"
#include "tests/support/RunSprites.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Veltrane::App;
using namespace Veltrane::App::Abilities;
namespace Core = Veltrane::Core;

namespace {

// The level-up over the real window, its cards and the owned rows, a wallet over a fresh save and
// a shop that only shows the balances.
struct WindowRun : BattleTest::BattleObjectsRun {
    // Used twice in the constructor: the prefab is registered under this key and PanelsConfig
    // points the shop at it, so the two must stay the same.
    static constexpr const char* ShopKey = "Tests/Shop";

    BattleTest::AbilitiesBattle abilities;
    // The process id keeps test processes that run side by side out of each other's saves. Runs
    // within one process share the name, which works because the destructor clears the folder
    // before the next run loads.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("mossgate-window-" + std::to_string(::getpid()));
    // Must stand above currencies and player: members are built in the order written, and both are
    // added to it in their initializers, well before the constructor calls Run.
    DataTest::DataStart start;
    std::shared_ptr<CurrenciesData> currencies = start.Add<CurrenciesData>();
    std::shared_ptr<PlayerData> player = start.Add<PlayerData>();
    std::shared_ptr<CurrencyServant> wallet = std::make_shared<CurrencyServant>();
    std::shared_ptr<RewardsConfig> rewards = std::make_shared<RewardsConfig>();
    // Empty until the end of the bindings: the container builds the registry and the shop itself,
    // so they can be resolved only after it has started.
    std::shared_ptr<Core::AddressablePanelController> registry;
    std::shared_ptr<ShopWindowController> shop;
    std::shared_ptr<Scenes::Game::GameSceneWindowsController> windows = std::make_shared<Scenes::Game::GameSceneWindowsController>();
    std::shared_ptr<AbilitiesUpgradingLoop> loop = std::make_shared<AbilitiesUpgradingLoop>();
    Platform::GameObject& canvas = scene.CreateGameObject("Canvas");

    WindowRun() {
        AbilitiesWindowTemplates::Register(run.GetEngine().Prefabs(), Platform::Testing::RunSprites());
        run.GetEngine().Prefabs().Register(ShopKey, [](Platform::GameObject& root) {
            root.AddComponent<Platform::RectTransform>().Stretch();
            auto& window = root.AddComponent<ShopWindow>();
            // The one part of the shop a test presses, so the one field the prefab fills in.
            window._closeButton = &Core::UiKit::MakeButton(Platform::Testing::RunSprites(), root, "Close");
        });
        Core::UiKit::MakeCanvas(canvas, 10);
        // The price behind the numbers of the refresh test: the button reads "100", and 150 coins
        // less 100 leave 50.
        rewards->RefreshPrice = 100;
        // One icon entry for every ability except None, so that whichever ability an offer or a
        // reel cell draws, an entry for it exists.
        for (const auto& member : Platform::EnumInfo<AbilityType>::Members) {
            if (member.value != AbilityType::None) {
                AbilitiesIconConfig icon;
                icon.AbilityType = member.value;
                icon.IconBgColor = Platform::Color{0.3f, 0.5f, 0.8f, 1.0f};
                abilities.content.icons->AbilitiesIconConfigs.push_back(icon);
            }
        }
        container.BindInterfacesAndSelfTo<Core::AddressablePanelController>();
        // Grades, icons and level progress come from the abilities battle's own content, so the
        // window and the controllers that draw the offers work from one set of data.
        container.Bind<SessionUpgradeAbilitiesConfig>().FromInstance(abilities.content.grades);
        container.Bind<IconsConfig>().FromInstance(abilities.content.icons);
        container.Bind<LevelProgressData>().FromInstance(abilities.content.progress);
        container.Bind<CurrenciesData>().FromInstance(currencies);
        container.Bind<PlayerData>().FromInstance(player);
        container.Bind<CurrencyServant>().FromInstance(wallet);
        container.Bind<RewardsConfig>().FromInstance(rewards);
        container.BindInterfacesAndSelfTo<ShopWindowController>();
        Core::CoreExtension::BindPanel<AbilitiesUpgradingWindow>(container,
                                                                 Platform::AssetReference(std::string(AbilitiesWindowTemplates::WindowKey)),
                                                                 Platform::Ref<Platform::Transform>(canvas.GetTransform()));
        auto panels = std::make_shared<PanelsConfig>();
        panels->ShopWindow = TemplateKey(ShopKey);
        container.Bind<PanelsConfig>().FromInstance(panels);
        container.Bind<Platform::Transform>().WithId("SystemPanelsRoot").FromInstance(&canvas.GetTransform());
        container.BindInterfacesAndSelfTo<AbilitiesChoice>();
        // Everything above is bound before the start, and what is resolved below needs it started.
        // The window controller in turn needs the resolved registry before it is initialized.
        container.Start();
        registry = container.Resolve<Core::AddressablePanelController>();
        shop = container.Resolve<ShopWindowController>();
        windows->Construct(registry);
        windows->Initialize();
        // The loop spans two containers: offers and owned abilities live in the abilities battle,
        // while the choice that opens the window comes from this run. What a test reads through
        // abilities.Owned() is therefore what the loop has changed.
        loop->Construct(clock, windows, abilities.run.context.GetContainer().Resolve<SessionAbilitiesUpgradingController>(),
                        abilities.run.context.GetContainer().Resolve<SessionAbilitiesController>(), container.Resolve<AbilitiesChoice>(),
                        std::nullopt);

        auto settings = std::make_shared<Veltrane::Core::DataSettings>();
        settings->dataDirectory = folder;
        settings->buildVersion = "1.0.0";
        settings->encryptContent = false;
        // The load is begun before the data start has run and may wait for it. It is over by the
        // end of the three frames below, which the check confirms, so a test can spend or add
        // coins at once.
        Platform::Task<> load = wallet->Load();
        start.Run(settings);
        Frames(3);
        EXPECT_TRUE(wallet->IsLoaded());
    }
    ~WindowRun() {
        // With an error code remove_all reports a failure there instead of throwing, and an
        // exception leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Null stands for "not open": the pointer starts null and the registry fills it in when it
    // holds such a panel. Tests use this both to reach the window and to see that it has closed.
    AbilitiesUpgradingWindow* Window() const {
        AbilitiesUpgradingWindow* window = nullptr;
        registry->TryGetPanel(window);
        return window;
    }
    ShopWindow* Shop() const {
        ShopWindow* window = nullptr;
        registry->TryGetPanel(window);
        return window;
    }
    // Sends the click straight into the button's stream, with no pointer position or hit test, so
    // a press does not depend on the layout of the canvas.
    static void Press(Platform::Button* button) { button->OnClick().OnNext(Platform::Unit{}); }
};

// A reel is built around its answer: for a stop index of 25 it has 50 cells, the offer stands at
// index 25, and the cells on either side hold something else, so the stop is plain to see.
TEST(AbilitiesWindow, TheReelStopsOnTheOfferWithOtherAbilitiesBesideIt) {
    Platform::Runtime run{BattleTest::QuietRun()};
    BattleTest::AbilitiesContent content;
    SessionAbilitiesUpgradingData offer;
    offer.AbilityType = AbilityType::FireBall;
    offer.Grade = 2;
    Platform::Random random(5);
    const auto slots = SessionAbilitiesUpgradingContainer::GetSlotsData(offer, *content.icons, *content.grades, 25, random);
    // Fatal on purpose, since the lines below index cells 24 to 26.
    ASSERT_EQ(slots.size(), 50u);
    EXPECT_EQ(slots[25].AbilityType, AbilityType::FireBall);
    EXPECT_NE(slots[24].AbilityType, AbilityType::FireBall);
    EXPECT_NE(slots[26].AbilityType, AbilityType::FireBall);
    for (const SlotData& slot : slots) {
        EXPECT_NE(slot.AbilityType, AbilityType::None);
    }
}

TEST(AbilitiesWindow, TheReelsSpinInViewEachWithItsOwnCellsAndOneSeedRepeatsThem) {
    // Builds a whole new battle for each seed and returns the ability types of every card's cells,
    // so two calls share nothing but the seed.
    auto reels = [](uint64_t seed) {
        WindowRun battle;
        // Set after the run is built and before the window is asked for, so the draws for the
        // cards start from the seed whatever the setup has drawn.
        battle.run.GetRandom() = Platform::Random(seed);
        battle.loop->ShowAbilitiesUpgradingWindow(1);
        battle.Frames(3);
        AbilitiesUpgradingWindow* window = battle.Window();
        // A fatal assertion needs a function returning void, so in this lambda a missing window is
        // recorded here and an empty list returned, which the size check outside then turns into a
        // stop.
        EXPECT_NE(window, nullptr);
        std::vector<std::vector<AbilityType>> cells;
        if (window == nullptr) {
            return cells;
        }
        // Spinning, and seen: the cards' root is not faded out, though not pressable yet.
        EXPECT_FLOAT_EQ(window->_rootCanvasGroup->Alpha(), 1.0f);
        EXPECT_FALSE(window->_rootCanvasGroup->Interactable());
        for (SessionAbilitiesUpgradingContainer* card : window->Cards()) {
            EXPECT_FALSE(card->IsStopped());
            std::vector<AbilityType> types;
            for (const SlotData& slot : card->Slots()) {
                types.push_back(slot.AbilityType);
            }
            cells.push_back(types);
        }
        return cells;
    };
    const auto first = reels(11);
    // With fewer than two reels the pair loop below would compare nothing and pass.
    ASSERT_GE(first.size(), 2u);
    // Apart from the cell each stops on, no two reels hold the same cells.
    for (size_t a = 0; a < first.size(); ++a) {
        for (size_t b = a + 1; b < first.size(); ++b) {
            std::vector<AbilityType> x = first[a], y = first[b];
            // The stop cells are blanked in both copies because they hold the cards' offers. Two
            // different offers would make the reels unequal even if all the other cells were the
            // same.
            x[25] = y[25] = AbilityType::None;
            EXPECT_NE(x, y) << a << " and " << b;
        }
    }
    EXPECT_EQ(reels(11), first);
}

// Follows one battle through two sequences: the first ends with a card taken, the second goes
// through a refresh that cannot be paid, a visit to the shop and a refresh that can.
TEST(AbilitiesWindow, CardsStopThenTheChosenOneIsTakenAndTheCoinRefreshWithoutCoinsOpensTheShop) {
    WindowRun battle;
    battle.loop->ShowAbilitiesUpgradingWindow(1);
    battle.Frames(3);
    AbilitiesUpgradingWindow* window = battle.Window();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->Cards().empty());
    EXPECT_LE(window->Cards().size(), 3u);
    EXPECT_TRUE(battle.clock->IsPause.Value());
    // The first window of a sequence offers the ad refresh.
    EXPECT_TRUE(window->_refreshAdButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(window->_refreshCoinsButton->GetGameObject().ActiveSelf());
    // The reels spin for 5 s of real time: the battle is paused.
    battle.Seconds(5.5f);
    for (SessionAbilitiesUpgradingContainer* card : window->Cards()) {
        ASSERT_TRUE(card->IsStopped());
        const auto& data = card->Data();
        // Grade is the one the card would give, so a first grade is marked as new and a second or
        // later one is not.
        EXPECT_EQ(card->_newLabel->ActiveSelf(), data.Grade < 2);
        int shown = 0;
        int filled = 0;
        // Counts the pips in view and, among those, the filled ones. An offer of grade 1 out of 5
        // must show five pips with one filled; pips beyond the maximum must be hidden and are not
        // counted as filled.
        for (AbilitiesGradeItem* pip : card->_abilitiesGradeItems) {
            shown += pip->GetGameObject().ActiveSelf() ? 1 : 0;
            filled += pip->GetGameObject().ActiveSelf() && pip->Filled() ? 1 : 0;
        }
        EXPECT_EQ(shown, data.MaxGrade);
        EXPECT_EQ(filled, data.Grade);
        // The same index the reel is built around. The cast gives null both when no view exists
        // for that cell and when it is of another type, and the assertion covers the two.
        auto* stopped = dynamic_cast<SlotItemView*>(card->_scroller->GetCellViewAtDataIndex(25));
        ASSERT_NE(stopped, nullptr);
        EXPECT_EQ(stopped->Shown(), data.AbilityType);
    }
    // Passive offers come first.
    bool activeSeen = false;
    // One pass is enough for the order: once an active offer has been seen, no passive may follow.
    // Passive, active, active passes; active, passive fails at the second card.
    for (SessionAbilitiesUpgradingContainer* card : window->Cards()) {
        const bool passive = AbilityUtils::IsPassiveAbility(card->Data().AbilityType);
        EXPECT_FALSE(passive && activeSeen);
        activeSeen = activeSeen || !passive;
    }
    // The owned rows: nothing owned, the fourth cell of each row unlocks its extra slot.
    for (SessionSelectedAbilitiesPanel* row : {window->_sessionSelectedAbilitiesPanelController->_activeSessionSelectedAbilitiesPanel,
                                               window->_sessionSelectedAbilitiesPanelController->_passiveSessionSelectedAbilitiesPanel}) {
        ASSERT_EQ(row->Cells().size(), 4u);
        EXPECT_TRUE(row->Cells()[3]->Data().IsAdButton);
        EXPECT_FALSE(row->Cells()[2]->Data().IsAdButton);
    }

    // Copied before the press, because the window and its cards are gone by the time the type is
    // compared.
    const AbilityType taken = window->Cards().front()->Data().AbilityType;
    WindowRun::Press(window->Cards().front()->_button);
    battle.Frames(30);
    // Taking a card ends the sequence: the window closes, the pause is let go and the ability is
    // owned at grade 1.
    EXPECT_EQ(battle.Window(), nullptr);
    EXPECT_FALSE(battle.clock->IsPause.Value());
    EXPECT_EQ(battle.abilities.Owned().GetCurrentAbilities().at(taken), 1);

    // A later window paid by coins, with none: the shop opens, the window stays with its cards.
    battle.loop->ShowAbilitiesUpgradingWindow(1);
    battle.Frames(3);
    window = battle.Window();
    ASSERT_NE(window, nullptr);
    // Its rows show what was taken.
    const auto* rows = window->_sessionSelectedAbilitiesPanelController;
    // The taken ability may be of either kind, as the offers are random, so the row to look in
    // follows from its type.
    const auto* row =
        AbilityUtils::IsPassiveAbility(taken) ? rows->_passiveSessionSelectedAbilitiesPanel : rows->_activeSessionSelectedAbilitiesPanel;
    EXPECT_EQ(row->Cells().front()->Data().AbilityType, taken);
    // As if an earlier refresh of this sequence was paid by an ad.
    window->Initialize({}, {}, 1);
    // A refresh count of 1 swaps the buttons: at 0 the ad button was shown and this one hidden.
    EXPECT_TRUE(window->_refreshCoinsButton->GetGameObject().ActiveSelf());
    EXPECT_EQ(window->_coinsPrice->GetText(), "100");
    WindowRun::Press(window->_refreshCoinsButton);
    battle.Frames(3);
    // The press found no coins, so it led to the shop. The level-up window has no result yet,
    // which keeps the loop waiting on it and lets the same window be pressed again later.
    ASSERT_NE(battle.Shop(), nullptr);
    EXPECT_EQ(battle.shop->LastSource(), "session_upgrade_panel");
    EXPECT_FALSE(window->HasResult());
    WindowRun::Press(battle.Shop()->_closeButton.Get());
    battle.Frames(30);
    EXPECT_EQ(battle.Shop(), nullptr);
    // The same window object as before the shop, not a new one with other cards.
    EXPECT_EQ(battle.Window(), window);
    // With the coins the refresh is paid and the next window offers new cards.
    battle.wallet->AddResource(CurrenciesType::Coins, Platform::Decimal(150));
    // The same button as before, now with 150 coins in the wallet: the price of 100 is taken and
    // 50 remain.
    WindowRun::Press(window->_refreshCoinsButton);
    battle.Frames(30);
    EXPECT_TRUE(battle.loop->IsRunning());
    EXPECT_EQ(battle.wallet->GetCurrencyValue(CurrenciesType::Coins).Value(), Platform::Decimal(50));
    ASSERT_NE(battle.Window(), nullptr);
    // A refresh closes this window and opens another within the same sequence, so the loop is
    // still running and the battle still paused.
    EXPECT_NE(battle.Window(), window);
    EXPECT_TRUE(battle.clock->IsPause.Value());
}

// An owned cell and a booster button show a drawn icon in its own colours (the template's
// stand-in colour tinted it before), and an undrawn one in the ability's light colour.
TEST(AbilitiesWindow, OwnedCellsAndBoosterButtonsShowTheIconInItsOwnColours) {
    BattleTest::BattleObjectsRun battle;
    AbilitiesWindowTemplates::Register(battle.run.GetEngine().Prefabs(), Platform::Testing::RunSprites());
    Platform::SpriteDescription picture;
    picture.shapes.push_back(Platform::Shape::Circle({1.0f, 0.9f, 0.2f, 1.0f}));
    // Registered under the key that the first case's config names, so the icon looked up there has
    // to be this very sprite.
    const auto sprite = battle.run.Render().Sprites().Register("Tests/LightningIcon", picture);
    const Platform::Color light{0.9f, 0.9f, 0.5f, 1.0f};
    struct Case {
        const char* icon;
        bool drawn;
    };
    for (const Case c : {Case{"Tests/LightningIcon", true}, Case{"", false}}) {
        SCOPED_TRACE(c.icon);
        AbilitiesIconConfig config;
        config.AbilityType = AbilityType::Lightning;
        config.BaseIcon = SpriteKey(c.icon);
        config.IconBgLightColor = light;
        // The cell and the button are made anew for each case, so a colour set for the drawn icon
        // cannot pass for the result of the undrawn one.
        auto& cell = battle.run.GetEngine().Prefabs().Instantiate<SessionSelectedAbilitiesView>(AbilitiesWindowTemplates::OwnedCellKey,
                                                                                                &battle.scene.CreateGameObject("Row"));
        SessionSelectedAbilitiesData owned;
        owned.AbilityType = AbilityType::Lightning;
        owned.Grade = 1;
        owned.MaxGrade = 5;
        cell.Construct(battle.container, &battle.run.Assets());
        cell.Initialize(nullptr, AbilityActionType::Active, &config, owned);
        auto& button = battle.run.GetEngine().Prefabs().Instantiate<Scenes::Game::TimerActivatedBoosterButton>(
            AbilitiesWindowTemplates::BoosterButtonKey, &battle.scene.CreateGameObject("Panel"));
        button.Initialize(battle.clock.get(), &config, AbilityType::Lightning, nullptr, &battle.run.Assets());
        // Both views must follow the same rule, so one pair of checks serves them. The casts bring
        // the two fields to one pointer type, which the braced list needs.
        for (const Platform::Image* icon :
             {static_cast<const Platform::Image*>(cell._icon), static_cast<const Platform::Image*>(button._iconImage)}) {
            EXPECT_EQ(icon->GetSprite(), c.drawn ? sprite : nullptr);
            EXPECT_EQ(icon->GetColor(), c.drawn ? Platform::Color::White() : light);
        }
    }
}

} // namespace

namespace {

// Two openers asking at once share one opening: the second is given the first's task, which
// completes when the one window closes.
TEST(ShopWindowController, AShowShopDuringAnOpeningIsGivenTheRunningOpening) {
    WindowRun battle;
    // The tasks are kept rather than awaited, so the test can see when each completes.
    Platform::Task<> first = battle.shop->ShowShop("revive");
    battle.Frames(3);
    // Asked for while the first window is open. The source stays "revive" below, which shows that
    // this call did not start an opening of its own.
    Platform::Task<> second = battle.shop->ShowShop("energy_panel");
    battle.Frames(3);
    ShopWindow* window = battle.Shop();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(battle.shop->LastSource(), "revive");
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted());
    // One press on the one window has to complete both tasks.
    WindowRun::Press(window->_closeButton.Get());
    battle.Frames(30);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_EQ(battle.Shop(), nullptr);
    // A later opening is an opening of its own.
    Platform::Task<> third = battle.shop->ShowShop("currency_panel");
    battle.Frames(3);
    EXPECT_EQ(battle.shop->LastSource(), "currency_panel");
    EXPECT_FALSE(third.IsCompleted());
}

} // namespace
