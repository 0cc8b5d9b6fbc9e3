// The menu's entry pieces that hold rules of their own: the tutorials' due rule, the tab buttons'
// locks and badges on the built bar, and the top bar's groups.
#include "tests/core/support/RunWorld.h"

#include "core/panels/AddressablePanelController.h"
#include "core/startup/CoreExtension.h"
#include "flows/scenes/ContinueGameWindow.h"
#include "flows/scenes/MenuEntryPointFlow.h"
#include "gamedata/LevelProgressData.h"
#include "platform/di/Context.h"
#include "platform/di/Installer.h"

#include "economy/EnergyBar.h"
#include "flows/scenes/MainScreenTopHUDPanel.h"
#include "flows/scenes/MainScreenTopHudPanelController.h"
#include "flows/scenes/MenuTabs.h"
#include "flows/scenes/MenuTemplates.h"
#include "flows/tutorial/TutorialManager.h"
#include "gamedata/GameData.h"
#include "gamedata/PlayerData.h"
#include "gamedata/TutorialData.h"
#include "platform/async/Disposable.h"
#include "platform/base/Exceptions.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/LayoutGroup.h"
#include "tests/support/RunSprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace Veltrane::App;
using namespace Veltrane::App::Scenes;

namespace {

// Turns a lambda into an IInstaller, so each fixture writes its bindings inline in SetUp. The
// stored function is called anew on every InstallBindings, and since the fixtures capture this in
// it, the fixture has to outlive the context holding the installer.
class Installer final : public Platform::IInstaller {
public:
    explicit Installer(std::function<void(Platform::Container&)> install) : _install(std::move(install)) {}
    void InstallBindings(Platform::Container& container) override { _install(container); }

private:
    std::function<void(Platform::Container&)> _install;
};

// The offer at the end of the entry, on its own: the flow with its window's registry and a
// level's progress, the bars left out.
struct ContinueOffer : ::testing::Test {
    // Declared first and so destroyed last: canvas is a reference into it, and the context and the
    // flow below go away while the scene still exists.
    CoreUiTests::RunWorld world;
    Platform::GameObject& canvas = world.Canvas();
    Platform::Context context;
    // Shared with the flow through Construct, so a test changes the stage and time here after
    // SetUp and the flow reads them on its next TryContinue.
    std::shared_ptr<LevelProgressData> progress = std::make_shared<LevelProgressData>();
    MenuEntryPointFlow flow;

    void SetUp() override {
        // The binding below names its window by a template key, so the templates are registered
        // before the context runs.
        MenuTemplates::Register(world.Engine().Prefabs(), Platform::Testing::RunSprites());
        context.AddInstaller(std::make_shared<Installer>([this](Platform::Container& c) {
            c.BindInterfacesAndSelfTo<Veltrane::Core::AddressablePanelController>().NonLazy();
            Veltrane::Core::CoreExtension::BindPanel<ContinueGameWindow>(
                c, Platform::AssetReference(std::string(MenuTemplates::ContinueGameWindowKey)),
                Platform::Ref<Platform::Transform>(&canvas.GetTransform()));
        }));
        // Runs the installer; the resolves below find their bindings because this comes first.
        context.Run();
        Platform::Container& c = context.GetContainer();
        // The panel data is resolved by the window's type name, the id it was bound under. The two
        // nulls stand where the bars would go.
        flow.Construct(c.Resolve<Veltrane::Core::AddressablePanelController>(),
                       {c.Resolve<Veltrane::Core::AddressablePanelData>(Platform::TypeName<ContinueGameWindow>())}, progress, nullptr,
                       nullptr);
    }
    // Asks the controller afresh on each call and starts from null, so the tests can watch the
    // window come and go instead of keeping a pointer to one that has been removed.
    ContinueGameWindow* Window() {
        ContinueGameWindow* window = nullptr;
        context.GetContainer().Resolve<Veltrane::Core::AddressablePanelController>()->TryGetPanel(window);
        return window;
    }
    // Waits for the Show state as well as for the window to exist, since a loaded window may still
    // be on its way in. The wait's outcome is dropped: after 120 frames it returns whatever
    // Window() gives, which the caller checks for null.
    ContinueGameWindow* Shown() {
        world.FramesUntil([&] { return Window() != nullptr && Window()->CurrentState() == Veltrane::Core::PanelState::Show; }, 120);
        return Window();
    }
};

// The progress is left as it was made, with no stage or time set, which is what counts here as no
// level to go on with.
TEST_F(ContinueOffer, WithoutALevelToGoOnWithTheMenuStaysAndNoWindowLoads) {
    Platform::Task<EntryPointResult> result = flow.TryContinue();
    ASSERT_TRUE(world.FramesUntil([&] { return result.IsCompleted(); }, 10));
    EXPECT_EQ(result.Result(), EntryPointResult::StayMenu);
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(ContinueOffer, ContinuePlaysTheLevelOnAndCloseOrADismissalDropsIt) {
    // One way of answering the open window and the result that TryContinue must then end with.
    struct Case {
        const char* what;
        std::function<void(ContinueGameWindow&)> answer;
        EntryPointResult result;
    };
    // The third case presses no button: it starts the window's own hide, and the flow has to take
    // that as a refusal, with the same LoseProgress as the close button.
    const std::vector<Case> cases{
        {"continue", [](ContinueGameWindow& window) { window._continueButton->Press(); }, EntryPointResult::Continue},
        {"close", [](ContinueGameWindow& window) { window._closeButton->Press(); }, EntryPointResult::LoseProgress},
        {"dismissed", [](ContinueGameWindow& window) { Platform::StartTask(window, window.HideAsync()); }, EntryPointResult::LoseProgress},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again in each round, so a case does not depend on what the answer before it left in
        // the progress.
        progress->CurrentStage = 1;
        progress->ElapsedTime = 40.0f;
        Platform::Task<EntryPointResult> result = flow.TryContinue();
        ContinueGameWindow* window = Shown();
        ASSERT_NE(window, nullptr);
        // The offer is still pending here; the answer is what lets the task complete in the wait
        // that follows.
        c.answer(*window);
        ASSERT_TRUE(world.FramesUntil([&] { return result.IsCompleted(); }, 120));
        EXPECT_EQ(result.Result(), c.result);
        // The window goes once it is hidden.
        EXPECT_TRUE(world.FramesUntil([&] { return Window() == nullptr; }, 120));
    }
}

// A TutorialManager over real data objects. The three shared ones are also held here, so a test
// sets up levels and purchases after construction and the manager sees them; its four optional
// parts are left empty.
struct Tutorials {
    std::shared_ptr<TutorialData> done = std::make_shared<TutorialData>();
    std::shared_ptr<GameData> game = std::make_shared<GameData>();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    Platform::Container container;
    TutorialManager manager;

    Tutorials() { manager.Construct(player, std::nullopt, std::nullopt, std::nullopt, std::nullopt, done, game, container); }
    // The level being played is one past those completed: level 1 stores 0 and level 3 stores 2.
    void AtLevel(int level) { game->MainLevelsCompleted = level - 1; }
    // Searches the stored list itself rather than asking the manager, so what is checked is the
    // data that was written.
    bool Recorded(TutorialType type) const {
        return std::find(done->CompletedTutorials.begin(), done->CompletedTutorials.end(), type) != done->CompletedTutorials.end();
    }
};

// One row of the due rule. For gun and fireBall, nullopt means no entry in the progress map, -1 an
// entry not yet upgraded and 0 one that is. The last two fields are the expected outcome: whether
// to show it, and whether it is in the completed list afterwards.
struct DueCase {
    const char* what;
    TutorialType type;
    int level;
    int specialTalents;
    std::optional<int> gun;
    std::optional<int> fireBall;
    bool recordedBefore;
    bool show;
    bool recorded;
};

// Tree, gun and support are due at levels 2, 3 and 4, and attack at level 1. Past its level a
// tutorial is recorded without being shown. An upgrade already made at the due level also records
// gun and support, but a special talent bought at level 2 just hides the tree and leaves it
// unrecorded. None is neither shown nor recorded, even at level 5.
TEST(MenuTutorials, EachIsDueAtItsLevelWhileItsPurchaseIsOpenAndIsRecordedOnceItsMomentHasPassed) {
    const std::vector<DueCase> cases{
        {"tree before its level", TutorialType::UpgradeTreeTutorial, 1, 0, -1, -1, false, false, false},
        {"tree at level 2", TutorialType::UpgradeTreeTutorial, 2, 0, -1, -1, false, true, false},
        {"tree at level 2, a special talent bought", TutorialType::UpgradeTreeTutorial, 2, 1, -1, -1, false, false, false},
        {"tree at level 2, already recorded", TutorialType::UpgradeTreeTutorial, 2, 0, -1, -1, true, false, true},
        {"tree passed", TutorialType::UpgradeTreeTutorial, 3, 0, -1, -1, false, false, true},
        {"gun before its level", TutorialType::UpgradeGunTutorial, 2, 0, -1, -1, false, false, false},
        {"gun at level 3", TutorialType::UpgradeGunTutorial, 3, 0, -1, -1, false, true, false},
        {"gun at level 3, already upgraded", TutorialType::UpgradeGunTutorial, 3, 0, 0, -1, false, false, true},
        {"gun passed", TutorialType::UpgradeGunTutorial, 4, 0, -1, -1, false, false, true},
        {"support at level 4", TutorialType::UpgradeSupportTutorial, 4, 0, -1, -1, false, true, false},
        {"support at level 4 without a fire-ball entry", TutorialType::UpgradeSupportTutorial, 4, 0, -1, std::nullopt, false, true, false},
        {"support at level 4, already upgraded", TutorialType::UpgradeSupportTutorial, 4, 0, -1, 0, false, false, true},
        {"support passed", TutorialType::UpgradeSupportTutorial, 9, 0, -1, -1, false, false, true},
        {"attack at level 1", TutorialType::AttackTutorial, 1, 0, -1, -1, false, true, false},
        {"attack at level 1, already recorded", TutorialType::AttackTutorial, 1, 0, -1, -1, true, false, true},
        {"attack passed", TutorialType::AttackTutorial, 2, 0, -1, -1, false, false, true},
        {"none", TutorialType::None, 5, 0, -1, -1, false, false, false},
    };
    for (const DueCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh data for each row, so nothing recorded by one row carries over to the next.
        Tutorials t;
        t.AtLevel(c.level);
        t.player->SpecialTalentsProgress.Value(c.specialTalents);
        // Emptied first, so the guns map holds the row's value and nothing else.
        t.player->GunsProgress.clear();
        if (c.gun) {
            t.player->GunsProgress[GunsType::Gun01] = *c.gun;
        }
        if (c.fireBall) {
            t.player->SupportAbilityProgress[AbilityType::FireBall] = *c.fireBall;
        }
        if (c.recordedBefore) {
            t.done->SetComplete(c.type);
        }
        // Starts as true, so a row that expects false passes only if the call really cleared the
        // flag. For example, the gun at level 2 has to turn it from true to false.
        bool show = true;
        t.manager.ValidateTutorialLevels(c.type, show);
        EXPECT_EQ(show, c.show);
        EXPECT_EQ(t.Recorded(c.type), c.recorded);
    }
}

// Level 6 lies past the due levels 2, 3 and 4, so the three calls find their moment gone and
// record without showing anything.
TEST(MenuTutorials, AFirstVisitPastLevelFourRecordsAllThreeOnceEachAndTellsTheTabs) {
    Tutorials t;
    t.AtLevel(6);
    std::vector<TutorialType> told;
    // Held in a local so that the subscription lasts through both visits; told is declared before
    // it and so outlives it.
    Platform::Disposable follow = t.manager.TutorialRecorded().Subscribe([&](TutorialType type) { told.push_back(type); });
    // The second visit repeats the calls with everything recorded already, and must neither add an
    // entry nor send another notice.
    for (int visit = 0; visit < 2; ++visit) {
        // Nothing to show yet: each completes at once.
        EXPECT_TRUE(t.manager.TryShowUpgradeTreeTutorial().IsCompleted());
        EXPECT_TRUE(t.manager.ShowUpgradeGunTutorial().IsCompleted());
        EXPECT_TRUE(t.manager.ShowUpgradeSupportTutorial().IsCompleted());
    }
    const std::vector<TutorialType> three{TutorialType::UpgradeTreeTutorial, TutorialType::UpgradeGunTutorial,
                                          TutorialType::UpgradeSupportTutorial};
    // Six calls, three notices, in the order of the first visit's calls. The vector comparison
    // would catch a duplicate as well as a changed order.
    EXPECT_EQ(told, three);
    EXPECT_EQ(t.done->CompletedTutorials, three);
}

// Builds the bars straight from their prefabs, with no context or controller, so these tests see
// what the panels do by themselves.
struct MenuBars : ::testing::Test {
    CoreUiTests::RunWorld world;
    Platform::GameObject& canvas = world.Canvas();

    void SetUp() override { MenuTemplates::Register(world.Engine().Prefabs(), Platform::Testing::RunSprites()); }

    // Instantiates the prefab under the canvas and returns its component by reference. The pointer
    // is dereferenced unchecked, so T has to be a component on the root of the prefab that key
    // names.
    template <class T>
    T& Build(std::string_view key) {
        Platform::GameObject& object = world.Engine().Prefabs().Instantiate(key, &canvas);
        return *object.GetComponent<T>();
    }
    // Dereferences what Find returns, so the category has to be one the bar carries.
    static MenuTabButton& Tab(MenuTabsPanel& bar, MenuTabCategories category) { return *bar.Find(category); }
};

TEST_F(MenuBars, ALockedTabRefusesPressesAndBadgesUntilUnlockedAndATabWithoutALockIsNeverLocked) {
    auto& bar = Build<MenuTabsPanel>(MenuTemplates::MenuTabsPanelKey);
    // Only the tabs a tutorial opens carry a padlock.
    for (const auto& [category, tutorial] : std::vector<std::pair<MenuTabCategories, TutorialType>>{
             {MenuTabCategories::Home, TutorialType::None},
             {MenuTabCategories::UpgradeActiveAbilities, TutorialType::UpgradeSupportTutorial},
             {MenuTabCategories::UpgradeTalents, TutorialType::UpgradeTreeTutorial},
             {MenuTabCategories::Shop, TutorialType::None},
             {MenuTabCategories::CharacterShop, TutorialType::UpgradeGunTutorial}}) {
        EXPECT_EQ(Tab(bar, category).GetTutorialType(), tutorial);
        // A tab with no tutorial has no lock object at all, so the padlock's presence must match
        // the tutorial type for all five tabs.
        EXPECT_EQ(Tab(bar, category)._lock.IsAlive(), tutorial != TutorialType::None);
    }

    MenuTabButton& support = Tab(bar, MenuTabCategories::UpgradeActiveAbilities);
    support.SetLockState(true);
    EXPECT_TRUE(support.IsLocked());
    EXPECT_TRUE(support._lock->ActiveSelf());
    EXPECT_FALSE(support.Button()->IsInteractable());
    // Asking for a badge on a locked tab must leave it hidden; the same call is made again after
    // unlocking, where it has to work.
    support.SetInfoBadgeState(true, "3");
    EXPECT_FALSE(support._infoBadge->ActiveSelf());

    support.SetLockState(false);
    EXPECT_FALSE(support._lock->ActiveSelf());
    EXPECT_TRUE(support.Button()->IsInteractable());
    // Unlocking also has to leave the icon at full white, with no tint or transparency.
    EXPECT_EQ(support._icon->GetColor(), Platform::Color(1.0f, 1.0f, 1.0f, 1.0f));
    support.SetInfoBadgeState(true, "3");
    EXPECT_TRUE(support._infoBadge->ActiveSelf());
    EXPECT_EQ(support._infoText->GetText(), "3");
    // The flag decides and not the text: the badge goes down even though a text is passed again.
    support.SetInfoBadgeState(false, "3");
    EXPECT_FALSE(support._infoBadge->ActiveSelf());

    MenuTabButton& home = Tab(bar, MenuTabCategories::Home);
    // Home has no padlock, so the request to lock it is ignored and its button stays usable.
    home.SetLockState(true);
    EXPECT_FALSE(home.IsLocked());
    EXPECT_TRUE(home.Button()->IsInteractable());
}

TEST_F(MenuBars, TheTopBarHasAGroupPerTabAndShowsOnlyTheSelectedTabsCounters) {
    auto& bar = Build<MainScreenTopHUDPanel>(MenuTemplates::MainScreenTopHUDPanelKey);
    for (MenuTabCategories tab : {MenuTabCategories::Home, MenuTabCategories::UpgradeActiveAbilities, MenuTabCategories::UpgradeTalents,
                                  MenuTabCategories::Shop, MenuTabCategories::CharacterShop}) {
        SCOPED_TRACE(static_cast<int>(tab));
        ASSERT_NO_THROW(bar.EnableTabCurrency(tab));
        // Gathered as a set, so the comparison is about which currencies show and not about their
        // order on the bar.
        std::set<CurrenciesType> shown;
        for (const auto& counter : bar.CurrencyPanels) {
            if (counter->GetGameObject().ActiveSelf()) {
                shown.insert(counter->Currency());
            }
        }
        // The expected currencies come from the controller's own table, so this checks that the
        // panel's groups agree with it, not the table itself.
        const auto wanted = MainScreenTopHudPanelController::TabCurrencies(tab);
        EXPECT_EQ(shown, std::set<CurrenciesType>(wanted.begin(), wanted.end()));
    }
    // Takes away the last group, which is the CharacterShop one, so the lookup below has nothing
    // to find.
    bar._currenciesContainers.pop_back();
    try {
        bar.EnableTabCurrency(MenuTabCategories::CharacterShop);
        // Reached only if nothing was thrown. The try block is used because the message is checked
        // too, and it has to name the missing tab.
        ADD_FAILURE() << "no group, no throw";
    } catch (const Platform::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Cant find CharacterShop");
    }
}

TEST_F(MenuBars, SixDigitBalancesSitOnOneLineBetweenTheIconAndThePlusAndHomesFourCountersFitTheRow) {
    auto& bar = Build<MainScreenTopHUDPanel>(MenuTemplates::MainScreenTopHUDPanelKey);
    float homeWidth = 0.0f;
    const auto home = MainScreenTopHudPanelController::TabCurrencies(MenuTabCategories::Home);
    for (const auto& counter : bar.CurrencyPanels) {
        SCOPED_TRACE(std::string(Platform::Enums::TextOf(counter->Currency()).value_or("?")));
        Platform::Text* text = counter->CountText();
        // The energy counter is measured by its timer text, filled with a time, while the other
        // counters get a six-digit number in their count text.
        if (auto* energy = dynamic_cast<EnergyBar*>(counter.Get())) {
            text = energy->_timerText.Get();
            text->SetText("29:59");
        } else {
            text->SetText("999999");
        }
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->Wrapping());
        const auto& label = *text->GetGameObject().GetComponent<Platform::RectTransform>();
        // Compares the width the text would like with the width its label has; with wrapping off,
        // a wider text would run past the label.
        EXPECT_LE(text->PreferredWidth(), label.SizeDelta().x);
        // The edges are worked out from the centre and half the width: a label at x 10 that is 100
        // wide runs from -40 to 60. The icon and the plus are treated the same way below.
        const float labelLeft = label.AnchoredPosition().x - label.SizeDelta().x * 0.5f;
        const float labelRight = label.AnchoredPosition().x + label.SizeDelta().x * 0.5f;
        const auto& icon = *counter->_refillingAttractor->GetGameObject().GetComponent<Platform::RectTransform>();
        const auto& add = *counter->_addButton->GetGameObject().GetComponent<Platform::RectTransform>();
        // Touching is allowed, overlapping is not: the icon's right edge may at most reach the
        // label's left edge, and the label's right edge the plus button's left.
        EXPECT_LE(icon.AnchoredPosition().x + icon.SizeDelta().x * 0.5f, labelLeft);
        EXPECT_LE(labelRight, add.AnchoredPosition().x - add.SizeDelta().x * 0.5f);
        // Only the currencies Home shows add to the sum, since counters of other tabs are hidden
        // there and take no part in its row.
        if (std::find(home.begin(), home.end(), counter->Currency()) != home.end()) {
            homeWidth += counter->GetGameObject().GetComponent<Platform::RectTransform>()->SizeDelta().x;
        }
    }
    const auto& row = *bar.GetGameObject().GetTransform().Find("Counters")->GetGameObject().GetComponent<Platform::RectTransform>();
    const auto& layout = *row.GetGameObject().GetComponent<Platform::HorizontalLayoutGroup>();
    // Counters in a row have one gap fewer than their number. Four that are 100 wide with a
    // spacing of 10 need 4 * 100 + 3 * 10 = 430.
    EXPECT_LE(homeWidth + layout.Spacing() * static_cast<float>(home.size() - 1), row.SizeDelta().x);
}

// The bar driven by its controller over stand-in screens: each counts its loads and shows and
// knows whether it is up; a gated one's load ends when the test opens the gate.
struct StandInScreen {
    // Counted when a load starts, not when it ends, so a load still waiting at its gate already
    // shows as 1.
    int loads = 0;
    int shows = 0;
    bool up = false;
    // Makes Load throw after any gate has opened. As Load is a coroutine, the error ends up in its
    // task and reaches whoever awaits it.
    bool fails = false;
    // Empty by default, which lets the load finish without waiting; a test that wants a slow
    // screen fills it before loading starts.
    std::optional<Platform::TaskCompletionSource<>> gate;
    Platform::Task<> Load() {
        ++loads;
        if (gate) {
            co_await gate->GetTask();
        }
        if (fails) {
            throw Platform::InvalidOperationException("no such panel");
        }
    }
    Platform::Task<> Show() {
        ++shows;
        up = true;
        co_return;
    }
    // Lowers the flag but leaves the count of shows, so a test can tell a screen that was shown
    // and hidden again from one that never showed.
    void TemporaryHide() { up = false; }
};

struct TabSwitches : ::testing::Test {
    CoreUiTests::RunWorld world;
    Platform::GameObject& canvas = world.Canvas();
    Platform::Context context;
    // Declared after the world and the context, whose objects it works with, so it is destroyed
    // before them.
    MenuTabsController tabs;
    StandInScreen home, support, talents, shop;
    std::vector<MenuTabCategories> selected;
    // Declared last and so destroyed first: the subscription tied to it writes to selected, which
    // still exists at that point.
    Platform::Lifetime life;

    void SetUp() override {
        MenuTemplates::Register(world.Engine().Prefabs(), Platform::Testing::RunSprites());
        context.AddInstaller(std::make_shared<Installer>([this](Platform::Container& c) {
            c.BindInterfacesAndSelfTo<Veltrane::Core::AddressablePanelController>().NonLazy();
            Veltrane::Core::CoreExtension::BindPanel<MenuTabsPanel>(c,
                                                                    Platform::AssetReference(std::string(MenuTemplates::MenuTabsPanelKey)),
                                                                    Platform::Ref<Platform::Transform>(&canvas.GetTransform()));
        }));
        context.Run();
        Platform::Container& c = context.GetContainer();
        auto done = std::make_shared<TutorialData>();
        // With these three recorded, the tabs that depend on a tutorial are open, and the tests
        // can press them.
        done->CompletedTutorials = {TutorialType::UpgradeTreeTutorial, TutorialType::UpgradeSupportTutorial,
                                    TutorialType::UpgradeGunTutorial};
        tabs.Construct(std::nullopt, done, nullptr, nullptr, nullptr,
                       {c.Resolve<Veltrane::Core::AddressablePanelData>(Platform::TypeName<MenuTabsPanel>())},
                       c.Resolve<Veltrane::Core::AddressablePanelController>());
        // Each screen is handed over as a function returning a pointer to a fixture member; the
        // controller does not own them. CharacterShop gets no screen here, so the tests do not
        // press it.
        tabs.BindScreen(MenuTabCategories::Home, [this] { return &home; });
        tabs.BindScreen(MenuTabCategories::UpgradeActiveAbilities, [this] { return &support; });
        tabs.BindScreen(MenuTabCategories::UpgradeTalents, [this] { return &talents; });
        tabs.BindScreen(MenuTabCategories::Shop, [this] { return &shop; });
        // Subscribed before the bar is shown, so the first entry in selected is the Home that
        // ShowWithHome forces.
        tabs.MenuTabSelected().Subscribe(life, [this](MenuTabCategories category) { selected.push_back(category); });
    }
    // Disposed while the screens, the context and the world are all still there, ahead of the
    // members' own destruction.
    void TearDown() override { tabs.Dispose(); }
    // The bar up with Home forced, as the entry leaves it.
    void ShowWithHome() {
        // The bar has to be up before a tab can be forced, so each step is waited out in turn. A
        // failed ASSERT_TRUE leaves just this helper, not the test that called it.
        Platform::Task<> shown = tabs.Show(MenuTabCategories::Home);
        ASSERT_TRUE(world.FramesUntil([&] { return shown.IsCompleted(); }, 120));
        Platform::Task<> forced = tabs.ForceTabSelect(MenuTabCategories::Home);
        ASSERT_TRUE(world.FramesUntil([&] { return forced.IsCompleted(); }, 120));
    }
    // Goes through the real button, so locks and interactability count as they do for a player.
    // The panel has to exist, so call ShowWithHome first.
    void Press(MenuTabCategories category) { tabs.GetMenuTabsPanel()->Find(category)->Button()->Press(); }
    static bool Up(const Platform::Ref<Platform::RectTransform>& piece) { return piece->GetGameObject().ActiveSelf(); }
};

TEST_F(TabSwitches, TheSelectedTabDropsItsOwnBorderAndEveryOtherPieceShows) {
    ShowWithHome();
    const MenuTabsPanel& bar = *tabs.GetMenuTabsPanel();
    // Starts from Home and comes back to Home and to UpgradeTalents, so borders dropped earlier
    // must return and then drop again.
    for (MenuTabCategories pressed : {MenuTabCategories::UpgradeTalents, MenuTabCategories::UpgradeActiveAbilities, MenuTabCategories::Home,
                                      MenuTabCategories::UpgradeTalents}) {
        SCOPED_TRACE(static_cast<int>(pressed));
        Press(pressed);
        world.Frames(2);
        ASSERT_EQ(tabs.CurrentTabButton()->MenuTabCategory(), pressed);
        for (const auto& button : bar.MenuTabButtons()) {
            for (const auto& piece : button->_borders) {
                // With UpgradeTalents pressed, for example, its own pieces are expected inactive
                // and those of the other tabs active.
                EXPECT_EQ(Up(piece), button->MenuTabCategory() != pressed) << static_cast<int>(button->MenuTabCategory());
            }
        }
        // The bar's own edge stays.
        EXPECT_TRUE(Up(bar._borders.front()));
    }
}

TEST_F(TabSwitches, AQuickDoublePressLoadsAndShowsItsScreenOnceAndALateScreenStaysDownBehindTheCurrentTab) {
    // Filled before anything loads, so the talents load stays pending until the test opens it.
    talents.gate.emplace();
    ShowWithHome();
    Platform::Task<> loading = tabs.LoadPanels();
    // Checked with no frame in between: LoadPanels has started this load by the time it returns
    // its task.
    ASSERT_EQ(talents.loads, 1);
    // Pressed twice while its load runs: one selection, still one load, nothing shown yet.
    Press(MenuTabCategories::UpgradeTalents);
    Press(MenuTabCategories::UpgradeTalents);
    world.Frames(2);
    // Home comes from ShowWithHome and UpgradeTalents from the first press; the second press adds
    // nothing.
    EXPECT_EQ(selected, (std::vector{MenuTabCategories::Home, MenuTabCategories::UpgradeTalents}));
    EXPECT_EQ(talents.loads, 1);
    EXPECT_EQ(talents.shows, 0);
    // The old screen goes down as soon as the tab changes, without waiting for the new one to
    // load.
    EXPECT_FALSE(home.up);
    // Back home before it has loaded: hiding it does nothing; once loaded it shows late and goes
    // down again, since its tab is no longer the current one.
    Press(MenuTabCategories::Home);
    world.Frames(2);
    EXPECT_TRUE(home.up);
    // Opens the gate, which lets the pending load finish and with it the whole LoadPanels task.
    talents.gate->TrySetResult();
    ASSERT_TRUE(world.FramesUntil([&] { return loading.IsCompleted(); }, 60));
    world.Frames(2);
    EXPECT_EQ(talents.loads, 1);
    // One show, yet the screen is down: the late screen was shown and then hidden again, and Home
    // stayed up.
    EXPECT_EQ(talents.shows, 1);
    EXPECT_FALSE(talents.up);
    EXPECT_TRUE(home.up);
    // A loaded screen pressed twice quickly: one selection, one show.
    Press(MenuTabCategories::UpgradeActiveAbilities);
    Press(MenuTabCategories::UpgradeActiveAbilities);
    world.Frames(2);
    EXPECT_EQ(support.loads, 1);
    EXPECT_EQ(support.shows, 1);
    EXPECT_TRUE(support.up);
    EXPECT_FALSE(home.up);
    // Home, UpgradeTalents, Home, UpgradeActiveAbilities: four selections out of six requests, as
    // the second press of each pair is not counted.
    EXPECT_EQ(selected.size(), 4u);
}

// A screen whose load throws is named in the log and the others still load; its tab stays inert
// (no selection, the current screen stays up, no second load).
TEST_F(TabSwitches, AScreenThatFailsToLoadIsLoggedAndLeavesItsTabInert) {
    talents.fails = true;
    ShowWithHome();
    Platform::Task<> loading = tabs.LoadPanels();
    ASSERT_TRUE(world.FramesUntil([&] { return loading.IsCompleted(); }, 60));
    // An ordinary screen's failure is contained, so the combined task still ends in success and
    // the support and shop loads have run.
    EXPECT_TRUE(loading.IsCompletedSuccessfully());
    // Matched up to the colon, so the test fixes which screen is named but not the wording of the
    // error after it.
    EXPECT_TRUE(world.LogContains("The menu's UpgradeTalents screen failed to load: ")) << "named in the log";
    EXPECT_EQ(support.loads, 1);
    EXPECT_EQ(shop.loads, 1);
    Press(MenuTabCategories::UpgradeTalents);
    world.Frames(2);
    // The press changes nothing: the current tab, the screen that is up and the list of selections
    // stay as ShowWithHome left them.
    EXPECT_EQ(tabs.CurrentTabButton()->MenuTabCategory(), MenuTabCategories::Home);
    EXPECT_TRUE(home.up);
    EXPECT_EQ(talents.loads, 1) << "a failed screen is not loaded again";
    EXPECT_EQ(talents.shows, 0);
    EXPECT_EQ(selected, (std::vector{MenuTabCategories::Home}));
    // The other tabs still work.
    Press(MenuTabCategories::UpgradeActiveAbilities);
    world.Frames(2);
    EXPECT_TRUE(support.up);
    EXPECT_FALSE(home.up);
}

// Without its home screen the menu has no way on: the loads end with the error, which ends the
// menu module.
TEST_F(TabSwitches, AHomeScreenThatFailsToLoadEndsTheLoadsWithItsError) {
    // The bar is not shown first, so the error can come only from LoadPanels.
    home.fails = true;
    Platform::Task<> loading = tabs.LoadPanels();
    ASSERT_TRUE(world.FramesUntil([&] { return loading.IsCompleted(); }, 60));
    EXPECT_TRUE(loading.IsFaulted());
    // Reading the result throws the same type the screen's Load threw, so the error reaches the
    // caller as it was and is logged as well.
    EXPECT_THROW(loading.Result(), Platform::InvalidOperationException);
    EXPECT_TRUE(world.LogContains("The menu's Home screen failed to load: "));
}

} // namespace
