/*
 * Checks the rules of the equipment upgrade popup: which grades show as bought or payable, where
 * the list scrolls, how prices and item status drive the window's buttons, and what a reset
 * refunds. The grade and scroll rules are static functions tested from tables without a window.
 * The window tests instantiate the guns window from its template and call it directly, with no
 * controller between. The refund test does the reverse: it uses a controller with no window, and
 * passes its list of prices to the purchasing service to be summed.
 */
#include "economy/InGamePurchasingServant.h"
#include "meta/equipment/EquipmentTemplates.h"
#include "meta/equipment/EquipmentUpgradePanelControllers.h"
#include "meta/equipment/EquipmentUpgradeWindow.h"
#include "tests/core/support/RunWorld.h"
#include "tests/support/RunSprites.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Veltrane::App;
using namespace Veltrane::App::Equipment;
using Veltrane::App::Types::BoughtStatusType;

namespace {

using Gun = GunsEquipmentUpgradePanelController;
// Short names let a row of the tables below read as one list of grades, with index 0 first.
constexpr BoughtStatusType D = BoughtStatusType::Dismiss;
constexpr BoughtStatusType A = BoughtStatusType::Already;
constexpr BoughtStatusType R = BoughtStatusType::Ready;

} // namespace

// Grades up to the progress keep Already, the grade at progress + 1 may show Ready if the service
// says so, and everything later becomes Dismiss. With progress 1 only index 2 can be Ready, even
// when index 3 is payable. The scroll target is the progress itself, or 0 when it is -1.
TEST(EquipmentUpgradeGrades, TheFirstBuildShowsOnlyTheFirstPayableGradeAndNothingPastTheNext) {
    struct Case {
        const char* name;
        std::vector<BoughtStatusType> service; // what the purchasing service says of each grade
        int32_t progress;
        // Also true in the row that is not owned but affordable. When it is false, every grade
        // shows Dismiss whatever the service says.
        bool bought;
        std::vector<BoughtStatusType> shown;
        int32_t scrollTo;
    };
    const std::vector<Case> cases{
        {"progress 1, grades 2 and 3 payable", {A, A, R, R, D}, 1, true, {A, A, R, D, D}, 1},
        {"grade 2 not payable, grade 3 payable: 3 lies past the next", {A, A, D, R, D}, 1, true, {A, A, D, D, D}, 1},
        {"just bought, grade 0 not payable, grade 1 payable", {D, R, R}, -1, true, {D, D, D}, 0},
        {"not owned and not affordable", {R, R, D}, -1, false, {D, D, D}, 0},
        {"not owned but affordable", {R, R, D}, -1, true, {R, D, D}, 0},
        {"every grade bought", {A, A, A}, 2, true, {A, A, A}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [shown, scrollTo] = Gun::FirstBuildStatuses(c.service, c.progress, c.bought);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(scrollTo, c.scrollTo);
    }
}

// The refresh gets no progress and works from the service's list alone: it keeps the first Ready
// wherever it stands and dismisses those after it. For {D, R, R} it shows {D, R, D}, where the
// first build at progress -1 shows {D, D, D}, so the two functions can't stand in for each other.
// The scroll target is the last Already, or 0 without one.
TEST(EquipmentUpgradeGrades, TheRefreshHasNoRuleForGradesPastTheNext) {
    struct Case {
        const char* name;
        std::vector<BoughtStatusType> service;
        bool bought;
        std::vector<BoughtStatusType> shown;
        int32_t scrollTo;
    };
    const std::vector<Case> cases{
        // After buying the item (progress -1): grade 0 not payable, grade 1 is: 1 shows Ready.
        {"just bought", {D, R, R}, true, {D, R, D}, 0},
        {"two bought, the third payable", {A, A, R, R}, true, {A, A, R, D}, 1},
        {"after a reset", {R, R, D}, true, {R, D, D}, 0},
        {"not owned", {A, R}, false, {D, D}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [shown, scrollTo] = Gun::RefreshStatuses(c.service, c.bought);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(scrollTo, c.scrollTo);
    }
}

// The row's y is its centre, negative going down, so half the height leads to its top edge and the
// 18 leaves a gap above it. The negated sum is then held between 0 and content minus viewport. The
// third row gives -60 + 18 + 60 = 18, hence -18, which is raised to 0; its content is also shorter
// than the view, so there is nothing to scroll.
TEST(EquipmentUpgradeWindow, ScrollingBringsTheRowToTheTopWithinTheContent) {
    struct Case {
        float rowY, rowHeight, content, viewport, position;
    };
    const std::vector<Case> cases{
        {-500.0f, 200.0f, 2000.0f, 440.0f, 382.0f}, // -500 + 18 + 100 = -382: the content moves up 382
        {-500.0f, 200.0f, 700.0f, 440.0f, 260.0f},  // the content is only 260 taller than its view
        {-60.0f, 120.0f, 300.0f, 440.0f, 0.0f},     // the first row of a short list stays at 0
        {-60.0f, 120.0f, 2000.0f, 440.0f, 0.0f},    // a row whose top is above the edge: 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rowY);
        EXPECT_FLOAT_EQ(EquipmentUpgradeWindowLayout::ScrollTopPosition(c.rowY, c.rowHeight, 18.0f, c.content, c.viewport), c.position);
    }
}

TEST(EquipmentUpgradeWindow, PricesColourTheButtonsAndTheLastGradeShrinksTheFrameOnce) {
    CoreUiTests::RunWorld world;
    EquipmentTemplates::Register(world.Engine().Prefabs(), Platform::Testing::RunSprites());
    auto& canvas = world.Canvas();
    auto& window = world.Engine().Prefabs().Instantiate<GunsEquipmentUpgradeWindow>(EquipmentTemplates::GunsUpgradeWindowKey, &canvas);
    // Known sizes make the frame heights checked at the end independent of the template.
    window._popupRoot.Get()->SetSizeDelta({960.0f, 900.0f});
    window._pricesRoot.Get()->SetSizeDelta({860.0f, 120.0f});
    window.Initialize();
    using Entry = EquipmentUpgradeWindowLayout::PriceInfo;
    // The window gets the text and the affordable flag ready-made. A single false among the three
    // is enough to give the buttons the non-available colours.
    const std::vector<Entry> three{{nullptr, "900/490", true}, {nullptr, "0/3", false}, {nullptr, "5/5", true}};
    window.InstantiatePrices(three);
    ASSERT_EQ(window.PriceItemsCount(), 3u);
    EXPECT_EQ(window._levelUpButtonBackground.Get()->GetColor(), window._nonAvailableBuyButtonColor.MainColor);
    EXPECT_EQ(window._buyButtonLightBackground.Get()->GetColor(), window._nonAvailableBuyButtonColor.LightColor);
    // Kept to compare addresses after the next call, which shows whether the first item was reused
    // or built again.
    Veltrane::App::Upgrade::PriceItem* first = window.PriceItemAt(0);
    const std::vector<Entry> two{{nullptr, "900/490", true}, {nullptr, "5/5", true}};
    window.InstantiatePrices(two);
    ASSERT_EQ(window.PriceItemsCount(), 2u);
    // Kept in place and filled again.
    EXPECT_EQ(window.PriceItemAt(0), first);
    // This item read "0/3" in the first list, so the new text shows that a reused item is
    // refilled.
    EXPECT_EQ(window.PriceItemAt(1)->PriceText()->GetText(), "5/5");
    EXPECT_EQ(window._levelUpButtonBackground.Get()->GetColor(), window._availableBuyButtonColor.MainColor);
    // An empty list is not the same as RemovePrices: with no price left unaffordable the buttons
    // take the available colours, and their container stays visible.
    window.InstantiatePrices({});
    EXPECT_EQ(window.PriceItemsCount(), 0u);
    EXPECT_EQ(window._levelUpMaxButtonBackground.Get()->GetColor(), window._availableBuyButtonColor.MainColor);
    EXPECT_TRUE(window.ButtonsContainer.Get()->ActiveSelf());

    // The last grade bought: no prices, the badge instead of the buttons, the frame 900 - 120.
    window.RemovePrices();
    // The second call must change nothing; taking the prices' height off again would leave 660.
    window.RemovePrices();
    EXPECT_FLOAT_EQ(window._popupRoot.Get()->SizeDelta().y, 780.0f);
    EXPECT_TRUE(window.MaxLevelBadge.Get()->ActiveSelf());
    EXPECT_FALSE(window.ButtonsContainer.Get()->ActiveSelf());
    // New prices undo the last-grade look: the frame gets its height back and the buttons replace
    // the badge.
    window.InstantiatePrices(two);
    EXPECT_FLOAT_EQ(window._popupRoot.Get()->SizeDelta().y, 900.0f);
    EXPECT_FALSE(window.MaxLevelBadge.Get()->ActiveSelf());
}

TEST(EquipmentUpgradeWindow, TheButtonsFollowTheItemsStatus) {
    CoreUiTests::RunWorld world;
    EquipmentTemplates::Register(world.Engine().Prefabs(), Platform::Testing::RunSprites());
    auto& canvas = world.Canvas();
    auto& window = world.Engine().Prefabs().Instantiate<GunsEquipmentUpgradeWindow>(EquipmentTemplates::GunsUpgradeWindowKey, &canvas);
    struct Case {
        EquipmentStatusType status;
        bool owned;
    };
    // Whether the item is affordable makes no difference to which buttons show, only whether it is
    // owned. The same window takes all four statuses, so the last two also have to hide the buy
    // button shown by the first two.
    for (const Case& c : {Case{EquipmentStatusType::AvailableForPurchase, false}, Case{EquipmentStatusType::NotAvailable, false},
                          Case{EquipmentStatusType::Bought, true}, Case{EquipmentStatusType::Applied, true}}) {
        SCOPED_TRACE(static_cast<int>(c.status));
        window.UpdateButtons(c.status);
        EXPECT_EQ(window.LevelUpButton.Get()->GetGameObject().ActiveSelf(), c.owned);
        EXPECT_EQ(window.ResetButton.Get()->GetGameObject().ActiveSelf(), c.owned);
        EXPECT_EQ(window.BuyButton.Get()->GetGameObject().ActiveSelf(), !c.owned);
        EXPECT_FALSE(window.LevelUpMaxButton.Get()->GetGameObject().ActiveSelf());
    }
}

// The prices are chosen so that each mistake gives its own total: progress 1 covers grades 0 and
// 1, so coins are 100 + 250 = 350, while counting the unbought third grade would give 1250.
TEST(EquipmentUpgradeReset, TheRefundSumsEveryBoughtGradeOnceByCurrencyInTheirOrder) {
    auto player = std::make_shared<PlayerData>();
    IconsConfig icons;
    GunIconConfig icon;
    icon.Type = GunsType::Gun01;
    icons.GunsIconConfigs.push_back(icon);
    auto config = std::make_shared<GunConfig>();
    config->GunType = GunsType::Gun01;
    config->GunUpgradeConfigs.resize(3);
    config->GunUpgradeConfigs[0].Prices = {{CurrenciesType::Coins, 100}};
    config->GunUpgradeConfigs[1].Prices = {{CurrenciesType::Coins, 250}, {CurrenciesType::Scrolls, 3}};
    config->GunUpgradeConfigs[2].Prices = {{CurrenciesType::Coins, 900}};
    auto available = std::make_shared<GunAvailableUpgradeData>(GunsType::Gun01, false, EquipmentStatusType::Applied);
    auto record = std::make_shared<GunEquipmentData>(player, icons, config, EquipmentItemsStatesType::Applied, EquipmentStatusType::Applied,
                                                     available);
    // The window is null because GetAppliedPrices is answered from the record alone.
    Gun popup(nullptr, record);

    player->GunsProgress[GunsType::Gun01] = -1;
    record->UpdateUpgradeProgress();
    // Without a bought grade the result is no value at all rather than an empty list, so callers
    // have to test it before use.
    EXPECT_FALSE(popup.GetAppliedPrices().has_value());

    player->GunsProgress[GunsType::Gun01] = 1;
    // Changing the player's progress is not enough; the record has to be updated before the popup
    // is asked again.
    record->UpdateUpgradeProgress();
    const auto spent = popup.GetAppliedPrices();
    ASSERT_TRUE(spent.has_value());
    // The list is not merged yet: two coin entries and one of scrolls. GetTotalPrice joins them by
    // currency.
    EXPECT_EQ(spent->size(), 3u);
    const InGamePurchasingServant::Totals refund = InGamePurchasingServant::GetTotalPrice(*spent);
    EXPECT_EQ(refund, (InGamePurchasingServant::Totals{{CurrenciesType::Coins, 350}, {CurrenciesType::Scrolls, 3}}));
}
