/*
 * Runs the shop's free cards from cover to payout. The panel builds one card per rolled reward and
 * hands each two callbacks: taking off the cover hides the other cards, and a finished scratch
 * starts the claim. The claim is recorded first, then paid out by the card, then all masks are
 * opened for a moment, and the row is rebuilt locked. Update keeps the countdown running and
 * rebuilds the row when the claimed flag drops, while a separate loop drives the daily check.
 */
#include "economy/shop/DailyShopRewards.h"

#include "core/widgets/UiKit.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiTweens.h"

#include <cmath>

namespace Veltrane::App {

void DailyShopItem::Setup(Product reward, std::function<void()> onReviled, std::function<void()> revealProgressChanged) {
    _purchaseProduct = std::move(reward);
    _onReviled = std::move(onReviled);
    if (Platform::Button* buy = BuyButton.Get()) {
        buy->SetInteractable(false);
    }
    ScratchCard::ScratchCardMaskUI* mask = _lockOverlay.Get();
    if (mask != nullptr) {
        mask->GetGameObject().SetActive(true);
    }
    _revealProgressChanged = std::move(revealProgressChanged);
    if (mask != nullptr) {
        // A fresh lifetime drops the subscription of an earlier Setup, so a reused card does not
        // report its reveal twice.
        _scratchListening.emplace();
        mask->RevealProgressChanged().Subscribe(*_scratchListening, [this](const ScratchCard::RevealProgress& report) {
            // Each report with the revealed flag calls back; repeats do no harm, as the claimed
            // flag turns away a second claim.
            if (report.revealed && _onReviled) {
                _onReviled();
            }
        });
    }
    const auto& payouts = _purchaseProduct->ProductDefinitions;
    // Only the first payout decides the icon and the amount reported to analytics; the purchase
    // handler still gets the whole product.
    if (!payouts.empty()) {
        _resource = Platform::Enums::RequireFromText<CurrenciesType>(payouts.front().Type);
        _count = payouts.front().Quantity;
        if (Platform::Image* icon = Icon.Get(); icon != nullptr && _iconsConfig) {
            icon->SetSprite(Core::UiKit::Sprite(_render ? &_render->Sprites() : nullptr,
                                                _iconsConfig->GetCurrenciesIconConfig(_resource).SmallPackIcon.Key()));
        }
    }
    if (Platform::Button* cover = _cover.Get()) {
        _coverListening.emplace();
        cover->OnClick().Subscribe(*_coverListening, [this] {
            // The first tap only.
            _coverListening.reset();
            RemoveCover();
        });
    }
    Initialize();
}

void DailyShopItem::UpdatePrice() {
    if (Platform::Text* text = PriceText.Get()) {
        text->SetText(std::string(FreeText));
    }
}

void DailyShopItem::RemoveCover() {
    if (Platform::Button* cover = _cover.Get()) {
        cover->GetGameObject().SetActive(false);
    }
    // Lets the panel hide the other cards, which makes the choice final for this row.
    if (_revealProgressChanged) {
        _revealProgressChanged();
    }
}

void DailyShopItem::Hide() {
    // Without its listeners a hidden card can be neither uncovered nor claimed, even while it is
    // still fading out.
    _scratchListening.reset();
    _coverListening.reset();
    if (Platform::Button* buy = BuyButton.Get()) {
        buy->SetInteractable(false);
    }
    if (Platform::Button* cover = _cover.Get()) {
        cover->SetInteractable(false);
    }
    if (Platform::GameObject* locker = _locker.Get()) {
        locker->SetActive(true);
    }
    if (Platform::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetInteractable(false);
        Platform::TweenAlpha(*group, 0.0f, FadeDuration);
    }
}

void DailyShopItem::SetLocked(bool locked) {
    // Only unlocking writes the cover text; a locked card gets the remaining time through
    // SetTimeToNext.
    if (!locked) {
        if (Platform::Text* text = _coverText.Get()) {
            text->SetText(std::string(SelectMe));
        }
    }
    if (Platform::GameObject* locker = _locker.Get()) {
        locker->SetActive(locked);
    }
}

void DailyShopItem::SetTimeToNext(const std::string& time) {
    if (Platform::Text* text = _coverText.Get()) {
        text->SetText(time);
    }
}

void DailyShopItem::ClearScratch() {
    if (ScratchCard::ScratchCardMaskUI* mask = _lockOverlay.Get()) {
        mask->GetGameObject().SetActive(false);
    }
}

void DailyShopItem::OnClick() {
    if (!_purchaseProduct) {
        return;
    }
    if (_analyticsController) {
        _analyticsController->DailyRewardItemClickedEvent(_purchaseProduct->Id);
    }
    StartTask(OnBuy());
}

Platform::Task<> DailyShopItem::OnBuy() {
    // Nothing is awaited here, so the payout is already applied when the awaiting claim goes on.
    if (_purchaseProduct) {
        OnSuccess();
    }
    co_return;
}

void DailyShopItem::OnSuccess() {
    // Subscribers hear of the success before the purchase is applied, so they can't count on the
    // new balance yet.
    _successBuy.OnNext(*_purchaseProduct);
    _purchaseHandler->ApplyPurchase(*_purchaseProduct);
    if (_analyticsController) {
        // Analytics takes whole units, so the fraction is cut off: 2.9 is reported as 2.
        _analyticsController->DailyRewardReceivedEvent(_resource, static_cast<int32_t>(std::trunc(_count)));
    }
}

DailyShopItem* DailyShopCardsFactory::Create(Platform::GameObject* parent) {
    return &_container->InstantiateTemplate<DailyShopItem>(TemplateKey, parent);
}

void DailyShopRewardPanel::Initialize() {
    // The loop below has no end of its own, so a second call must not start another one beside it.
    if (_checking) {
        return;
    }
    _checking = true;
    StartTask(PeriodicCheck());
}

Platform::Task<> DailyShopRewardPanel::PeriodicCheck() {
    while (true) {
        _dailyRewardSystem->CheckDailyReset();
        co_await Platform::Delay(CheckInterval);
    }
}

void DailyShopRewardPanel::OnEnable() {
    if (!_dailyRewardSystem) {
        return;
    }
    // Taken before the row is built, so the next Update doesn't see an old change and build the
    // same row again.
    _cachedClaimRewards = _dailyRewardSystem->HasClaimedToday.Value();
    GenerateCards();
}

void DailyShopRewardPanel::Update() {
    if (!_dailyRewardSystem) {
        return;
    }
    CheckForClaimStatusChange();
    if (_dailyRewardSystem->HasClaimedToday.Value()) {
        UpdateTimerUI();
    }
}

void DailyShopRewardPanel::GenerateCards() {
    // The old cards are destroyed before their references are cleared; otherwise they would stay
    // under the container beside the new row.
    for (const auto& card : _rewardButtons) {
        if (DailyShopItem* live = card.Get()) {
            live->GetGameObject().Destroy();
        }
    }
    _rewardButtons.clear();
    Platform::RectTransform* parent = _rewardsContainer.Get();
    if (_cards == nullptr || parent == nullptr) {
        return;
    }
    const auto& rewards = _dailyRewardSystem->TodaysRewards;
    const float step = 320.0f;
    for (size_t i = 0; i < rewards.size(); ++i) {
        DailyShopItem* card = _cards->Create(&parent->GetGameObject());
        const int index = static_cast<int>(i);
        if (auto* rect = card->GetGameObject().GetComponent<Platform::RectTransform>()) {
            // Centres the row on the anchor: three cards land at -320, 0 and 320, two at -160 and
            // 160.
            rect->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(rewards.size() - 1) / 2.0f) * step, 0.0f});
        }
        // Both tasks and callbacks belong to the panel, since the rebuild at the end of a claim
        // destroys the card that started it.
        card->Setup(
            rewards[i], [this, index] { StartTask(ClaimReward(index)); }, [this, index] { RevealProgressChanged(index); });
        card->SetLocked(_dailyRewardSystem->HasClaimedToday.Value());
        _rewardButtons.emplace_back(card);
    }
    // Fills in the countdown at once on a locked row; without a claim it returns early and the
    // cards keep their invitation text.
    UpdateTimerUI();
}

void DailyShopRewardPanel::RevealProgressChanged(int index) {
    for (size_t i = 0; i < _rewardButtons.size(); ++i) {
        if (static_cast<int>(i) != index) {
            if (DailyShopItem* card = _rewardButtons[i].Get()) {
                card->Hide();
            }
        }
    }
}

Platform::Task<> DailyShopRewardPanel::ClaimReward(int index) {
    DailyShopItem* card =
        index >= 0 && index < static_cast<int>(_rewardButtons.size()) ? _rewardButtons[static_cast<size_t>(index)].Get() : nullptr;
    // The claim is recorded before anything is paid, so a second reveal during the waits below
    // ends here without another payout.
    if (card == nullptr || !_dailyRewardSystem->TryClaimReward(index, card->ProductId())) {
        co_return;
    }
    co_await card->OnBuy();
    co_await OpenCards();
    GenerateCards();
}

Platform::Task<> DailyShopRewardPanel::OpenCards() {
    for (const auto& card : _rewardButtons) {
        if (DailyShopItem* live = card.Get()) {
            live->ClearScratch();
        }
    }
    co_await Platform::Delay(OpenedFor);
}

std::string DailyShopRewardPanel::TimeLeftText(Platform::TimeSpan left) {
    // A negative span counts as zero. 5025 seconds give 5025 / 3600 = 1 hour, 83 % 60 = 23 minutes
    // and 45 seconds, shown as 01:23:45.
    const int64_t total = std::max<int64_t>(0, static_cast<int64_t>(left.TotalSeconds()));
    return Platform::Format("New rewards in<br>{0:D2}:{1:D2}:{2:D2}", static_cast<int>(total / 3600), static_cast<int>(total / 60 % 60),
                            static_cast<int>(total % 60));
}

void DailyShopRewardPanel::UpdateTimerUI() {
    if (!_dailyRewardSystem->HasClaimedToday.Value()) {
        return;
    }
    const Platform::IClock& clock = _dailyRewardSystem->Clock();
    // Counts to the next local midnight: at 23:30:00 the cards show 00:30:00.
    const std::string text = TimeLeftText(clock.LocalToday().AddDays(1) - clock.LocalNow());
    for (const auto& card : _rewardButtons) {
        if (DailyShopItem* live = card.Get()) {
            live->SetTimeToNext(text);
        }
    }
}

void DailyShopRewardPanel::CheckForClaimStatusChange() {
    const bool claimed = _dailyRewardSystem->HasClaimedToday.Value();
    // Only the drop from claimed to unclaimed rebuilds here. The opposite change comes from
    // ClaimReward, which rebuilds after its own delay; doing it here would destroy the cards while
    // they are being shown open.
    if (!claimed && _cachedClaimRewards) {
        GenerateCards();
    }
    _cachedClaimRewards = claimed;
}

} // namespace Veltrane::App
