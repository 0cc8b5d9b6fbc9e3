#pragma once

#include "core/panels/AddressablePanelController.h"
#include "core/startup/AddressablePanelData.h"
#include "economy/CurrencyServant.h"
#include "economy/InGamePurchasingServant.h"
#include "economy/MenuTabs.h"
#include "gamedata/PlayerData.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/configs/TalentsUpgradeConfig.h"
#include "gamedata/vocabularies/BoughtStatusType.h"
#include "gamedata/vocabularies/TalentType.h"
#include "meta/talents/UpgradeTalentPopupController.h"
#include "meta/talents/UpgradeTalentsGroupController.h"
#include "meta/talents/UpgradeTalentsScreenPanel.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/async/SingleFlight.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/di/Id.h"
#include "platform/di/Lazy.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"
#include "platform/io/AssetLoader.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RecyclingListView.h"
#include "services/analytics/AnalyticsController.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace Veltrane::App::Upgrade {

// The talents tab: the tree as a recycling list, the first talent at the bottom (data index 0 is
// the top, the last talent). A tap scrolls the talent into place and opens its popup; a purchase
// fills the line into the bought talent and scrolls on to the next one. It keeps the tab's badge:
// 1 while the next default talent is open and affordable.
class UpgradeTalentsScreenPanelController final : public Scenes::Menu::ITemporaryHidePanelController<UpgradeTalentsScreenPanel>,
                                                  public Platform::IListViewDataSource,
                                                  public Platform::IDisposable {
public:
    MG_TYPE_NAME(UpgradeTalentsScreenPanelController, "Veltrane.App.Upgrade");
    using Interfaces = Platform::InterfaceList<Platform::IDisposable>;

    // The step of a purchase's line and scroll, in seconds.
    static constexpr float StepTime = 0.35f;
    // Cell heights: the two ends, and every other cell.
    static constexpr float PaddingCellSize = 800.0f;
    static constexpr float DefaultCellSize = 450.0f;

    void Construct(std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController,
                   Platform::Lazy<IMenuTabsController> menuTabsController, std::shared_ptr<CurrencyServant> currencyServant,
                   std::shared_ptr<IconsConfig> iconsConfig, std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   Platform::Id<"UpgradeTalentsScreenPanel", std::shared_ptr<Core::AddressablePanelData>> upgradeTalentsScreenPanelData,
                   std::shared_ptr<TalentsUpgradeConfig> talentsUpgradeConfig, std::shared_ptr<PlayerData> playerData,
                   std::shared_ptr<InGamePurchasingServant> inGamePurchasingServant, Platform::Engine& engine,
                   Platform::AssetLoader* assets);

    // The tab contract.
    UpgradeTalentsScreenPanel* Panel() const override { return _panel.Get(); }
    bool FirstShow() const override { return _firstShow; }
    Scenes::Menu::ITemporaryHidePanel* TemporaryHidePanel() const override { return _panel.Get(); }
    void TemporaryShow() override;
    void TemporaryHide() override;
    Platform::Task<> Load() override;
    Platform::Task<> Show() override;

    // The list's data source.
    int GetNumberOfCells(Platform::RecyclingListView& list) override;
    float GetCellViewSize(Platform::RecyclingListView& list, int dataIndex) override;
    Platform::ListCellView& GetCellView(Platform::RecyclingListView& list, int dataIndex, int cellIndex) override;

    // Read by the talents tutorial: the tab is on screen and its cells are built.
    bool IsShowing() const noexcept { return _isShowing; }
    // The popup, once the tab bar has first shown; null before.
    UpgradeTalents::UpgradeTalentPopupController* UpgradeTalentPopupController() const { return _upgradeTalentPopupController.get(); }
    // The default talent view and data index of the first live cell (from the last registered
    // back) that has a default talent; throws ArgumentException "Cant find" when none has.
    std::pair<UpgradeTalentView*, int32_t> FirstDefaultUpgradeTalentsGroupController() const;
    // The live cells by data index.
    const std::map<int32_t, std::shared_ptr<UpgradeTalentsGroupController>>& LiveGroups() const noexcept { return _itemsGroupControllers; }

    // The tree's rules, on the saved progress.
    int32_t GetReversedIndex(int32_t index) const;
    bool IsPaddingContainer(int32_t dataIndex, BaseUpgradeTalentContainer::AnchorPosition& anchorPosition) const;
    Types::BoughtStatusType GetBoughtStatus(int32_t progress, int32_t nextProgress, int32_t totalAbilitiesCount, int32_t dataIndex,
                                            int32_t stageNumber, int32_t playerLevel) const;
    // The data index to scroll to: the cell just below the next talent (of that line first). None
    // for a tree without two default talents or, where the special line is needed, without one.
    std::optional<int32_t> GetJumpIndex(Types::TalentType priorityTalentType) const;
    // The badge's count (0 or 1).
    int32_t BadgeCount() const;
    // The step time of a purchase's line fill at data index i; for a special talent, c is the
    // highest live data index.
    static float DefaultStepTime(int32_t i) { return i == 0 ? StepTime * 0.5f : StepTime; }
    static float SpecialStepTime(int32_t i, int32_t c);

    void Dispose() override;

private:
    struct Counts {
        int32_t N = 0;  // default talents
        int32_t P = 0;  // the player level's stage number
        int32_t D = 0;  // default talents bought
        int32_t Sp = 0; // special progress, in default-talent units
        int32_t St = 0; // the whole special line, in default-talent units
        int32_t Sn = 0; // the next special talent's group end, in default-talent units
    };
    Counts Progress() const;

    Platform::Task<> LoadOnce();
    void Initialize();
    void CheckBoughtStatus();
    void UpdateBoughtStatus();
    void Refresh();
    void Jump(std::optional<int32_t> dataIndex, float tweenTime = 0.0f, std::function<void()> complete = nullptr);
    void GroupDisable(UpgradeTalentsGroupController& groupController);
    void DisposeGroups();
    Platform::Task<> ItemClicked(UpgradeTalentData talent);
    bool ShowPopup(int32_t dataIndex, Types::TalentType talentType);
    void StartCheckScrolling();
    Platform::Task<> CheckScrolling();
    Platform::Task<> TalentBought(UpgradeTalentData talent);
    Platform::Task<> AnimateSlider(Types::TalentType talentType, int32_t dataIndex, float stepTime);
    Platform::Task<> AwaitFill(Platform::Tween tween);
    Platform::Disposable BlockInput();
    UpgradeTalentsGroupController* LiveGroup(int32_t dataIndex) const;
    Platform::RecyclingListView* List() const;

    std::shared_ptr<Scenes::AnalyticsController> _analyticsController;
    Platform::Lazy<IMenuTabsController> _menuTabsController;
    std::shared_ptr<CurrencyServant> _currencyServant;
    std::shared_ptr<IconsConfig> _iconsConfig;
    Platform::AssetLoader* _assets = nullptr;
    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    std::shared_ptr<Core::AddressablePanelData> _upgradeCharacterScreenPanelData;
    std::shared_ptr<TalentsUpgradeConfig> _talentsUpgradeConfig;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<InGamePurchasingServant> _inGamePurchasingServant;
    Platform::Engine* _engine = nullptr;
    std::unique_ptr<UpgradeTalents::UpgradeTalentPopupController> _upgradeTalentPopupController;
    Platform::Ref<UpgradeTalentsScreenPanel> _panel;
    bool _firstShow = false;
    bool _initialized = false;
    std::map<int32_t, Platform::Lifetime> _itemsGroupDisposable;
    std::map<int32_t, std::shared_ptr<UpgradeTalentsGroupController>> _itemsGroupControllers;
    std::optional<Platform::TaskCompletionSource<bool>> _jumpingToDataIndexTcs;
    int32_t _currentIndex = -1;
    bool _isShowing = false;
    Platform::SingleFlight<void> _loading;
    std::optional<Platform::Lifetime> _checkScrolling;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Upgrade
