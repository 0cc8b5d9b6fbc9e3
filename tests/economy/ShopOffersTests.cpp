// The offers carousel's layout, drags, snaps, removals and buttons, and the offers the shop puts
// on sale.
#include "core/data/AppData.h"
#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "economy/shop/HorizontalSwipeOffers.h"
#include "economy/shop/ShopWindowController.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/core/support/RunWorld.h"
#include "tests/support/RunSprites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Veltrane::App;
using Veltrane::Core::UiKit;

namespace {

// A page that sells a given product and buys nothing.
class PageItem final : public ShopItem {
    MG_CLASS(PageItem, "Tests");
    // Sets the product directly, so ProductId() answers without a config or a store.
    void Sell(const std::string& id) { _purchaseProduct = Product(id, Platform::StoreProductType::Consumable, {}, {}); }

protected:
    Platform::Task<> OnBuy() override { co_return; }
};

struct CarouselTest : ::testing::Test {
    CoreUiTests::RunWorld world;
    Platform::GameObject& canvas = world.Canvas();
    // These point into objects owned by the world's canvas, so they are valid only while the world
    // lives and stay null until Build runs.
    HorizontalSwipeOffers* carousel = nullptr;
    Platform::RectTransform* strip = nullptr;

    // Pages 400 wide in a viewport 1080 wide, 20 apart.
    void Build(const std::vector<std::string>& ids, const std::vector<std::string>& onSale) {
        auto& area = UiKit::MakeRect(canvas, "Offers", {1080.0f, 600.0f});
        carousel = &area.GetGameObject().AddComponent<HorizontalSwipeOffers>();
        auto& viewport = UiKit::MakeRect(area.GetGameObject(), "Viewport", {1080.0f, 600.0f});
        strip = &UiKit::MakeRect(viewport.GetGameObject(), "Container", {1080.0f, 600.0f});
        carousel->viewport = &viewport;
        carousel->container = strip;
        // The pages are created in the order of ids. onSale plays no part until Initialize, so a
        // test can author pages that are not for sale.
        for (const std::string& id : ids) {
            auto& page = UiKit::MakeRect(strip->GetGameObject(), id, {400.0f, 500.0f});
            auto& item = page.GetGameObject().AddComponent<PageItem>();
            item.Sell(id);
            item.Root = &page;
            carousel->offers.push_back(&item);
        }
        carousel->leftButton = &UiKit::MakeButton(Platform::Testing::RunSprites(), area.GetGameObject(), "<");
        carousel->rightButton = &UiKit::MakeButton(Platform::Testing::RunSprites(), area.GetGameObject(), ">");
        // Comes last because the carousel needs its viewport, container, pages and buttons wired
        // by then. Pages whose product is not in onSale are dropped here.
        carousel->Initialize(onSale);
    }
    void Build(const std::vector<std::string>& ids) { Build(ids, ids); }

    float StripX() const { return strip->AnchoredPosition().x; }
    // Snaps and fades take several frames. Reading a position or an alpha sooner would catch it
    // halfway.
    void Settle() { world.Frames(40); }
    void Drag(float from, float to) {
        // A whole swipe with one move between press and release. The travel is to - from, so a
        // negative one goes left, towards later pages. It ends settled, ready to be checked.
        Platform::PointerEventData data;
        data.position = {from, 900.0f};
        carousel->OnBeginDrag(data);
        data.position = {to, 900.0f};
        carousel->OnDrag(data);
        carousel->OnEndDrag(data);
        Settle();
    }
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& page : carousel->offers) {
            ids.push_back(page->ProductId());
        }
        return ids;
    }
    static float Alpha(Platform::Button* button) {
        auto* group = button->GetGameObject().GetComponent<Platform::CanvasGroup>();
        // -1 stands for a button without a canvas group, a value that neither the faded 0 nor the
        // shown 1 can match.
        return group != nullptr ? group->Alpha() : -1.0f;
    }
    static bool TakesInput(Platform::Button* button) {
        auto* group = button->GetGameObject().GetComponent<Platform::CanvasGroup>();
        // Both flags must be set. A faded button that still blocked raycasts would swallow
        // touches.
        return group != nullptr && group->Interactable() && group->BlocksRaycasts();
    }
};

TEST_F(CarouselTest, ThreePagesSitSideBySideAndTheStripStaysBetweenTheFirstAndTheLastCentred) {
    Build({"a", "b", "c"});
    // A page of 400 is centred in 1080 with 340 on each side, and pages follow every 400 + 20. The
    // content ends 340 after the last page: 1180 + 400 + 340 = 1920.
    EXPECT_FLOAT_EQ(carousel->OfferX(0), 340.0f);
    EXPECT_FLOAT_EQ(carousel->OfferX(1), 760.0f);
    EXPECT_FLOAT_EQ(carousel->OfferX(2), 1180.0f);
    EXPECT_FLOAT_EQ(carousel->TotalContentWidth(), 1920.0f);
    EXPECT_FLOAT_EQ(strip->SizeDelta().x, 1920.0f);
    EXPECT_FLOAT_EQ(StripX(), 0.0f);
    // The strip moves by the difference to the first page's place: 340 - 760 = -420.
    EXPECT_FLOAT_EQ(carousel->CenteringX(1), -420.0f);
    carousel->GoToOffer(1);
    Settle();
    EXPECT_FLOAT_EQ(StripX(), -420.0f);

    // Dragged far either way, the strip stops where an end page is centred.
    Platform::PointerEventData data;
    data.position = {900.0f, 900.0f};
    carousel->OnBeginDrag(data);
    data.position = {-2000.0f, 900.0f};
    carousel->OnDrag(data);
    // The pointer went 2900 to the left, but the strip stops at 340 - 1180 = -840, where the last
    // page is centred. It is read before the drag ends, so the limit holds during the drag and not
    // only after the snap.
    EXPECT_FLOAT_EQ(StripX(), -840.0f);
    data.position = {4000.0f, 900.0f};
    carousel->OnDrag(data);
    EXPECT_FLOAT_EQ(StripX(), 0.0f);
}

TEST_F(CarouselTest, ADragSnapsToTheClosestPageBelowTheThresholdAndPagesOnBeyondIt) {
    struct Case {
        const char* name;
        int from;
        float travel;
        int landsOn;
    };
    // 40 px falls below the paging threshold and 60 px above it, in both directions. At either end
    // a long swipe has no page to go to and snaps back.
    const Case cases[] = {
        {"40 px right from page 1 snaps back", 1, 40.0f, 1},    {"40 px left from page 1 snaps back", 1, -40.0f, 1},
        {"60 px left from page 0 pages on", 0, -60.0f, 1},      {"60 px right from page 1 pages back", 1, 60.0f, 0},
        {"a left swipe on the last page stays", 2, -300.0f, 2}, {"a right swipe on the first page stays", 0, 300.0f, 0},
    };
    Build({"a", "b", "c"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one carousel, so each first goes to its own page and waits there.
        // Otherwise it would start from where the last one landed.
        carousel->GoToOffer(c.from);
        Settle();
        Drag(500.0f, 500.0f + c.travel);
        EXPECT_EQ(carousel->GetCurrentOfferIndex(), c.landsOn);
        EXPECT_FLOAT_EQ(StripX(), carousel->CenteringX(c.landsOn));
    }
}

TEST_F(CarouselTest, RemovingPagesKeepsTheCurrentPageWhereItCanAndNeverTheLastOne) {
    Build({"a", "b", "c"});
    carousel->GoToOffer(2);
    Settle();
    std::vector<std::pair<int, int>> removed;
    // The callback gets the index that was removed and the current index after it. Removing 2
    // while on 2 gives {2, 1}; removing 0 while on 1 gives {0, 0}.
    carousel->OnOfferRemovedEvent = [&](int index, int current) { removed.emplace_back(index, current); };
    // The current last page goes: its new last page is current.
    carousel->RemoveOffer(2);
    Settle();
    EXPECT_EQ(carousel->GetCurrentOfferIndex(), 1);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"a", "b"}));
    EXPECT_FLOAT_EQ(StripX(), carousel->CenteringX(1));
    // A page before the current one goes: the same page stays centred under its new index.
    carousel->RemoveOffer(0);
    Settle();
    EXPECT_EQ(carousel->GetCurrentOfferIndex(), 0);
    // Page b moved from index 1 to 0. Checking its name shows that the page was kept, and not just
    // a valid index.
    EXPECT_EQ(carousel->GetCurrentOffer()->GetGameObject().Name(), "b");
    EXPECT_FLOAT_EQ(StripX(), carousel->CenteringX(0));
    EXPECT_EQ(removed, (std::vector<std::pair<int, int>>{{2, 1}, {0, 0}}));
    // The last one stays, and so do bad indexes.
    carousel->RemoveOffer(0);
    carousel->RemoveOffer(5);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"b"}));
    EXPECT_TRUE(world.LogContains("Cannot remove the last offer."));
    EXPECT_TRUE(world.LogContains("Cannot remove offer at index 5. Index out of range."));
}

TEST_F(CarouselTest, RemovingByProductTakesEveryPageOfItAlsoTwoInARow) {
    Build({"a", "x", "x", "b"});
    // The two pages of x are neighbours. A loop that steps forward after each removal would skip
    // the second, because it slides into the index just freed.
    carousel->RemoveOfferByProductId("x");
    Settle();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(CarouselTest, OnPageZeroTheLeftButtonIsFadedOutAndTakesNoInput) {
    Build({"a", "b", "c"});
    Settle();
    EXPECT_FLOAT_EQ(Alpha(carousel->leftButton.Get()), 0.0f);
    EXPECT_FALSE(TakesInput(carousel->leftButton.Get()));
    EXPECT_FLOAT_EQ(Alpha(carousel->rightButton.Get()), 1.0f);
    EXPECT_TRUE(TakesInput(carousel->rightButton.Get()));
    // Sends a click straight into the button's stream, without a pointer or a raycast, so this
    // step tests paging and not hit testing.
    carousel->rightButton->OnClick().OnNext();
    Settle();
    EXPECT_EQ(carousel->GetCurrentOfferIndex(), 1);
    EXPECT_FLOAT_EQ(Alpha(carousel->leftButton.Get()), 1.0f);
}

TEST_F(CarouselTest, WithoutPagesTheCarouselAndItsButtonsAreHidden) {
    Build({"a", "b"}, {});
    EXPECT_FALSE(carousel->HasOffers());
    EXPECT_FALSE(strip->GetGameObject().ActiveSelf());
    EXPECT_FALSE(carousel->leftButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(carousel->rightButton->GetGameObject().ActiveSelf());
    // A swipe with no pages left must not move to one that does not exist, so the index stays 0.
    Drag(500.0f, 300.0f);
    EXPECT_EQ(carousel->GetCurrentOfferIndex(), 0);
}

TEST_F(CarouselTest, TheShopOffersThePermanentPacksAndTheOneTimeOffersNotYetBoughtInTheAuthoredOrder) {
    Veltrane::Core::AppData app;
    // One product of each kind is bought: pack_1 is permanent and stays on sale, no_ads is sold
    // once and drops out.
    app.BoughtProducts = {"pack_1", "no_ads"};
    const std::vector<std::string> onSale = ShopWindowController::OfferIds(&app);
    EXPECT_EQ(onSale, (std::vector<std::string>{"coffe_pack", "pack_1", "starter_pack_1"}));
    Build({"starter_pack_1", "no_ads", "coffe_pack", "pack_1"}, onSale);
    // The pages keep the order they were authored in, not that of onSale, which begins with
    // coffe_pack. onSale only decides which of them remain.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"starter_pack_1", "coffe_pack", "pack_1"}));
    // Without app data nothing counts as bought, so all four are offered.
    EXPECT_EQ(ShopWindowController::OfferIds(nullptr), (std::vector<std::string>{"coffe_pack", "pack_1", "no_ads", "starter_pack_1"}));
}

} // namespace

namespace {

struct ShopItemTest : ::testing::Test {
    CoreUiTests::RunWorld world;
    Platform::GameObject& canvas = world.Canvas();
    std::shared_ptr<Veltrane::Core::Application::Servants::Purchase::PurchaseProductsConfig> config =
        std::make_shared<Veltrane::Core::Application::Servants::Purchase::PurchaseProductsConfig>();

    // Stands in for the purchase handler and only counts what it is told to apply. The using line
    // keeps the base's other ApplyPurchase overloads visible, which the override would otherwise
    // hide.
    struct CountingHandler final : IPurchaseHandler {
        Platform::Observable<Credited> OnPurchasedProducts() const override { return subject.AsObservable(); }
        using IPurchaseHandler::ApplyPurchase;
        void ApplyPurchase(std::span<const Veltrane::Core::Application::Servants::Purchase::ProductDef>) override { ++applied; }
        Platform::Subject<Credited> subject;
        int applied = 0;
    };
    std::shared_ptr<CountingHandler> handler = std::make_shared<CountingHandler>();

    // Makes an item with the given number of count labels, constructed but not yet initialized. A
    // test can therefore still fill the shared config or build other items before Initialize looks
    // its product up.
    PaidShopItem& Item(const std::string& id, int labels) {
        auto& rect = UiKit::MakeRect(canvas, "Item_" + id, {400.0f, 400.0f});
        auto& item = rect.GetGameObject().AddComponent<PaidShopItem>();
        item.PurchaseId = id;
        item.BuyButton = &UiKit::MakeButton(Platform::Testing::RunSprites(), rect.GetGameObject(), "Buy");
        for (int i = 0; i < labels; ++i) {
            auto& label = UiKit::MakeRect(rect.GetGameObject(), "Label" + std::to_string(i)).GetGameObject();
            auto& info = label.AddComponent<ProductDefShopItemInfo>();
            info.CountText = &UiKit::MakeLabel(label, "", 40.0f, Veltrane::Core::Theme::BodyText, {200.0f, 60.0f});
            item.ProductDefShopItemInfos.push_back(&info);
        }
        item.Construct(config, handler, std::nullopt, std::nullopt, std::nullopt, nullptr);
        return item;
    }
};

TEST_F(ShopItemTest, CountLabelsShowTheFirstPayoutsAndAnItemWithoutAProductStaysInert) {
    // Three payouts meet two labels, so the scrolls are not shown. Whole amounts print without
    // decimals and 2.5 keeps its own.
    config->PurchaseProducts.push_back(Veltrane::Core::Application::Servants::Purchase::PurchaseProduct(
        "starter_pack_1", Platform::StoreProductType::NonConsumable, {{"coins", 3000}, {"diamonds", 2.5f}, {"scrolls", 5}}, {}));
    PaidShopItem& pack = Item("starter_pack_1", 2);
    PaidShopItem& missing = Item("gone_pack", 1);
    pack.Initialize();
    missing.Initialize();
    EXPECT_EQ(pack.ProductDefShopItemInfos[0]->CountText->GetText(), "x 3000");
    EXPECT_EQ(pack.ProductDefShopItemInfos[1]->CountText->GetText(), "x 2.5");
    EXPECT_EQ(pack.ProductId(), "starter_pack_1");
    EXPECT_TRUE(world.LogContains("PurchaseProductError gone_pack Item_gone_pack"));
    // The id is not in the config, so the item logs it with its object's name, holds no product
    // and leaves its label blank.
    EXPECT_FALSE(missing.PurchaseProduct().has_value());
    EXPECT_EQ(missing.ProductDefShopItemInfos[0]->CountText->GetText(), "");
    // The purchase is tried through the button and by a direct call, since either could start one.
    // The frames after it give such a purchase time to reach the handler, so a count of 0 means
    // something.
    missing.BuyButton->OnClick().OnNext();
    missing.OnClick();
    world.Frames(2);
    EXPECT_EQ(handler->applied, 0);
}

} // namespace
