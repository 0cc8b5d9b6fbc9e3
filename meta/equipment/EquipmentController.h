#pragma once

#include "economy/CurrencyServant.h"
#include "economy/InGamePurchasingServant.h"
#include "gamedata/PlayerData.h"
#include "gamedata/configs/EquipmentsConfigs.h"
#include "gamedata/vocabularies/ParametersType.h"
#include "meta/upgrade/UpgradeTalentsController.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Veltrane::App::Equipment {

// What the equipped gun and skin are worth: their base records, the bought grades (a saved
// progress p means grades 0 to p) and the talents tree.
class EquipmentController final : public Platform::IInitializable {
public:
    MG_TYPE_NAME(EquipmentController, "Veltrane.App.Equipment");
    using Interfaces = Platform::InterfaceList<Platform::IInitializable>;
    // Parameter texts in display order.
    using ParamsStrings = std::vector<std::pair<ParametersType, std::string>>;

    // (Damage, CriticalDamagePercent, CriticalDamageChance, CartridgesCount, AttackDistance, Cooldown)
    using GunValues = std::tuple<int32_t, float, float, int32_t, float, float>;

    void Construct(std::shared_ptr<CharactersEquipmentsConfig> charactersEquipmentsConfig,
                   std::shared_ptr<GunsEquipmentsConfig> gunsEquipmentsConfig, std::shared_ptr<PlayerData> playerData,
                   std::shared_ptr<Upgrade::UpgradeTalentsController> upgradeTalentsController,
                   std::optional<std::shared_ptr<InGamePurchasingServant>> inGamePurchasingServant = std::nullopt,
                   std::optional<std::shared_ptr<CurrencyServant>> currencyServant = std::nullopt);

    // Once PlayerData has loaded (the purchasing service's load): every configured skin and gun
    // gets a progress entry (-1), and an applied gun or skin that is no longer configured gives
    // way to the first configured owned one.
    void Initialize() override;
    void TryCreateCharacterSkinProgress();
    void TryCreateGunProgress();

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

    // "base + bonus" texts with the bonus in the config's colour: (Health, Repair) of a skin;
    // (Damage, CriticalDamage, CriticalDamageChance, CartridgesCount, AttackDistance, Cooldown) of
    // a gun, the critical values in percent and the cooldown as "base - bonus".
    ParamsStrings GetCharacterSkinParamsStrings(CharacterType characterType) const;
    ParamsStrings GetGunParamsStrings(GunsType gunsType) const;
    // The grade's description with its placeholders filled from the grade's own values; a grade
    // that is neither a gun's nor a skin's throws ArgumentException.
    std::string GetDescription(const UpgradeEquipmentConfig& upgradeEquipmentConfig) const;

private:
    Platform::Task<> InitializeWhenLoaded();
    void ApplyConfiguredEquipment();
    const CharacterSkinConfig& GetSkin(CharacterType characterType) const;
    int32_t Progress(GunsType gunsType) const;
    int32_t Progress(CharacterType characterType) const;

    std::shared_ptr<CharactersEquipmentsConfig> _charactersEquipmentsConfig;
    std::shared_ptr<GunsEquipmentsConfig> _gunsEquipmentsConfig;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<Upgrade::UpgradeTalentsController> _upgradeTalentsController;
    std::shared_ptr<InGamePurchasingServant> _inGamePurchasingServant;
    std::shared_ptr<CurrencyServant> _currencyServant;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Equipment
