/*
 * Works out the numbers and texts of a gun or skin from its config record, the grades bought so
 * far and the talents. Start-up first gives each configured item a progress entry; with a
 * purchasing service it waits for the load before that, and afterwards replaces an applied item
 * the config no longer lists. The value methods keep no results: each call reads the config, the
 * saved progress and the talents again, so a purchase shows in the next call. Construct has to
 * come first, as the other methods work on the pointers it stores.
 */
#include "meta/equipment/EquipmentController.h"

#include "core/util/ParsingExtension.h"
#include "gamedata/configs/ConfigLookup.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <cmath>

namespace Veltrane::App::Equipment {
namespace {

// Argument 0 is the base, 1 the hex colour and 2 the bonus: base 10 and bonus 5 read as 10 + 5,
// with only the 5 coloured.
constexpr const char* PlusPattern = "{0} + <color=#{1}>{2}</color>";
// Both numbers must already be in percent, since the pattern only adds the signs.
constexpr const char* PercentPattern = "{0}% + <color=#{1}>{2}%</color>";
// The minus sign is part of the text, so the bonus has to be passed without its own sign.
constexpr const char* MinusPattern = "{0} - <color=#{1}>{2}</color>";

// Adds up one member over the talent configs of an ability type. The member pointer picks the
// field, and the field's own type becomes the type of the total, so whole-number fields are summed
// as whole numbers.
template <class T, class Field>
auto SumTalents(const Upgrade::UpgradeTalentsController& talents, AbilityType type, Field field) {
    std::vector<const T*> configs;
    talents.TryGetConfigs<T>(type, configs);
    // The member access yields a reference type, which has to be stripped before a total can be
    // declared; the braces start it at zero, which is also the answer when there are no configs.
    std::remove_cvref_t<decltype(std::declval<T>().*field)> total{};
    for (const T* config : configs) {
        total += config->*field;
    }
    return total;
}

// The first `progress + 1` grades (none for -1), never past the list.
template <class T>
size_t BoughtCount(const std::vector<T>& grades, int32_t progress) {
    // The sum is done in 64 bits so that the largest int32 progress cannot overflow. With 5
    // grades, progress -1 gives 0, 2 gives 3, and 9 is cut to 5.
    return static_cast<size_t>(std::clamp<int64_t>(int64_t{progress} + 1, 0, static_cast<int64_t>(grades.size())));
}

} // namespace

// The last two services are optional, and an absent one is stored as null. A null purchasing
// service makes Initialize run at once; with a null currency service no item counts as owned.
void EquipmentController::Construct(std::shared_ptr<CharactersEquipmentsConfig> charactersEquipmentsConfig,
                                    std::shared_ptr<GunsEquipmentsConfig> gunsEquipmentsConfig, std::shared_ptr<PlayerData> playerData,
                                    std::shared_ptr<Upgrade::UpgradeTalentsController> upgradeTalentsController,
                                    std::optional<std::shared_ptr<InGamePurchasingServant>> inGamePurchasingServant,
                                    std::optional<std::shared_ptr<CurrencyServant>> currencyServant) {
    _charactersEquipmentsConfig = std::move(charactersEquipmentsConfig);
    _gunsEquipmentsConfig = std::move(gunsEquipmentsConfig);
    _playerData = std::move(playerData);
    _upgradeTalentsController = std::move(upgradeTalentsController);
    _inGamePurchasingServant = inGamePurchasingServant.value_or(nullptr);
    _currencyServant = currencyServant.value_or(nullptr);
}

void EquipmentController::Initialize() {
    if (_inGamePurchasingServant == nullptr) {
        // No start-up to wait for (tools, tests): the section is what it is now.
        TryCreateCharacterSkinProgress();
        // On this path the applied gun and skin stay as they are; only the load path checks them
        // against the config.
        TryCreateGunProgress();
        return;
    }
    // Initialize may return before the load ends. Until the entries exist, Progress answers -1 for
    // a missing one, so the value methods still work.
    _life.StartTask(InitializeWhenLoaded());
}

// The wait comes first because each later step changes or saves the player data; done before the
// load, that could put -1 entries where real progress belongs.
Platform::Task<> EquipmentController::InitializeWhenLoaded() {
    co_await _inGamePurchasingServant->LoadAwaiter();
    TryCreateCharacterSkinProgress();
    TryCreateGunProgress();
    ApplyConfiguredEquipment();
}

void EquipmentController::TryCreateCharacterSkinProgress() {
    for (const CharacterSkinConfig& skin : _charactersEquipmentsConfig->CharactersEquipmentsConfigs) {
        // emplace leaves an existing key alone, so saved progress survives and only new skins
        // start at -1. Calling this again, or listing a skin twice, changes nothing.
        _playerData->CharacterSkinEquipmentProgress.emplace(skin.CharacterType, -1);
    }
    _playerData->Save();
}

void EquipmentController::TryCreateGunProgress() {
    for (const GunConfig& gun : _gunsEquipmentsConfig->GunsConfigs) {
        // As with the skins, a gun that already has an entry keeps it.
        _playerData->GunsProgress.emplace(gun.GunType, -1);
    }
    _playerData->Save();
}

// Guns and skins are checked separately, and the player data is saved only for a half that
// changed. An empty config list skips its half, which also keeps front() from being called on an
// empty list.
void EquipmentController::ApplyConfiguredEquipment() {
    const auto& guns = _gunsEquipmentsConfig->GunsConfigs;
    const auto& skins = _charactersEquipmentsConfig->CharactersEquipmentsConfigs;
    const auto gunConfigured = [&](GunsType type) {
        return std::any_of(guns.begin(), guns.end(), [&](const GunConfig& g) { return g.GunType == type; });
    };
    const auto skinConfigured = [&](CharacterType type) {
        return std::any_of(skins.begin(), skins.end(), [&](const CharacterSkinConfig& c) { return c.CharacterType == type; });
    };
    if (!guns.empty() && !gunConfigured(_playerData->CurrentGunType)) {
        // The menu and the battle look the applied gun up: one the content dropped would stop both.
        const auto owned = std::find_if(guns.begin(), guns.end(), [&](const GunConfig& g) {
            return _currencyServant != nullptr && _currencyServant->IsGunBought(g.GunType);
        });
        const GunsType next = owned != guns.end() ? owned->GunType : guns.front().GunType;
        // Logged before the assignment, because the message names the old gun as well as the new
        // one.
        Platform::Log::Warning("EquipmentController: the applied gun " + ConfigLookup::KeyText(_playerData->CurrentGunType) +
                               " is not configured; " + ConfigLookup::KeyText(next) + " is applied");
        _playerData->CurrentGunType = next;
        _playerData->Save();
    }
    if (!skins.empty() && !skinConfigured(_playerData->CurrentCharacterType)) {
        // The same choice as for guns: the first owned skin in config order, otherwise the first
        // configured one.
        const auto owned = std::find_if(skins.begin(), skins.end(), [&](const CharacterSkinConfig& c) {
            return _currencyServant != nullptr && _currencyServant->IsCharacterBought(c.CharacterType);
        });
        const CharacterType next = owned != skins.end() ? owned->CharacterType : skins.front().CharacterType;
        Platform::Log::Warning("EquipmentController: the applied skin " + ConfigLookup::KeyText(_playerData->CurrentCharacterType) +
                               " is not configured; " + ConfigLookup::KeyText(next) + " is applied");
        _playerData->CurrentCharacterType = next;
        _playerData->Save();
    }
}

// The bonus tuple begins with a constant 0, so health is read at index 1 and repair at 2. The
// reload sum at index 3 has no text here.
EquipmentController::ParamsStrings EquipmentController::GetCharacterSkinParamsStrings(CharacterType characterType) const {
    const auto [health, repair] = GetCharacterSkinBaseValues(characterType);
    const auto bonus = GetCharacterSkinUpgradeBonusValues(characterType);
    const std::string color = _charactersEquipmentsConfig->BonusColor.ToHexRgb();
    return {{ParametersType::Health, Platform::Format(PlusPattern, health, color, std::get<1>(bonus))},
            {ParametersType::Repair, Platform::Format(PlusPattern, repair, color, std::get<2>(bonus))}};
}

EquipmentController::ParamsStrings EquipmentController::GetGunParamsStrings(GunsType gunsType) const {
    const GunValues base = GetGunBaseValues(gunsType);
    const GunValues bonus = GetGunUpgradeBonusValues(gunsType);
    const auto tree = GetGunUpgradeTreeValues();
    const std::string color = _gunsEquipmentsConfig->BonusColor.ToHexRgb();
    // Critical base values and grade bonuses are fractions and are scaled by 100, while the talent
    // values are already whole percents and are added after the scaling: base 0.5, grades 0.1 and
    // talents 5 show 50% and 15%. Only damage and the two critical values have a talent part. The
    // cooldown bonus is negative, so abs turns -0.2 into 0.2 for the minus pattern.
    return {
        {ParametersType::Damage, Platform::Format(PlusPattern, std::get<0>(base), color, std::get<0>(bonus) + std::get<0>(tree))},
        {ParametersType::CriticalDamage,
         Platform::Format(PercentPattern, std::get<1>(base) * 100.0f, color, std::get<1>(bonus) * 100.0f + std::get<1>(tree))},
        {ParametersType::CriticalDamageChance,
         Platform::Format(PercentPattern, std::get<2>(base) * 100.0f, color, std::get<2>(bonus) * 100.0f + std::get<2>(tree))},
        {ParametersType::CartridgesCount, Platform::Format(PlusPattern, std::get<3>(base), color, std::get<3>(bonus))},
        {ParametersType::AttackDistance, Platform::Format(PlusPattern, std::get<4>(base), color, std::get<4>(bonus))},
        {ParametersType::Cooldown, Platform::Format(MinusPattern, std::get<5>(base), color, std::abs(std::get<5>(bonus)))},
    };
}

// The concrete grade type decides which placeholders exist, so a new kind of grade needs its own
// branch here, or it ends in the exception.
std::string EquipmentController::GetDescription(const UpgradeEquipmentConfig& upgradeEquipmentConfig) const {
    // Placeholders are named by the text of the enum value, so renaming that text also means
    // changing the descriptions that use it.
    const auto key = [](ParametersType type) { return std::string(Platform::Enums::TextOf(type).value_or("")); };
    std::vector<Core::ParsingExtension::PlaceholderParam> parameters;
    if (const auto* gun = dynamic_cast<const GunsUpgradeConfig*>(&upgradeEquipmentConfig)) {
        // Critical values are scaled to percent as in the parameter texts. The cooldown reduction
        // goes in as stored, under AcceleratedCooldown rather than Cooldown.
        parameters = {{key(ParametersType::Damage), gun->PlusDamage},
                      {key(ParametersType::CriticalDamage), gun->PlusCriticalDamage * 100.0f},
                      {key(ParametersType::CriticalDamageChance), gun->PlusCriticalDamageChance * 100.0f},
                      {key(ParametersType::CartridgesCount), gun->PlusCartridgesCount},
                      {key(ParametersType::AttackDistance), gun->PlusAttackDistance},
                      {key(ParametersType::AcceleratedCooldown), gun->MinusCooldown}};
    } else if (const auto* skin = dynamic_cast<const CharacterSkinUpgradeConfig*>(&upgradeEquipmentConfig)) {
        parameters = {{key(ParametersType::Health), skin->PlusHealth}, {key(ParametersType::Repair), skin->PlusRepairPerSec}};
    } else {
        throw Platform::ArgumentException("upgradeEquipmentConfig");
    }
    return Core::ParsingExtension::FillPlaceholders(upgradeEquipmentConfig.GetDescription(), parameters);
}

EquipmentController::GunValues EquipmentController::GetGunBaseValues(GunsType gunsType) const {
    const GunConfig& gun = _gunsEquipmentsConfig->GetGun(gunsType);
    // The order must match the GunValues alias and the bonus method, because readers pick elements
    // by index and several share a type, so a swap would still compile.
    return {gun.Damage, gun.CriticalDamagePercent, gun.CriticalDamageChance, gun.CartridgesCount, gun.AttackDistance, gun.Cooldown};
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
        // Subtracted so that base plus bonus gives the resulting cooldown: reductions of 0.1 and
        // 0.2 make a bonus of about -0.3.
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
                talents, AbilityType::CriticalDamageChance, &CriticalDamageChanceGlobalUpgradeConfig::PlusCriticalDamageChancePercent))};
}

std::tuple<int32_t, int32_t> EquipmentController::GetCharacterSkinBaseValues(CharacterType characterType) const {
    const CharacterSkinConfig& skin = GetSkin(characterType);
    return {skin.Health, skin.Repair};
}

// Starts from the talent sums, which are the same for every skin, and adds the bought grades of
// this one. With talents worth 20 health, grades of 5, 10 and 15 and progress 1, the health bonus
// is 20 + 5 + 10 = 35. Reload comes from the grades alone.
std::tuple<int32_t, int32_t, int32_t, float> EquipmentController::GetCharacterSkinUpgradeBonusValues(CharacterType characterType) const {
    const CharacterSkinConfig& skin = GetSkin(characterType);
    const auto& talents = *_upgradeTalentsController;
    int32_t health = SumTalents<AdditionalHealthGlobalUpgradeConfig>(talents, AbilityType::AdditionalHealth,
                                                                     &AdditionalHealthGlobalUpgradeConfig::PlusHealth);
    int32_t repair = SumTalents<AcceleratedRepairGlobalUpgradeConfig>(talents, AbilityType::AcceleratedRepair,
                                                                      &AcceleratedRepairGlobalUpgradeConfig::PlusHealthPerSecond);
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

// Returns a reference into the shared config's list, so it is valid only while that list stays
// unchanged. The first match wins.
const CharacterSkinConfig& EquipmentController::GetSkin(CharacterType characterType) const {
    for (const CharacterSkinConfig& skin : _charactersEquipmentsConfig->CharactersEquipmentsConfigs) {
        if (skin.CharacterType == characterType) {
            return skin;
        }
    }
    throw Platform::InvalidOperationException("Can't find character skin " + ConfigLookup::KeyText(characterType));
}

// Uses find because indexing the map would insert 0 for a missing gun, and 0 means that the first
// grade is bought.
int32_t EquipmentController::Progress(GunsType gunsType) const {
    auto found = _playerData->GunsProgress.find(gunsType);
    return found == _playerData->GunsProgress.end() ? -1 : found->second;
}

// The same rule for skins: no entry reads as no grade bought.
int32_t EquipmentController::Progress(CharacterType characterType) const {
    auto found = _playerData->CharacterSkinEquipmentProgress.find(characterType);
    return found == _playerData->CharacterSkinEquipmentProgress.end() ? -1 : found->second;
}

} // namespace Veltrane::App::Equipment
