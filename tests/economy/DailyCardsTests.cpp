// The free cards' day: the roll, the one claim a local day, its reset at local midnight and after
// a restart, the countdown text; and the scratch cover the cards are revealed through.
#include "core/widgets/UiKit.h"
#include "economy/shop/DailyRewardSystem.h"
#include "economy/shop/DailyShopRewards.h"
#include "economy/shop/ScratchCard.h"
#include "gamedata/CurrenciesData.h"
#include "platform/base/Clock.h"
#include "platform/base/Random.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectUtility.h"
#include "tests/core/support/RunWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Veltrane::App;
using Veltrane::Core::Application::Servants::Purchase::ProductDef;
using Veltrane::Core::Application::Servants::Purchase::PurchaseProduct;
using Veltrane::Core::Application::Servants::Purchase::PurchaseProductsConfig;
using Veltrane::Core::Application::Servants::Purchase::PurchaseType;

namespace {

// Time moves only when a test moves it and the roll is seeded, so each run sees the same day and
// the same cards.
struct DailyTest : ::testing::Test {
    // 21:15:30 local time, three hours ahead of UTC.
    Platform::FakeClock clock{Platform::DateTime(2024, 3, 10, 18, 15, 30, Platform::DateTimeKind::Utc), Platform::TimeSpan(3, 0, 0)};
    Platform::Random random{7};
    std::shared_ptr<CurrenciesData> currencies = std::make_shared<CurrenciesData>();
    std::shared_ptr<PurchaseProductsConfig> config = std::make_shared<PurchaseProductsConfig>();
    int saves = 0;
    Platform::Lifetime life;

    void SetUp() override {
        // Subscribed before any system exists, so a save made while one initializes is counted as
        // well; tests therefore compare with a count taken beforehand.
        currencies->OnSaveRequested().Subscribe(life, [this](auto*) { ++saves; });
    }
    // Puts one paid product ahead of the free ones so that the roll has something to leave out. It
    // appends, so a test that calls it repeatedly has to clear the list first.
    void Offer(int freeProducts) {
        config->PurchaseProducts.push_back(
            PurchaseProduct("coffe_pack", Platform::StoreProductType::Consumable, {{"coins", 1500}}, PurchaseType::InApp));
        for (int i = 0; i < freeProducts; ++i) {
            config->PurchaseProducts.push_back(PurchaseProduct("free_" + std::to_string(i), Platform::StoreProductType::Consumable,
                                                               {{"coins", 100.0f + i}}, PurchaseType::Free));
        }
    }
    // Each call builds a new system over the same saved data, config and clock, which is how the
    // tests play a restart. Construct has to come before Initialize, which needs what it passes
    // in.
    std::shared_ptr<DailyRewardSystem> Start() {
        auto system = std::make_shared<DailyRewardSystem>();
        system->Construct(currencies, config, clock, random);
        system->Initialize();
        return system;
    }
};

TEST_F(DailyTest, ADayOffersUpToThreeDifferentFreeProducts) {
    for (int freeProducts : {0, 1, 2, 3, 6}) {
        SCOPED_TRACE(freeProducts);
        config->PurchaseProducts.clear();
        Offer(freeProducts);
        auto system = Start();
        std::set<std::string> ids;
        for (const auto& reward : system->TodaysRewards) {
            EXPECT_EQ(reward.PurchaseType, PurchaseType::Free);
            // The set drops repeated ids, so its size matches the number of rewards only if all of
            // them differ.
            ids.insert(reward.Id);
        }
        // With fewer than three free products the day has fewer cards; none is repeated to fill
        // the row, and zero products give no cards.
        const size_t expected = static_cast<size_t>(std::min(freeProducts, 3));
        EXPECT_EQ(system->TodaysRewards.size(), expected);
        EXPECT_EQ(ids.size(), expected);
    }
}

TEST_F(DailyTest, OneCardIsClaimedADayAndTheRecordNamesTheCardsProduct) {
    Offer(4);
    auto system = Start();
    EXPECT_FALSE(system->HasClaimedToday.Value());
    const int savesBefore = saves;
    // Three cards are offered, so the valid indexes are 0 to 2. Both neighbours of that range are
    // refused without a claim or a save.
    EXPECT_FALSE(system->TryClaimReward(-1, "free_0"));
    EXPECT_FALSE(system->TryClaimReward(3, "free_0"));
    EXPECT_FALSE(system->HasClaimedToday.Value());
    EXPECT_EQ(saves, savesBefore);

    // The card shows a product of an earlier roll: the record names that one.
    system->CheckDailyReset();
    EXPECT_TRUE(system->TryClaimReward(1, "free_3"));
    EXPECT_TRUE(system->HasClaimedToday.Value());
    EXPECT_EQ(currencies->ShopDailyRewardData.DAILY_REWARDS_CLAIMED, std::optional<std::string>("free_3"));
    EXPECT_EQ(currencies->ShopDailyRewardData.SELECTED_REWARD_INDEX, 1);
    // The fake clock stands still between the claim and this line, so an exact comparison holds.
    EXPECT_EQ(currencies->ShopDailyRewardData.LAST_CLAIM_DATE, clock.LocalNow());
    EXPECT_EQ(saves, savesBefore + 1);
    // One claim closes the whole day: another card and another product are refused too.
    EXPECT_FALSE(system->TryClaimReward(0, "free_0"));
}

TEST_F(DailyTest, LocalMidnightOpensTheCardsAgainWithOneSaveAndARestartFindsTodaysClaim) {
    Offer(3);
    auto system = Start();
    ASSERT_TRUE(system->TryClaimReward(0, "free_0"));
    // A restart the same day keeps the claim.
    EXPECT_TRUE(Start()->HasClaimedToday.Value());
    // It is 21:15:30 local time, which leaves 2 hours, 44 minutes and 30 seconds until midnight.
    EXPECT_EQ(DailyShopRewardPanel::TimeLeftText(clock.LocalToday().AddDays(1) - clock.LocalNow()), "New rewards in<br>02:44:30");

    system->CheckDailyReset();
    EXPECT_TRUE(system->HasClaimedToday.Value());
    // One second past midnight: 00:00:01 local time on the 11th. In UTC it is 21:00:01, still the
    // 10th, so a reset judged by the UTC date would not happen here.
    clock.Advance(Platform::TimeSpan(2, 44, 31));
    const int savesBefore = saves;
    system->CheckDailyReset();
    EXPECT_FALSE(system->HasClaimedToday.Value());
    // A reset stores an empty text and the index -1, not a missing value, so a reader has to treat
    // the empty text as no claim.
    EXPECT_EQ(currencies->ShopDailyRewardData.DAILY_REWARDS_CLAIMED, std::optional<std::string>(""));
    EXPECT_EQ(currencies->ShopDailyRewardData.SELECTED_REWARD_INDEX, -1);
    EXPECT_EQ(saves, savesBefore + 1);
    // Until the next claim the later checks change nothing and save nothing.
    system->CheckDailyReset();
    system->CheckDailyReset();
    EXPECT_EQ(saves, savesBefore + 1);
    EXPECT_FALSE(Start()->HasClaimedToday.Value());
}

TEST_F(DailyTest, AClockSetBackKeepsTheClaimWhileTheGameRunsButNotAfterARestart) {
    Offer(3);
    auto system = Start();
    ASSERT_TRUE(system->TryClaimReward(2, "free_2"));
    // Two days back, so the claim dated the 10th now lies in the future of a local date of the
    // 8th.
    clock.Jump(Platform::TimeSpan(-2, 0, 0, 0));
    system->CheckDailyReset();
    // The running check opens the cards again only when the day has moved on. A start, in
    // contrast, keeps a claim only if it was made on the current day, so the restart below drops
    // it.
    EXPECT_TRUE(system->HasClaimedToday.Value());
    EXPECT_FALSE(Start()->HasClaimedToday.Value());
}

struct ScratchTest : ::testing::Test {
    CoreUiTests::RunWorld world;
    // Bound to the world declared above it; members are initialized in declaration order, so the
    // two must not be swapped.
    Platform::GameObject& canvas = world.Canvas();

    // Builds a cover of the given size ready for dragging. The default brush is registered first,
    // as the mask draws its stamps with it.
    ScratchCard::ScratchCardMaskUI& Mask(glm::vec2 size) {
        Platform::RenderSystem& render = world.run.Render();
        ScratchCard::ScratchCardMaskUI::RegisterDefaultBrush(render.Materials());
        auto& rect = Veltrane::Core::UiKit::MakeRect(canvas, "Cover", size);
        Platform::GameObject& object = rect.GetGameObject();
        // The object is kept inactive while it is put together. The mask takes its target when it
        // is shown, and by then Construct must have given it the target pool and the materials.
        object.SetActive(false);
        object.AddComponent<Platform::RawImage>();
        auto& mask = object.AddComponent<ScratchCard::ScratchCardMaskUI>();
        mask.Construct(&render.TemporaryTargets(), &render.Materials());
        object.SetActive(true);
        return mask;
    }
    static glm::vec2 Screen(const ScratchCard::ScratchCardMaskUI& mask, glm::vec2 local) {
        // Brings the layout up to date first; a position read from a rect created just now could
        // otherwise be stale.
        Platform::Canvas::ForceUpdateCanvases();
        const auto& rect = *mask.GetGameObject().GetComponent<Platform::RectTransform>();
        const glm::vec3 world = rect.GetTransform().TransformPoint(glm::vec3(local, 0.0f));
        return Platform::RectUtility::WorldToScreenPoint(nullptr, world);
    }
    // A finger moving across in short steps, one drag event each.
    static void Swipe(ScratchCard::ScratchCardMaskUI& mask, glm::vec2 from, glm::vec2 to, int steps) {
        Platform::PointerEventData data;
        data.position = from;
        mask.OnBeginDrag(data);
        // Starts at 1 because the drag already began at from, and the last step lands exactly on
        // to.
        for (int i = 1; i <= steps; ++i) {
            data.position = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            mask.OnDrag(data);
        }
    }
    // One jump with a single drag event, so any stamps between the two points come from the mask
    // itself, unlike Swipe, which supplies the points in between.
    static void Drag(ScratchCard::ScratchCardMaskUI& mask, glm::vec2 from, glm::vec2 to) {
        Platform::PointerEventData data;
        data.position = from;
        mask.OnBeginDrag(data);
        data.position = to;
        mask.OnDrag(data);
    }
};

TEST_F(ScratchTest, TheGridAndTheTargetFollowTheMasksShape) {
    struct Case {
        glm::vec2 size;
        int gridWidth, gridHeight, textureWidth, textureHeight;
    };
    // The shorter side gets 8 cells and the longer one in proportion, up to 256: 600 by 300 gives
    // 16, while 3000 by 10 would give 2400 and is held at 256. The texture keeps its longer side
    // within 512, so 600 by 300 shrinks to 512 by 256, and a height of 10 becomes 1.7, cut to 1.
    const Case cases[] = {{{300, 300}, 8, 8, 300, 300}, {{600, 300}, 16, 8, 512, 256}, {{3000, 10}, 256, 8, 512, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.x);
        auto& mask = Mask(c.size);
        EXPECT_EQ(mask.Grid().Width, c.gridWidth);
        EXPECT_EQ(mask.Grid().Height, c.gridHeight);
        ASSERT_TRUE(mask.TargetTexture());
        EXPECT_EQ(mask.TargetTexture()->Width(), c.textureWidth);
        EXPECT_EQ(mask.TargetTexture()->Height(), c.textureHeight);
    }
}

TEST_F(ScratchTest, ThreeQuartersOfTheCellsRevealAndADragStampsAlongItsPath) {
    auto& mask = Mask({300, 300});
    std::vector<ScratchCard::RevealProgress> reports;
    Platform::Lifetime life;
    mask.RevealProgressChanged().Subscribe(life, [&](const ScratchCard::RevealProgress& report) { reports.push_back(report); });

    // A 40 px jump stamps three times between and once at the pointer; a 12 px one once.
    const glm::vec2 centre = Screen(mask, {0, 0});
    Drag(mask, centre, centre + glm::vec2(40, 0));
    EXPECT_EQ(mask.LastDragStamps(), 4);
    Drag(mask, centre, centre + glm::vec2(12, 0));
    EXPECT_EQ(mask.LastDragStamps(), 1);
    ASSERT_FALSE(reports.empty());
    // The brush erased the cover where it went, not in the corners.
    const auto& target = *mask.TargetTexture();
    // The texture has one pixel per unit at this size, so (150, 150) is the centre where the drag
    // began. Low alpha means erased and 255 means still covered.
    EXPECT_LT(target.GetPixel32(150, 150).a, 40);
    EXPECT_EQ(target.GetPixel32(2, 2).a, 255);

    // The same cells again report nothing.
    const size_t before = reports.size();
    // A drag without length over cells already visited. Progress is reported only when a new cell
    // is reached.
    Drag(mask, centre + glm::vec2(12, 0), centre + glm::vec2(12, 0));
    EXPECT_EQ(reports.size(), before);

    // 48 of 64 cells: revealed.
    auto grid = mask.Grid();
    // grid is a copy, so clearing and filling it leaves the mask's own progress as it was.
    grid.ClearVisited();
    for (int i = 0; i < 48; ++i) {
        // Fills six full rows of eight cells from the bottom index up: i = 47 is column 7, row 5.
        // SetVisited returns true because each cell is new.
        EXPECT_TRUE(grid.SetVisited(i % 8, i / 8, true));
    }
    EXPECT_FLOAT_EQ(grid.GetVisitedPercent(), 0.75f);
    // False means that nothing changed: the cell was already visited, or column 8 lies outside 0
    // to 7. Reading outside the grid also gives false.
    EXPECT_FALSE(grid.SetVisited(0, 0, true));
    EXPECT_FALSE(grid.SetVisited(8, 0, true));
    EXPECT_FALSE(grid.GetVisited(-1, 3));
}

TEST_F(ScratchTest, ScratchingPastThreeQuartersRevealsAndTheDissolveFadesTheCover) {
    auto& mask = Mask({300, 300});
    auto& dissolve = mask.GetGameObject().AddComponent<ScratchCard::ScratchCardMaskUIDissolve>();
    (void)dissolve;
    std::vector<ScratchCard::RevealProgress> reports;
    Platform::Lifetime life;
    mask.RevealProgressChanged().Subscribe(life, [&](const ScratchCard::RevealProgress& report) { reports.push_back(report); });
    // Row by row across the card.
    for (float y = -140.0f; y <= 140.0f; y += 37.5f) {
        // The cells are 37.5 high, the same as the step between rows, so the eight swipes from
        // -140 to 122.5 each cross a different row of cells. Twelve steps over 290 units keep the
        // events about 24 apart.
        Swipe(mask, Screen(mask, {-145.0f, y}), Screen(mask, {145.0f, y}), 12);
    }
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(reports.back().revealed);
    EXPECT_GE(mask.GetRevealProgress(), 0.75f);
    auto* image = mask.GetGameObject().GetComponent<Platform::RawImage>();
    // Revealing does not hide the cover at once; it is still opaque until frames pass and the
    // dissolve runs.
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
    world.Frames(45);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);
    // Enabled again over a revealed mask (its grid cleared on disable): covered again.
    mask.GetGameObject().SetActive(false);
    mask.GetGameObject().SetActive(true);
    EXPECT_FLOAT_EQ(mask.GetRevealProgress(), 0.0f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
}

TEST_F(ScratchTest, ADisabledMaskLetsItsTargetGoAndTakesANewOneWhenShownAgain) {
    auto& mask = Mask({300, 300});
    Platform::RenderTexturePool& pool = world.run.Render().TemporaryTargets();
    // Counted while the mask holds its target, so hiding it must lower the number by exactly one.
    const size_t inUse = pool.InUseCount();
    const glm::vec2 centre = Screen(mask, {0, 0});
    Drag(mask, centre, centre + glm::vec2(40, 0));
    // Makes sure there is progress to lose; otherwise the zero after showing the mask again would
    // prove nothing.
    EXPECT_GT(mask.GetRevealProgress(), 0.0f);
    mask.GetGameObject().SetActive(false);
    EXPECT_FALSE(mask.TargetTexture());
    EXPECT_EQ(pool.InUseCount(), inUse - 1);
    mask.GetGameObject().SetActive(true);
    ASSERT_TRUE(mask.TargetTexture());
    // The new target starts fully covered. Pool textures are reused, so one that was not cleared
    // could still show the old scratches.
    EXPECT_EQ(mask.TargetTexture()->GetPixel32(150, 150).a, 255);
    EXPECT_FLOAT_EQ(mask.GetRevealProgress(), 0.0f);
    // Scratching works again without a second Construct, so the pool and the materials must
    // survive being hidden.
    Drag(mask, centre, centre + glm::vec2(40, 0));
    EXPECT_LT(mask.TargetTexture()->GetPixel32(150, 150).a, 40);
}

TEST(ScratchCardGrid, BrushPlacementIsTheLowerLeftCornerAndTheInverseSize) {
    const ScratchCard::ScratchCardGrid grid =
        ScratchCard::ScratchCardGrid::Generate(Platform::Rect(-150, -150, 300, 300), {0.25f, 0.25f}, 2, {});
    // Cells are counted from the rect's lower left corner, not from the local origin: in a rect
    // from -150 to 150 the origin lies in cell (4, 4), and the corner itself is cell (0, 0).
    EXPECT_EQ(grid.LocalPointToCell(Platform::Rect(-150, -150, 300, 300), {0.0f, 0.0f}), (std::pair<int, int>{4, 4}));
    EXPECT_EQ(grid.LocalPointToCell(Platform::Rect(-150, -150, 300, 300), {-150.0f, -150.0f}), (std::pair<int, int>{0, 0}));
}

} // namespace
