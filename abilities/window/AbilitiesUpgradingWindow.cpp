/*
 * Fills the level-up window with one card per offer, spins each card's reel until it stops on that
 * offer, and turns a card press or a paid refresh into the window's result. The window creates the
 * cards and locks its root canvas group; a card whose reel has stopped calls back to ShowRoot,
 * which unlocks it. A press travels from the card's button through its click subject to
 * OnContainerClick and then SetResult. The refresh button takes a separate path, through an ad or
 * coins, and ends in the same SetResult. Construct has to run before Initialize, which uses the
 * container and configs stored there.
 */
#include "abilities/window/AbilitiesUpgradingWindow.h"

#include "abilities/collectors/ISessionCollector.h"
#include "abilities/window/SessionSelectedAbilitiesPanel.h"
#include "core/systempanels/AdResult.h"
#include "economy/CurrencyServant.h"
#include "economy/shop/ShopWindowController.h"
#include "gamedata/abilities/AbilityUtils.h"
#include "gamedata/configs/RewardsConfig.h"
#include "gamedata/configs/SessionUpgradeAbilitiesConfig.h"
#include "platform/anim/TweenAwait.h"
#include "platform/async/Waits.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "services/ads/ShowRewardedAdServant.h"
#include "services/analytics/AnalyticsController.h"

#include <algorithm>

namespace Veltrane::App::Abilities {

namespace {

// The first matching entry wins. The pointer leads into the config's own list, so it is good only
// while that config lives and its list is unchanged. An ability without an entry gives null, and
// its cell then shows its name.
const AbilitiesIconConfig* IconOf(const IconsConfig& icons, AbilityType type) {
    for (const AbilitiesIconConfig& icon : icons.AbilitiesIconConfigs) {
        if (icon.AbilityType == type) {
            return &icon;
        }
    }
    return nullptr;
}

} // namespace

// The list reuses cells, so one view may get this call many times with different abilities.
void SlotItemView::SetData(const SlotData& data, Platform::AssetLoader* assets) {
    _shown = data.AbilityType;
    bool drawn = false;
    if (_icon != nullptr && data.IconConfig != nullptr) {
        if (auto sprite = data.IconConfig->BaseIcon.Resolve(assets)) {
            _icon->SetSprite(std::move(sprite));
            // White shows the sprite in its own colours and undoes the background colour an
            // earlier ability may have left on this reused cell.
            _icon->SetColor(Platform::Color{1.0f, 1.0f, 1.0f, 1.0f});
            drawn = true;
        } else {
            // No drawn icon: the ability's own colour carries it.
            _icon->SetColor(data.IconConfig->IconBgColor);
        }
    }
    // The ability's name stands in for an icon that is not drawn.
    if (_label != nullptr) {
        // A drawn icon clears the text, since a reused cell could still hold the previous
        // ability's name.
        _label->SetText(drawn ? std::string() : std::string(Platform::Enums::TextOf(data.AbilityType).value_or("")));
    }
}

// Hides only the icon inside the pip; the pip's own object stays as it is, so an empty pip still
// takes its place in the row. SlotsFinished decides which pips appear at all.
void AbilitiesGradeItem::SetVisible(bool filled) {
    _filled = filled;
    if (_icon != nullptr) {
        _icon->GetGameObject().SetActive(filled);
    }
}

// Stores what the reel needs before starting PrepareSlots, because that task reads these members
// before its first wait. The body stays transparent until SlotsFinished fades it in, so the title
// and grade do not show while the reel spins.
void SessionAbilitiesUpgradingContainer::Initialize(SessionAbilitiesUpgradingData data, std::shared_ptr<IconsConfig> iconsConfig,
                                                    std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                                                    std::function<void()> onSlotsAnimateFinished) {
    _data = std::move(data);
    _iconsConfig = std::move(iconsConfig);
    _sessionUpgradeAbilitiesConfig = std::move(sessionUpgradeAbilitiesConfig);
    _onSlotsAnimateFinished = std::move(onSlotsAnimateFinished);
    if (_scroller != nullptr) {
        _scroller->SetDataSource(this);
    }
    if (_bodyCanvasGroup != nullptr) {
        _bodyCanvasGroup->SetAlpha(0.0f);
    }
    StartTask(PrepareSlots());
}

// Builds the reel around the stop position. With a jump of 25, cell 25 is the offer, cells 24 and
// 26 are drawn without the offered ability, and cells 0 to 23 and 27 to 49 are drawn from the
// whole pool. The draws run in a fixed order, neighbours first and then left to right, so changing
// that order changes the reel a given seed produces.
std::vector<SlotData> SessionAbilitiesUpgradingContainer::GetSlotsData(const SessionAbilitiesUpgradingData& data, const IconsConfig& icons,
                                                                       const SessionUpgradeAbilitiesConfig& grades, int32_t jump,
                                                                       Platform::Random& random) {
    std::vector<SlotData> pool;
    for (const auto& member : Platform::EnumInfo<AbilityType>::Members) {
        if (AbilityUtils::IsActiveAbility(member.value) || AbilityUtils::IsPassiveAbility(member.value)) {
            // Filler cells take their grade 1 settings; only the offer's cell carries the settings
            // of the offered grade.
            pool.push_back({member.value, grades.GetAbilitySettings(member.value, 1), IconOf(icons, member.value)});
        }
    }
    // Picks evenly from the pool, leaving out one ability when asked. If nothing is left it
    // returns a default slot of type None and takes no number from the generator.
    auto draw = [&](std::optional<AbilityType> exclude) {
        std::vector<SlotData> from;
        for (const SlotData& slot : pool) {
            if (!exclude || slot.AbilityType != *exclude) {
                from.push_back(slot);
            }
        }
        return from.empty() ? SlotData{} : from[static_cast<size_t>(random.Next(static_cast<int32_t>(from.size())))];
    };
    std::vector<SlotData> slots(SlotsCount);
    // Keeps the offer inside the reel: a jump of 60 lands on cell 49, and a negative one on cell
    // 0. At either end only one neighbour exists, which the range check below handles.
    const int32_t target = std::clamp(jump, 0, SlotsCount - 1);
    slots[static_cast<size_t>(target)] = {data.AbilityType, data.SessionUpgradeAbilityConfig, IconOf(icons, data.AbilityType)};
    for (int32_t side : {target - 1, target + 1}) {
        if (side >= 0 && side < SlotsCount) {
            // Without the exclusion the same ability could stand next to the stop cell, and the
            // reel would seem to rest between two equal icons.
            slots[static_cast<size_t>(side)] = draw(data.AbilityType);
        }
    }
    for (int32_t i = 0; i < SlotsCount; ++i) {
        // Skips the offer and its neighbours, already filled above. These farther cells may repeat
        // the offered ability.
        if (std::abs(i - target) > 1) {
            slots[static_cast<size_t>(i)] = draw(std::nullopt);
        }
    }
    return slots;
}

// Zero until PrepareSlots has filled the reel, and SlotsCount from then on.
int SessionAbilitiesUpgradingContainer::GetNumberOfCells(Platform::RecyclingListView&) { return static_cast<int>(_slotsData.size()); }

float SessionAbilitiesUpgradingContainer::GetCellViewSize(Platform::RecyclingListView&, int) { return _slotSize; }

Platform::ListCellView& SessionAbilitiesUpgradingContainer::GetCellView(Platform::RecyclingListView& list, int dataIndex, int) {
    Platform::ListCellView& cell = list.GetCellView(_cellTemplate);
    cell.GetGameObject().SetName("SlotItem " + std::to_string(dataIndex));
    // A template whose cell is not a SlotItemView still yields a named cell, just without ability
    // data. The index check keeps a request outside the reel from reading past the vector.
    if (auto* slot = dynamic_cast<SlotItemView*>(&cell);
        slot != nullptr && dataIndex >= 0 && dataIndex < static_cast<int>(_slotsData.size())) {
        slot->SetData(_slotsData[static_cast<size_t>(dataIndex)], _assets);
    }
    return cell;
}

Platform::Task<> SessionAbilitiesUpgradingContainer::PrepareSlots() {
    // One draw of the battle's stream seeds this reel: every card spins its own cells, and the
    // battle's stream moves on by the same one draw whatever the reel holds.
    Platform::Random reel(_random != nullptr ? _random->NextUInt64() : 0u);
    _slotsData = GetSlotsData(_data, *_iconsConfig, *_sessionUpgradeAbilitiesConfig, _defaultJumpPosition, reel);
    // Everything that finishes the card happens after this wait, even without a scroller.
    // SlotsFinished therefore can't run inside Initialize, and the window has time to subscribe to
    // the card and add it to its list first.
    co_await Platform::NextFrame();
    if (_scroller == nullptr) {
        SlotsFinished();
        co_return;
    }
    // The list has to learn of the new cells before it can jump to one of them.
    _scroller->ReloadData();
    // The spin can outlast the card, so the callback holds a Ref and looks the card up when the
    // tween ends instead of capturing a plain pointer.
    auto self = Platform::Ref<SessionAbilitiesUpgradingContainer>(*this);
    _scroller->JumpToDataIndex(_defaultJumpPosition, 0.0f, _cellOffset, true, _scrollerTweenType, _scrollerTweenTime, [self] {
        if (SessionAbilitiesUpgradingContainer* live = self.Get()) {
            live->SlotsFinished();
        }
    });
}

// Reveals the card once its reel rests on the offer, or straight after the first frame when there
// is no scroller.
void SessionAbilitiesUpgradingContainer::SlotsFinished() {
    // A second run would subscribe the button again, and one press would then send the offer
    // twice.
    if (_stopped) {
        return;
    }
    _stopped = true;
    if (_title != nullptr) {
        _title->SetText(_data.SessionUpgradeAbilityConfig != nullptr
                            ? _data.SessionUpgradeAbilityConfig->GetTitle()
                            : std::string(Platform::Enums::TextOf(_data.AbilityType).value_or("")));
    }
    if (_description != nullptr && _data.Collector) {
        _description->SetText(_data.Collector->GetDescription(_data.AbilityType, _data.Grade));
    }
    if (_newLabel != nullptr) {
        // Grade 2 and above means an upgrade of an ability, so the label shows only below that.
        _newLabel->SetActive(_data.Grade < 2);
    }
    // All pips go off first, then as many as the ability has grades come back. With five pips,
    // MaxGrade 3 and Grade 2, three pips appear: two filled and one empty.
    for (AbilitiesGradeItem* pip : _abilitiesGradeItems) {
        pip->GetGameObject().SetActive(false);
    }
    // The smaller of the two counts bounds the loop, so a MaxGrade above the number of authored
    // pips can't index past them.
    for (int32_t i = 0; i < std::min<int32_t>(_data.MaxGrade, static_cast<int32_t>(_abilitiesGradeItems.size())); ++i) {
        _abilitiesGradeItems[static_cast<size_t>(i)]->GetGameObject().SetActive(true);
        _abilitiesGradeItems[static_cast<size_t>(i)]->SetVisible(i < _data.Grade);
    }
    if (_button != nullptr) {
        // Subscribed only now, so a press on a card that is still spinning does nothing, even if
        // another card has already unlocked the window.
        _button->OnClick().Subscribe(*this, [this] { _onContainerClick.OnNext(_data); });
    }
    if (_bodyCanvasGroup != nullptr) {
        Platform::TweenAlpha(*_bodyCanvasGroup, 1.0f, _bodyFadeTime);
    }
    if (_onSlotsAnimateFinished) {
        _onSlotsAnimateFinished();
    }
    if (_scroller != nullptr) {
        // Keeps the player from dragging the stopped reel away from the offer.
        _scroller->SetScrollingEnabled(false);
    }
}

// The two optional services become plain null pointers when absent, and the refresh methods test
// for that. The container is kept as a bare address, so it has to be alive when Initialize creates
// the cards.
void AbilitiesUpgradingWindow::Construct(
    Platform::Container& container, std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
    std::shared_ptr<IconsConfig> iconsConfig, std::optional<std::shared_ptr<Core::ShowRewardedAdServant>> showRewardedAdServant,
    std::shared_ptr<CurrencyServant> currencyServant, std::shared_ptr<ShopWindowController> shopWindowController,
    std::shared_ptr<RewardsConfig> rewardsConfig, std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController) {
    _diContainer = &container;
    _sessionUpgradeAbilitiesConfig = std::move(sessionUpgradeAbilitiesConfig);
    _iconsConfig = std::move(iconsConfig);
    _showRewardedAdServant = showRewardedAdServant.value_or(nullptr);
    _currencyServant = std::move(currencyServant);
    _shopWindowController = std::move(shopWindowController);
    _rewardsConfig = std::move(rewardsConfig);
    _analyticsController = analyticsController.value_or(nullptr);
}

// Sets only the Dismissed flag and leaves the rest at its defaults, so a closed window can be told
// from a picked card or a refresh.
AbilityInGameUpgradingWindowResult AbilitiesUpgradingWindow::DismissalResult() const {
    AbilityInGameUpgradingWindowResult result;
    result.Dismissed = true;
    return result;
}

// Meant for one call per window: cards are appended to the list and subscriptions are added, with
// nothing removed first. The offers are stored before the cards are made because Offered reads
// them for analytics.
void AbilitiesUpgradingWindow::Initialize(
    const std::map<AbilityActionType, std::vector<SessionSelectedAbilitiesData>>& currentAbilitiesData,
    std::vector<SessionAbilitiesUpgradingData> abilitiesUpgradingData, int32_t refreshCount) {
    _abilitiesUpgradingData = std::move(abilitiesUpgradingData);
    if (_rootCanvasGroup != nullptr) {
        // The reels spin in view; the cards take a press once the first has stopped.
        _rootCanvasGroup->SetAlpha(1.0f);
        _rootCanvasGroup->SetInteractable(false);
    }
    if (_sessionSelectedAbilitiesPanelController != nullptr) {
        _sessionSelectedAbilitiesPanelController->Initialize(currentAbilitiesData);
    }
    if (_coinsPrice != nullptr && _rewardsConfig) {
        _coinsPrice->SetText(std::to_string(_rewardsConfig->RefreshPrice));
    }
    for (const SessionAbilitiesUpgradingData& offer : _abilitiesUpgradingData) {
        // Cards go under the authored root, or directly under the window's own object when there
        // is none.
        auto& card = _diContainer->InstantiateTemplate<SessionAbilitiesUpgradingContainer>(
            _cardTemplate, _root != nullptr ? &_root->GetGameObject() : &GetGameObject());
        // Each card gets its own copy of the offer and tells the window when its reel stops.
        card.Initialize(offer, _iconsConfig, _sessionUpgradeAbilitiesConfig, [this] { ShowRoot(); });
        card.OnContainerClick().Subscribe(*this, [this](const SessionAbilitiesUpgradingData& data) { OnContainerClick(data); });
        _cards.push_back(&card);
    }
    SetRefreshButton(refreshCount);
}

// The cards' subscriptions end with the window.
void AbilitiesUpgradingWindow::Dispose() { WindowOf::Dispose(); }

void AbilitiesUpgradingWindow::OnContainerClick(const SessionAbilitiesUpgradingData& data) {
    StartTask(SetResult(AbilityInGameUpgradingWindowResult(AbilityInGameUpgradingWindowResult::ResultType::AbilitySelect, data)));
}

// Runs when any card's reel stops. Initialize has already set alpha to 1, so the fade mostly
// serves as a short delay before presses are accepted. The flag lets cards that stop together
// share one fade; without a canvas group nothing was locked and there is nothing to do.
void AbilitiesUpgradingWindow::ShowRoot() {
    if (_rootFadeInProgress || _rootCanvasGroup == nullptr) {
        return;
    }
    _rootFadeInProgress = true;
    // The window is passed as a parameter because a coroutine keeps its parameters in its frame. A
    // captured pointer would live in the lambda object, which is gone after this statement while
    // the task is still waiting.
    StartTask([](AbilitiesUpgradingWindow* self) -> Platform::Task<> {
        co_await Platform::AwaitTween(Platform::TweenAlpha(*self->_rootCanvasGroup, 1.0f, self->_rootFadeDuration));
        self->_rootCanvasGroup->SetInteractable(true);
        self->_rootFadeInProgress = false;
    }(this));
}

// The count of refreshes so far chooses the payment: 0 shows the ad button, 1 or more the coins
// button. The other button is hidden even when the chosen one was not authored.
void AbilitiesUpgradingWindow::SetRefreshButton(int32_t refreshCount) {
    _refreshCount = refreshCount;
    Platform::Button* shown = refreshCount <= 0 ? _refreshAdButton : _refreshCoinsButton;
    for (Platform::Button* button : {_refreshAdButton, _refreshCoinsButton}) {
        if (button != nullptr) {
            button->GetGameObject().SetActive(button == shown);
        }
    }
    if (shown == nullptr) {
        return;
    }
    const bool byAd = refreshCount <= 0;
    shown->OnClick().Subscribe(*this, [this, byAd] {
        // One refresh at a time: a second press while the ad or the shop is up does nothing.
        if (_refreshBusy || HasResult()) {
            return;
        }
        StartTask(byAd ? RefreshByAd() : RefreshByCoins());
    });
}

std::vector<AbilityType> AbilitiesUpgradingWindow::Offered() const {
    std::vector<AbilityType> types;
    for (const auto& offer : _abilitiesUpgradingData) {
        types.push_back(offer.AbilityType);
    }
    return types;
}

// Pays for a refresh with an ad. Any outcome other than Showed leaves the window open with the
// same cards, and the button works again.
Platform::Task<> AbilitiesUpgradingWindow::RefreshByAd() {
    _refreshBusy = true;
    // Clears the flag on every way out of the coroutine, including an exception or the frame being
    // destroyed during the wait, so the button can't stay blocked.
    struct Busy {
        bool& flag;
        ~Busy() { flag = false; }
    } busy{_refreshBusy};
    if (_analyticsController) {
        // Reported before the ad runs, so it counts presses, not refreshes granted.
        _analyticsController->SessionUpgradeScreenRefreshClicked("ad", _refreshCount, Offered());
    }
    const Core::AdResult result = _showRewardedAdServant ? co_await _showRewardedAdServant->ShowAndWaitResult() : Core::AdResult::Failed;
    if (result == Core::AdResult::Showed) {
        StartTask(SetResult(AbilityInGameUpgradingWindowResult(AbilityInGameUpgradingWindowResult::ResultType::Refresh)));
    }
}

// Pays for a refresh with coins, or opens the shop when the player can't afford it.
Platform::Task<> AbilitiesUpgradingWindow::RefreshByCoins() {
    _refreshBusy = true;
    struct Busy {
        bool& flag;
        ~Busy() { flag = false; }
    } busy{_refreshBusy};
    // The price is read again at the press, and the label is updated with it, so the amount shown
    // matches the amount charged.
    const int32_t priceValue = _rewardsConfig ? _rewardsConfig->RefreshPrice : 0;
    const InGamePrice price(CurrenciesType::Coins, priceValue);
    if (_coinsPrice != nullptr) {
        _coinsPrice->SetText(std::to_string(priceValue));
    }
    if (_analyticsController) {
        _analyticsController->SessionUpgradeScreenRefreshClicked(
            std::string(Platform::Enums::TextOf(CurrenciesType::Coins).value_or("coins")), _refreshCount, Offered());
    }
    // The coins leave the balance before the result is set; a failed subtraction falls through to
    // the shop.
    if (_currencyServant && _currencyServant->TrySubtractCurrencies(std::span<const InGamePrice>(&price, 1))) {
        StartTask(SetResult(AbilityInGameUpgradingWindowResult(AbilityInGameUpgradingWindowResult::ResultType::Refresh)));
        co_return;
    }
    if (_shopWindowController) {
        // Waiting here keeps the busy flag up while the shop is open. Coins bought there do not
        // trigger the refresh; the player presses the button again.
        co_await _shopWindowController->ShowShop(ShopSource);
    }
}

namespace {

// The cards on screen, in their order.
std::vector<const SessionAbilitiesUpgradingContainer*> ShownCards(const std::vector<SessionAbilitiesUpgradingContainer*>& cards) {
    std::vector<const SessionAbilitiesUpgradingContainer*> shown;
    for (const SessionAbilitiesUpgradingContainer* card : cards) {
        if (card != nullptr && card->GetGameObject().ActiveInHierarchy()) {
            shown.push_back(card);
        }
    }
    return shown;
}

} // namespace

// Returns null while any shown card still spins: with two of three stopped there is no primary
// action yet. Card buttons get their handlers only at the stop.
Platform::Button* AbilitiesUpgradingWindow::PrimaryAction() {
    const auto shown = ShownCards(_cards);
    if (shown.empty()) {
        return nullptr;
    }
    for (const SessionAbilitiesUpgradingContainer* card : shown) {
        if (!card->IsStopped()) {
            return nullptr;
        }
    }
    return shown.front()->_button;
}

// Names the same card PrimaryAction would press, but does not wait for the reels. The result is
// the ability's text, a space and the grade, with the enum's own name used if it has no text;
// without shown cards it is empty.
std::string AbilitiesUpgradingWindow::PrimaryChoice() const {
    const auto shown = ShownCards(_cards);
    if (shown.empty()) {
        return {};
    }
    const auto type = shown.front()->Data().AbilityType;
    return std::string(Platform::Enums::TextOf(type).value_or(Platform::Enums::ToString(type))) + " " +
           std::to_string(shown.front()->Data().Grade);
}

} // namespace Veltrane::App::Abilities
