/*
 * Runs one opening of the guns window: it loads the panel, builds a cell per configured gun, and
 * keeps the preview model, parameters, buttons and hero in step with the chosen gun. Load has to
 * finish before Initialize, which returns early without a panel. A cell click moves only the
 * selection, while the select handler moves the applied state. Enhance and claim both open the
 * upgrade popup, whose outcomes come back through subscriptions. The gun records live in the
 * cells, and the current one is read from the selected cell when needed.
 */
#include "meta/equipment/GunsEquipmentWindowController.h"

#include "meta/equipment/EquipmentUpgradePanelControllers.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"

#include <algorithm>

namespace Veltrane::App::Equipment {

namespace {

// Switches the whole game object, so a hidden button takes its children with it. An unauthored
// reference arrives as null and is skipped.
void SetShown(Platform::Component* component, bool state) {
    if (component != nullptr) {
        component->GetGameObject().SetActive(state);
    }
}

} // namespace

// Constructor and destructor are defined here, where the popup controller's type is complete; the
// header only forward declares it.
GunsEquipmentWindowController::GunsEquipmentWindowController() = default;
GunsEquipmentWindowController::~GunsEquipmentWindowController() = default;

// Analytics, the menu tabs and the in-menu preview may be absent; they become null pointers and
// are tested at each use. The other services are dereferenced without a test, so they must be
// supplied.
void GunsEquipmentWindowController::Construct(
    std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController, std::shared_ptr<IconsConfig> iconsConfig,
    std::shared_ptr<InGamePurchasingServant> inGamePurchasingServant, std::shared_ptr<EquipmentController> equipmentController,
    std::shared_ptr<PlayerData> playerData, std::shared_ptr<EquipmentControllersFactory> factory,
    std::shared_ptr<GunsEquipmentsConfig> gunsEquipmentsConfig,
    Platform::Id<"GunsEquipmentUpgradeWindow", std::shared_ptr<Core::AddressablePanelData>> upgradeWindow,
    Platform::Id<"GunsEquipmentWindow", std::shared_ptr<Core::AddressablePanelData>> gunsWindow,
    std::shared_ptr<Core::AddressablePanelController> addressablePanelController, std::shared_ptr<CurrencyServant> currencyServant,
    std::optional<std::shared_ptr<IMenuTabsController>> menuTabsController, Platform::AssetLoader* assets,
    std::optional<std::shared_ptr<InMenuEquipmentsController>> inMenuEquipmentsController) {
    _assets = assets;
    _inMenuEquipmentsController = inMenuEquipmentsController.value_or(nullptr);
    _analyticsController = analyticsController.value_or(nullptr);
    _iconsConfig = std::move(iconsConfig);
    _inGamePurchasingServant = std::move(inGamePurchasingServant);
    _equipmentController = std::move(equipmentController);
    _playerData = std::move(playerData);
    _factory = std::move(factory);
    _gunsEquipmentsConfig = std::move(gunsEquipmentsConfig);
    // Both panel descriptions have the same pointer type; the name in the Platform::Id tag keeps
    // the popup's and the window's from being swapped.
    _characterSkinsEquipmentInfoPanel = std::move(upgradeWindow).value;
    _characterSkinEquipmentPanelWindow = std::move(gunsWindow).value;
    _addressablePanelController = std::move(addressablePanelController);
    _currencyServant = std::move(currencyServant);
    _menuTabsController = menuTabsController.value_or(nullptr);
}

Platform::Task<bool> GunsEquipmentWindowController::Load() {
    GunsEquipmentWindow* existing = nullptr;
    // A window that is already registered is not adopted: _panel keeps its value, and the caller
    // learns from false that this call loaded nothing.
    if (_addressablePanelController->TryGetPanel(existing)) {
        co_return false;
    }
    GunsEquipmentWindow* window = co_await _addressablePanelController->LoadPanel<GunsEquipmentWindow>(
        _characterSkinEquipmentPanelWindow->AssetReference, _characterSkinEquipmentPanelWindow->Root.Get());
    // Stored even when loading gave null, in which case Panel() is null too and Initialize, Show
    // and Hide leave the window alone.
    _panel = window;
    co_return window != nullptr;
}

// The subscriptions below are tied to the window rather than to this controller. Each button is
// tested together with its inner Button, so a partly authored window still opens, without the
// missing action.
void GunsEquipmentWindowController::Initialize() {
    GunsEquipmentWindow* window = Panel();
    if (window == nullptr) {
        return;
    }
    // Cells come first, because building them also finds the applied cell that the last block of
    // this method selects.
    BuildCells();
    if (auto* select = window->EquipmentSelectButton.Get(); select != nullptr && select->Button.Get() != nullptr) {
        select->Button.Get()->OnClick().Subscribe(*window, [this] { OnEquipmentSelectButtonClick(); });
    }
    if (auto* enhance = window->EquipmentEnhanceButton.Get(); enhance != nullptr && enhance->Button.Get() != nullptr) {
        enhance->Button.Get()->OnClick().Subscribe(*window, [this] { ShowEquipmentInfoPanel(); });
    }
    // Claiming a locked gun and enhancing an owned one share the popup; the record it receives
    // tells the two cases apart.
    if (auto* claim = window->EquipmentClaimButton.Get(); claim != nullptr && claim->Button.Get() != nullptr) {
        claim->Button.Get()->OnClick().Subscribe(*window, [this] { ShowEquipmentInfoPanel(); });
    }
    if (Platform::Button* back = window->BackButton.Get()) {
        back->OnClick().Subscribe(*window, [this] { OnBackButtonClick(); });
    }
    if (_menuTabsController) {
        _menuTabsController->MenuTabSelected().Subscribe(*window, [this](MenuTabCategories) { OnBackButtonClick(); });
    }
    // The window opens on the gun in use. SelectItem runs before UpdateParameters, which writes to
    // the selected cell. With no applied cell nothing is selected, and the select and popup
    // handlers return early until a cell is clicked.
    if (GunsEquipmentSelectorItem* applied = _appliedGunsEquipmentSelectorItem.Get()) {
        std::shared_ptr<GunEquipmentData> record;
        applied->TryGetEquipmentData(record);
        SelectItem(record);
        InstantiateModel(record);
        UpdateParameters(record);
        UpdateEquipmentButtons(record);
    }
}

// Needs a non-null panel, which Initialize has checked. It is meant to run once per opening: a
// second run would create further cells and append every type to _order again.
void GunsEquipmentWindowController::BuildCells() {
    GunsEquipmentWindow& window = *Panel();
    // Fetched once and searched for each gun, rather than asked for again in the loop.
    const std::vector<GunAvailableUpgradeData> available = _inGamePurchasingServant->GetGunAvailableUpdates(*_gunsEquipmentsConfig);
    Platform::PrefabRegistry& prefabs = window.GetGameObject().GetEngine().Prefabs();
    Platform::GameObject* root = window.SelectorRoot.Get() != nullptr ? &window.SelectorRoot.Get()->GetGameObject() : nullptr;
    for (const GunConfig& gun : _gunsEquipmentsConfig->GunsConfigs) {
        // The record shares the config's life.
        const std::shared_ptr<const GunConfig> gunConfig(_gunsEquipmentsConfig, &gun);
        const auto found = std::find_if(available.begin(), available.end(),
                                        [&](const GunAvailableUpgradeData& entry) { return entry.Type == gunConfig->GunType; });
        // Every configured gun needs an availability entry. A missing one ends the build with an
        // exception: the cells already made remain, the later guns get none, and no button is
        // subscribed.
        if (found == available.end()) {
            throw Platform::InvalidOperationException("No availability for " +
                                                      std::string(Platform::Enums::TextOf(gunConfig->GunType).value_or("")));
        }
        auto& cell =
            prefabs.Instantiate<GunsEquipmentSelectorItem>(_gunsEquipmentsConfig->CharactersSkinsEquipmentSelectorItem.Key(), root);
        // The state that picks the buttons (Lock, Applied or NotApplied) is derived from this
        // status, so the two start out in agreement on the record.
        const EquipmentStatusType status = _currencyServant->GetEquipmentStatusType(gunConfig->GunType, gunConfig->InGamePrices);
        const EquipmentItemsStatesType state = EquipmentExtension::GetEquipmentState(status);
        // The record gets its own copy of the availability entry, since the list it was found in
        // is gone when this method returns.
        auto record = std::make_shared<GunEquipmentData>(_playerData, *_iconsConfig, gunConfig, state, status,
                                                         std::make_shared<GunAvailableUpgradeData>(*found));
        cell.Initialize(record, _assets);
        // The cell reports its record through the general equipment interface; OnItemClick casts
        // it back to a gun record.
        cell.OnButtonClick().Subscribe(window, [this](const std::shared_ptr<IEquipmentData>& data) { OnItemClick(data); });
        _gunsEquipmentSelectorItems[gunConfig->GunType] = &cell;
        _order.push_back(gunConfig->GunType);
        // Remembered while building, so that Initialize can open on it without another search.
        // Should several guns be Applied, the last in configuration order is kept.
        if (state == EquipmentItemsStatesType::Applied) {
            _appliedGunsEquipmentSelectorItem = &cell;
        }
    }
}

void GunsEquipmentWindowController::Show() {
    if (GunsEquipmentWindow* window = Panel()) {
        window->Show();
    }
}

Platform::Task<> GunsEquipmentWindowController::Hide() {
    co_await Platform::KeepOwnLife();
    // A popup over the window goes with it: its purchases would refresh nothing.
    if (_gunsEquipmentUpgradePanelController) {
        // Goes through the popup's own close handler instead of dropping the pointer here; the
        // pointer is cleared in OnUpgradePanelClosed, when the popup reports its closing.
        _gunsEquipmentUpgradePanelController->OnCloseButtonClicked();
    }
    if (GunsEquipmentWindow* window = Panel()) {
        co_await window->Close();
    }
}

// Null when no cell is selected or the selected cell yields no gun record, so callers test the
// result.
std::shared_ptr<GunEquipmentData> GunsEquipmentWindowController::SelectedRecord() const {
    std::shared_ptr<GunEquipmentData> record;
    if (GunsEquipmentSelectorItem* selected = _selectGunsEquipmentSelectorItem.Get()) {
        selected->TryGetEquipmentData(record);
    }
    return record;
}

// Null both for a type without a cell and for a cell whose reference is empty, so one test covers
// the two cases.
GunsEquipmentSelectorItem* GunsEquipmentWindowController::Cell(GunsType type) const {
    const auto found = _gunsEquipmentSelectorItems.find(type);
    return found != _gunsEquipmentSelectorItems.end() ? found->second.Get() : nullptr;
}

void GunsEquipmentWindowController::SelectItem(const std::shared_ptr<GunEquipmentData>& record) {
    if (!record) {
        return;
    }
    // The old highlight goes off only when the type changes, so a second click on the same gun
    // does not switch it off and on. A non-null previous record also proves that the selected
    // reference resolves, which is why it is dereferenced untested below.
    if (const std::shared_ptr<GunEquipmentData> previous = SelectedRecord(); previous && previous->GunType() != record->GunType()) {
        _selectGunsEquipmentSelectorItem.Get()->SetSelectingBackgroundState(false);
    }
    // A type without a cell leaves the selection empty.
    _selectGunsEquipmentSelectorItem = Cell(record->GunType());
    if (GunsEquipmentSelectorItem* selected = _selectGunsEquipmentSelectorItem.Get()) {
        selected->SetSelectingBackgroundState(true);
    }
}

// The gun looked at turns in the preview.
void GunsEquipmentWindowController::InstantiateModel(const std::shared_ptr<GunEquipmentData>& record) {
    // The model is picked by gun type and upgrade progress, so this runs again after a purchase
    // and not only when another gun is clicked.
    if (_inMenuEquipmentsController) {
        _inMenuEquipmentsController->SetActiveModelsView(EquipmentCategory::Guns);
        _inMenuEquipmentsController->CreateGunsInMenuController(record);
    }
}

// The hero holds the gun in use.
void GunsEquipmentWindowController::UpdateCharacterGun(const std::shared_ptr<GunEquipmentData>& record) {
    if (_inMenuEquipmentsController) {
        _inMenuEquipmentsController->UpdateCharacterGun(*record);
    }
}

// Hands the record to whichever cell is selected, so SelectItem has to run first for the same gun;
// otherwise the previously selected cell would receive this gun's record.
void GunsEquipmentWindowController::UpdateParameters(const std::shared_ptr<GunEquipmentData>& record) {
    if (GunsEquipmentWindow* window = Panel()) {
        window->InstantiateParameters(_equipmentController->GetGunParamsStrings(record->GunType()));
    }
    if (GunsEquipmentSelectorItem* selected = _selectGunsEquipmentSelectorItem.Get()) {
        selected->UpdateEquipmentData(record);
    }
}

void GunsEquipmentWindowController::UpdateEquipmentButtons(const std::shared_ptr<GunEquipmentData>& record) {
    GunsEquipmentWindow* window = Panel();
    if (window == nullptr) {
        return;
    }
    const EquipmentItemsStatesType state = record->EquipmentItemsStatesType();
    // Any state but Lock counts as owned. Applied shows select and enhance with SetState(true),
    // NotApplied shows the same two with SetState(false), and Lock shows claim alone.
    const bool owned = state != EquipmentItemsStatesType::Lock;
    SetShown(window->EquipmentSelectButton.Get(), owned);
    SetShown(window->EquipmentEnhanceButton.Get(), owned);
    SetShown(window->EquipmentClaimButton.Get(), !owned);
    if (owned && window->EquipmentSelectButton.Get() != nullptr) {
        window->EquipmentSelectButton.Get()->SetState(state == EquipmentItemsStatesType::Applied);
    }
}

// Looking at a gun does not put it in use: the applied cell and the hero's gun stay as they are. A
// record of another equipment kind fails the cast and the click is ignored.
void GunsEquipmentWindowController::OnItemClick(const std::shared_ptr<IEquipmentData>& data) {
    auto record = std::dynamic_pointer_cast<GunEquipmentData>(data);
    if (!record) {
        return;
    }
    SelectItem(record);
    InstantiateModel(record);
    UpdateEquipmentButtons(record);
    UpdateParameters(record);
    if (_analyticsController) {
        // Progress counts from zero on the record and from one in the event: a bought gun at
        // progress 2 is reported as 3, while a gun not yet bought is reported as -1.
        const int32_t progress = _currencyServant->IsGunBought(record->GunType()) ? record->UpgradeProgress() + 1 : -1;
        _analyticsController->GunClickedEvent(record->GunType(), progress);
    }
}

// Moves the applied state from the gun in use to the selected one, on the records, in their cells
// and in the currency service. UpdateData calls it as well, so it does not run for button presses
// alone.
void GunsEquipmentWindowController::OnEquipmentSelectButtonClick() {
    GunsEquipmentSelectorItem* selected = _selectGunsEquipmentSelectorItem.Get();
    GunsEquipmentSelectorItem* applied = _appliedGunsEquipmentSelectorItem.Get();
    std::shared_ptr<GunEquipmentData> s;
    std::shared_ptr<GunEquipmentData> a;
    if (selected == nullptr || !selected->TryGetEquipmentData(s)) {
        return;
    }
    if (applied != nullptr) {
        applied->TryGetEquipmentData(a);
    }
    // Choosing the gun already in use ends here, with no state change and no analytics event.
    // Types are compared rather than cell pointers.
    if (a && a->GunType() == s->GunType()) {
        return;
    }
    s->ChangeEquipmentItemsStatesType(EquipmentItemsStatesType::Applied);
    selected->UpdateEquipmentData(s);
    // Empty when no gun was applied before; then only the selected gun changes. Otherwise the old
    // one must step back here, or two cells would show as applied.
    if (a) {
        a->ChangeEquipmentItemsStatesType(EquipmentItemsStatesType::NotApplied);
        applied->UpdateEquipmentData(a);
    }
    _currencyServant->UpdateCurrentGun(s->GunType());
    _appliedGunsEquipmentSelectorItem = selected;
    UpdateCharacterGun(s);
    // Reads the state set to Applied above, so the select button is given true.
    UpdateEquipmentButtons(s);
    if (_analyticsController) {
        _analyticsController->GunSelectedEvent(s->GunType(), s->UpgradeProgress() + 1);
    }
}

void GunsEquipmentWindowController::ShowEquipmentInfoPanel() {
    // One popup at a time: a second press while one is open (or opening) does nothing.
    const std::shared_ptr<GunEquipmentData> record = SelectedRecord();
    // The controller pointer doubles as the sign that a popup is open: it is set before the set-up
    // starts and cleared in OnUpgradePanelClosed.
    if (_gunsEquipmentUpgradePanelController || !record || Panel() == nullptr) {
        return;
    }
    auto controller = _factory->CreateGunsUpgradePanel(_characterSkinsEquipmentInfoPanel, record);
    // Stored before Initialize, so that a close reported from within the set-up finds the popup
    // here and clears it.
    _gunsEquipmentUpgradePanelController = controller;
    // Each popup gets a fresh lifetime, which lets its three subscriptions end together while
    // those of the window go on.
    _characterSkinsEquipmentInfoPanelControllerDispose.emplace();
    Platform::Lifetime& subscriptions = *_characterSkinsEquipmentInfoPanelControllerDispose;
    // Followed before the set-up starts: a set-up that fails at once closes the popup, and this
    // window hears it (the local keeps the controller alive through that).
    controller->SuccessBought().Subscribe(subscriptions, [this](const std::shared_ptr<GunEquipmentData>& data) { OnSuccessBought(data); });
    controller->EquipmentInfoPanelClose().Subscribe(subscriptions,
                                                    [this](const std::shared_ptr<GunEquipmentData>&) { OnUpgradePanelClosed(); });
    controller->EquipmentInfoReset().Subscribe(subscriptions, [this](const std::shared_ptr<GunEquipmentData>& data) { UpdateData(data); });
    controller->Initialize();
}

void GunsEquipmentWindowController::OnUpgradePanelClosed() {
    // The subscriptions end before the popup is disposed, so nothing it emits during Dispose
    // reaches this window. Clearing the pointer last allows the next popup to open.
    _characterSkinsEquipmentInfoPanelControllerDispose.reset();
    if (_gunsEquipmentUpgradePanelController) {
        _gunsEquipmentUpgradePanelController->Dispose();
    }
    _gunsEquipmentUpgradePanelController.reset();
}

// The record is brought up to date before UpdateData, which reads its progress for the preview and
// the hero's gun. With the old progress they would still show the grade from before the purchase.
void GunsEquipmentWindowController::OnSuccessBought(const std::shared_ptr<GunEquipmentData>& record) {
    record->UpdateUpgradeProgress();
    record->UpdateEquipmentStatusType(EquipmentStatusType::Bought);
    record->ChangeAvailableUpgradeData(*record->AvailableUpgrade());
    UpdateData(record);
    // The popup is told last, when the window behind it already shows the result. It is tested
    // again because it may have closed during the refresh.
    if (_gunsEquipmentUpgradePanelController) {
        _gunsEquipmentUpgradePanelController->OnSuccessPurchase();
    }
}

void GunsEquipmentWindowController::UpdateData(const std::shared_ptr<GunEquipmentData>& record) {
    // Puts the selected gun in use before the buttons are redrawn, so that they read its new
    // state. For the gun already in use it returns at once, and the lines below still refresh
    // everything.
    OnEquipmentSelectButtonClick();
    UpdateEquipmentButtons(record);
    UpdateParameters(record);
    InstantiateModel(record);
    // Needed although the select handler also does this: the handler returns early for the gun in
    // use, whose model on the hero can still change with its progress.
    UpdateCharacterGun(record);
}

// Only the guns named in the span are touched. An entry without a cell is skipped, and a cell
// without an entry keeps what it has.
void GunsEquipmentWindowController::UpdateAvailableUpdates(std::span<const GunAvailableUpgradeData> availableUpgradeData) {
    for (const GunAvailableUpgradeData& entry : availableUpgradeData) {
        if (GunsEquipmentSelectorItem* cell = Cell(entry.Type)) {
            cell->UpdateAvailableUpgrade(entry);
        }
    }
}

void GunsEquipmentWindowController::UpdateAvailableUpdatesBadges(const std::map<EquipmentCategory, bool>& availableUpgradeStates) {
    GunsEquipmentWindow* window = Panel();
    if (window == nullptr || window->EquipmentTabsBar.Get() == nullptr) {
        return;
    }
    for (const auto& entry : window->EquipmentTabsBar.Get()->EquipmentTabButtons) {
        EquipmentTabButton* button = entry.Get();
        if (button == nullptr) {
            continue;
        }
        const EquipmentCategory category = button->EquipmentCategory();
        const auto found = availableUpgradeStates.find(category);
        // Only the Characters and Guns tabs are changed here: an entry for Supports is found but
        // leaves its badge alone. A category missing from the map also keeps its badge, rather
        // than having it switched off.
        if (found != availableUpgradeStates.end() && (category == EquipmentCategory::Characters || category == EquipmentCategory::Guns)) {
            button->SetInfoBadgeState(found->second);
        }
    }
}

} // namespace Veltrane::App::Equipment
