/*
 * Runs the character skins panel: a cell for each configured skin, the buttons for the one
 * selected, and the ways into the upgrade panel and the guns window. Construct comes first, then
 * Initialize builds the cells, and PanelOpen selects the applied skin. The selected and the
 * applied cell are tracked apart, since looking at a skin does not put it on. A purchase in the
 * upgrade panel comes back through OnSuccessBought, which updates the skin's record and then the
 * views.
 */
#include "meta/equipment/CharactersSkinPanelController.h"

#include "meta/equipment/EquipmentUpgradePanelControllers.h"
#include "meta/equipment/GunsEquipmentWindowController.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"

#include <algorithm>

namespace Veltrane::App::Equipment {

namespace {

// Switches the component's whole game object, and passes over a reference that is not set.
void SetShown(Platform::Component* component, bool state) {
    if (component != nullptr) {
        component->GetGameObject().SetActive(state);
    }
}

} // namespace

CharactersSkinPanelController::CharactersSkinPanelController(CharactersSkinPanelView& panel) : _panel(&panel) {}
CharactersSkinPanelController::~CharactersSkinPanelController() = default;

void CharactersSkinPanelController::Construct(
    std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController, std::shared_ptr<IconsConfig> iconsConfig,
    std::shared_ptr<PlayerData> playerData, std::shared_ptr<EquipmentControllersFactory> factory,
    std::shared_ptr<CharactersEquipmentsConfig> charactersEquipmentsConfig,
    Platform::Id<"CharacterSkinUpgradeWindow", std::shared_ptr<Core::AddressablePanelData>> upgradeWindow,
    std::shared_ptr<EquipmentController> equipmentController, std::shared_ptr<InGamePurchasingServant> inGamePurchasingServant,
    std::shared_ptr<CurrencyServant> currencyServant, Platform::AssetLoader* assets,
    std::optional<std::shared_ptr<InMenuEquipmentsController>> inMenuEquipmentsController) {
    // The analytics and the menu preview are optional and become null when not supplied, so their
    // uses are checked. The other services are used without a check, so Initialize relies on this
    // having run.
    _assets = assets;
    _inMenuEquipmentsController = inMenuEquipmentsController.value_or(nullptr);
    _analyticsController = analyticsController.value_or(nullptr);
    _iconsConfig = std::move(iconsConfig);
    _playerData = std::move(playerData);
    _factory = std::move(factory);
    _charactersEquipmentsConfig = std::move(charactersEquipmentsConfig);
    _characterEquipmentInfoPanel = std::move(upgradeWindow).value;
    _equipmentController = std::move(equipmentController);
    _inGamePurchasingServant = std::move(inGamePurchasingServant);
    _currencyServant = std::move(currencyServant);
}

// Meant to run once, as each run creates the cells and subscribes again. The subscriptions are
// tied to the view, but their handlers capture this controller, so it has to be there for as long
// as the view can raise events.
void CharactersSkinPanelController::Initialize() {
    CharactersSkinPanelView* view = Panel();
    if (view == nullptr) {
        return;
    }
    if (auto* bar = view->EquipmentTabsBar.Get()) {
        bar->Initialize();
        bar->EquipmentTabClicked().Subscribe(*view, [this](EquipmentCategory category) { OnEquipmentTabClicked(category); });
    }
    const std::vector<CharacterAvailableUpgradeData> available =
        _inGamePurchasingServant->GetCharactersAvailableUpdates(*_charactersEquipmentsConfig);
    Platform::PrefabRegistry& prefabs = view->GetGameObject().GetEngine().Prefabs();
    Platform::GameObject* root = view->SelectorRoot.Get() != nullptr ? &view->SelectorRoot.Get()->GetGameObject() : nullptr;
    for (const CharacterSkinConfig& skin : _charactersEquipmentsConfig->CharactersEquipmentsConfigs) {
        const auto found = std::find_if(available.begin(), available.end(),
                                        [&](const CharacterAvailableUpgradeData& entry) { return entry.Type == skin.CharacterType; });
        // The shop has to report on every configured skin. A skin without an entry stops the setup
        // here, since its cell would have no status to show.
        if (found == available.end()) {
            throw Platform::InvalidOperationException("No availability for " +
                                                      std::string(Platform::Enums::TextOf(skin.CharacterType).value_or("")));
        }
        auto& cell = prefabs.Instantiate<CharactersSkinSelectorItem>(_charactersEquipmentsConfig->CharactersSkinSelectorItem.Key(), root);
        const EquipmentStatusType status = found->EquipmentStatusType;
        const EquipmentItemsStatesType state = EquipmentExtension::GetEquipmentState(status);
        // The record shares the config's life.
        const std::shared_ptr<const CharacterSkinConfig> skinConfig(_charactersEquipmentsConfig, &skin);
        // The availability is copied for the record because the list it comes from is local to
        // this method.
        auto record = std::make_shared<CharacterEquipmentData>(_playerData, *_iconsConfig, skinConfig, state, status,
                                                               std::make_shared<CharacterAvailableUpgradeData>(*found));
        cell.Initialize(record, _assets);
        cell.OnButtonClick().Subscribe(*view, [this](const std::shared_ptr<IEquipmentData>& data) { OnItemClick(data); });
        // Cells are kept by character type for Cell() and for later availability updates. A type
        // configured twice would leave its last cell here.
        _charactersEquipmentSelectorItems[skin.CharacterType] = &cell;
        // This cell is where PanelOpen starts. If no skin is applied, it stays unset and PanelOpen
        // selects nothing.
        if (status == EquipmentStatusType::Applied) {
            _appliedSkinSelectorItem = &cell;
        }
    }
    if (auto* select = view->EquipmentSelectButton.Get(); select != nullptr && select->Button.Get() != nullptr) {
        select->Button.Get()->OnClick().Subscribe(*view, [this] { OnEquipmentSelectButtonClick(); });
    }
    // Enhance and claim lead to the same panel. UpdateEquipmentButtons shows enhance for an owned
    // skin and claim for a locked one.
    if (auto* enhance = view->EquipmentEnhanceButton.Get(); enhance != nullptr && enhance->Button.Get() != nullptr) {
        enhance->Button.Get()->OnClick().Subscribe(*view, [this] { ShowEquipmentInfoPanel(); });
    }
    if (auto* claim = view->EquipmentClaimButton.Get(); claim != nullptr && claim->Button.Get() != nullptr) {
        claim->Button.Get()->OnClick().Subscribe(*view, [this] { ShowEquipmentInfoPanel(); });
    }
}

std::shared_ptr<CharacterEquipmentData> CharactersSkinPanelController::SelectedRecord() const {
    std::shared_ptr<CharacterEquipmentData> record;
    // The record stays null when nothing is selected or the cell has none to give, so callers test
    // the record and not the cell.
    if (CharactersSkinSelectorItem* selected = _selectCharactersSkinSelectorItem.Get()) {
        selected->TryGetEquipmentData(record);
    }
    return record;
}

std::shared_ptr<CharacterEquipmentData> CharactersSkinPanelController::AppliedRecord() const {
    std::shared_ptr<CharacterEquipmentData> record;
    if (CharactersSkinSelectorItem* applied = _appliedSkinSelectorItem.Get()) {
        applied->TryGetEquipmentData(record);
    }
    return record;
}

CharactersSkinSelectorItem* CharactersSkinPanelController::Cell(CharacterType type) const {
    const auto found = _charactersEquipmentSelectorItems.find(type);
    // Null covers both a type without a cell and a cell that is gone.
    return found != _charactersEquipmentSelectorItems.end() ? found->second.Get() : nullptr;
}

void CharactersSkinPanelController::PanelOpen(bool update) {
    // With update the panel returns to the applied skin; without it the last selection stays. The
    // screen event is sent in both cases.
    if (update) {
        if (const std::shared_ptr<CharacterEquipmentData> applied = AppliedRecord()) {
            SelectItem(applied);
            UpdateEquipmentButtons(applied);
            UpdateParameters(applied);
            InstantiateModel(applied);
        }
    }
    if (_analyticsController) {
        _analyticsController->CharacterScreenOpenEvent();
    }
}

void CharactersSkinPanelController::SelectItem(const std::shared_ptr<CharacterEquipmentData>& record) {
    if (!record) {
        return;
    }
    // The old highlight is cleared before the selection moves, because the old cell can no longer
    // be found through it afterwards. A previous record means that its cell exists, so the pointer
    // is not null inside this branch.
    if (const std::shared_ptr<CharacterEquipmentData> previous = SelectedRecord();
        previous && previous->CharacterType() != record->CharacterType()) {
        _selectCharactersSkinSelectorItem.Get()->SetSelectingBackgroundState(false);
    }
    _selectCharactersSkinSelectorItem = Cell(record->CharacterType());
    if (CharactersSkinSelectorItem* selected = _selectCharactersSkinSelectorItem.Get()) {
        selected->SetSelectingBackgroundState(true);
    }
}

void CharactersSkinPanelController::UpdateEquipmentButtons(const std::shared_ptr<CharacterEquipmentData>& record) {
    CharactersSkinPanelView* view = Panel();
    if (view == nullptr) {
        return;
    }
    const EquipmentItemsStatesType state = record->EquipmentItemsStatesType();
    // Anything but Lock counts as owned. Owned skins show select and enhance, a locked one shows
    // claim, so claim does not appear beside the other two.
    const bool owned = state != EquipmentItemsStatesType::Lock;
    SetShown(view->EquipmentSelectButton.Get(), owned);
    SetShown(view->EquipmentEnhanceButton.Get(), owned);
    SetShown(view->EquipmentClaimButton.Get(), !owned);
    if (owned && view->EquipmentSelectButton.Get() != nullptr) {
        // Tells the select button whether this skin is the one being worn. A locked skin skips
        // this, as its button is hidden.
        view->EquipmentSelectButton.Get()->SetState(state == EquipmentItemsStatesType::Applied);
    }
}

void CharactersSkinPanelController::UpdateParameters(const std::shared_ptr<CharacterEquipmentData>& record) {
    if (CharactersSkinPanelView* view = Panel()) {
        // The texts are looked up by character type through the equipment controller, so they are
        // fetched again after each selection or upgrade.
        view->InstantiateParameters(*_iconsConfig, _assets, _equipmentController->GetCharacterSkinParamsStrings(record->CharacterType()));
    }
}

// The preview wears the skin looked at.
void CharactersSkinPanelController::InstantiateModel(const std::shared_ptr<CharacterEquipmentData>& record) {
    if (_inMenuEquipmentsController) {
        // The characters' models are made the active ones before the skin is changed, since the
        // preview may have been left on the guns.
        _inMenuEquipmentsController->SetActiveModelsView(EquipmentCategory::Characters);
        _inMenuEquipmentsController->UpdateCharacterView(record);
    }
}

// Brings the characters' models back without changing the skin they wear. It is used when the guns
// window closes.
void CharactersSkinPanelController::ShowCharactersPreview() {
    if (_inMenuEquipmentsController) {
        _inMenuEquipmentsController->SetActiveModelsView(EquipmentCategory::Characters);
    }
}

void CharactersSkinPanelController::OnItemClick(const std::shared_ptr<IEquipmentData>& data) {
    // The cells report the general equipment type; data of another kind is ignored.
    auto record = std::dynamic_pointer_cast<CharacterEquipmentData>(data);
    if (!record) {
        return;
    }
    if (_analyticsController) {
        // Analytics counts grades from 1, so a bought skin with progress 0 is reported as 1 and
        // one not bought as -1.
        const int32_t progress = _currencyServant->IsCharacterBought(record->CharacterType()) ? record->UpgradeProgress() + 1 : -1;
        _analyticsController->CharacterClickedEvent(record->CharacterType(), progress);
    }
    SelectItem(record);
    UpdateEquipmentButtons(record);
    UpdateParameters(record);
    InstantiateModel(record);
}

void CharactersSkinPanelController::OnEquipmentSelectButtonClick() {
    // Both cells and their records are taken up front, before _appliedSkinSelectorItem moves to
    // the new cell.
    CharactersSkinSelectorItem* selected = _selectCharactersSkinSelectorItem.Get();
    CharactersSkinSelectorItem* applied = _appliedSkinSelectorItem.Get();
    const std::shared_ptr<CharacterEquipmentData> s = SelectedRecord();
    const std::shared_ptr<CharacterEquipmentData> a = AppliedRecord();
    // With nothing selected, or the applied skin selected, there is nothing to change. UpdateData
    // relies on this when it calls here for a skin already worn.
    if (!s || (a && a->CharacterType() == s->CharacterType())) {
        return;
    }
    // Each record is changed first and then given to its cell, so the cell draws the new state.
    // The old skin goes to NotApplied, which keeps a single cell marked as applied.
    s->ChangeEquipmentItemsStatesType(EquipmentItemsStatesType::Applied);
    selected->UpdateEquipmentData(s);
    if (a) {
        a->ChangeEquipmentItemsStatesType(EquipmentItemsStatesType::NotApplied);
        applied->UpdateEquipmentData(a);
    }
    _currencyServant->UpdateCurrentCharacter(s->CharacterType());
    _appliedSkinSelectorItem = selected;
    UpdateEquipmentButtons(s);
    if (_analyticsController) {
        _analyticsController->CharacterSelectedEvent(s->CharacterType(), s->UpgradeProgress() + 1);
    }
}

void CharactersSkinPanelController::ShowEquipmentInfoPanel() {
    const std::shared_ptr<CharacterEquipmentData> record = SelectedRecord();
    // A controller still held means the upgrade panel is open, so a second press does nothing
    // until OnUpgradePanelClosed lets go of it.
    if (_characterSkinUpgradePanelController || !record) {
        return;
    }
    auto controller = _factory->CreateCharacterSkinUpgradePanel(_characterEquipmentInfoPanel, record);
    _characterSkinUpgradePanelController = controller;
    // A fresh lifetime for each opening lets the three subscriptions below be ended together on
    // closing.
    _characterEquipmentInfoPanelControllerDispose.emplace();
    Platform::Lifetime& subscriptions = *_characterEquipmentInfoPanelControllerDispose;
    controller->SuccessBought().Subscribe(subscriptions,
                                          [this](const std::shared_ptr<CharacterEquipmentData>& data) { OnSuccessBought(data); });
    controller->EquipmentInfoPanelClose().Subscribe(subscriptions,
                                                    [this](const std::shared_ptr<CharacterEquipmentData>&) { OnUpgradePanelClosed(); });
    controller->EquipmentInfoReset().Subscribe(subscriptions,
                                               [this](const std::shared_ptr<CharacterEquipmentData>& data) { UpdateData(data); });
    // Comes after the subscriptions, so that nothing raised while the panel initializes is missed.
    controller->Initialize();
}

void CharactersSkinPanelController::OnUpgradePanelClosed() {
    // The subscriptions end before Dispose, so nothing the panel raises while being disposed comes
    // back here. Letting go of the controller last allows the panel to be opened again.
    _characterEquipmentInfoPanelControllerDispose.reset();
    if (_characterSkinUpgradePanelController) {
        _characterSkinUpgradePanelController->Dispose();
    }
    _characterSkinUpgradePanelController.reset();
}

void CharactersSkinPanelController::OnSuccessBought(const std::shared_ptr<CharacterEquipmentData>& record) {
    // The record takes the new grade and status before UpdateData, which draws the parameters and
    // the cell from it.
    record->UpdateUpgradeProgress();
    record->UpdateEquipmentStatusType(EquipmentStatusType::Bought);
    record->ChangeAvailableUpgradeData(*record->AvailableUpgrade());
    UpdateData(record);
    // The open panel is told last, when the record and this panel's views already show the
    // purchase.
    if (_characterSkinUpgradePanelController) {
        _characterSkinUpgradePanelController->OnSuccessPurchase();
    }
}

void CharactersSkinPanelController::UpdateData(const std::shared_ptr<CharacterEquipmentData>& record) {
    // Applies the selected skin as the select button would, so a skin just claimed is put on at
    // once. The parameters and the cell are then redrawn, which is needed even when the skin was
    // already worn and the call above returned early.
    OnEquipmentSelectButtonClick();
    UpdateParameters(record);
    if (CharactersSkinSelectorItem* selected = _selectCharactersSkinSelectorItem.Get()) {
        selected->UpdateEquipmentData(record);
    }
}

void CharactersSkinPanelController::OnEquipmentTabClicked(EquipmentCategory equipmentCategory) {
    // The tab's event is a plain call and cannot await, so the opening runs as a task started on
    // _life.
    _life.StartTask(OpenEquipmentWindow(equipmentCategory));
}

Platform::Task<> CharactersSkinPanelController::OpenEquipmentWindow(EquipmentCategory equipmentCategory) {
    if (equipmentCategory != EquipmentCategory::Guns) {
        // Only the guns tab opens a window; the skins are this panel's own.
        Platform::Log::Debug("CharactersSkinPanelController: the " + std::string(Platform::Enums::NameOf(equipmentCategory).value_or("")) +
                             " sub-tab opens nothing");
        co_return;
    }
    // The flag is set before the first await, so a second press during loading is dropped. It
    // stays set while the window is open and clears when loading fails or when the window has been
    // hidden.
    if (_equipmentWindowOpening) {
        co_return;
    }
    _equipmentWindowOpening = true;
    const std::shared_ptr<GunsEquipmentWindowController> window = _factory->CreateGunsWindow();
    // A failed load gives the flag back, so the tab can be tried again.
    if (!co_await window->Load()) {
        _equipmentWindowOpening = false;
        co_return;
    }
    window->Initialize();
    window->Show();
    // The window's address is the key in both maps, and the back event hands over the same address
    // for the lookup. The map of controllers holds the window for as long as it is open.
    IEquipmentWindowController* key = window.get();
    _equipmentWindowControllers[key] = window;
    // Each window has its own entry of subscriptions, which is erased when that window closes.
    window->BackButtonClicked().Subscribe(_equipmentWindowSubscriptions[key], [this](IEquipmentWindowController* closing) {
        _life.StartTask(OnCharacterSkinEquipmentWindowBackButtonClicked(closing));
        if (_analyticsController) {
            _analyticsController->CharacterScreenOpenEvent();
        }
    });
    // Listeners are told of the switch to guns once the window is shown, not when the tab is
    // pressed.
    _onEquipmentCategoryTabAction.OnNext(EquipmentCategory::Guns);
    if (_analyticsController) {
        _analyticsController->GunScreenOpenEvent();
    }
}

Platform::Task<> CharactersSkinPanelController::OnCharacterSkinEquipmentWindowBackButtonClicked(IEquipmentWindowController* window) {
    const auto found = _equipmentWindowControllers.find(window);
    if (found == _equipmentWindowControllers.end()) {
        co_return;
    }
    // Out of the list at once: a second back (a tab pressed twice) finds nothing to close.
    const std::shared_ptr<IEquipmentWindowController> closing = found->second;
    _equipmentWindowControllers.erase(found);
    _equipmentWindowSubscriptions.erase(window);
    // The characters' preview is back before the hiding is awaited, so it is already in place as
    // the window leaves.
    ShowCharactersPreview();
    // The local pointer keeps the window alive through this wait, as the map no longer holds it.
    // The flag clears afterwards, so the guns tab opens nothing while the old window is still
    // hiding.
    co_await closing->Hide();
    _equipmentWindowOpening = false;
}

void CharactersSkinPanelController::UpdateCharactersAvailableUpdates(
    std::span<const CharacterAvailableUpgradeData> characterAvailableUpgradeDatas,
    std::span<const GunAvailableUpgradeData> gunAvailableUpgradeDatas) {
    for (const auto& [type, cell] : _charactersEquipmentSelectorItems) {
        const auto found = std::find_if(characterAvailableUpgradeDatas.begin(), characterAvailableUpgradeDatas.end(),
                                        [type = type](const CharacterAvailableUpgradeData& entry) { return entry.Type == type; });
        // A cell whose type is not in the list keeps the availability it had.
        if (found != characterAvailableUpgradeDatas.end() && cell.Get() != nullptr) {
            cell.Get()->UpdateAvailableUpgrade(*found);
        }
    }
    // One entry ready for purchasing is enough to light a tab's badge: with three skins of which
    // one is ready, the characters tab is lit. An empty list turns it off.
    const bool skinsReady = std::any_of(characterAvailableUpgradeDatas.begin(), characterAvailableUpgradeDatas.end(),
                                        [](const CharacterAvailableUpgradeData& entry) { return entry.IsReadyForPurchasing(); });
    const bool gunsReady = std::any_of(gunAvailableUpgradeDatas.begin(), gunAvailableUpgradeDatas.end(),
                                       [](const GunAvailableUpgradeData& entry) { return entry.IsReadyForPurchasing(); });
    // Collects the states given to this panel's tabs, so the guns window can show the same ones on
    // its own. A category without a button here is left out of the map.
    std::map<EquipmentCategory, bool> badgesStates;
    if (CharactersSkinPanelView* view = Panel(); view != nullptr && view->EquipmentTabsBar.Get() != nullptr) {
        for (const auto& entry : view->EquipmentTabsBar.Get()->EquipmentTabButtons) {
            EquipmentTabButton* button = entry.Get();
            if (button == nullptr) {
                continue;
            }
            const EquipmentCategory category = button->EquipmentCategory();
            if (category == EquipmentCategory::Characters || category == EquipmentCategory::Guns) {
                const bool state = category == EquipmentCategory::Characters ? skinsReady : gunsReady;
                badgesStates[category] = state;
                button->SetInfoBadgeState(state);
            }
        }
    }
    // Passes the guns' availability and the badges on to an open guns window. The loop stops at
    // the first one, as _equipmentWindowOpening lets just one be open at a time.
    for (const auto& [key, window] : _equipmentWindowControllers) {
        if (auto* guns = dynamic_cast<GunsEquipmentWindowController*>(window.get())) {
            guns->UpdateAvailableUpdates(gunAvailableUpgradeDatas);
            guns->UpdateAvailableUpdatesBadges(badgesStates);
            break;
        }
    }
}

} // namespace Veltrane::App::Equipment
