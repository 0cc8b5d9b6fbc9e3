/*
 * Builds the screens' records of guns, skins and drones from config and player data, and copies
 * each item's saved progress into its record. The copy is taken at construction and again at each
 * UpdateUpgradeProgress call, so later changes to the player data show only after that call.
 */
#include "meta/equipment/EquipmentData.h"

#include "gamedata/configs/ConfigLookup.h"
#include "platform/base/Log.h"

namespace Veltrane::App::Equipment {

namespace {

// The saved progress of the item; an item without an entry (one the content no longer lists
// when the section was written) reads as nothing bought.
template <class Map, class Key>
int32_t SavedProgress(const Map& progress, Key key) {
    if (const auto found = progress.find(key); found != progress.end()) {
        return found->second;
    }
    Platform::Log::Warning("No saved progress of " + ConfigLookup::KeyText(key) + "; read as -1");
    return -1;
}

} // namespace

// Any status other than Applied and Bought shows as locked, including values added to the enum
// later.
EquipmentItemsStatesType EquipmentExtension::GetEquipmentState(App::EquipmentStatusType equipmentStatusType) {
    switch (equipmentStatusType) {
    case App::EquipmentStatusType::Applied: return EquipmentItemsStatesType::Applied;
    case App::EquipmentStatusType::Bought: return EquipmentItemsStatesType::NotApplied;
    default: return EquipmentItemsStatesType::Lock;
    }
}

// gunConfig is copied, not moved, into the base: the same argument list also reads its GunType,
// and arguments have no fixed order of evaluation, so a move could empty the pointer first.
GunEquipmentData::GunEquipmentData(std::shared_ptr<PlayerData> playerData, const IconsConfig& iconsConfig,
                                   std::shared_ptr<const App::GunConfig> gunConfig, App::Equipment::EquipmentItemsStatesType statesType,
                                   App::EquipmentStatusType statusType, std::shared_ptr<GunAvailableUpgradeData> gunAvailableUpgradeData)
    : UpgradableEquipmentData(std::move(playerData), gunConfig, iconsConfig.GetGunIconConfig(gunConfig->GunType), statesType, statusType,
                              std::move(gunAvailableUpgradeData)) {
    // Called here because the base constructor cannot reach this class's override; the base alone
    // leaves the progress at -1.
    UpdateUpgradeProgress();
}

void GunEquipmentData::UpdateUpgradeProgress() { _upgradeProgress = SavedProgress(_playerData->GunsProgress, _config->GunType); }

// skinConfig is copied for the same reason as the gun's config: the icon lookup reads it in the
// same call.
CharacterEquipmentData::CharacterEquipmentData(std::shared_ptr<PlayerData> playerData, const IconsConfig& iconsConfig,
                                               std::shared_ptr<const App::CharacterSkinConfig> skinConfig,
                                               App::Equipment::EquipmentItemsStatesType statesType, App::EquipmentStatusType statusType,
                                               std::shared_ptr<CharacterAvailableUpgradeData> characterAvailableUpgradeData)
    : UpgradableEquipmentData(std::move(playerData), skinConfig, iconsConfig.GetCharactersIconConfig(skinConfig->CharacterType), statesType,
                              statusType, std::move(characterAvailableUpgradeData)) {
    UpdateUpgradeProgress();
}

void CharacterEquipmentData::UpdateUpgradeProgress() {
    _upgradeProgress = SavedProgress(_playerData->CharacterSkinEquipmentProgress, _config->CharacterType);
}

DroneEquipmentData::DroneEquipmentData(std::shared_ptr<PlayerData> playerData, std::shared_ptr<const App::CharacterSkinConfig> skinConfig,
                                       App::Equipment::EquipmentItemsStatesType statesType, App::EquipmentStatusType statusType)
    : _config(std::move(skinConfig)), _statesType(statesType), _statusType(statusType), _playerData(std::move(playerData)) {
    // Reads _config and _playerData, so it has to follow the initialisers that fill them.
    UpdateUpgradeProgress();
}

// Looks in the skins' progress map, so a drone record shows the same progress as the skin whose
// config it holds.
void DroneEquipmentData::UpdateUpgradeProgress() {
    _upgradeProgress = SavedProgress(_playerData->CharacterSkinEquipmentProgress, _config->CharacterType);
}

} // namespace Veltrane::App::Equipment
