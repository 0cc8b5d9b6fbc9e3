/*
 * Checks the talents tree from its index rules up to a live cell, over small hand-built configs.
 * Talents are stored from first to last, but the list counts from the top, so data index d stands
 * for sequence position j = N - 1 - d, and most expected values rest on that conversion.
 * TalentsTreeTest builds a screen controller from a config tree and a shared PlayerData, then asks
 * it for statuses, jumps and sizes. Static helpers for lines, anchors and step times are called
 * directly. TalentsCellTest leaves the screen out and feeds one cell its data, to check what it
 * draws and how it stops when deactivated.
 */
#include "tests/platform/ui/UiTestSupport.h"

#include "economy/MenuTabs.h"
#include "gamedata/PlayerData.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/configs/TalentsUpgradeConfig.h"
#include "meta/talents/BaseUpgradeTalentContainer.h"
#include "meta/talents/TalentsTemplates.h"
#include "meta/talents/UpgradeTalentPopupView.h"
#include "meta/talents/UpgradeTalentsGroupController.h"
#include "meta/talents/UpgradeTalentsGroupView.h"
#include "meta/talents/UpgradeTalentsScreenPanelController.h"
#include "platform/anim/TweenAwait.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/di/Container.h"
#include "platform/scene/PrefabRegistry.h"
#include "tests/support/RunSprites.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Veltrane::App;
using namespace Veltrane::App::Upgrade;
using Types::BoughtStatusType;
using Types::TalentType;
using Anchor = BaseUpgradeTalentContainer::AnchorPosition;

namespace {

// Stands in for the menu tabs the screen asks for. Nothing here fires either subject, so
// subscribers get valid streams that stay silent, and badge changes are kept as text: state true
// with "2" is stored as "on 2".
class NoTabs final : public IMenuTabsController {
public:
    void ChangeInfoBadgeState(MenuTabCategories, bool state, std::string text) override {
        badges.push_back((state ? "on " : "off ") + text);
    }
    Platform::Observable<MenuTabCategories> MenuTabSelected() const override { return _selected.AsObservable(); }
    Platform::Observable<Platform::Unit> MenuTabsShowing() const override { return _showing.AsObservable(); }
    std::vector<std::string> badges;

private:
    Platform::Subject<MenuTabCategories> _selected;
    Platform::Subject<Platform::Unit> _showing;
};

// A concrete upgrade type is needed to fill the base config; the tests use only its title and its
// single price in coins.
std::shared_ptr<UpgradeConfig> Talent(std::string title, int32_t price) {
    auto talent = std::make_shared<AdditionalDamageGlobalUpgradeConfig>();
    talent->Title = std::move(title);
    talent->Prices = {InGamePrice(CurrenciesType::Coins, price)};
    return talent;
}

UpgradeConfigGroup Group(std::vector<std::shared_ptr<UpgradeConfig>> talents) {
    UpgradeConfigGroup group;
    // The list is taken by value and walked by reference, so each pointer can be moved out. Each
    // talent gets an entry of its own in the group.
    for (auto& talent : talents) {
        group.AbilitiesList.push_back({std::move(talent)});
    }
    return group;
}

// `groupIndex` counts default groups from 0 and names the one whose last cell also carries this
// special talent.
TalentsUpgradeConfig::SpecialTalentsUpgradeConfigGroup Special(int32_t groupIndex, std::string title) {
    TalentsUpgradeConfig::SpecialTalentsUpgradeConfigGroup group;
    group.GroupIndex = groupIndex;
    group.AbilitiesList.push_back({Talent(std::move(title), 40)});
    return group;
}

// A tree of four default talents in three groups ([A] [B] [C D], so data index 0 is D and 3 is
// A), the special talents at the ends of groups 1 and 2.
std::shared_ptr<TalentsUpgradeConfig> Tree(int defaults = 4, bool specials = true) {
    // `defaults` works by thresholds and is not an exact count: 3 builds only A and B, because C
    // and D come together at 4.
    auto tree = std::make_shared<TalentsUpgradeConfig>();
    if (defaults >= 1) {
        tree->DefaultTalentsUpgradeConfigGroups.push_back(Group({Talent("A", 100)}));
    }
    if (defaults >= 2) {
        tree->DefaultTalentsUpgradeConfigGroups.push_back(Group({Talent("B", 200)}));
    }
    if (defaults >= 4) {
        tree->DefaultTalentsUpgradeConfigGroups.push_back(Group({Talent("C", 300), Talent("D", 400)}));
    }
    if (specials) {
        // The specials do not depend on `defaults`: Tree(1) still carries two that name groups 1
        // and 2.
        tree->SpecialTalentsUpgradeConfigGroups = {Special(1, "S1"), Special(2, "S2")};
    }
    tree->UpgradeTalentsGroupView = TemplateKey(std::string(TalentsTemplates::GroupViewKey));
    return tree;
}

class TalentsTreeTest : public Platform::UiTests::UiFixture {
protected:
    TalentsTreeTest() {
        // The container is given the address of `tabs` and does not own it, so `tabs` has to
        // outlive it.
        container.Bind<IMenuTabsController>().FromInstance(&tabs);
        TalentsTemplates::Register(engine->Prefabs(), Platform::Testing::RunSprites());
    }

    // Each call replaces the fixture's screen, so a reference from an earlier call should not be
    // used after the next one. The player data is shared between them, and progress set before the
    // call still holds for the new screen.
    UpgradeTalentsScreenPanelController& Screen(std::shared_ptr<TalentsUpgradeConfig> tree = Tree()) {
        screen = std::make_shared<UpgradeTalentsScreenPanelController>();
        screen->Construct(
            std::nullopt, Platform::Lazy<IMenuTabsController>(container), nullptr, icons, nullptr,
            {std::make_shared<Veltrane::Core::AddressablePanelData>(Platform::AssetReference(""), Platform::Ref<Platform::Transform>())},
            std::move(tree), player, nullptr, *engine, Platform::AssetLoader::TryCurrent());
        return *screen;
    }
    // `stage` is the player level counted from 0, compared directly with group indices: at stage
    // 1, groups 0 and 1 are open. The other two are counts of bought talents, so a count is also
    // the position of the next one in its line.
    void Progress(int32_t stage, int32_t defaults, int32_t specials = 0) {
        player->PlayerExperienceState.Value(ExperienceState{stage, 0});
        player->DefaultTalentsProgress.Value(defaults);
        player->SpecialTalentsProgress.Value(specials);
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // screen goes before the player and icons it uses, and the container before the tabs bound in
    // it.
    NoTabs tabs;
    Platform::Container container;
    std::shared_ptr<IconsConfig> icons = std::make_shared<IconsConfig>();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<UpgradeTalentsScreenPanelController> screen;
};

TEST_F(TalentsTreeTest, TheStatusRuleReadsTheLineTheGroupAndThePlayerLevel) {
    const auto& tree = Screen();
    struct Case {
        int32_t progress, next, total, dataIndex, stage, level;
        BoughtStatusType expected;
        const char* why;
    };
    // The group is checked first, so a closed one hides even a bought talent. After that j = total
    // - 1 - dataIndex decides: j < progress is Already, j = next - 1 is Ready, anything else
    // Dismiss. With progress 2 and next 3, data index 1 gives j = 2 = 3 - 1, so Ready. The special
    // rows use the same rule, with counts measured in default talents.
    const Case cases[] = {
        {0, 1, 4, 3, 0, 0, BoughtStatusType::Ready, "a fresh save: the first talent"},
        {0, 1, 4, 2, 1, 1, BoughtStatusType::Dismiss, "a fresh save: a later open talent"},
        {0, 1, 4, 2, 1, 0, BoughtStatusType::NonAvailable, "a group above the player level (P < g)"},
        {4, 5, 4, 0, 2, 0, BoughtStatusType::NonAvailable, "a closed group even when bought"},
        {2, 3, 4, 3, 0, 2, BoughtStatusType::Already, "D = 2: the first (j = 0)"},
        {2, 3, 4, 2, 1, 2, BoughtStatusType::Already, "D = 2: the second (j = 1)"},
        {2, 3, 4, 1, 2, 2, BoughtStatusType::Ready, "D = 2: the next (j = D)"},
        {2, 3, 4, 0, 2, 2, BoughtStatusType::Dismiss, "D = 2: after the next"},
        {4, 5, 4, 0, 2, 2, BoughtStatusType::Already, "everything bought: the last"},
        // The special line in default-talent units: Sp = 0, Sn = 2 (group 1 ends at j = 1).
        {0, 2, 4, 2, 1, 1, BoughtStatusType::Ready, "special: the cell that ends the next special's group"},
        {0, 2, 4, 0, 2, 2, BoughtStatusType::Dismiss, "special: a later group's end"},
        {2, 4, 4, 2, 1, 2, BoughtStatusType::Already, "special: Sp = 2, the bought one's cell"},
        {2, 4, 4, 0, 2, 2, BoughtStatusType::Ready, "special: Sp = 2, the next one's cell"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tree.GetBoughtStatus(c.progress, c.next, c.total, c.dataIndex, c.stage, c.level), c.expected) << c.why;
    }
}

TEST_F(TalentsTreeTest, TheJumpGoesJustBelowTheNextTalentOfItsLine) {
    auto& tree = Screen();
    struct Case {
        int32_t stage, defaults, specials;
        TalentType priority;
        std::optional<int32_t> expected;
        const char* why;
    };
    // Each expected index is the target cell's data index plus 1. With one default bought the next
    // is B, j = 1, data index 2, so 3. A priority skips a closed group and tries the other line:
    // with two bought at stage 1, C's group 2 is closed, and S1 sits on B's cell, again 3. None
    // does not look at the group and goes to C, data index 1, so 2.
    const Case cases[] = {
        {0, 0, 0, TalentType::None, 4, "a fresh save: N, past the last cell"},
        {0, 0, 0, TalentType::Default, 4, "a fresh save, default first"},
        {1, 1, 0, TalentType::Default, 3, "the next default talent B (data index 2)"},
        {1, 2, 0, TalentType::Default, 3, "the next default group closed: the special's cell instead"},
        {1, 2, 0, TalentType::None, 2, "no priority: the default line"},
        {1, 0, 0, TalentType::Special, 3, "the next special talent's cell, its group open"},
        {0, 0, 0, TalentType::Special, 4, "its group closed: the default line"},
        {2, 4, 0, TalentType::Default, 2, "everything bought: sequence position N - 2, plus 1"},
    };
    for (const Case& c : cases) {
        // All three values are set for each row, because the player data keeps what the row before
        // it wrote.
        Progress(c.stage, c.defaults, c.specials);
        EXPECT_EQ(tree.GetJumpIndex(c.priority), c.expected) << c.why;
    }
}

TEST_F(TalentsTreeTest, TooSmallATreeLeavesTheJumpWhereItIs) {
    Progress(0, 0);
    // A single talent gives no index at all, and the empty optional is told apart from index 0,
    // which would be a real position.
    EXPECT_EQ(Screen(Tree(1)).GetJumpIndex(TalentType::Default), std::nullopt);
    // Without special talents the default line still jumps; the special one has nowhere to go.
    Progress(0, 1);
    auto& plain = Screen(Tree(4, false));
    EXPECT_EQ(plain.GetJumpIndex(TalentType::None), 3);
    // B is next but its group 1 is above stage 0, so the default priority turns to the special
    // line, which is empty here. None ignores the closed group and still finds B.
    EXPECT_EQ(plain.GetJumpIndex(TalentType::Default), std::nullopt);
}

TEST_F(TalentsTreeTest, CellsArePaddedAtBothEndsAndIndexedFromTheTop) {
    auto& tree = Screen();
    // The size comes from the data index alone; any list will do.
    auto& list = Element(*canvasObject, "List", {0, 0}, {100, 100}).AddComponent<Platform::RecyclingListView>();
    // End cells are 350 taller than the 450 of a middle one, which leaves room beyond the first
    // and the last talent. Data index 0 is the last talent, D, and 3 is the first, A.
    const struct {
        int32_t dataIndex;
        bool padded;
        Anchor anchor;
        float size;
    } cells[] = {{0, true, Anchor::BottomCenter, 800.0f},
                 {1, false, Anchor::Center, 450.0f},
                 {2, false, Anchor::Center, 450.0f},
                 {3, true, Anchor::TopCenter, 800.0f}};
    for (const auto& cell : cells) {
        // The anchor is an output argument. It starts at Center, which middle cells must come out
        // with, so only an end cell has to change it.
        Anchor anchor = Anchor::Center;
        EXPECT_EQ(tree.IsPaddingContainer(cell.dataIndex, anchor), cell.padded) << cell.dataIndex;
        EXPECT_EQ(anchor, cell.anchor) << cell.dataIndex;
        EXPECT_EQ(tree.GetCellViewSize(list, cell.dataIndex), cell.size) << cell.dataIndex;
    }
    EXPECT_EQ(tree.GetReversedIndex(0), 3);
    EXPECT_EQ(tree.GetReversedIndex(3), 0);
    // These are the first values outside the range on either side, -1 and N = 4. The try block is
    // used because the message is checked as well as the type, and ADD_FAILURE catches the case
    // where nothing is thrown.
    for (const int32_t outside : {-1, 4}) {
        try {
            (void)tree.GetReversedIndex(outside);
            ADD_FAILURE() << outside << " did not throw";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Index is out of bounds.");
        }
    }
    // One talent: data index 0 is both ends, and the top's anchor wins.
    Anchor single = Anchor::Center;
    EXPECT_TRUE(Screen(Tree(1)).IsPaddingContainer(0, single));
    EXPECT_EQ(single, Anchor::BottomCenter);
}

TEST_F(TalentsTreeTest, LinesLightFromBelowUpToTheBoughtTalent) {
    struct Case {
        int32_t progress, total, j;
        bool top, bottom;
    };
    // The bottom segment is lit when j < progress, the top one only when the talent above is
    // bought too. At 2 of 4, j = 1 has its bottom lit and its top dark. The last cell has nothing
    // above it, so with everything bought its top is lit as well, and a progress beyond the total,
    // 9 of 4, counts as everything bought.
    const Case cases[] = {{0, 4, 0, false, false}, {0, 4, 3, false, false}, {2, 4, 0, true, true}, {2, 4, 1, false, true},
                          {2, 4, 2, false, false}, {4, 4, 3, true, true},   {9, 4, 1, true, true}};
    for (const Case& c : cases) {
        const auto [top, bottom] = UpgradeTalentsGroupController::LineState(c.progress, c.total, c.j);
        EXPECT_EQ(top, c.top) << c.progress << "/" << c.total << " at " << c.j;
        EXPECT_EQ(bottom, c.bottom) << c.progress << "/" << c.total << " at " << c.j;
    }
}

TEST_F(TalentsTreeTest, AnchorsPutTheTalent225FromTheOuterEdgeOfAnEndCell) {
    Platform::GameObject& cell = Element(*canvasObject, "Cell", {0, 0}, {200, 800});
    auto* item = Element(cell, "Item", {40, 0}, {100, 100}).GetComponent<Platform::RectTransform>();
    auto* top = Element(cell, "Top", {0, 0}, {10, 0}).GetComponent<Platform::RectTransform>();
    auto* bottom = Element(cell, "Bottom", {0, 0}, {10, 0}).GetComponent<Platform::RectTransform>();
    struct Case {
        Anchor anchor;
        float container, itemY, topHeight, bottomHeight;
    };
    // 225 is half of the default 450. An end cell keeps the talent that far from one edge and
    // gives the rest to the other segment, 800 - 225 = 575; a middle cell splits evenly. In each
    // row the two segments add up to the container's height.
    const Case cases[] = {{Anchor::BottomCenter, 800.0f, 225.0f, 575.0f, 225.0f},
                          {Anchor::TopCenter, 800.0f, -225.0f, 225.0f, 575.0f},
                          {Anchor::Center, 450.0f, 0.0f, 225.0f, 225.0f}};
    for (const Case& c : cases) {
        // The same item and segments go through all three rows, so every call has to overwrite the
        // position and heights left by the previous anchor.
        BaseUpgradeTalentContainer::SetItemAnchors(*item, top, bottom, c.anchor, 450.0f, c.container, true);
        EXPECT_EQ(item->AnchoredPosition().y, c.itemY);
        EXPECT_EQ(top->SizeDelta().y, c.topHeight);
        EXPECT_EQ(bottom->SizeDelta().y, c.bottomHeight);
    }
    // Not applied to the item: the segments still meet it where it stands.
    item->SetAnchoredPosition({40.0f, 225.0f});
    // The last argument leaves the item's position alone while the segments are still sized, and a
    // null segment is accepted, so a line with only one of them can use the same call.
    BaseUpgradeTalentContainer::SetItemAnchors(*item, top, nullptr, Anchor::BottomCenter, 450.0f, 800.0f, false);
    EXPECT_EQ(item->AnchoredPosition().x, 40.0f);
    EXPECT_EQ(top->SizeDelta().y, 575.0f);
}

TEST_F(TalentsTreeTest, StepTimesHalveAtTheTopAndNeverDivideByZero) {
    // Index 0 is the top cell, where the step takes half the usual time, 0.35 / 2 = 0.175.
    EXPECT_FLOAT_EQ(UpgradeTalentsScreenPanelController::DefaultStepTime(0), 0.175f);
    EXPECT_FLOAT_EQ(UpgradeTalentsScreenPanelController::DefaultStepTime(5), 0.35f);
    // The special line shares one 0.35 among its steps. From 0 to 4 it counts five, the top
    // included, so 0.35 / 5 = 0.07; from 1 to 3 it counts two, so 0.35 / 2 = 0.175.
    EXPECT_FLOAT_EQ(UpgradeTalentsScreenPanelController::SpecialStepTime(0, 0), 0.35f);
    EXPECT_FLOAT_EQ(UpgradeTalentsScreenPanelController::SpecialStepTime(0, 4), 0.07f);
    EXPECT_FLOAT_EQ(UpgradeTalentsScreenPanelController::SpecialStepTime(1, 3), 0.175f);
    // The bought cell is the lowest live one and not the top: one step, not a division by 0.
    EXPECT_FLOAT_EQ(UpgradeTalentsScreenPanelController::SpecialStepTime(6, 6), 0.35f);
}

TEST_F(TalentsTreeTest, APopupReusesItsPriceLines) {
    auto& popup = engine->Prefabs().Instantiate<UpgradeTalentPopupView>(TalentsTemplates::PopupViewKey, canvasObject);
    using Line = UpgradeTalentPopupView::PriceLine;
    // One price that cannot be paid is enough to make the whole button unavailable, even with
    // payable lines on both sides of it.
    popup.InstantiatePrices({Line{nullptr, "x10", true}, Line{nullptr, "x20", false}, Line{nullptr, "x30", true}});
    ASSERT_EQ(popup.InstantiatedPriceItems().size(), 3u);
    // The address is kept so that the next call can be shown to reuse this very object and not an
    // equal new one.
    PriceItem* first = popup.InstantiatedPriceItems()[0].Get();
    EXPECT_EQ(popup.InstantiatedPriceItems()[1].Get()->PriceText()->GetText(), "x20");
    EXPECT_EQ(popup._buyButtonBackground.Get()->GetColor(), popup._nonAvailableBuyButtonColor.MainColor);

    popup.InstantiatePrices({Line{nullptr, "x5", true}});
    ASSERT_EQ(popup.InstantiatedPriceItems().size(), 1u);
    EXPECT_EQ(popup.InstantiatedPriceItems()[0].Get(), first) << "the first line is reused";
    EXPECT_EQ(first->PriceText()->GetText(), "x5");
    EXPECT_EQ(popup._buyButtonBackground.Get()->GetColor(), popup._availableBuyButtonColor.MainColor);
    // The list shrinks to one entry at once, but destroyed objects leave the hierarchy only as
    // frames run, so the children are counted after a step.
    Frames(1);
    EXPECT_EQ(popup._pricesRoot.Get()->GetGameObject().ChildCount(), 1u) << "the two others are destroyed";

    const std::shared_ptr<UpgradeConfig> sharp = Talent("Sharp", 10);
    UpgradeTalentData talent;
    // The data holds a plain pointer to the config, so `sharp` has to stay alive as long as
    // `talent` is shown.
    talent.UpgradeConfig = sharp.get();
    // Only Ready offers the purchase. It is tried last, after three statuses that hide the
    // section, so it also shows that a hidden section comes back.
    for (const auto status : {BoughtStatusType::Already, BoughtStatusType::Dismiss, BoughtStatusType::NonAvailable}) {
        talent.BoughtStatus = status;
        popup.Show(talent);
        EXPECT_FALSE(popup.IsBuySectionShown()) << static_cast<int>(status);
    }
    talent.BoughtStatus = BoughtStatusType::Ready;
    popup.Show(talent);
    EXPECT_TRUE(popup.IsBuySectionShown());
}

// Adds a single cell and ready-made data to the tree fixture. No screen is built, so the values a
// screen would work out are written by hand in Data().
class TalentsCellTest : public TalentsTreeTest {
protected:
    UpgradeTalentsGroupView& Cell() {
        return engine->Prefabs().Instantiate<UpgradeTalentsGroupView>(TalentsTemplates::GroupViewKey, canvasObject);
    }
    // Describes a cell of a four-talent tree whose group 1 is exactly the player's level. The
    // special config is left unset, so only the default talent is drawn. `defaults` is the number
    // bought, and `last` asks for the group's level number on this cell.
    UpgradeTalentsGroupData Data(int32_t dataIndex, int32_t defaults, bool last) {
        UpgradeTalentsGroupData data;
        // A plain pointer to the fixture's own talent, which therefore has to outlive every cell
        // built from this data.
        data.DefaultUpgradeConfig = talent.get();
        data.DefaultUpgradeProgress = defaults;
        // This has to match the total of 4 below: N - 1 - i = 3 - i, so data index 2 becomes j =
        // 1.
        data.ReversedFunc = [](int32_t i) { return 3 - i; };
        data.DataIndex = dataIndex;
        data.TotalDefaultUpgradesCount = 4;
        data.TotalSpecialUpgradesCount = 4;
        data.TotalStages = 3;
        data.StageNumber = 1;
        data.PlayerStage = 1;
        data.IsShowStageNumber = last;
        // Equal sizes make this a middle cell, without the extra height of the tree's ends.
        data.CellViewSize = 450.0f;
        data.DefaultViewSize = 450.0f;
        return data;
    }
    BaseUpgradeTalentContainer& DefaultLine(UpgradeTalentsGroupView& view) { return *view.Containers()[0]; }
    std::shared_ptr<UpgradeConfig> talent = Talent("A", 100);
};

TEST_F(TalentsCellTest, ACellWithoutASpecialTalentHidesItsSlotAndMarksItsGroupsLastTalent) {
    UpgradeTalentsGroupView& view = Cell();
    auto group = view.CreateController(Data(2, 2, true));
    EXPECT_FALSE(view.SpecialUpgradeTalentView()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(view.DefaultUpgradeTalentView()->GetGameObject().ActiveSelf());
    // The group opens at level 2 (group 1), shown as the player reads levels.
    EXPECT_TRUE(view.GetPlayerLevelItemView()->GetGameObject().ActiveSelf());
    EXPECT_EQ(view.GetPlayerLevelItemView()->_levelNumberText->GetText(), "2");
    // The group of the player level: its last cell shows where the open tree ends.
    EXPECT_TRUE(view.Line()->ActiveSelf());
    // j = 1 with two bought: the bottom segment lit, the top one not yet.
    EXPECT_EQ(DefaultLine(view)._bottomSlider->Value(), 1.0f);
    EXPECT_EQ(DefaultLine(view)._topSlider->Value(), 0.0f);
    // The special line still has a controller when its slot is hidden; the null config is what
    // marks it as empty, so callers need to check that and not the controller.
    EXPECT_EQ(group->GetUpgradeTalentController(TalentType::Special)->Data().UpgradeConfig, nullptr);
}

TEST_F(TalentsCellTest, ADeactivatedCellKillsItsFillWithoutItsCallbackAndEndsTheWait) {
    UpgradeTalentsGroupView& view = Cell();
    // Data index 1 is j = 2 and nothing is bought, so the bottom segment starts dark and has
    // something to fill.
    auto group = view.CreateController(Data(1, 0, false));
    std::vector<UpgradeTalentsGroupController*> disabled;
    // Ends the subscription when it goes out of scope. It is declared after `disabled`, so it is
    // destroyed first and the callback cannot reach a vector that is gone.
    Platform::Lifetime watching;
    group->OnDisable().Subscribe(watching, [&](UpgradeTalentsGroupController* gone) { disabled.push_back(gone); });
    bool completed = false;
    // Passing false picks the bottom segment, the one read further down.
    Platform::Tween fill = group->AnimateSlideValue(TalentType::Default, false, 0.35f, [&] { completed = true; });
    Platform::Task<> wait = Platform::AwaitTween(fill);
    // The fill must still be running after these frames; had it reached its end, the wait would
    // complete normally and the rest would prove nothing.
    Frames(5);
    EXPECT_FALSE(wait.IsCompleted());

    // No frame runs between this call and the checks, so the fill, the wait and the notification
    // all have to be settled inside SetActive.
    view.GetGameObject().SetActive(false);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(wait.IsCompleted()) << "the wait ends instead of hanging";
    // A cancelled task also counts as completed, so this second check is what tells the kill from
    // a normal finish.
    EXPECT_TRUE(wait.IsCanceled());
    EXPECT_LT(DefaultLine(view)._bottomSlider->Value(), 1.0f);
    ASSERT_EQ(disabled.size(), 1u);
    EXPECT_EQ(disabled[0], group.get());
    EXPECT_EQ(view.Controller(), nullptr) << "the controller disposed itself and the view forgot it";
    // None names no line, so there is no segment to animate and the call throws. The test's own
    // `group` still points at the controller, although the view has dropped it.
    EXPECT_THROW((void)group->AnimateSlideValue(TalentType::None, true, 0.1f), Platform::ArgumentOutOfRangeException);
}

} // namespace
