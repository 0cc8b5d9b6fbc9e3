/*
 * Loads and shows the character screen on demand and keeps the tab's badge equal to the number of
 * items ready for purchasing. Load stores the panel and waits for the tab bar to show before the
 * badge subscriptions start. Show loads if needed, plays the full opening once and afterwards only
 * reactivates the panel. Balance changes, grants, category switches and shows all end in
 * CheckBoughtStatus, which feeds the skins panel and the badge from the same lists.
 */
#include "meta/equipment/EquipmentScreenPanelController.h"

#include "meta/equipment/CharactersSkinPanelController.h"

#include <string>

namespace Veltrane::App::Equipment {

EquipmentScreenPanelController::EquipmentScreenPanelController() = default;
EquipmentScreenPanelController::~EquipmentScreenPanelController() = default;

void EquipmentScreenPanelController::Construct(
    std::shared_ptr<InGamePurchasingServant> inGamePurchasingServant,
    std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
    Platform::Id<"EquipmentScreenPanel", std::shared_ptr<Core::AddressablePanelData>> equipmentScreenPanelData,
    std::shared_ptr<CharactersEquipmentsConfig> charactersEquipmentsConfig, std::shared_ptr<GunsEquipmentsConfig> gunsEquipmentsConfig,
    std::shared_ptr<EquipmentControllersFactory> factory, std::shared_ptr<CurrencyServant> currencyServant,
    std::optional<Platform::Lazy<IMenuTabsController>> menuTabsController) {
    _inGamePurchasingServant = std::move(inGamePurchasingServant);
    _addressablePanelController = std::move(addressablePanelController);
    // Only the pointer inside the keyed wrapper is kept.
    _equipmentScreenPanelData = std::move(equipmentScreenPanelData).value;
    _charactersEquipmentsConfig = std::move(charactersEquipmentsConfig);
    _gunsEquipmentsConfig = std::move(gunsEquipmentsConfig);
    _factory = std::move(factory);
    _currencyServant = std::move(currencyServant);
    // Stored unresolved; Load asks for the instance when it first needs it.
    _menuTabsControllerLazy = std::move(menuTabsController);
}

Platform::Task<> EquipmentScreenPanelController::Load() {
    Scenes::EquipmentScreenPanel* existing = nullptr;
    // A panel that is already loaded ends the call here, so the tab bar is not subscribed to a
    // second time.
    if (_addressablePanelController->TryGetPanel(existing)) {
        co_return;
    }
    Scenes::EquipmentScreenPanel* panel = co_await _addressablePanelController->LoadPanel<Scenes::EquipmentScreenPanel>(
        _equipmentScreenPanelData->AssetReference, _equipmentScreenPanelData->Root.Get());
    _panel = panel;
    if (_menuTabsController == nullptr && _menuTabsControllerLazy) {
        _menuTabsController = _menuTabsControllerLazy->Get();
    }
    if (_menuTabsController != nullptr) {
        // The bar's showing replays, so a load that ends after it still starts the badge.
        _menuTabsController->MenuTabsShowing().Subscribe(_life, [this](Platform::Unit) { InitializeBadge(); });
    }
}

void EquipmentScreenPanelController::InitializeBadge() {
    // The tab bar can publish its showing more than once, and a second pass would double every
    // recount. Dispose leaves the flag set, so a later showing does not start the subscriptions
    // again.
    if (_badgeFollowing) {
        return;
    }
    _badgeFollowing = true;
    // The lifetime must exist before the subscriptions below dereference it.
    _currencies.emplace();
    _currencyServant->OnAddCurrencies().Subscribe(*_currencies, [this](const CurrencyServant::CurrencyChange&) { CheckBoughtStatus(); });
    _currencyServant->OnSubtractCurrencies().Subscribe(*_currencies,
                                                       [this](const CurrencyServant::CurrencyChange&) { CheckBoughtStatus(); });
    // A payment is published before its grade is granted: count again once it is.
    _inGamePurchasingServant->OnGranted().Subscribe(*_currencies, [this](const PendingGrant& grant) {
        // Grants of other items cause no recount here.
        if (grant.Item == InGamePurchasingServant::GunItem || grant.Item == InGamePurchasingServant::SkinItem) {
            CheckBoughtStatus();
        }
    });
    // Sets the badge at once instead of waiting for the first balance change.
    CheckBoughtStatus();
}

Platform::Task<> EquipmentScreenPanelController::Show() {
    Scenes::EquipmentScreenPanel* existing = nullptr;
    if (!_addressablePanelController->TryGetPanel(existing)) {
        co_await Load();
    }
    Scenes::EquipmentScreenPanel* panel = Panel();
    // If no panel came out of the load, _firstShow stays false and the next Show tries the full
    // opening again.
    if (panel == nullptr) {
        co_return;
    }
    // Despite its name, the flag is true once the first show has begun. It is set before the
    // await, so a Show that arrives while the opening is suspended takes the short path instead of
    // opening twice.
    if (_firstShow) {
        TemporaryShow();
    } else {
        _firstShow = true;
        co_await panel->ShowAsync();
        OnFirstShow();
    }
    // Runs after OnFirstShow, so the controller created there is opened during the first show as
    // well.
    if (_charactersSkinPanelController) {
        _charactersSkinPanelController->PanelOpen(true);
    }
    CheckBoughtStatus();
}

void EquipmentScreenPanelController::OnFirstShow() {
    Scenes::EquipmentScreenPanel* panel = Panel();
    // An existing controller is kept, so repeated calls neither rebuild the skins panel nor add
    // another category subscription.
    if (_charactersSkinPanelController || panel == nullptr || panel->CharactersSkinPanelView.Get() == nullptr) {
        return;
    }
    _charactersSkinPanelController = _factory->CreateCharactersSkinPanel(*panel->CharactersSkinPanelView.Get());
    _charactersSkinPanelController->Initialize();
    _charactersSkinPanelController->OnEquipmentCategoryTabAction().Subscribe(*panel, [this](EquipmentCategory) { CheckBoughtStatus(); });
}

void EquipmentScreenPanelController::TemporaryShow() {
    if (Scenes::EquipmentScreenPanel* panel = Panel()) {
        panel->TemporaryShow();
    }
}

void EquipmentScreenPanelController::TemporaryHide() {
    if (Scenes::EquipmentScreenPanel* panel = Panel()) {
        panel->TemporaryHide();
    }
}

namespace {

// An entry adds at most one: 2 ready skins and 1 ready gun give 3.
int32_t CountReady(const std::vector<CharacterAvailableUpgradeData>& skins, const std::vector<GunAvailableUpgradeData>& guns) {
    int32_t count = 0;
    for (const auto& entry : skins) {
        count += entry.IsReadyForPurchasing() ? 1 : 0;
    }
    for (const auto& entry : guns) {
        count += entry.IsReadyForPurchasing() ? 1 : 0;
    }
    return count;
}

} // namespace

// Queries the servant afresh and changes neither the badge nor the skins panel.
int32_t EquipmentScreenPanelController::CountReadyForPurchasing() const {
    return CountReady(_inGamePurchasingServant->GetCharactersAvailableUpdates(*_charactersEquipmentsConfig),
                      _inGamePurchasingServant->GetGunAvailableUpdates(*_gunsEquipmentsConfig));
}

void EquipmentScreenPanelController::CheckBoughtStatus() {
    // Both lists are fetched once, so the marks in the skins panel and the number on the badge
    // come from the same data.
    const std::vector<CharacterAvailableUpgradeData> skins =
        _inGamePurchasingServant->GetCharactersAvailableUpdates(*_charactersEquipmentsConfig);
    const std::vector<GunAvailableUpgradeData> guns = _inGamePurchasingServant->GetGunAvailableUpdates(*_gunsEquipmentsConfig);
    if (_charactersSkinPanelController) {
        _charactersSkinPanelController->UpdateCharactersAvailableUpdates(skins, guns);
    }
    const int32_t count = CountReady(skins, guns);
    if (_menuTabsController != nullptr) {
        // A count of 0 passes false together with the text "0".
        _menuTabsController->ChangeInfoBadgeState(MenuTabCategories::CharacterShop, count > 0, std::to_string(count));
    }
}

// Resetting the lifetime ends the balance and grant callbacks, which capture this. Clearing the
// panel turns TemporaryShow and TemporaryHide into no-ops.
void EquipmentScreenPanelController::Dispose() {
    _currencies.reset();
    _panel = nullptr;
}

} // namespace Veltrane::App::Equipment
