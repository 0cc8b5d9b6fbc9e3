/*
 * Declares the level-up window, its offer cards and the small views inside them. The window owns
 * the flow: it creates a card for each offer, listens to their clicks and ends with one result.
 * Each card is the data source of its own reel list, which asks it for SlotItemView cells and
 * fills them from the card's slot vector. Widgets are plain pointers set from authored data, and
 * the code tests most of them for null, so a layout may leave parts out. Both window and card
 * expect Construct first, then a single Initialize.
 */
#pragma once

#include "abilities/SessionAbilitiesUpgradingController.h"
#include "abilities/window/AbilityInGameUpgradingWindowResult.h"
#include "core/panels/IPrimaryAction.h"
#include "core/panels/Window.h"
#include "economy/CurrencyServant.h"
#include "economy/shop/ShopWindowController.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/configs/RewardsConfig.h"
#include "platform/async/Disposable.h"
#include "platform/di/Container.h"
#include "platform/io/AssetLoader.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RecyclingListView.h"
#include "services/ads/ShowRewardedAdServant.h"
#include "services/analytics/AnalyticsController.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Random;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace Platform

namespace Veltrane::App::Abilities {

// A forward declaration is enough here because the window holds only a pointer to the panel.
class SessionSelectedAbilitiesPanelController;

// One cell of a card's reel.
struct SlotData {
    ::Veltrane::App::AbilityType AbilityType = ::Veltrane::App::AbilityType::None;
    // Not owned; the card's shared hold on the config keeps filler settings alive. The type is
    // written in full because the member has the same name, which hides the type inside this
    // struct.
    const ::Veltrane::App::SessionUpgradeAbilityConfig* SessionUpgradeAbilityConfig = nullptr;
    // Null when the icons config has no entry for the ability. It points into that config, which
    // the card also keeps alive.
    const AbilitiesIconConfig* IconConfig = nullptr;
};

// A reel cell that the list hands out again for other indices, so its contents belong to the last
// SetData call and not to a fixed slot.
class SlotItemView final : public Platform::ListCellView, public Platform::IInjectable {
    MG_CLASS(SlotItemView, "Veltrane.App.Abilities");
    // The icon loads from `assets`; without one the ability's colour and name stand in.
    void SetData(const SlotData& data, Platform::AssetLoader* assets);
    // None until the first SetData.
    AbilityType Shown() const noexcept { return _shown; }

    // Authored.
    Platform::Image* _icon = nullptr;
    Platform::Text* _label = nullptr;

private:
    AbilityType _shown = AbilityType::None;
};

// A grade pip: filled or empty.
class AbilitiesGradeItem final : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(AbilitiesGradeItem, "Veltrane.App.Abilities");
    void SetVisible(bool filled);
    // Follows the last SetVisible call even when no icon was authored.
    bool Filled() const noexcept { return _filled; }

    // Authored.
    Platform::Image* _icon = nullptr;

private:
    bool _filled = false;
};

// One card: a reel of ability icons that spins and stops on the offer, then its title,
// description, grade pips and the button that takes it.
class SessionAbilitiesUpgradingContainer final : public Platform::Component,
                                                 public Platform::IInjectable,
                                                 public Platform::IListViewDataSource {
    MG_CLASS(SessionAbilitiesUpgradingContainer, "Veltrane.App.Abilities");
    static constexpr int32_t SlotsCount = 50;

    // The reel draws from the battle's random stream, so a seed still repeats it.
    void Construct(Platform::Random& random, Platform::AssetLoader* assets) {
        // Stored as an address without ownership. PrepareSlots takes one number from it, so the
        // stream has to be alive when Initialize is called.
        _random = &random;
        _assets = assets;
    }
    // One call per card. The stopped flag never goes back to false, so a second call would hide
    // the body and SlotsFinished would return before showing it again.
    void Initialize(SessionAbilitiesUpgradingData data, std::shared_ptr<IconsConfig> iconsConfig,
                    std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                    std::function<void()> onSlotsAnimateFinished);
    // Sends the whole offer, and only after this card's reel has stopped, since the button is not
    // connected earlier.
    Platform::Observable<SessionAbilitiesUpgradingData> OnContainerClick() const { return _onContainerClick.AsObservable(); }

    // 50 cells, the offer at `jump` and other abilities on both sides of it, drawn from `random`.
    static std::vector<SlotData> GetSlotsData(const SessionAbilitiesUpgradingData& data, const IconsConfig& icons,
                                              const SessionUpgradeAbilitiesConfig& grades, int32_t jump, Platform::Random& random);
    // Empty until PrepareSlots has run; afterwards the index here equals the list's data index.
    const std::vector<SlotData>& Slots() const noexcept { return _slotsData; }

    int GetNumberOfCells(Platform::RecyclingListView& list) override;
    float GetCellViewSize(Platform::RecyclingListView& list, int dataIndex) override;
    Platform::ListCellView& GetCellView(Platform::RecyclingListView& list, int dataIndex, int cellIndex) override;

    const SessionAbilitiesUpgradingData& Data() const noexcept { return _data; }
    // Turns true at the start of SlotsFinished, while the body may still be fading in.
    bool IsStopped() const noexcept { return _stopped; }

    // Authored.
    Platform::CanvasGroup* _bodyCanvasGroup = nullptr;
    Platform::Text* _title = nullptr;
    Platform::Text* _description = nullptr;
    Platform::GameObject* _newLabel = nullptr;
    Platform::Button* _button = nullptr;
    // In fill order: the first Grade pips are filled. Entries must not be null, because
    // SlotsFinished uses each without a check.
    std::vector<AbilitiesGradeItem*> _abilitiesGradeItems;
    float _bodyFadeTime = 0.1f;
    // The template's cell should carry a SlotItemView, otherwise the reel scrolls cells without
    // icons or names.
    std::string _cellTemplate;
    Platform::RecyclingListView* _scroller = nullptr;
    Platform::Ease _scrollerTweenType = Platform::Ease::OutCubic;
    float _scrollerTweenTime = 5.0f;
    float _cellOffset = 0.0f;
    // Keep this from 0 to SlotsCount - 1. GetSlotsData clamps it when placing the offer, but the
    // scroller receives it unchanged, so outside that range the two would disagree on the stop
    // cell.
    int32_t _defaultJumpPosition = 25;
    // Every cell reports this same size, so it should match the cell template for the reel to stop
    // squarely on the offer.
    float _slotSize = 165.0f;

private:
    Platform::Task<> PrepareSlots();
    void SlotsFinished();

    SessionAbilitiesUpgradingData _data;
    std::vector<SlotData> _slotsData;
    Platform::Subject<SessionAbilitiesUpgradingData> _onContainerClick;
    // May be empty; it is called once, after the title, pips and button are ready.
    std::function<void()> _onSlotsAnimateFinished;
    std::shared_ptr<SessionUpgradeAbilitiesConfig> _sessionUpgradeAbilitiesConfig;
    std::shared_ptr<IconsConfig> _iconsConfig;
    Platform::Random* _random = nullptr;
    Platform::AssetLoader* _assets = nullptr;
    bool _stopped = false;
};

// The level-up's window: up to three cards and a refresh, by a rewarded ad first, then by coins.
class AbilitiesUpgradingWindow final : public Core::WindowOf<AbilityInGameUpgradingWindowResult>, public Core::IPrimaryAction {
    MG_CLASS(AbilitiesUpgradingWindow, "Veltrane.App.Abilities");
    static constexpr const char* ShopSource = "session_upgrade_panel";

    // Without an ad service the ad refresh never pays out; without analytics nothing is reported.
    void Construct(Platform::Container& container, std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                   std::shared_ptr<IconsConfig> iconsConfig,
                   std::optional<std::shared_ptr<Core::ShowRewardedAdServant>> showRewardedAdServant,
                   std::shared_ptr<CurrencyServant> currencyServant, std::shared_ptr<ShopWindowController> shopWindowController,
                   std::shared_ptr<RewardsConfig> rewardsConfig,
                   std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController);

    // A refreshCount of 0 or less offers the ad refresh and a higher one the coins refresh. The
    // offers' order becomes the card order, which also decides the primary card.
    void Initialize(const std::map<AbilityActionType, std::vector<SessionSelectedAbilitiesData>>& currentAbilitiesData,
                    std::vector<SessionAbilitiesUpgradingData> abilitiesUpgradingData, int32_t refreshCount);
    void Dispose() override;

    const std::vector<SessionAbilitiesUpgradingContainer*>& Cards() const noexcept { return _cards; }

    // The first card shown, once every shown card's reels have stopped; its ability and grade.
    Platform::Button* PrimaryAction() override;
    std::string PrimaryChoice() const override;

    // Authored.
    SessionSelectedAbilitiesPanelController* _sessionSelectedAbilitiesPanelController = nullptr;
    // Has to name a template that carries a SessionAbilitiesUpgradingContainer, as Initialize asks
    // the container for that component.
    std::string _cardTemplate;
    Platform::Transform* _root = nullptr;
    // Blocks presses on the whole window until the first reel stops. Without it only each card's
    // own late button connection holds presses back.
    Platform::CanvasGroup* _rootCanvasGroup = nullptr;
    float _rootFadeDuration = 0.1f;
    // At most one of the two refresh buttons is active at a time.
    Platform::Button* _refreshAdButton = nullptr;
    Platform::Button* _refreshCoinsButton = nullptr;
    Platform::Text* _coinsPrice = nullptr;

protected:
    AbilityInGameUpgradingWindowResult DismissalResult() const override;

private:
    void OnContainerClick(const SessionAbilitiesUpgradingData& data);
    void ShowRoot();
    void SetRefreshButton(int32_t refreshCount);
    Platform::Task<> RefreshByAd();
    Platform::Task<> RefreshByCoins();
    std::vector<AbilityType> Offered() const;

    Platform::Container* _diContainer = nullptr;
    // True only while ShowRoot's fade runs, so a card that stops later may start another, which
    // leaves the window unlocked.
    bool _rootFadeInProgress = false;
    // Held from the press until the ad or coins path ends, shop visit included.
    bool _refreshBusy = false;
    std::shared_ptr<SessionUpgradeAbilitiesConfig> _sessionUpgradeAbilitiesConfig;
    std::shared_ptr<IconsConfig> _iconsConfig;
    std::shared_ptr<Core::ShowRewardedAdServant> _showRewardedAdServant;
    std::shared_ptr<CurrencyServant> _currencyServant;
    std::shared_ptr<ShopWindowController> _shopWindowController;
    std::shared_ptr<RewardsConfig> _rewardsConfig;
    std::shared_ptr<Scenes::AnalyticsController> _analyticsController;
    // Kept for the analytics call as well as the choice of button.
    int32_t _refreshCount = 0;
    std::vector<SessionAbilitiesUpgradingData> _abilitiesUpgradingData;
    // Pointers without ownership, in the order of the offers; ShownCards skips null and inactive
    // ones.
    std::vector<SessionAbilitiesUpgradingContainer*> _cards;
};

} // namespace Veltrane::App::Abilities
