/*
 * Keeps the menu's three preview controllers, one each for the character, the gun and the drone,
 * beside the configs, player data and services that Construct takes in. Construct has to come
 * first, since the object starts with empty pointers. Switching between the previews is passed
 * straight on to the shared container controller, while the accessors lend out the three
 * controllers owned here.
 */
#pragma once

#include "economy/CurrencyServant.h"
#include "economy/InGamePurchasingServant.h"
#include "gamedata/PlayerData.h"
#include "gamedata/configs/EquipmentsConfigs.h"
#include "gamedata/configs/IconsConfig.h"
#include "meta/equipment/EquipmentContainerController.h"
#include "meta/equipment/EquipmentData.h"
#include "meta/equipment/EquipmentViewController.h"
#include "platform/async/Lifetime.h"
#include "platform/base/TypeName.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"
#include "platform/io/AssetLoader.h"

#include <memory>

namespace Veltrane::App::Equipment {

// The models of the menu's previews, dressed from the applied equipment: the character holding
// the applied gun, the gun window's gun, the support tab's drone.
class InMenuEquipmentsController final : public Platform::IInitializable, public Platform::IDisposable {
public:
    MG_TYPE_NAME(InMenuEquipmentsController, "Veltrane.App.Equipment");
    using Interfaces = Platform::InterfaceList<Platform::IInitializable, Platform::IDisposable>;

    // Does the work of a constructor with arguments. The shared pointers can keep their services
    // alive from here, but `assets` is a plain pointer, so the loader has to outlive this object.
    void Construct(std::shared_ptr<InGamePurchasingServant> inGamePurchasingServant, std::shared_ptr<IconsConfig> iconsConfig,
                   std::shared_ptr<GunsEquipmentsConfig> gunsEquipmentsConfig, std::shared_ptr<PlayerData> playerData,
                   std::shared_ptr<CurrencyServant> currencyServant, std::shared_ptr<CharactersEquipmentsConfig> charactersEquipmentsConfig,
                   std::shared_ptr<DronesEquipmentsConfig> dronesEquipmentsConfig,
                   std::shared_ptr<EquipmentContainerController> equipmentContainerController, Platform::AssetLoader* assets);

    void Initialize() override;
    // Nothing is released at this point: the owned controllers and `_life` go with the object's
    // destructor.
    void Dispose() override {}

    std::shared_ptr<CharacterEquipmentData> GetAppliedCharacterEquipmentData() const;
    std::shared_ptr<GunEquipmentData> GetAppliedGunEquipment() const;
    void UpdateCharacterView(const std::shared_ptr<CharacterEquipmentData>& characterEquipmentData);
    // Takes a reference where its neighbours take shared pointers, so the caller must already have
    // a gun in hand.
    void UpdateCharacterGun(const GunEquipmentData& gunData);
    void CreateGunsInMenuController(const std::shared_ptr<GunEquipmentData>& gunEquipmentData);
    void CreateDroneInMenuController();
    // Uses the container without a null check, so it may be called only once Construct has
    // supplied one.
    void SetActiveModelsView(EquipmentCategory type) { _equipmentContainerController->SetActiveModelsView(type); }

    // These three lend a pointer that stays owned here: null until the matching controller exists,
    // and not for the caller to delete.
    CharacterEquipmentController* CharacterController() const { return _characterEquipmentController.get(); }
    GunEquipmentController* GunController() const { return _gunEquipmentController.get(); }
    DroneEquipmentController* DroneController() const { return _droneEquipmentController.get(); }

private:
    void CreateCharacterInMenuEquipmentController();

    std::unique_ptr<CharacterEquipmentController> _characterEquipmentController;
    std::unique_ptr<GunEquipmentController> _gunEquipmentController;
    std::unique_ptr<DroneEquipmentController> _droneEquipmentController;
    std::shared_ptr<CharactersEquipmentsConfig> _charactersEquipmentsConfig;
    std::shared_ptr<EquipmentContainerController> _equipmentContainerController;
    std::shared_ptr<CurrencyServant> _currencyServant;
    Platform::AssetLoader* _assets = nullptr;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<GunsEquipmentsConfig> _gunsEquipmentsConfig;
    std::shared_ptr<DronesEquipmentsConfig> _dronesEquipmentsConfig;
    std::shared_ptr<IconsConfig> _iconsConfig;
    std::shared_ptr<InGamePurchasingServant> _inGamePurchasingServant;
    // Declared last, so it is destroyed first, while the controllers and services above still
    // exist.
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Equipment
