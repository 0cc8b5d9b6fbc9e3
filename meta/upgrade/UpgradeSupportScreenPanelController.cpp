/*
 * Loads the support tab's panel, fills it with a cell per configured ability, and keeps the cells
 * and the tab badge in step with the wallet. Load comes first: it subscribes to balances, grants
 * and the tab bar, and the bar's showing event then builds the cells through Initialize. Later
 * changes run through CheckBoughtStatus, which updates the collected grades, asks each cell
 * whether it is ready and redraws it. Until cells exist that recount does nothing. Dispose ends
 * the subscriptions.
 */
#include "meta/upgrade/UpgradeSupportScreenPanelController.h"

#include "meta/upgrade/UpgradeSupportTemplates.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"

#include <algorithm>
#include <set>

namespace Veltrane::App::Upgrade {

// Only stores what it is given; loading and subscribing wait for Load. Analytics, the equipment
// controller and the window factory may be missing and are checked at use, while the services that
// Load and the recount use are read without a check and have to be set.
void UpgradeSupportScreenPanelController::Construct(
    std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController,
    std::shared_ptr<IMenuTabsController> menuTabsController, std::shared_ptr<CurrencyServant> currencyServant,
    std::shared_ptr<DefaultAbilitiesConfig> defaultAbilitiesConfig, std::shared_ptr<IconsConfig> iconsConfig,
    std::shared_ptr<InGamePurchasingServant> inGamePurchasingServant,
    std::shared_ptr<UpgradeSupportAbilitiesConfig> upgradeSupportAbilitiesConfig,
    std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
    Platform::Id<"UpgradeSupportScreenPanel", std::shared_ptr<Core::AddressablePanelData>> upgradeSupportScreenPanelData,
    Platform::Id<"UpgradeSupportAbilityWindow", std::shared_ptr<Core::AddressablePanelData>> upgradeSupportAbilityWindowData,
    std::shared_ptr<UpgradeSupportController> upgradeSupportController, std::shared_ptr<PlayerData> playerData,
    std::optional<std::shared_ptr<Equipment::InMenuEquipmentsController>> inMenuEquipmentsController,
    UpgradeSupportAbilityWindowControllers* windowControllers, Platform::AssetLoader* assets) {
    _analyticsController = analyticsController.value_or(nullptr);
    _menuTabsController = std::move(menuTabsController);
    _currencyServant = std::move(currencyServant);
    _defaultAbilitiesConfig = std::move(defaultAbilitiesConfig);
    _iconsConfig = std::move(iconsConfig);
    _inGamePurchasingServant = std::move(inGamePurchasingServant);
    _upgradeSupportAbilitiesConfig = std::move(upgradeSupportAbilitiesConfig);
    _addressablePanelController = std::move(addressablePanelController);
    // Both panel records have the same type, so the Id tags keep them from being swapped; value
    // takes the pointer out of its tag.
    _upgradeSupportScreenPanelData = std::move(upgradeSupportScreenPanelData).value;
    _upgradeSupportAbilityWindowData = std::move(upgradeSupportAbilityWindowData).value;
    _upgradeSupportController = std::move(upgradeSupportController);
    _playerData = std::move(playerData);
    _inMenuEquipmentsController = inMenuEquipmentsController.value_or(nullptr);
    _windowControllers = windowControllers;
    _assets = assets;
}

Platform::Task<> UpgradeSupportScreenPanelController::Load() {
    // The tab bar's loading and a first show may ask at once: one panel.
    return _loading.Run([this] { return LoadOnce(); });
}

Platform::Task<> UpgradeSupportScreenPanelController::LoadOnce() {
    // A panel already there means the subscriptions exist too, so returning here keeps them from
    // being doubled.
    if (_panel.Get() != nullptr) {
        co_return;
    }
    auto* panel = co_await _addressablePanelController->LoadPanel<UpgradeSupportScreenPanel>(_upgradeSupportScreenPanelData->AssetReference,
                                                                                             _upgradeSupportScreenPanelData->Root.Get());
    // A failed load leaves _panel empty and subscribes nothing, so a later Load starts from the
    // beginning.
    if (panel == nullptr) {
        co_return;
    }
    _panel = panel;
    // Every change of a balance the grades are priced in: additions, payments, and balances
    // written directly (a restore, a debug set), once each.
    std::set<CurrenciesType> priced;
    for (const auto& group : _upgradeSupportAbilitiesConfig->ConfigGroups) {
        for (const auto& wrapper : group.AbilitiesList) {
            if (wrapper.UpgradeConfig) {
                for (const InGamePrice& price : wrapper.UpgradeConfig->InGamePrices()) {
                    // The set folds repeats: ten grades priced in the same two currencies give two
                    // subscriptions below, and so one recount per balance change.
                    priced.insert(price.CurrenciesType());
                }
            }
        }
    }
    for (CurrenciesType currency : priced) {
        _currencyServant->GetCurrencyValue(currency).Skip(1).Subscribe(_life, [this](const Platform::Decimal&) { CheckBoughtStatus(); });
    }
    // Experience (the player level opens grades) is priced in nothing but still counts.
    _currencyServant->OnAddCurrencies().Subscribe(_life, [this, priced](const CurrencyServant::CurrencyChange& change) {
        // A priced currency recounts through its balance subscription above; counting it here as
        // well would run two recounts for one addition. The set is copied into the callback
        // because the local one is gone when this coroutine ends.
        if (!priced.contains(change.first)) {
            CheckBoughtStatus();
        }
    });
    // A payment is published before its grade is granted: count again once it is.
    _inGamePurchasingServant->OnGranted().Subscribe(_life, [this](const PendingGrant& grant) {
        if (grant.Item == InGamePurchasingServant::SupportItem) {
            CheckBoughtStatus();
        }
    });
    // The cells wait for the bar: it loads the screens while it shows itself.
    _menuTabsController->MenuTabsShowing().Subscribe(_life, [this](Platform::Unit) { Initialize(); });
}

void UpgradeSupportScreenPanelController::Initialize() {
    // The bar can show itself many times, but a second pass would add every cell again. With no
    // panel the flag stays unset, so a later call can still do the work.
    if (_initialized || _panel.Get() == nullptr) {
        return;
    }
    _initialized = true;
    if (_windowControllers != nullptr) {
        _upgradeSupportAbilityWindowController = _windowControllers->Create(_upgradeSupportAbilityWindowData, _inGamePurchasingServant);
    }
    CreateAbilityItemsControllers();
    // A cell's own Initialize is not told about its lock; this first recount passes the lock to
    // every cell and sets the tab badge.
    CheckBoughtStatus();
}

int32_t UpgradeSupportScreenPanelController::Progress(AbilityType type) const {
    return InGamePurchasingServant::ProgressOf(_playerData->SupportAbilityProgress, type);
}

void UpgradeSupportScreenPanelController::CreateAbilityItemsControllers() {
    UpgradeSupportScreenPanel* panel = _panel.Get();
    Platform::RectTransform* root = panel->Root();
    Platform::GameObject& parent = root != nullptr ? root->GetGameObject() : panel->GetGameObject();
    Platform::PrefabRegistry& prefabs = panel->GetGameObject().GetEngine().Prefabs();
    // The config may leave the cell to our own template.
    const std::string& configured = _upgradeSupportAbilitiesConfig->UpgradeSupportAbilityItemView.Key();
    const std::string cellTemplate = configured.empty() ? std::string(UpgradeSupportTemplates::ItemViewKey) : configured;
    for (const auto& group : _upgradeSupportAbilitiesConfig->ConfigGroups) {
        // The first entry of a group names its ability, so a group that is empty or has no config
        // there gets no cell.
        if (group.AbilitiesList.empty() || !group.AbilitiesList.front().UpgradeConfig) {
            continue;
        }
        const AbilityType type = group.AbilitiesList.front().UpgradeConfig->AbilityType;
        std::shared_ptr<const UpgradeSupportAbilityItemData> data = _upgradeSupportController->MakeItemData(type);
        if (!data) {
            continue;
        }
        auto& view = prefabs.Instantiate<UpgradeSupportAbilityItemView>(cellTemplate, &parent);
        auto cell = std::make_unique<UpgradeSupportAbilityItemController>(type, view, data, _inGamePurchasingServant, _assets);
        const int32_t progress = Progress(type);
        const auto grades = static_cast<int32_t>(data->UpgradeConfigs().size());
        // IsReadyToUpdate is asked before the cell's own Initialize has run, so it may rest only
        // on what the constructor set. The third argument is true when progress is the index of
        // the last grade: with 5 grades, progress 4 gives true and 3 gives false.
        cell->Initialize(0, progress, grades == progress + 1, cell->IsReadyToUpdate());
        cell->ButtonClick().Subscribe(*panel, [this](IUpgradeSupportAbilityItemController* pressed) { ItemClicked(pressed); });
        _itemControllers.push_back(std::move(cell));
    }
}

void UpgradeSupportScreenPanelController::CheckBoughtStatus() {
    if (_itemControllers.empty()) {
        return;
    }
    ++_recounts;
    // One collection per recount (not one per cell): the bonus the next battle reads.
    _upgradeSupportController->Update();
    int ready = 0;
    for (const auto& cell : _itemControllers) {
        const bool isReady = cell->IsReadyToUpdate();
        ready += isReady ? 1 : 0;
        Refresh(*cell, isReady);
    }
    // With two of three cells ready the badge is on and reads 2; with none ready it is switched
    // off.
    _menuTabsController->ChangeInfoBadgeState(MenuTabCategories::UpgradeActiveAbilities, ready > 0, std::to_string(ready));
}

void UpgradeSupportScreenPanelController::Refresh(UpgradeSupportAbilityItemController& cell, bool isReadyToUpdate) {
    const int32_t progress = Progress(cell.AbilityType());
    const auto grades = static_cast<int32_t>(cell.UpgradeSupportAbilityItemData().UpgradeConfigs().size());
    // The lock follows the player level at every redraw.
    cell.UpdateInfo(0, progress, grades == progress + 1, cell.IsLocked(), isReadyToUpdate);
}

Platform::Task<> UpgradeSupportScreenPanelController::Show() {
    co_await Load();
    UpgradeSupportScreenPanel* panel = _panel.Get();
    if (panel == nullptr) {
        co_return;
    }
    // _firstShow turns true once the first show has finished, so this is the branch for coming
    // back: ShowAsync is for the first time, and later shows just switch the object on after a
    // recount.
    if (_firstShow) {
        CheckBoughtStatus();
        TemporaryShow();
    } else {
        co_await panel->ShowAsync();
        _firstShow = true;
    }
    if (_inMenuEquipmentsController) {
        // A fresh drone each time.
        _inMenuEquipmentsController->CreateDroneInMenuController();
        _inMenuEquipmentsController->SetActiveModelsView(EquipmentCategory::Supports);
    }
    if (_analyticsController) {
        _analyticsController->SupportScreenOpenEvent();
    }
}

void UpgradeSupportScreenPanelController::TemporaryShow() {
    if (UpgradeSupportScreenPanel* panel = _panel.Get()) {
        panel->TemporaryShow();
    }
}

void UpgradeSupportScreenPanelController::TemporaryHide() {
    // The window is a panel of its own, so hiding the tab's panel would leave it open.
    // TemporaryShow does not bring it back.
    if (_upgradeSupportAbilityWindowController) {
        _upgradeSupportAbilityWindowController->Hide();
    }
    if (UpgradeSupportScreenPanel* panel = _panel.Get()) {
        panel->TemporaryHide();
    }
}

void UpgradeSupportScreenPanelController::ItemClicked(IUpgradeSupportAbilityItemController* cell) {
    if (_upgradeSupportAbilityWindowController) {
        _upgradeSupportAbilityWindowController->Show(cell);
    }
    if (_analyticsController) {
        _analyticsController->SupportAbilityClickedEvent(cell->AbilityType(), Progress(cell->AbilityType()));
    }
}

// After _life ends no wallet, grant or tab event reaches this object, and with _panel empty
// TemporaryShow and TemporaryHide leave the panel alone.
void UpgradeSupportScreenPanelController::Dispose() {
    for (auto& cell : _itemControllers) {
        cell->Dispose();
    }
    _life.End();
    _panel = {};
}

} // namespace Veltrane::App::Upgrade
