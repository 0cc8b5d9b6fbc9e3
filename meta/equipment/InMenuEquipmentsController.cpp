/*
 * Keeps the models shown in the menu: the character with its gun, the gun looked at and the drone,
 * each in its own category of the equipment container. Each is made the same way: the container
 * instantiates the view, and a controller is wrapped around it and given the currency service.
 * When the container returns no view, that step ends quietly. Initialize sets up the character
 * from the applied skin and gun, while guns and drones are created on request. The records for the
 * applied equipment are built afresh on each call.
 */
#include "meta/equipment/InMenuEquipmentsController.h"

#include "gamedata/configs/ConfigLookup.h"
#include "platform/base/Exceptions.h"

#include <algorithm>

namespace Veltrane::App::Equipment {

namespace {

// Returns a shared copy of the first entry of the given type, so the result outlives the list,
// which is taken by value. No match throws, so callers can use the result without a null test.
template <class TAvailable, class T>
std::shared_ptr<TAvailable> FirstOf(std::vector<TAvailable> list, T type) {
    const auto found = std::ranges::find(list, type, &TAvailable::Type);
    if (found == list.end()) {
        throw Platform::InvalidOperationException("Sequence contains no matching element: " + ConfigLookup::KeyText(type));
    }
    return std::make_shared<TAvailable>(*found);
}

} // namespace

void InMenuEquipmentsController::Construct(std::shared_ptr<InGamePurchasingServant> inGamePurchasingServant,
                                           std::shared_ptr<IconsConfig> iconsConfig,
                                           std::shared_ptr<GunsEquipmentsConfig> gunsEquipmentsConfig,
                                           std::shared_ptr<PlayerData> playerData, std::shared_ptr<CurrencyServant> currencyServant,
                                           std::shared_ptr<CharactersEquipmentsConfig> charactersEquipmentsConfig,
                                           std::shared_ptr<DronesEquipmentsConfig> dronesEquipmentsConfig,
                                           std::shared_ptr<EquipmentContainerController> equipmentContainerController,
                                           Platform::AssetLoader* assets) {
    _assets = assets;
    _inGamePurchasingServant = std::move(inGamePurchasingServant);
    _iconsConfig = std::move(iconsConfig);
    _gunsEquipmentsConfig = std::move(gunsEquipmentsConfig);
    _playerData = std::move(playerData);
    _currencyServant = std::move(currencyServant);
    _charactersEquipmentsConfig = std::move(charactersEquipmentsConfig);
    _dronesEquipmentsConfig = std::move(dronesEquipmentsConfig);
    _equipmentContainerController = std::move(equipmentContainerController);
}

// The character controller has to exist before the update, which does nothing without one. The
// applied record is built either way, so a missing skin or availability entry throws here even
// when there is no view.
void InMenuEquipmentsController::Initialize() {
    CreateCharacterInMenuEquipmentController();
    UpdateCharacterView(GetAppliedCharacterEquipmentData());
}

void InMenuEquipmentsController::CreateCharacterInMenuEquipmentController() {
    auto* view = _equipmentContainerController->InstantiateEquipmentModel<CharacterEquipmentView>(
        _charactersEquipmentsConfig->CharacterEquipmentViewPrefab.Key(), EquipmentCategory::Characters);
    // Leaves the character controller null; later skin and gun updates test for that and do
    // nothing.
    if (view == nullptr) {
        return;
    }
    _characterEquipmentController = std::make_unique<CharacterEquipmentController>(*view, _assets);
    _characterEquipmentController->PlayIdle();
    // The idle pose starts again whenever the character's container is shown again.
    view->OnEnabledChanged().Subscribe(*view, [this](bool active) {
        // Reacts to being shown, not to being hidden. The subscription is tied to the view it
        // listens to.
        if (active && _characterEquipmentController) {
            _characterEquipmentController->PlayIdle();
        }
    });
    _characterEquipmentController->Construct(_currencyServant);
    _characterEquipmentController->Initialize();
}

// Joins three sources by type: the applied type, its availability entry and its configuration. A
// type missing from either list throws, so the result is never null.
std::shared_ptr<CharacterEquipmentData> InMenuEquipmentsController::GetAppliedCharacterEquipmentData() const {
    const CharacterType type = _currencyServant->AppliedCharacterType();
    std::shared_ptr<CharacterAvailableUpgradeData> available =
        FirstOf(_inGamePurchasingServant->GetCharactersAvailableUpdates(*_charactersEquipmentsConfig), type);
    const auto& skins = _charactersEquipmentsConfig->CharactersEquipmentsConfigs;
    const auto skin = std::ranges::find(skins, type, &CharacterSkinConfig::CharacterType);
    if (skin == skins.end()) {
        throw Platform::ArgumentException("Can't find charactersEquipmentConfig " + ConfigLookup::KeyText(type));
    }
    // Read into a local first, as both the state and the status passed below come from it while
    // the entry itself is moved into the record.
    const EquipmentStatusType status = available->EquipmentStatusType;
    // The configuration pointer made here refers to one skin but shares ownership of the whole
    // configuration, so the record keeps that configuration alive.
    return std::make_shared<CharacterEquipmentData>(_playerData, *_iconsConfig,
                                                    std::shared_ptr<const CharacterSkinConfig>(_charactersEquipmentsConfig, &*skin),
                                                    EquipmentExtension::GetEquipmentState(status), status, std::move(available));
}

std::shared_ptr<GunEquipmentData> InMenuEquipmentsController::GetAppliedGunEquipment() const {
    const GunsType type = _currencyServant->AppliedGunsType();
    const auto& guns = _gunsEquipmentsConfig->GunsConfigs;
    const auto gun = std::ranges::find(guns, type, &GunConfig::GunType);
    if (gun == guns.end()) {
        throw Platform::ArgumentException("Can't find gunsEquipmentConfig " + ConfigLookup::KeyText(type));
    }
    std::shared_ptr<GunAvailableUpgradeData> available =
        FirstOf(_inGamePurchasingServant->GetGunAvailableUpdates(*_gunsEquipmentsConfig), type);
    // Taken from the availability entry, whereas the guns window asks the currency service for the
    // status of each gun.
    const EquipmentStatusType status = available->EquipmentStatusType;
    return std::make_shared<GunEquipmentData>(_playerData, *_iconsConfig, std::shared_ptr<const GunConfig>(_gunsEquipmentsConfig, &*gun),
                                              EquipmentExtension::GetEquipmentState(status), status, std::move(available));
}

void InMenuEquipmentsController::UpdateCharacterView(const std::shared_ptr<CharacterEquipmentData>& characterEquipmentData) {
    if (!_characterEquipmentController) {
        return;
    }
    _characterEquipmentController->Update(characterEquipmentData);
    // The gun put on is the applied one, whichever skin the caller is showing; a skin update
    // therefore also sets the hero's gun again.
    UpdateCharacterGun(*GetAppliedGunEquipment());
}

void InMenuEquipmentsController::UpdateCharacterGun(const GunEquipmentData& gunData) {
    if (_characterEquipmentController) {
        // Takes the configuration and progress from the record, and passes SceneType::Menu where
        // the battle passes SceneType::Game.
        _characterEquipmentController->UpdateGun(gunData.GunConfig(), gunData.UpgradeProgress(), SceneType::Menu);
    }
}

void InMenuEquipmentsController::CreateGunsInMenuController(const std::shared_ptr<GunEquipmentData>& gunEquipmentData) {
    // The prefab is looked up by type and progress together, so the same gun can get another model
    // after an upgrade.
    const TemplateKey& key =
        _gunsEquipmentsConfig->GetGunInMenuEquipmentViewPrefab(gunEquipmentData->GunType(), gunEquipmentData->UpgradeProgress());
    auto* view = _equipmentContainerController->InstantiateEquipmentModel<GunEquipmentView>(key.Key(), EquipmentCategory::Guns);
    // Without a new view the previous gun controller is kept.
    if (view == nullptr) {
        return;
    }
    // The new controller is complete before the assignment destroys the previous one.
    _gunEquipmentController = std::make_unique<GunEquipmentController>(*view);
    _gunEquipmentController->Construct(_currencyServant);
    _gunEquipmentController->Update(gunEquipmentData);
}

// Needs no record: the configuration names a single drone view, so there is no choice by type or
// progress as there is for guns.
void InMenuEquipmentsController::CreateDroneInMenuController() {
    auto* view = _equipmentContainerController->InstantiateEquipmentModel<DroneEquipmentView>(
        _dronesEquipmentsConfig->DroneEquipmentView.Key(), EquipmentCategory::Supports);
    if (view == nullptr) {
        return;
    }
    _droneEquipmentController = std::make_unique<DroneEquipmentController>(*view);
    _droneEquipmentController->Construct(_currencyServant);
    _droneEquipmentController->PlayIdle();
}

} // namespace Veltrane::App::Equipment
