/*
 * Builds the shop's user interface in code and registers each builder under a prefab key: the shop
 * window, the full-screen shop panel, the daily scratch card and the currency bar. A builder
 * receives an empty root object, adds widgets to it and stores references to them in the fields of
 * the root's panel or card component. The window and the screen share one carousel and one row of
 * small cards, whose items go into the owning panel's list. Amounts and store prices start as
 * empty labels, so the builders hold layout and ids but no product values.
 */
#include "economy/shop/ShopTemplates.h"

#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "economy/EconomyTemplates.h"
#include "economy/RefillPlaceTypeExt.h"
#include "economy/shop/HorizontalSwipeOffers.h"
#include "economy/shop/ShopItems.h"
#include "economy/shop/ShopScreenPanel.h"
#include "economy/shop/ShopWindowController.h"
#include "economy/shop/ShopWindowCurrenciesPanel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

#include <string>
#include <vector>

namespace Veltrane::App {

using Core::ButtonStyle;
using Core::Theme;
using Core::UiKit;

namespace {

constexpr Platform::Color CardBody{0.89f, 0.84f, 0.72f, 1.0f};
// Sets apart the pack with an old price, the two ad offers and the daily card; the remaining cards
// are drawn in CardBody.
constexpr Platform::Color CardBest{0.98f, 0.86f, 0.55f, 1.0f};
// Narrower than the carousel's 780-wide viewport, which leaves (780 - 560) / 2 = 110 units on each
// side of a centred page.
constexpr glm::vec2 PageSize{560.0f, 560.0f};
constexpr Platform::Color FoilColor{0.74f, 0.77f, 0.80f, 1.0f};

// The currency name is used unchanged as the last part of the key: "coins" gives
// "Icons/Currencies/coins". A new currency in the tables below therefore needs a sprite under
// exactly that name.
std::string IconKey(std::string_view currency) { return "Icons/Currencies/" + std::string(currency); }

// Gives a card its background. The image is no raycast target, so a swipe that starts on a
// carousel page passes through it to the catcher behind the pages.
Platform::Image& Back(Platform::SpriteLibrary* sprites, Platform::GameObject& object, const Platform::Color& color) {
    auto& image = object.AddComponent<Platform::Image>();
    image.SetSprite(UiKit::Sprite(sprites, Theme::WindowFrameSprite));
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// Comma-separated currency texts ("coins,diamonds"), one count label each.
std::vector<std::string> Split(std::string_view list) {
    std::vector<std::string> parts;
    // "coins,diamonds" yields "coins" at the comma at index 5, then the remaining "diamonds",
    // where no comma is found and the list becomes empty. An empty list yields no parts, which is
    // how the "no_ads" page gets no payout rows, and a trailing comma adds no empty part.
    while (!list.empty()) {
        const size_t comma = list.find(',');
        parts.emplace_back(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return parts;
}

// One row of the carousel's table. The id serves as both the purchase id and the object's name,
// payouts is a list for Split, and oldPrice selects the highlighted background along with the
// struck-out price.
struct Page {
    const char* id;
    const char* title;
    const char* payouts;
    bool oldPrice;
};

// The carousel of store packs under `parent`, its pages listed in `items`.
HorizontalSwipeOffers& MakeCarousel(Platform::SpriteLibrary* sprites, Platform::GameObject& parent, glm::vec2 position,
                                    std::vector<Platform::Ref<ShopItem>>& items) {
    // The area is wider than the viewport inside it, 900 against 780, to leave room for the
    // arrows. The swipe component sits on the area, while the pages go into the strip that is
    // nested in the viewport.
    auto& area = UiKit::MakeRect(parent, "Offers", {900.0f, 600.0f}, position);
    auto& carousel = area.GetGameObject().AddComponent<HorizontalSwipeOffers>();
    // The whole strip takes the swipe: a transparent cover under the pages catches it.
    auto& catcher = area.GetGameObject().AddComponent<Platform::Image>();
    catcher.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    auto& viewport = UiKit::MakeRect(area.GetGameObject(), "Viewport", {780.0f, 600.0f});
    // Clips the pages to the viewport; without it the neighbouring pages would be drawn under the
    // arrows and beyond.
    viewport.GetGameObject().AddComponent<Platform::RectMask2D>();
    auto& strip = UiKit::MakeRect(viewport.GetGameObject(), "Container", {780.0f, 600.0f});
    carousel.viewport = &viewport;
    carousel.container = &strip;
    const Page pages[] = {
        {"coffe_pack", "Pouch of coins", "coins", false},
        {"pack_1", "Chest of riches", "coins,diamonds", false},
        {"no_ads", "No ads", "", false},
        {"starter_pack_1", "Starter pack", "coins,diamonds,scrolls", true},
    };
    for (const Page& page : pages) {
        auto& pageRect = UiKit::MakeRect(strip.GetGameObject(), std::string(page.id), PageSize);
        auto& item = pageRect.GetGameObject().AddComponent<PaidShopItem>();
        item.PurchaseId = page.id;
        item.Root = &pageRect;
        Back(sprites, pageRect.GetGameObject(), page.oldPrice ? CardBest : CardBody);
        UiKit::MakeLabel(pageRect.GetGameObject(), page.title, 46.0f, Theme::BodyText, {480.0f, 90.0f}, {0.0f, 195.0f}, true);
        // Wrapped in a string_view to compare the characters; comparing two const char pointers
        // would compare addresses. The text fills the space where the other pages have their
        // payout rows.
        if (std::string_view(page.id) == "no_ads") {
            UiKit::MakeLabel(pageRect.GetGameObject(), "Play without\nad breaks", Theme::BodySize, Theme::MutedText, {500.0f, 200.0f},
                             {0.0f, 40.0f});
        }
        // The "+ Gun" text is fixed here and is no payout row, so no count label belongs to it.
        if (page.oldPrice) {
            UiKit::MakeLabel(pageRect.GetGameObject(), "+ Gun", 40.0f, Theme::PrimaryButtonEdge, {200.0f, 60.0f}, {170.0f, 130.0f}, true);
            auto& old = UiKit::MakeLabel(pageRect.GetGameObject(), "", 38.0f, Theme::MutedText, {300.0f, 56.0f}, {0.0f, -120.0f});
            // The strike line is a child of the old price's label, so it moves and hides together
            // with it. Its 200 width is fixed and does not follow the length of the price.
            auto& strike = UiKit::MakeRect(old.GetGameObject(), "Strike", {200.0f, 4.0f});
            strike.GetGameObject().AddComponent<Platform::Image>().SetColor(Theme::CloseButton);
            item._firstPrice = &old;
        }
        const std::vector<std::string> payouts = Split(page.payouts);
        for (size_t i = 0; i < payouts.size(); ++i) {
            // Rows go down from 110 in steps of 70, so three payouts lie at 110, 40 and -30. Being
            // 64 high they keep a gap of 6, and the last one ends at -62, above the old price,
            // whose label starts at -92. A fourth row would run into that label.
            const float y = 110.0f - 70.0f * static_cast<float>(i);
            auto& line = UiKit::MakeRect(pageRect.GetGameObject(), payouts[i], {400.0f, 64.0f}, {0.0f, y});
            auto& icon = UiKit::MakeIcon(sprites, line.GetGameObject(), IconKey(payouts[i]), 60.0f, 0.0f);
            icon.GetRectTransform().SetAnchoredPosition({-120.0f, 0.0f});
            auto& info = line.GetGameObject().AddComponent<ProductDefShopItemInfo>();
            info.CountText = &UiKit::MakeLabel(line.GetGameObject(), "", 44.0f, Theme::BodyText, {260.0f, 64.0f}, {60.0f, 0.0f}, true);
            item.ProductDefShopItemInfos.push_back(&info);
        }
        // The caption is empty because the button's own text becomes PriceText below.
        Platform::Button& buy = UiKit::MakeButton(sprites, pageRect.GetGameObject(), "", ButtonStyle::Primary, -200.0f, {380.0f, 110.0f});
        buy.GetGameObject().SetName("BuyButton");
        item.BuyButton = &buy;
        item.PriceText = buy.GetGameObject().GetComponentInChildren<Platform::Text>(true);
        // The same item goes into both lists: the carousel needs it as a page, and the owning
        // panel needs it among its shop items. A page missing from the second list would not be
        // initialised by ShopWindow.
        carousel.offers.push_back(&item);
        items.push_back(&item);
    }
    carousel.leftButton = &UiKit::MakeButton(sprites, area.GetGameObject(), "<", ButtonStyle::Secondary, 0.0f, {80.0f, 120.0f});
    carousel.leftButton->GetGameObject().SetName("LeftButton");
    // MakeButton is given one offset of zero here, so the sideways position is set afterwards. At
    // -420 and 420 the arrows stand over the viewport's edges, which lie at -390 and 390.
    carousel.leftButton->GetGameObject().GetComponent<Platform::RectTransform>()->SetAnchoredPosition({-420.0f, 0.0f});
    carousel.rightButton = &UiKit::MakeButton(sprites, area.GetGameObject(), ">", ButtonStyle::Secondary, 0.0f, {80.0f, 120.0f});
    carousel.rightButton->GetGameObject().SetName("RightButton");
    carousel.rightButton->GetGameObject().GetComponent<Platform::RectTransform>()->SetAnchoredPosition({420.0f, 0.0f});
    return carousel;
}

// Soft packs for diamonds, and two offers for an ad, in a row centred at `y`.
void MakeSmallCards(Platform::SpriteLibrary* sprites, Platform::GameObject& parent, float y, std::vector<Platform::Ref<ShopItem>>& items) {
    // The kind decides the component, the background and the button of a card, so a new kind has
    // to be handled at each of the tests below; an unknown value would be built as a timed ad
    // offer.
    struct Card {
        const char* id;
        const char* icon;
        int kind; // 0 soft pack, 1 ad offer, 2 timed ad offer
    };
    const Card cards[] = {
        {"coins_pack_small", "coins", 0}, {"coins_pack_big", "coins", 0}, {"reward_coins", "coins", 1}, {"reward_diamonds", "diamonds", 2}};
    for (size_t i = 0; i < std::size(cards); ++i) {
        const Card& card = cards[i];
        // Card centres are 230 apart: -345, -115, 115 and 345. With a width of 210 this leaves
        // gaps of 20 and a row from -450 to 450. The start value suits exactly four cards, so
        // adding one means changing it too.
        auto& rect = UiKit::MakeRect(parent, card.id, {210.0f, 330.0f}, {-345.0f + 230.0f * static_cast<float>(i), y});
        ShopItem* item = nullptr;
        if (card.kind == 0) {
            item = &rect.GetGameObject().AddComponent<CurrencyShopItem>();
        } else if (card.kind == 1) {
            item = &rect.GetGameObject().AddComponent<RewardShopItem>();
        } else {
            item = &rect.GetGameObject().AddComponent<TimerShopItem>();
        }
        item->PurchaseId = card.id;
        item->Root = &rect;
        Back(sprites, rect.GetGameObject(), card.kind == 0 ? CardBody : CardBest);
        UiKit::MakeIcon(sprites, rect.GetGameObject(), IconKey(card.icon), 100.0f, 85.0f);
        // A small card has a single amount, so the info component sits on the card itself instead
        // of on a row of its own as in the carousel.
        auto& info = rect.GetGameObject().AddComponent<ProductDefShopItemInfo>();
        info.CountText = &UiKit::MakeLabel(rect.GetGameObject(), "", 40.0f, Theme::BodyText, {200.0f, 60.0f}, {0.0f, -5.0f}, true);
        item->ProductDefShopItemInfos.push_back(&info);
        // Ad offers carry the fixed caption "AD" and leave PriceText unset; soft packs start with
        // an empty caption that PriceText points to.
        Platform::Button& buy = UiKit::MakeButton(sprites, rect.GetGameObject(), card.kind == 0 ? "" : "AD",
                                                  card.kind == 0 ? ButtonStyle::Primary : ButtonStyle::Secondary, -100.0f, {190.0f, 96.0f});
        buy.GetGameObject().SetName("BuyButton");
        item->BuyButton = &buy;
        if (card.kind == 0) {
            // The price in diamonds, beside a diamond.
            item->PriceText = buy.GetGameObject().GetComponentInChildren<Platform::Text>(true);
            auto& gem = UiKit::MakeIcon(sprites, buy.GetGameObject(), IconKey("diamonds"), 44.0f, 0.0f);
            gem.GetRectTransform().SetAnchoredPosition({-60.0f, 0.0f});
        }
        items.push_back(item);
    }
}

// The root gets its RectTransform before the window component and the child widgets. The items
// enter _shopItems in order, first the four carousel packs and then the four small cards.
void BuildShopWindow(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("ShopWindow");
    root.AddComponent<Platform::RectTransform>().Stretch();
    auto& window = root.AddComponent<ShopWindow>();
    UiKit::MakeDim(root);
    auto& frame = UiKit::MakeWindowFrame(sprites, root, {980.0f, 1500.0f});
    UiKit::MakeTitle(sprites, frame, "Shop");
    window._closeButton = &UiKit::MakeCloseButton(sprites, frame);
    window._horizontalSwipeOffers = &MakeCarousel(sprites, frame.GetGameObject(), {0.0f, 250.0f}, window._shopItems);
    UiKit::MakeLabel(frame.GetGameObject(), "Coins and gifts", 44.0f, Theme::BodyText, {800.0f, 70.0f}, {0.0f, -110.0f}, true);
    MakeSmallCards(sprites, frame.GetGameObject(), -360.0f, window._shopItems);
    // An empty stretched area, handed later to RefillTransactions as the parent for spawn
    // positions.
    window._spawnPositionsRoot = &UiKit::MakeStretched(frame.GetGameObject(), "SpawnPositions");
    UiKit::AddFade(window);
}

// The full-screen counterpart of the window: a cover in place of the dimmed frame, no close
// button, and an extra area for daily rewards between the carousel and the small cards.
void BuildShopScreen(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("ShopScreenPanel");
    root.AddComponent<Platform::RectTransform>().Stretch();
    auto& panel = root.AddComponent<ShopScreenPanel>();
    UiKit::MakeCover(root, Theme::ScreenCover, "Background");
    UiKit::MakeLabel(root, "Shop", Theme::TitleSize, Theme::TitleText, {800.0f, 100.0f}, {0.0f, 730.0f}, true);
    auto& carousel = MakeCarousel(sprites, root, {0.0f, 400.0f}, panel.ShopItems);
    panel._horizontalSwipeOffers = &carousel;
    UiKit::MakeLabel(root, "Free gifts", 44.0f, Theme::TitleText, {800.0f, 70.0f}, {0.0f, 60.0f}, true);
    auto& cards = UiKit::MakeRect(root, "DailyRewards", {1000.0f, 380.0f}, {0.0f, -150.0f});
    // The container starts empty. Its cards have a prefab of their own, built by BuildDailyCard,
    // so a change to their look belongs there.
    auto& daily = cards.GetGameObject().AddComponent<DailyShopRewardPanel>();
    daily._rewardsContainer = &cards;
    panel._dailyShopRewardPanel = &daily;
    MakeSmallCards(sprites, root, -540.0f, panel.ShopItems);
    panel._spawnPositionsRoot = &UiKit::MakeStretched(root, "SpawnPositions");
    UiKit::AddFade(panel);
}

// The layers are added from the bottom up: the reward with its button, the foil, the cover and the
// locker. Keep this order, because each layer has to lie over the ones before it.
void BuildDailyCard(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("DailyShopCard");
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.SetSizeDelta({290.0f, 370.0f});
    auto& group = root.AddComponent<Platform::CanvasGroup>();
    auto& card = root.AddComponent<DailyShopItem>();
    card._canvasGroup = &group;
    card.Root = &rect;
    Back(sprites, root, CardBest);
    card.Icon = &UiKit::MakeIcon(sprites, root, IconKey("coins"), 130.0f, 70.0f);
    auto& info = root.AddComponent<ProductDefShopItemInfo>();
    info.CountText = &UiKit::MakeLabel(root, "", 44.0f, Theme::BodyText, {260.0f, 64.0f}, {0.0f, -40.0f}, true);
    card.ProductDefShopItemInfos.push_back(&info);
    // The button lies under the foil and the cover, both of which span its place on the card.
    Platform::Button& free = UiKit::MakeButton(sprites, root, "", ButtonStyle::Primary, -125.0f, {220.0f, 90.0f});
    free.GetGameObject().SetName("BuyButton");
    card.BuyButton = &free;
    card.PriceText = free.GetGameObject().GetComponentInChildren<Platform::Text>(true);
    // The card's own texts as they stand ("Free", "Select Me", the countdown).
    card.PriceText->SetUpperCase(false);
    // The foil the finger scratches off.
    auto& foil = UiKit::MakeRect(root, "ScratchCover", {270.0f, 350.0f});
    auto& foilImage = foil.GetGameObject().AddComponent<Platform::RawImage>();
    foilImage.SetColor(FoilColor);
    auto& mask = foil.GetGameObject().AddComponent<ScratchCard::ScratchCardMaskUI>();
    foil.GetGameObject().AddComponent<ScratchCard::ScratchCardMaskUIDissolve>();
    // The hint lies on the foil, so it must not catch the finger meant for the foil beneath it.
    UiKit::MakeLabel(foil.GetGameObject(), "Scratch!", 40.0f, Theme::MutedText, {260.0f, 60.0f}, {0.0f, -140.0f}, true)
        .SetRaycastTarget(false);
    card._lockOverlay = &mask;
    // Over the foil until the card is chosen.
    Platform::Button& cover = UiKit::MakeButton(sprites, root, "", ButtonStyle::Secondary, 0.0f, {290.0f, 370.0f});
    cover.GetGameObject().SetName("Cover");
    card._cover = &cover;
    card._coverText = cover.GetGameObject().GetComponentInChildren<Platform::Text>(true);
    // The text area is enlarged to 270 by 300, nearly the whole 290 by 370 cover, so that a longer
    // text has room to wrap.
    if (Platform::Text* text = card._coverText.Get()) {
        text->SetUpperCase(false);
        text->SetFontSize(40.0f);
        text->GetGameObject().GetComponent<Platform::RectTransform>()->SetSizeDelta({270.0f, 300.0f});
    }
    // A locked card: the cover under a shade and a lock.
    auto& locker = UiKit::MakeRect(root, "Locker", {290.0f, 370.0f});
    auto& shade = locker.GetGameObject().AddComponent<Platform::Image>();
    shade.SetColor({0.0f, 0.0f, 0.0f, 0.35f});
    UiKit::MakeLabel(locker.GetGameObject(), "Locked", 34.0f, Theme::TitleText, {260.0f, 50.0f}, {0.0f, 150.0f}, true)
        .SetRaycastTarget(false);
    // Built hidden, so a card appears unlocked until something activates the object kept in
    // _locker.
    locker.GetGameObject().SetActive(false);
    card._locker = &locker.GetGameObject();
}

void BuildCurrenciesBar(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("ShopWindowCurrenciesPanel");
    auto& rect = root.AddComponent<Platform::RectTransform>();
    // Both anchors are at the top centre, so the bar keeps its distance of 90 from the top edge at
    // any screen height.
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetSizeDelta({960.0f, 120.0f});
    rect.SetAnchoredPosition({0.0f, -90.0f});
    auto& bar = root.AddComponent<ShopWindowCurrenciesPanel>();
    // Over the menu's own bar, which it hides while the shop is open.
    auto& strip = UiKit::MakeRect(root, "Strip", {1080.0f, 150.0f});
    auto& stripImage = strip.GetGameObject().AddComponent<Platform::Image>();
    stripImage.SetColor(Theme::ScreenCover);
    const std::vector<CurrenciesType> kinds{CurrenciesType::Coins, CurrenciesType::Diamonds, CurrenciesType::Experience};
    // The same places that ShopWindow uses for its spawn positions, so that the counters and the
    // spawned items agree on them. They must have an entry for each currency in kinds.
    const auto places = RefillPlaceTypeExt::GetShopWindowAttractorPlaceTypes();
    const float step = 960.0f / static_cast<float>(kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) {
        // Each counter is centred in an equal share of the 960 width. Three currencies give a step
        // of 320 and centres at -320, 0 and 320, and each counter is 300 wide, which leaves a gap
        // of 20.
        const float x = -480.0f + step * (static_cast<float>(i) + 0.5f);
        EconomyTemplates::MakeCounter(sprites, bar, kinds[i], places.at(kinds[i]), {x, 0.0f}, step - 20.0f);
    }
    EconomyTemplates::MakeBag(sprites, bar, {0.0f, -120.0f});
    UiKit::AddFade(bar);
}

} // namespace

// Each key is checked on its own, so a look registered earlier is kept and a repeated call adds
// nothing. The builders hold the plain sprites pointer, so the library has to stay alive for as
// long as the registry may run them.
void ShopTemplates::Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites) {
    if (!prefabs.IsRegistered(ShopWindow::TemplateKey)) {
        prefabs.Register(std::string(ShopWindow::TemplateKey), [sprites](Platform::GameObject& root) { BuildShopWindow(sprites, root); });
    }
    if (!prefabs.IsRegistered(ShopScreenPanel::TemplateKey)) {
        prefabs.Register(std::string(ShopScreenPanel::TemplateKey),
                         [sprites](Platform::GameObject& root) { BuildShopScreen(sprites, root); });
    }
    if (!prefabs.IsRegistered(DailyShopCardsFactory::TemplateKey)) {
        prefabs.Register(std::string(DailyShopCardsFactory::TemplateKey),
                         [sprites](Platform::GameObject& root) { BuildDailyCard(sprites, root); });
    }
    if (!prefabs.IsRegistered(ShopWindow::CurrenciesPanelKey)) {
        prefabs.Register(std::string(ShopWindow::CurrenciesPanelKey),
                         [sprites](Platform::GameObject& root) { BuildCurrenciesBar(sprites, root); });
    }
}

} // namespace Veltrane::App
