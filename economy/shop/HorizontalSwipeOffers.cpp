/*
 * Pages through shop offers laid side by side on a strip that moves behind a viewport.
 * InitializeOffers measures the first page and places all of them, and the centring, clamping and
 * closest-page sums rest on those positions, so it has to run again whenever the list or the
 * layout changes. Drags move the strip directly, while buttons, finished drags and removals go
 * through SnapToOffer, which sets the current index at once and reports the change when its tween
 * completes. Paging buttons follow the current index and the last one.
 */
#include "economy/shop/HorizontalSwipeOffers.h"

#include "platform/anim/SceneTweens.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Veltrane::App {

namespace {

// With anchor and pivot at the left middle, an anchored x is the distance from the parent's left
// edge to the element's own left edge. The position sums below depend on this.
const glm::vec2 LeftMiddle{0.0f, 0.5f};

void PlaceAtLeftMiddle(Platform::RectTransform& rect) {
    rect.SetAnchors(LeftMiddle, LeftMiddle);
    rect.SetPivot(LeftMiddle);
}

} // namespace

void HorizontalSwipeOffers::Initialize(const std::vector<std::string>& availableOffers) {
    // Walks backwards, so that erasing an entry doesn't shift the ones still to be checked.
    for (int i = static_cast<int>(offers.size()) - 1; i >= 0; --i) {
        ShopItem* item = offers[static_cast<size_t>(i)].Get();
        const std::string id = item != nullptr ? item->ProductId() : std::string();
        if (std::find(availableOffers.begin(), availableOffers.end(), id) == availableOffers.end()) {
            if (item != nullptr) {
                Platform::RectTransform* root = item->Root.Get();
                (root != nullptr ? root->GetGameObject() : item->GetGameObject()).SetActive(false);
            }
            offers.erase(offers.begin() + i);
        }
    }
    if (useNavigationButtons) {
        // A second initialisation replaces the first one's listeners.
        _buttonsLife.emplace();
        if (Platform::Button* left = leftButton.Get()) {
            left->OnClick().Subscribe(*_buttonsLife, [this] { PreviousOffer(); });
        }
        if (Platform::Button* right = rightButton.Get()) {
            right->OnClick().Subscribe(*_buttonsLife, [this] { NextOffer(); });
        }
    }
    // Has to come before centring, which uses the page width and last index set here.
    InitializeOffers();
    if (HasOffers()) {
        CenterOfferImmediate(currentOfferIndex);
    }
    // Set before the buttons are updated, because UpdateNavigationButtons does nothing until this
    // flag is up.
    isInitialized = true;
    UpdateNavigationButtons();
}

// Lays out the offers as they stand, without filtering them or subscribing the buttons, and goes
// back to the first page.
void HorizontalSwipeOffers::ForceInitialize() {
    InitializeOffers();
    currentOfferIndex = 0;
    if (HasOffers()) {
        CenterOfferImmediate(0);
    }
    isInitialized = true;
    UpdateNavigationButtons();
}

void HorizontalSwipeOffers::SetShown(bool shown) {
    // Nothing to page through: neither the strip nor its buttons show.
    if (Platform::RectTransform* strip = container.Get()) {
        strip->GetGameObject().SetActive(shown);
    }
    for (Platform::Button* button : {leftButton.Get(), rightButton.Get()}) {
        if (button != nullptr) {
            button->GetGameObject().SetActive(shown);
        }
    }
}

void HorizontalSwipeOffers::InitializeOffers() {
    // Pending layout must be applied first, or the widths read below could be stale.
    Platform::Canvas::ForceUpdateCanvases();
    // An empty list gives -1, so every index fails the range checks against it.
    maxOfferIndex = static_cast<int>(offers.size()) - 1;
    if (offers.empty()) {
        // No page 0 to take a width from.
        offerWidth = 0.0f;
        totalContentWidth = 0.0f;
        SetShown(false);
        return;
    }
    SetShown(true);
    Platform::RectTransform* first = offers[0].Get() != nullptr ? offers[0]->Root.Get() : nullptr;
    // The first page's width stands for all pages. If its rect has no width, the size delta is
    // tried, then a fixed 200.
    offerWidth = first != nullptr ? first->GetRect().width : 0.0f;
    if (offerWidth <= 0.0f && first != nullptr) {
        offerWidth = first->SizeDelta().x;
    }
    if (offerWidth <= 0.0f) {
        offerWidth = 200.0f;
        Platform::Log::Error("Cannot determine offer width! Check offer RectTransform settings.");
    }
    const float vw = GetViewportWidth();
    for (size_t i = 0; i < offers.size(); ++i) {
        Platform::RectTransform* root = offers[i].Get() != nullptr ? offers[i]->Root.Get() : nullptr;
        // A missing page is skipped but keeps its slot, since x is worked out from the index.
        if (root == nullptr) {
            continue;
        }
        PlaceAtLeftMiddle(*root);
        // Page 0 sits in the middle of the viewport when the strip is at 0. With a viewport of
        // 1000, pages of 300 and spacing of 20, the pages start at 350, 670 and 990.
        const float x = vw / 2.0f - offerWidth / 2.0f + (offerWidth + itemSpacing) * static_cast<float>(i);
        root->SetAnchoredPosition({x, 0.0f});
        if (debugMode) {
            Platform::Log::Debug(Platform::Format("Offer {0}: positioned at x={1}, width={2}", static_cast<int>(i), x, offerWidth));
        }
    }
    // Leaves the same margin after the last page as before the first. In the example above three
    // pages give 1000 + 320 * 2 = 1640: the last page ends at 1290, with 350 to spare.
    totalContentWidth = vw + (offerWidth + itemSpacing) * static_cast<float>(offers.size() - 1);
    if (Platform::RectTransform* strip = container.Get()) {
        PlaceAtLeftMiddle(*strip);
        strip->SetSizeDelta({totalContentWidth, strip->SizeDelta().y});
    }
}

float HorizontalSwipeOffers::GetViewportWidth() const {
    Platform::Canvas::ForceUpdateCanvases();
    const float width = viewport.Get() != nullptr ? viewport->GetRect().width : 0.0f;
    if (width > 0.0f) {
        return width;
    }
    Platform::Log::Error("Viewport width is 0! Check viewport RectTransform settings.");
    return static_cast<float>(Platform::Screen::Width());
}

// The page's left edge within the strip, or 0 for a bad index or a missing page or root.
float HorizontalSwipeOffers::OfferX(int index) const {
    if (index < 0 || index >= GetTotalOffers() || offers[static_cast<size_t>(index)].Get() == nullptr) {
        return 0.0f;
    }
    Platform::RectTransform* root = offers[static_cast<size_t>(index)]->Root.Get();
    return root != nullptr ? root->AnchoredPosition().x : 0.0f;
}

// The strip position that puts a page's middle on the viewport's middle. With the same numbers,
// pages 0, 1 and 2 need 0, -320 and -640.
float HorizontalSwipeOffers::CenteringX(int index) const { return GetViewportWidth() / 2.0f - (OfferX(index) + offerWidth / 2.0f); }

void HorizontalSwipeOffers::CenterOfferImmediate(int index) {
    Platform::RectTransform* strip = container.Get();
    if (strip == nullptr || index < 0 || index > maxOfferIndex) {
        return;
    }
    float x = CenteringX(index);
    // During a drag the strip is kept within the range the drag itself may reach.
    if (isDragging) {
        x = ClampContainerPosition(x);
    }
    strip->SetAnchoredPosition({x, 0.0f});
    if (debugMode) {
        Platform::Log::Debug(
            Platform::Format("Centered offer {0}: offerCenter={1}, containerX={2}", index, OfferX(index) + offerWidth / 2.0f, x));
    }
}

float HorizontalSwipeOffers::ClampContainerPosition(float x) const {
    if (!HasOffers()) {
        return x;
    }
    const float lowest = CenteringX(maxOfferIndex);
    const float highest = CenteringX(0);
    // The strip moves left as the index grows, so the last page gives the lower bound: -640 to 0
    // in the example. If the last page has no root, its position reads as 0 and its bound comes
    // out above the first one; std::min keeps the bounds in the order std::clamp requires.
    return std::clamp(x, std::min(lowest, highest), highest);
}

int HorizontalSwipeOffers::ClosestOffer() const {
    Platform::RectTransform* strip = container.Get();
    if (strip == nullptr) {
        return currentOfferIndex;
    }
    const float vw = GetViewportWidth();
    const float stripX = strip->AnchoredPosition().x;
    int closest = 0;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < GetTotalOffers(); ++i) {
        // Distance between the page's middle and the viewport's middle. With the strip at -400 the
        // three pages are 400, 80 and 240 away, so page 1 wins; on a tie the lower index stays.
        const float distance = std::fabs(stripX + OfferX(i) + offerWidth / 2.0f - vw / 2.0f);
        if (distance < best) {
            best = distance;
            closest = i;
        }
    }
    return closest;
}

void HorizontalSwipeOffers::OnBeginDrag(Platform::PointerEventData& data) {
    if (!isInitialized || container.Get() == nullptr) {
        return;
    }
    isDragging = true;
    startDragPosition = data.position;
    startContainerPosition = container->AnchoredPosition();
    // A running snap would pull the strip away from the finger. Its completion is lost too, so the
    // change is reported by the snap that ends this drag.
    StopSnap();
}

void HorizontalSwipeOffers::OnDrag(Platform::PointerEventData& data) {
    if (!isDragging || !isInitialized || container.Get() == nullptr) {
        return;
    }
    const float travel = data.position.x - startDragPosition.x;
    // Measured from the start of the drag and not from the last event, so after pulling 100 past
    // an end the finger has to come back those 100 before the strip moves again.
    container->SetAnchoredPosition({ClampContainerPosition(startContainerPosition.x + travel), 0.0f});
}

void HorizontalSwipeOffers::OnEndDrag(Platform::PointerEventData& data) {
    if (!isDragging || !isInitialized) {
        return;
    }
    isDragging = false;
    const float travel = data.position.x - startDragPosition.x;
    int target = currentOfferIndex;
    // A long swipe moves one page at most, however far it went, and at either end it returns to
    // the current page. A shorter drag settles on whichever page is closest.
    if (std::fabs(travel) > swipeThreshold) {
        if (travel > 0.0f && CanGoPrevious()) {
            target = currentOfferIndex - 1;
        } else if (travel < 0.0f && CanGoNext()) {
            target = currentOfferIndex + 1;
        }
    } else {
        target = ClosestOffer();
    }
    SnapToOffer(target);
}

void HorizontalSwipeOffers::NextOffer() {
    if (CanGoNext()) {
        SnapToOffer(currentOfferIndex + 1);
    }
}

void HorizontalSwipeOffers::PreviousOffer() {
    if (CanGoPrevious()) {
        SnapToOffer(currentOfferIndex - 1);
    }
}

void HorizontalSwipeOffers::GoToOffer(int index) {
    if (index >= 0 && index <= maxOfferIndex) {
        SnapToOffer(index);
    }
}

void HorizontalSwipeOffers::StopSnap() {
    if (Platform::RectTransform* strip = container.Get()) {
        // The strip itself is the key its tween is found by, so this ends the snap without
        // touching the button fades.
        Platform::KillTweens(strip);
    }
}

void HorizontalSwipeOffers::SnapToOffer(int target) {
    Platform::RectTransform* strip = container.Get();
    if (strip == nullptr || target < 0 || target > maxOfferIndex) {
        return;
    }
    StopSnap();
    // Changed before the strip arrives, so quick taps on a button count on from the new target and
    // not from the page still in view.
    currentOfferIndex = target;
    // A killed tween (a new snap, a drag, a removal, the carousel's end) never completes.
    Platform::TweenAnchoredPositionX(*strip, CenteringX(target), snapDuration).SetEase(snapEase).OnComplete([this] {
        OnOfferChanged(currentOfferIndex);
        UpdateNavigationButtons();
    });
}

// For a changed viewport or page size: measures again and puts the current page back in the centre
// without a tween or a change event.
void HorizontalSwipeOffers::RefreshLayout() {
    if (!isInitialized) {
        return;
    }
    InitializeOffers();
    CenterOfferImmediate(currentOfferIndex);
    UpdateNavigationButtons();
}

Platform::RectTransform* HorizontalSwipeOffers::GetOfferAt(int index) const {
    if (index < 0 || index >= GetTotalOffers() || offers[static_cast<size_t>(index)].Get() == nullptr) {
        return nullptr;
    }
    return offers[static_cast<size_t>(index)]->Root.Get();
}

void HorizontalSwipeOffers::RemoveOfferByProductId(const std::string& id) {
    // A removal moves the next page into the removed one's index, so the walk stays there.
    for (int i = 0; i < GetTotalOffers();) {
        ShopItem* item = offers[static_cast<size_t>(i)].Get();
        if (item != nullptr && item->ProductId() == id) {
            const int before = GetTotalOffers();
            RemoveOffer(i);
            // RemoveOffer refuses to take the last remaining page. The count then stays the same
            // and the walk moves on; continuing regardless would repeat the same index forever.
            if (GetTotalOffers() < before) {
                continue;
            }
        }
        ++i;
    }
}

void HorizontalSwipeOffers::RemoveOffer(int index) {
    if (index < 0 || index >= GetTotalOffers()) {
        Platform::Log::Warning(Platform::Format("Cannot remove offer at index {0}. Index out of range.", index));
        return;
    }
    if (GetTotalOffers() < 2) {
        Platform::Log::Warning("Cannot remove the last offer.");
        return;
    }
    // Ends a snap still heading for a position worked out from the old layout.
    StopSnap();
    if (ShopItem* item = offers[static_cast<size_t>(index)].Get()) {
        Platform::RectTransform* root = item->Root.Get();
        (root != nullptr ? root->GetGameObject() : item->GetGameObject()).SetActive(false);
    }
    offers.erase(offers.begin() + index);
    // Sets the new last index and closes the gap; the choice of the next page below needs both.
    InitializeOffers();
    int next = currentOfferIndex;
    // With four pages and page 2 current, removing page 0 gives 1, and removing page 2 gives 2,
    // the page that moved into its slot. Removing page 3 while it is current gives 2, the new last
    // one. A removal further right changes nothing.
    if (index < currentOfferIndex) {
        next = currentOfferIndex - 1;
    } else if (index == currentOfferIndex) {
        next = std::min(currentOfferIndex, maxOfferIndex);
    }
    next = std::clamp(next, 0, std::max(maxOfferIndex, 0));
    if (index < currentOfferIndex) {
        // The same page keeps the centre under its new index.
        currentOfferIndex = next;
        // The page has just moved one slot to the left. Moving the strip with it at once keeps the
        // picture still, and the snap below has no distance left to cover.
        CenterOfferImmediate(next);
    }
    SnapToOffer(next);
    // Reported right away, while the change event waits for the snap to complete.
    OnOfferRemoved(index, next);
    UpdateNavigationButtons();
    if (debugMode) {
        Platform::Log::Debug(Platform::Format("Removed offer at index {0}. New current index: {1}", index, next));
    }
}

void HorizontalSwipeOffers::UpdateNavigationButtons() {
    if (!useNavigationButtons || !isInitialized) {
        return;
    }
    // With no offers the last index is -1, so both buttons are off at index 0.
    SetButtonState(leftButton.Get(), currentOfferIndex > 0);
    SetButtonState(rightButton.Get(), currentOfferIndex < maxOfferIndex);
}

void HorizontalSwipeOffers::SetButtonState(Platform::Button* button, bool on) {
    if (button == nullptr) {
        return;
    }
    if (!autoHideButtons) {
        button->SetInteractable(on);
        return;
    }
    Platform::GameObject& object = button->GetGameObject();
    // The group is added on first use, so a button needs none set up in its scene.
    auto* group = object.GetComponent<Platform::CanvasGroup>();
    if (group == nullptr) {
        group = &object.AddComponent<Platform::CanvasGroup>();
    }
    // Stops an earlier fade, which would otherwise compete with the new one for the same alpha.
    Platform::KillTweens(group);
    Platform::TweenAlpha(*group, on ? 1.0f : 0.0f, buttonFadeDuration);
    // Takes effect at once and not at the end of the fade, so a button on its way out takes no
    // more taps and lets touches through to what lies behind it.
    group->SetInteractable(on);
    group->SetBlocksRaycasts(on);
}

// Runs at the end of each completed snap, including one that returned to the same page, so a
// listener may get an index it already has.
void HorizontalSwipeOffers::OnOfferChanged(int newIndex) {
    if (OnOfferChangedEvent) {
        OnOfferChangedEvent(newIndex);
    }
}

void HorizontalSwipeOffers::OnOfferRemoved(int removedIndex, int newCurrentIndex) {
    if (OnOfferRemovedEvent) {
        OnOfferRemovedEvent(removedIndex, newCurrentIndex);
    }
}

void HorizontalSwipeOffers::DebugInfo() {
    Platform::Log::Info("=== SWIPE OFFERS DEBUG ===");
    // Reading the width forces a canvas update, so this dump can itself bring the layout up to
    // date.
    Platform::Log::Info(Platform::Format("Viewport width: {0}", GetViewportWidth()));
    Platform::Log::Info(Platform::Format("Offer width: {0}", offerWidth));
    Platform::Log::Info(Platform::Format("Total content width: {0}", totalContentWidth));
    if (Platform::RectTransform* strip = container.Get()) {
        Platform::Log::Info(Platform::Format("Container width: {0}", strip->GetRect().width));
        Platform::Log::Info(Platform::Format("Container position: {0}", strip->AnchoredPosition().x));
    }
    Platform::Log::Info(Platform::Format("Current index: {0}", currentOfferIndex));
    for (int i = 0; i < GetTotalOffers(); ++i) {
        if (Platform::RectTransform* root = GetOfferAt(i)) {
            Platform::Log::Info(Platform::Format("Offer {0}: pos={1}, size={2}, pivot={3}, anchors=({4},{5})", i,
                                                 root->AnchoredPosition().x, root->GetRect().width, root->Pivot().x, root->AnchorMin().x,
                                                 root->AnchorMax().x));
        }
    }
}

void HorizontalSwipeOffers::OnDestroy() {
    // The snap's completion captures this object and must not run after it is gone.
    StopSnap();
    _buttonsLife.reset();
    for (Platform::Button* button : {leftButton.Get(), rightButton.Get()}) {
        if (button != nullptr) {
            // Only buttons that have a group can have a fade running; the tweens are keyed by the
            // group, not the button.
            if (auto* group = button->GetGameObject().GetComponent<Platform::CanvasGroup>()) {
                Platform::KillTweens(group);
            }
        }
    }
}

} // namespace Veltrane::App
