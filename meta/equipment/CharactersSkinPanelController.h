/*
 * Joins one CharactersSkinPanelView to the player's data, the configs and the services, and keeps
 * the character tab's state between clicks. The constructor takes just the view; the configs and
 * services arrive through Construct, and the pointers to them are null until it has run. Clicks
 * come in through public handlers, and the tab's looked-at cell and in-use cell are held as two
 * separate references. Equipment windows sit in a map that shares their ownership, beside a second
 * map of lifetimes under the same kind of key. Other code learns of category tab presses from an
 * observable.
 */
#pragma once

#include "core/startup/AddressablePanelData.h"
#include "economy/CurrencyServant.h"
#include "economy/InGamePurchasingServant.h"
#include "gamedata/PlayerData.h"
#include "gamedata/configs/EquipmentsConfigs.h"
#include "gamedata/configs/IconsConfig.h"
#include "meta/equipment/CharactersSkinPanelView.h"
#include "meta/equipment/EquipmentController.h"
#include "meta/equipment/EquipmentControllersFactory.h"
#include "meta/equipment/EquipmentData.h"
#include "meta/equipment/EquipmentSelectorItem.h"
#include "meta/equipment/IEquipmentWindowController.h"
#include "meta/equipment/InMenuEquipmentsController.h"
#include "platform/async/Lifetime.h"
#include "platform/di/Id.h"
#include "platform/io/AssetLoader.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Ref.h"
#include "services/analytics/AnalyticsController.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Veltrane::App::Equipment {

// A forward declaration is enough because this header only holds the type by shared_ptr and
// returns it by raw pointer.
class CharacterSkinUpgradePanelController;

// The character tab's skins: the cells, the skin looked at (worn by the preview), the skin in use,
// its upgrade popup, and the guns window opened from the sub-tab bar. Lives with the menu.
class CharactersSkinPanelController final {
public:
    MG_TYPE_NAME(CharactersSkinPanelController, "Veltrane.App.Equipment");

    explicit CharactersSkinPanelController(CharactersSkinPanelView& panel);
    ~CharactersSkinPanelController();

    // Two dependencies are optional, but only the last has a default: a caller without analytics
    // still has to pass an empty optional. The text tag in Platform::Id is part of the parameter's
    // type, which sets this AddressablePanelData apart from others of the same class.
    void Construct(std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController,
                   std::shared_ptr<IconsConfig> iconsConfig, std::shared_ptr<PlayerData> playerData,
                   std::shared_ptr<EquipmentControllersFactory> factory,
                   std::shared_ptr<CharactersEquipmentsConfig> charactersEquipmentsConfig,
                   Platform::Id<"CharacterSkinUpgradeWindow", std::shared_ptr<Core::AddressablePanelData>> upgradeWindow,
                   std::shared_ptr<EquipmentController> equipmentController,
                   std::shared_ptr<InGamePurchasingServant> inGamePurchasingServant, std::shared_ptr<CurrencyServant> currencyServant,
                   Platform::AssetLoader* assets,
                   std::optional<std::shared_ptr<InMenuEquipmentsController>> inMenuEquipmentsController = std::nullopt);

    void Initialize();
    // At every show of the tab: back on the skin in use.
    void PanelOpen(bool update);
    // The spans only view the caller's arrays, so anything needed after the call has to be copied
    // out.
    void UpdateCharactersAvailableUpdates(std::span<const CharacterAvailableUpgradeData> characterAvailableUpgradeDatas,
                                          std::span<const GunAvailableUpgradeData> gunAvailableUpgradeDatas);

    // Gives out the observable side only, so subscribers can listen while raising the event stays
    // with this class.
    Platform::Observable<EquipmentCategory> OnEquipmentCategoryTabAction() const { return _onEquipmentCategoryTabAction.AsObservable(); }
    CharactersSkinPanelView* Panel() const { return _panel.Get(); }
    // This is the live map, not a copy. Erasing an entry during a loop over it invalidates the
    // iterator at that entry, so a loop that may close windows should run over copied pointers.
    const std::map<IEquipmentWindowController*, std::shared_ptr<IEquipmentWindowController>>& EquipmentWindowControllers() const noexcept {
        return _equipmentWindowControllers;
    }
    // The raw pointer doesn't keep the popup's controller alive, and it is null while none is
    // held.
    CharacterSkinUpgradePanelController* UpgradePanelController() const { return _characterSkinUpgradePanelController.get(); }
    std::shared_ptr<CharacterEquipmentData> SelectedRecord() const;
    std::shared_ptr<CharacterEquipmentData> AppliedRecord() const;

    // The buttons' work.
    void OnItemClick(const std::shared_ptr<IEquipmentData>& record);
    void OnEquipmentSelectButtonClick();
    void ShowEquipmentInfoPanel();
    void OnEquipmentTabClicked(EquipmentCategory equipmentCategory);

private:
    Platform::Task<> OpenEquipmentWindow(EquipmentCategory equipmentCategory);
    // The pointer has the key type of both window maps. The map's shared_ptr may be the last
    // owner, so the window must not be used after its entry is erased unless another shared_ptr is
    // held.
    Platform::Task<> OnCharacterSkinEquipmentWindowBackButtonClicked(IEquipmentWindowController* window);
    // Takes the concrete record, while OnItemClick receives the interface, so a clicked record
    // needs a cast before it can be passed here.
    void SelectItem(const std::shared_ptr<CharacterEquipmentData>& record);
    void UpdateEquipmentButtons(const std::shared_ptr<CharacterEquipmentData>& record);
    void UpdateParameters(const std::shared_ptr<CharacterEquipmentData>& record);
    void InstantiateModel(const std::shared_ptr<CharacterEquipmentData>& record);
    void ShowCharactersPreview();
    void OnSuccessBought(const std::shared_ptr<CharacterEquipmentData>& record);
    void UpdateData(const std::shared_ptr<CharacterEquipmentData>& record);
    void OnUpgradePanelClosed();
    CharactersSkinSelectorItem* Cell(CharacterType type) const;

    Platform::Ref<CharactersSkinPanelView> _panel;
    std::shared_ptr<CharactersEquipmentsConfig> _charactersEquipmentsConfig;
    std::shared_ptr<CurrencyServant> _currencyServant;
    // Keyed by character type, so a type has at most one cell here.
    std::map<CharacterType, Platform::Ref<CharactersSkinSelectorItem>> _charactersEquipmentSelectorItems;
    // Looking at a skin is not the same as using it, hence two references; they name the same cell
    // while the player looks at the skin in use.
    Platform::Ref<CharactersSkinSelectorItem> _selectCharactersSkinSelectorItem;
    Platform::Ref<CharactersSkinSelectorItem> _appliedSkinSelectorItem;
    std::shared_ptr<EquipmentControllersFactory> _factory;
    std::shared_ptr<Core::AddressablePanelData> _characterEquipmentInfoPanel;
    std::shared_ptr<CharacterSkinUpgradePanelController> _characterSkinUpgradePanelController;
    // Being optional, it can be emptied and filled again without touching _life.
    std::optional<Platform::Lifetime> _characterEquipmentInfoPanelControllerDispose;
    // The open equipment windows; each one's back click ends with its entry.
    std::map<IEquipmentWindowController*, std::shared_ptr<IEquipmentWindowController>> _equipmentWindowControllers;
    // Declared after the controllers' map on purpose of order: members are destroyed in reverse,
    // so these lifetimes go before the controllers do. An entry should come and go together with
    // its twin above.
    std::map<IEquipmentWindowController*, Platform::Lifetime> _equipmentWindowSubscriptions;
    // A guns window opening or open: a second press waits for it to go.
    bool _equipmentWindowOpening = false;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<EquipmentController> _equipmentController;
    std::shared_ptr<IconsConfig> _iconsConfig;
    // Not owned: the loader has to outlive this controller.
    Platform::AssetLoader* _assets = nullptr;
    std::shared_ptr<InGamePurchasingServant> _inGamePurchasingServant;
    // The 3D preview (none in a run without one).
    std::shared_ptr<InMenuEquipmentsController> _inMenuEquipmentsController;
    Platform::Subject<EquipmentCategory> _onEquipmentCategoryTabAction;
    // Construct takes this as an optional but the field is a plain pointer, so a run without
    // analytics can only show here as null.
    std::shared_ptr<Scenes::AnalyticsController> _analyticsController;
    // Declared last and so destroyed first, while the subject, the maps and the view reference
    // still exist. A member added below it would be gone before it ends.
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Equipment
