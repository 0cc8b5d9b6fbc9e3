#pragma once

#include "gamedata/PlayerData.h"
#include "gamedata/configs/EquipmentsConfigs.h"
#include "meta/upgrade/UpgradeTalentsController.h"
#include "platform/base/TypeName.h"

#include <cstdint>
#include <memory>
#include <tuple>

namespace Veltrane::App::Equipment {

// What the equipped gun and skin are worth: their base records, the bought grades (a saved
// progress p means grades 0 to p) and the talents tree.
class EquipmentController final {
public:
    MG_TYPE_NAME(EquipmentController, "Veltrane.App.Equipment");

    // (Damage, CriticalDamagePercent, CriticalDamageChance, CartridgesCount, AttackDistance, Cooldown)
    using GunValues = std::tuple<int32_t, float, float, int32_t, float, float>;

    void Construct(std::shared_ptr<CharactersEquipmentsConfig> charactersEquipmentsConfig,
                   std::shared_ptr<GunsEquipmentsConfig> gunsEquipmentsConfig, std::shared_ptr<PlayerData> playerData,
                   std::shared_ptr<Upgrade::UpgradeTalentsController> upgradeTalentsController);

    // A gun or skin the configuration does not list throws InvalidOperationException.
    GunValues GetGunBaseValues(GunsType gunsType) const;
    // Sums over the bought grades; the last element is the negated sum of MinusCooldown.
    GunValues GetGunUpgradeBonusValues(GunsType gunsType) const;
    // (damage, critical damage, critical chance) of the bought talents; the last two in whole percent.
    std::tuple<int32_t, float, float> GetGunUpgradeTreeValues() const;
    // (Health, Repair)
    std::tuple<int32_t, int32_t> GetCharacterSkinBaseValues(CharacterType characterType) const;
    // (0, health bonus, repair bonus, MinusReload sum): talents plus the bought grades.
    std::tuple<int32_t, int32_t, int32_t, float> GetCharacterSkinUpgradeBonusValues(CharacterType characterType) const;

private:
    const CharacterSkinConfig& GetSkin(CharacterType characterType) const;
    int32_t Progress(GunsType gunsType) const;
    int32_t Progress(CharacterType characterType) const;

    std::shared_ptr<CharactersEquipmentsConfig> _charactersEquipmentsConfig;
    std::shared_ptr<GunsEquipmentsConfig> _gunsEquipmentsConfig;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<Upgrade::UpgradeTalentsController> _upgradeTalentsController;
};

} // namespace Veltrane::App::Equipment
