#include "meta/equipment/EquipmentController.h"

#include "gamedata/configs/ConfigLookup.h"
#include "platform/base/Exceptions.h"

#include <algorithm>

namespace Veltrane::App::Equipment {
namespace {

template <class T, class Field>
auto SumTalents(const Upgrade::UpgradeTalentsController& talents, AbilityType type, Field field) {
    std::vector<const T*> configs;
    talents.TryGetConfigs<T>(type, configs);
    std::remove_cvref_t<decltype(std::declval<T>().*field)> total{};
    for (const T* config : configs) {
        total += config->*field;
    }
    return total;
}

// The first `progress + 1` grades (none for -1), never past the list.
template <class T>
size_t BoughtCount(const std::vector<T>& grades, int32_t progress) {
    return static_cast<size_t>(std::clamp<int64_t>(int64_t{progress} + 1, 0, static_cast<int64_t>(grades.size())));
}

} // namespace

void EquipmentController::Construct(std::shared_ptr<CharactersEquipmentsConfig> charactersEquipmentsConfig,
                                    std::shared_ptr<GunsEquipmentsConfig> gunsEquipmentsConfig,
                                    std::shared_ptr<PlayerData> playerData,
                                    std::shared_ptr<Upgrade::UpgradeTalentsController> upgradeTalentsController) {
    _charactersEquipmentsConfig = std::move(charactersEquipmentsConfig);
    _gunsEquipmentsConfig = std::move(gunsEquipmentsConfig);
    _playerData = std::move(playerData);
    _upgradeTalentsController = std::move(upgradeTalentsController);
}

EquipmentController::GunValues EquipmentController::GetGunBaseValues(GunsType gunsType) const {
    const GunConfig& gun = _gunsEquipmentsConfig->GetGun(gunsType);
    return {gun.Damage, gun.CriticalDamagePercent, gun.CriticalDamageChance, gun.CartridgesCount, gun.AttackDistance,
            gun.Cooldown};
}

EquipmentController::GunValues EquipmentController::GetGunUpgradeBonusValues(GunsType gunsType) const {
    const GunConfig& gun = _gunsEquipmentsConfig->GetGun(gunsType);
    GunValues total{};
    const size_t bought = BoughtCount(gun.GunUpgradeConfigs, Progress(gunsType));
    for (size_t i = 0; i < bought; ++i) {
        const GunsUpgradeConfig& grade = gun.GunUpgradeConfigs[i];
        std::get<0>(total) += grade.PlusDamage;
        std::get<1>(total) += grade.PlusCriticalDamage;
        std::get<2>(total) += grade.PlusCriticalDamageChance;
        std::get<3>(total) += grade.PlusCartridgesCount;
        std::get<4>(total) += grade.PlusAttackDistance;
        std::get<5>(total) -= grade.MinusCooldown;
    }
    return total;
}

std::tuple<int32_t, float, float> EquipmentController::GetGunUpgradeTreeValues() const {
    const auto& talents = *_upgradeTalentsController;
    return {SumTalents<AdditionalDamageGlobalUpgradeConfig>(talents, AbilityType::AdditionalDamage,
                                                            &AdditionalDamageGlobalUpgradeConfig::PlusDamage),
            static_cast<float>(SumTalents<CriticalDamageGlobalUpgradeConfig>(
                talents, AbilityType::CriticalDamage, &CriticalDamageGlobalUpgradeConfig::PlusCriticalDamagePercent)),
            static_cast<float>(SumTalents<CriticalDamageChanceGlobalUpgradeConfig>(
                talents, AbilityType::CriticalDamageChance,
                &CriticalDamageChanceGlobalUpgradeConfig::PlusCriticalDamageChancePercent))};
}

std::tuple<int32_t, int32_t> EquipmentController::GetCharacterSkinBaseValues(CharacterType characterType) const {
    const CharacterSkinConfig& skin = GetSkin(characterType);
    return {skin.Health, skin.Repair};
}

std::tuple<int32_t, int32_t, int32_t, float>
EquipmentController::GetCharacterSkinUpgradeBonusValues(CharacterType characterType) const {
    const CharacterSkinConfig& skin = GetSkin(characterType);
    const auto& talents = *_upgradeTalentsController;
    int32_t health = SumTalents<AdditionalHealthGlobalUpgradeConfig>(talents, AbilityType::AdditionalHealth,
                                                                     &AdditionalHealthGlobalUpgradeConfig::PlusHealth);
    int32_t repair = SumTalents<AcceleratedRepairGlobalUpgradeConfig>(
        talents, AbilityType::AcceleratedRepair, &AcceleratedRepairGlobalUpgradeConfig::PlusHealthPerSecond);
    float reload = 0.0f;
    const size_t bought = BoughtCount(skin.CharacterEquipmentUpgradeConfigs, Progress(characterType));
    for (size_t i = 0; i < bought; ++i) {
        const CharacterSkinUpgradeConfig& grade = skin.CharacterEquipmentUpgradeConfigs[i];
        health += grade.PlusHealth;
        repair += grade.PlusRepairPerSec;
        reload += static_cast<float>(grade.MinusReload);
    }
    return {0, health, repair, reload};
}

const CharacterSkinConfig& EquipmentController::GetSkin(CharacterType characterType) const {
    for (const CharacterSkinConfig& skin : _charactersEquipmentsConfig->CharactersEquipmentsConfigs) {
        if (skin.CharacterType == characterType) {
            return skin;
        }
    }
    throw Platform::InvalidOperationException("Can't find character skin " + ConfigLookup::KeyText(characterType));
}

int32_t EquipmentController::Progress(GunsType gunsType) const {
    auto found = _playerData->GunsProgress.find(gunsType);
    return found == _playerData->GunsProgress.end() ? -1 : found->second;
}

int32_t EquipmentController::Progress(CharacterType characterType) const {
    auto found = _playerData->CharacterSkinEquipmentProgress.find(characterType);
    return found == _playerData->CharacterSkinEquipmentProgress.end() ? -1 : found->second;
}

} // namespace Veltrane::App::Equipment
