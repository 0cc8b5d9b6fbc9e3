#pragma once

#include "economy/shop/ShopItems.h"
#include "platform/anim/Ease.h"
#include "platform/base/TypeName.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

#include "platform/async/Lifetime.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Veltrane::App {

// The store packs of a shop screen as horizontal pages, one centred at a time: swiped or paged
// with two buttons, snapping with an eased move. Pages and the strip are anchored at (0, 0.5)
// with their pivot there, so a page's x is its left edge in the strip and the strip's x its
// offset in the viewport.
class HorizontalSwipeOffers final : public Platform::Component,
                                    public Platform::IBeginDragHandler,
                                    public Platform::IDragHandler,
                                    public Platform::IEndDragHandler {
public:
    MG_TYPE_NAME(HorizontalSwipeOffers, "Veltrane.App");

    // Authored settings.
    float swipeThreshold = 50.0f;
    float snapDuration = 0.3f;
    Platform::Ease snapEase = Platform::Ease::OutQuad;
    float itemSpacing = 20.0f;
    bool debugMode = false;
    bool useNavigationButtons = true;
    Platform::Ref<Platform::Button> leftButton;
    Platform::Ref<Platform::Button> rightButton;
    bool autoHideButtons = true;
    float buttonFadeDuration = 0.2f;
    Platform::Ref<Platform::RectTransform> container;
    Platform::Ref<Platform::RectTransform> viewport;
    std::vector<Platform::Ref<ShopItem>> offers;

    // (new current index) after a snap; (removed index, new current index) after a removal.
    std::function<void(int)> OnOfferChangedEvent;
    std::function<void(int, int)> OnOfferRemovedEvent;

    // Keeps the pages whose product is on offer, in their authored order, and centres page 0.
    // The pages' items must be initialised already.
    void Initialize(const std::vector<std::string>& availableOffers);
    void RemoveOfferByProductId(const std::string& id);
    void RemoveOffer(int index);
    void RemoveCurrentOffer() { RemoveOffer(currentOfferIndex); }
    void NextOffer();
    void PreviousOffer();
    void GoToOffer(int index);
    void RefreshLayout();

    int GetCurrentOfferIndex() const noexcept { return currentOfferIndex; }
    int GetTotalOffers() const noexcept { return static_cast<int>(offers.size()); }
    bool HasOffers() const noexcept { return !offers.empty(); }
    Platform::RectTransform* GetCurrentOffer() const { return GetOfferAt(currentOfferIndex); }
    Platform::RectTransform* GetOfferAt(int index) const;
    bool CanGoNext() const noexcept { return currentOfferIndex < maxOfferIndex; }
    bool CanGoPrevious() const noexcept { return currentOfferIndex > 0; }
    bool IsInitialized() const noexcept { return isInitialized; }
    // The anchored x of page i, and the strip x that centres it (read by tests and the debug log).
    float OfferX(int index) const;
    float CenteringX(int index) const;
    float OfferWidth() const noexcept { return offerWidth; }
    float TotalContentWidth() const noexcept { return totalContentWidth; }

    // The editor's commands.
    void ForceInitialize();
    void DebugInfo();

    void OnBeginDrag(Platform::PointerEventData& data) override;
    void OnDrag(Platform::PointerEventData& data) override;
    void OnEndDrag(Platform::PointerEventData& data) override;

private:
    void OnDestroy() override;
    void InitializeOffers();
    float GetViewportWidth() const;
    void CenterOfferImmediate(int index);
    float ClampContainerPosition(float x) const;
    int ClosestOffer() const;
    void SnapToOffer(int target);
    void StopSnap();
    void UpdateNavigationButtons();
    void SetButtonState(Platform::Button* button, bool on);
    void SetShown(bool shown);
    void OnOfferChanged(int newIndex);
    void OnOfferRemoved(int removedIndex, int newCurrentIndex);

    glm::vec2 startDragPosition{0.0f};
    glm::vec2 startContainerPosition{0.0f};
    int currentOfferIndex = 0;
    bool isDragging = false;
    float offerWidth = 0.0f;
    float totalContentWidth = 0.0f;
    int maxOfferIndex = -1;
    bool isInitialized = false;
    std::optional<Platform::Lifetime> _buttonsLife;
};

} // namespace Veltrane::App
