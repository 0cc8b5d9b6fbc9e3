// The rows of the upgrade popups, built from their templates: a grade row's status colours and
// badge, a price's colour and a parameter line's texts.
#include "meta/upgrade/PriceItem.h"
#include "meta/upgrade/UpgradeGradeItem.h"
#include "meta/upgrade/UpgradeParameterItem.h"
#include "meta/upgrade/UpgradeRowTemplates.h"
#include "platform/scene/PrefabRegistry.h"
#include "tests/core/support/RunWorld.h"
#include "tests/support/RunSprites.h"

#include <gtest/gtest.h>

using namespace Veltrane::App;
using namespace Veltrane::App::Upgrade;

namespace {

// Gives each test its own run world and canvas. The canvas reference is initialised from world, so
// world has to stay declared first. SetUp registers the row templates before the test body runs,
// because Make looks them up by key.
struct UpgradeRowsTest : ::testing::Test {
    CoreUiTests::RunWorld world;
    Platform::GameObject& canvas = world.Canvas();

    void SetUp() override { UpgradeRowTemplates::Register(world.Engine().Prefabs(), Platform::Testing::RunSprites()); }

    template <class T>
    T& Make(std::string_view key) {
        return world.Engine().Prefabs().Instantiate<T>(key, &canvas);
    }
};

// Compares exactly, with no tolerance, so a colour has to reach the graphic unchanged to count as
// the same.
bool SameColour(const Platform::Color& a, const Platform::Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST_F(UpgradeRowsTest, AGradeRowTakesTheColoursOfItsStatusAndItsBadge) {
    UpgradeGradeItem& row = Make<UpgradeGradeItem>(UpgradeRowTemplates::GradeItemKey);
    // One row goes through the three statuses in turn, so a pass also shows that the colours of
    // the status before it were replaced.
    for (BoughtStatusType state : {BoughtStatusType::Already, BoughtStatusType::Ready, BoughtStatusType::Dismiss}) {
        SCOPED_TRACE(static_cast<int>(state));
        const bool aboveLevel = state == BoughtStatusType::Dismiss;
        row.SetInfo({7, "damage + 8"}, state, aboveLevel);
        // The search result is dereferenced at once, so _itemStates needs an entry for each status
        // in the loop.
        const auto& expected = *std::ranges::find(row._itemStates, state, &UpgradeGradeItem::ItemState::State);
        EXPECT_TRUE(SameColour(row._background->GetColor(), expected.BackgroundColor));
        EXPECT_TRUE(SameColour(row._frame->GetColor(), expected.FrameBackgroundColor));
        EXPECT_TRUE(SameColour(row._decor->GetColor(), expected.DecorColor));
        EXPECT_EQ(row._levelAvailableBadge->ActiveSelf(), aboveLevel);
        EXPECT_EQ(row.LevelText()->GetText(), "Lv.7");
        EXPECT_EQ(row.DescriptionText()->GetText(), "damage + 8");
        EXPECT_EQ(row.LevelAvailable, 7);
    }
    // The three statuses differ, so a player tells them apart.
    EXPECT_FALSE(SameColour(row._itemStates[0].BackgroundColor, row._itemStates[1].BackgroundColor));
    EXPECT_FALSE(SameColour(row._itemStates[1].BackgroundColor, row._itemStates[2].BackgroundColor));
}

TEST_F(UpgradeRowsTest, AStatusWithoutColoursIsLoggedAndKeepsTheRowAsItWas) {
    UpgradeGradeItem& row = Make<UpgradeGradeItem>(UpgradeRowTemplates::GradeItemKey);
    row.SetInfo({2, "x"}, BoughtStatusType::Ready, false);
    // Held by value, so the second SetInfo cannot change what the colour is compared with.
    const Platform::Color before = row._background->GetColor();
    // The badge flag is true here and was false before. A badge that stays hidden therefore shows
    // that the flag is not applied when the status has no entry.
    row.SetInfo({3, "y"}, BoughtStatusType::NonAvailable, true);
    EXPECT_TRUE(world.LogContains("Can't find state NonAvailable"));
    EXPECT_TRUE(SameColour(row._background->GetColor(), before));
    EXPECT_FALSE(row._levelAvailableBadge->ActiveSelf()) << "the badge is left as the last status drew it";
    // The level text does change, from 2 to 3: the texts do not depend on finding the status.
    EXPECT_EQ(row.LevelText()->GetText(), "Lv.3");
}

TEST_F(UpgradeRowsTest, ARowPublishesItselfWhenPressed) {
    UpgradeGradeItem& row = Make<UpgradeGradeItem>(UpgradeRowTemplates::GradeItemKey);
    std::vector<UpgradeGradeItem*> pressed;
    // The lambda writes into the local list by reference, so the list must outlive the frames run
    // below.
    row.OnItemClick().Subscribe(row, [&](UpgradeGradeItem* item) { pressed.push_back(item); });
    world.Frames(1);
    world.Script().Click(CoreUiTests::RunWorld::CenterOf(row.GetGameObject()));
    world.Frames(3);
    // An assert rather than an expect, because the next line reads the first element and an empty
    // list would have none.
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], &row);
}

TEST_F(UpgradeRowsTest, APriceReadsBalanceOverNeededInTheColourOfEnough) {
    PriceItem& price = Make<PriceItem>(UpgradeRowTemplates::PriceItemKey);
    price.Initialize(nullptr, "120/300", false);
    EXPECT_EQ(price.PriceText()->GetText(), "120/300");
    EXPECT_TRUE(SameColour(price.PriceText()->GetColor(), price._nonEnoughColor));
    // The same item is initialised again, so the colour for enough has to replace the one set by
    // the first call.
    price.Initialize(nullptr, "450/400", true);
    EXPECT_TRUE(SameColour(price.PriceText()->GetColor(), price._enoughColor));
}

TEST_F(UpgradeRowsTest, AParameterLineShowsNameAndValueAndTakesANewValue) {
    UpgradeParameterItem& line = Make<UpgradeParameterItem>(UpgradeRowTemplates::ParameterItemKey);
    line.Initialize(nullptr, "damage", "40");
    EXPECT_EQ(line.NameText()->GetText(), "damage");
    EXPECT_EQ(line.ValueText()->GetText(), "40");
    // The markup is part of the stored text: GetText returns the colour tags as they were passed
    // in.
    line.UpdateParameter("40 + <color=#7FF100>8</color>");
    EXPECT_EQ(line.ValueText()->GetText(), "40 + <color=#7FF100>8</color>");
    // A key of several words reads as words.
    line.Initialize(nullptr, "critical_damage_chance", "10%");
    // Underscores in the key become spaces, and the reused line drops its earlier name.
    EXPECT_EQ(line.NameText()->GetText(), "critical damage chance");
}

} // namespace
