/*
 * Dresses the battle hero in one pass: Initialize reads the applied skin and gun from the currency
 * service, finds both in the configurations and passes them to a view controller it creates for
 * the authored hero. Construct has to run first, because Initialize dereferences the services
 * stored there. A skin or gun missing from the configuration is logged rather than thrown, so the
 * battle can go on.
 */
#include "meta/equipment/InGameEquipmentsController.h"

#include "gamedata/configs/ConfigLookup.h"
#include "platform/base/Log.h"

#include <algorithm>

namespace Veltrane::App::Equipment {

void InGameEquipmentsController::Construct(std::shared_ptr<CurrencyServant> currencyServant,
                                           std::shared_ptr<CharactersEquipmentsConfig> charactersEquipmentsConfig,
                                           std::shared_ptr<GunsEquipmentsConfig> gunsEquipmentsConfig,
                                           std::shared_ptr<PlayerData> playerData, Platform::AssetLoader* assets) {
    _assets = assets;
    _currencyServant = std::move(currencyServant);
    _charactersEquipmentsConfig = std::move(charactersEquipmentsConfig);
    _gunsEquipmentsConfig = std::move(gunsEquipmentsConfig);
    _playerData = std::move(playerData);
}

void InGameEquipmentsController::Initialize() {
    CharacterEquipmentView* view = _characterEquipmentView.Get();
    if (view == nullptr) {
        Platform::Log::Debug("InGameEquipmentsController: no hero view in this battle, nothing to dress");
        return;
    }
    const CharacterType characterType = _currencyServant->AppliedCharacterType();
    const GunsType gunType = _currencyServant->AppliedGunsType();
    _controller = std::make_unique<CharacterEquipmentController>(*view, _assets);
    _controller->Construct(_currencyServant);
    const auto& skins = _charactersEquipmentsConfig->CharactersEquipmentsConfigs;
    // A missing skin does not end the method; the gun below is still put on.
    if (const auto skin = std::ranges::find(skins, characterType, &CharacterSkinConfig::CharacterType); skin != skins.end()) {
        _controller->Update(*skin);
    } else {
        Platform::Log::Error("InGameEquipmentsController: no skin " + ConfigLookup::KeyText(characterType) + " configured");
    }
    const auto& guns = _gunsEquipmentsConfig->GunsConfigs;
    const auto gun = std::ranges::find(guns, gunType, &GunConfig::GunType);
    // Has to return before the gun is used, since an end iterator must not be dereferenced. The
    // skin set above stays.
    if (gun == guns.end()) {
        Platform::Log::Error("InGameEquipmentsController: no gun " + ConfigLookup::KeyText(gunType) + " configured");
        return;
    }
    const auto progress = _playerData->GunsProgress.find(gunType);
    // A gun without a progress entry is passed as -1, which keeps it apart from a gun whose stored
    // progress is 0.
    _controller->UpdateGun(*gun, progress != _playerData->GunsProgress.end() ? progress->second : -1, SceneType::Game);
}

} // namespace Veltrane::App::Equipment
