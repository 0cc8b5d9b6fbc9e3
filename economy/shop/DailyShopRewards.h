#pragma once

#include "economy/shop/DailyRewardSystem.h"
#include "economy/shop/ScratchCard.h"
#include "economy/shop/ShopItems.h"
#include "platform/async/Lifetime.h"
#include "platform/di/Container.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/CanvasGroup.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltrane::App {

// One free card: covered ("Select Me") until chosen, then scratched; a revealed scratch claims
// it through its panel. Its buy button takes no taps.
class DailyShopItem final : public ShopItem {
    MG_CLASS(DailyShopItem, "Veltrane.App");
    using InjectBase = ShopItem;

    static constexpr std::string_view SelectMe = "Select Me";
    static constexpr std::string_view FreeText = "Free";
    static constexpr float FadeDuration = 0.25f;

    // Authored.
    Platform::Ref<Platform::CanvasGroup> _canvasGroup;
    Platform::Ref<ScratchCard::ScratchCardMaskUI> _lockOverlay;
    Platform::Ref<Platform::Text> _name;
    Platform::Ref<Platform::GameObject> _locker;
    Platform::Ref<Platform::Button> _cover;
    Platform::Ref<Platform::Text> _coverText;

    // The card's icon comes from the render system's sprites (none without one).
    void Construct(Platform::RenderSystem* render) { _render = render; }

    void Setup(Product reward, std::function<void()> onReviled, std::function<void()> revealProgressChanged);
    void RemoveCover();
    void Hide();
    void SetLocked(bool locked);
    void SetTimeToNext(const std::string& time);
    void ClearScratch();

    void OnClick() override;
    // The panel's claim: succeeds at once.
    Platform::Task<> OnBuy() override;
    CurrenciesType Resource() const noexcept { return _resource; }
    float Count() const noexcept { return _count; }

protected:
    void SetPurchaseProduct() override {}
    void UpdatePrice() override;
    void OnSuccess() override;

private:
    void OnDestroy() override { _scratchListening.reset(); }

    Platform::RenderSystem* _render = nullptr;
    std::function<void()> _revealProgressChanged;
    std::function<void()> _onReviled;
    CurrenciesType _resource = CurrenciesType::None;
    float _count = 0.0f;
    std::optional<Platform::Lifetime> _scratchListening;
    std::optional<Platform::Lifetime> _coverListening;
};

// Makes a free card under a parent, injected.
class DailyShopCardsFactory final : public Platform::IFactory<DailyShopItem*, Platform::GameObject*> {
public:
    static constexpr std::string_view TemplateKey = "UI/DailyShopCard";
    void Construct(Platform::Container& container) { _container = &container; }
    DailyShopItem* Create(Platform::GameObject* parent) override;

private:
    Platform::Container* _container = nullptr;
};

// The shop tab's free cards: three a day; one chosen, scratched and claimed, then all locked with
// the time left until the next local midnight.
class DailyShopRewardPanel final : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(DailyShopRewardPanel, "Veltrane.App");

    static constexpr double CheckInterval = 2.0;
    static constexpr double OpenedFor = 2.0;

    void Construct(std::shared_ptr<DailyRewardSystem> dailyRewardSystem, Platform::Factory<DailyShopItem*, Platform::GameObject*>* cards) {
        _dailyRewardSystem = std::move(dailyRewardSystem);
        _cards = cards;
    }

    // Authored: the cards' parent.
    Platform::Ref<Platform::RectTransform> _rewardsContainer;

    // By the tab's panel when it loads: the daily check, every 2 s while the panel exists.
    void Initialize();
    void OnDailyResetDetected() { GenerateCards(); }
    const std::vector<Platform::Ref<DailyShopItem>>& Cards() const noexcept { return _rewardButtons; }

    static std::string TimeLeftText(Platform::TimeSpan left);

private:
    void OnEnable() override;
    void Update() override;
    void GenerateCards();
    void RevealProgressChanged(int index);
    Platform::Task<> ClaimReward(int index);
    Platform::Task<> OpenCards();
    void UpdateTimerUI();
    void CheckForClaimStatusChange();
    Platform::Task<> PeriodicCheck();

    std::shared_ptr<DailyRewardSystem> _dailyRewardSystem;
    Platform::Factory<DailyShopItem*, Platform::GameObject*>* _cards = nullptr;
    std::vector<Platform::Ref<DailyShopItem>> _rewardButtons;
    bool _cachedClaimRewards = false;
    bool _checking = false;
};

} // namespace Veltrane::App
