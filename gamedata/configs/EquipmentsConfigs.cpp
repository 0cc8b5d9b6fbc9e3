/*
 * Imports guns and character skins from sheet rows, answers gun lookups, and carries authored
 * values over from an earlier asset. A row with stage 0 creates the base record, and later rows
 * with the same key append grades to it, so the order of rows matters. Each importer parses its
 * cells before it touches the list, so a row that fails to parse adds nothing. KeepAuthored
 * belongs after the import, because it fills in records that the rows have already created.
 */
#include "gamedata/configs/EquipmentsConfigs.h"

#include "gamedata/configs/ConfigLookup.h"
#include "gamedata/sheets/SheetCells.h"
#include "platform/base/Log.h"

#include <algorithm>

namespace Veltrane::App {

namespace {

using C = SheetCells;

// Returns a pointer to the first item whose key matches, or null. The item type comes from the
// list itself, so a const list gives a pointer to const and a mutable one lets the importers
// append grades in place. The pointer goes into the list's storage and must not be used after the
// list grows.
template <class List, class Key, class GetKey>
auto* FindItem(List& list, Key key, GetKey getKey) {
    using Item = std::remove_reference_t<decltype(list.front())>;
    Item* found = nullptr;
    for (auto& item : list) {
        if (getKey(item) == key) {
            found = &item;
            break;
        }
    }
    return found;
}

} // namespace

// The returned reference points into GunsConfigs, so it must not be kept across an import, which
// clears and refills that list.
const GunConfig& GunsEquipmentsConfig::GetGun(GunsType gunType) const {
    const auto* gun = FindItem(GunsConfigs, gunType, [](const GunConfig& g) { return g.GunType; });
    if (gun == nullptr) {
        throw Platform::InvalidOperationException("No gun record of " + ConfigLookup::KeyText(gunType) + ".");
    }
    return *gun;
}

const TemplateKey& GunsEquipmentsConfig::GetGunInMenuEquipmentViewPrefab(GunsType gunType, int32_t upgradeProgress) const {
    const GunConfig& gun = GetGun(gunType);
    // Progress counts grades from zero, so 0 is the first grade and not the base. With three
    // grades last is 2: a progress of 5 becomes 2, and -4 becomes -1. With no grades last is -1,
    // so every progress ends at the base view.
    const auto last = static_cast<int32_t>(gun.GunUpgradeConfigs.size()) - 1;
    if (upgradeProgress < -1 || upgradeProgress > last) {
        // A saved progress from other content must not index past the grades.
        Platform::Log::Warning("gun " + ConfigLookup::KeyText(gunType) + " progress " + std::to_string(upgradeProgress) +
                               " is outside -1.." + std::to_string(last) + ", clamped");
        upgradeProgress = std::clamp(upgradeProgress, -1, last);
    }
    if (upgradeProgress < 0) {
        return gun.GunEquipmentViewPrefab;
    }
    return gun.GunUpgradeConfigs[static_cast<size_t>(upgradeProgress)].GunEquipmentViewPrefab;
}

void GunsEquipmentsConfig::DeserializeFromTableRow(const SheetRow& row) {
    if (C::IsSkipped(row)) {
        return;
    }
    // The same columns serve both kinds of row: on a base row they are the gun's own values, on a
    // grade row the amounts that grade adds. Cooldown is the exception, since a grade stores it as
    // a reduction.
    const auto type = C::Key<GunsType>(row);
    const int32_t stage = C::Integer(row, "stage", "Can't parse stage ");
    const int32_t damage = C::Integer(row, "damage", "Can't parse damage ");
    const float criticalDamage = C::Decimal(row, "critical_damage", "Can't parse critical_damage ");
    const float criticalChance = C::Decimal(row, "critical_damage_chance", "Can't parse critical_damage_chance ");
    const int32_t cartridges = C::Integer(row, "cartridges_count", "Can't parse cartridges_count ");
    const float attackDistance = C::Decimal(row, "attack_distance", "Can't parse attack_distance ");
    const float cooldown = C::Decimal(row, "cooldown", "Can't parse cooldown ");
    std::string title = C::Text(row, "title");
    std::string description = C::Text(row, "description");
    auto prices = C::Prices(row);

    // Found before the branch because both need it: a base row requires null here, a grade row
    // requires a record. The base branch grows the list only when this pointer is null, so no
    // pointer in use is invalidated.
    GunConfig* gun = FindItem(GunsConfigs, type, [](const GunConfig& g) { return g.GunType; });
    if (stage == 0) {
        if (gun != nullptr) {
            C::Fail("stage", "The gun '" + row.Key + "' already has a base row.");
        }
        GunConfig record;
        record.GunType = type;
        record.Title = std::move(title);
        record.Description = std::move(description);
        record.Damage = damage;
        record.CriticalDamagePercent = criticalDamage;
        record.CriticalDamageChance = criticalChance;
        record.CartridgesCount = cartridges;
        record.AttackDistance = attackDistance;
        record.Cooldown = cooldown;
        record.InGamePrices = std::move(prices);
        GunsConfigs.push_back(std::move(record));
        return;
    }
    // Fail must not return here, since the append at the end dereferences the gun.
    if (gun == nullptr) {
        C::Fail("stage", "The grade row of '" + row.Key + "' comes before its base row.");
    }
    GunsUpgradeConfig grade;
    grade.Title = std::move(title);
    grade.Description = std::move(description);
    grade.StageNumber = stage;
    grade.PlusDamage = damage;
    grade.PlusCriticalDamage = criticalDamage;
    grade.PlusCriticalDamageChance = criticalChance;
    grade.PlusCartridgesCount = cartridges;
    grade.PlusAttackDistance = attackDistance;
    grade.MinusCooldown = cooldown;
    grade.Prices = std::move(prices);
    // Grades are stored in row order, and GetGunInMenuEquipmentViewPrefab indexes them by that
    // position, so the order of the rows decides which grade a saved progress selects.
    gun->GunUpgradeConfigs.push_back(std::move(grade));
}

// Guns pair by type, so moving a gun's block in the sheet loses nothing. A gun that is new to the
// sheet keeps its default view, rarity and icon.
void GunsEquipmentsConfig::KeepAuthored(const GunsEquipmentsConfig& previous) {
    for (auto& gun : GunsConfigs) {
        const auto* old = FindItem(previous.GunsConfigs, gun.GunType, [](const GunConfig& g) { return g.GunType; });
        if (old == nullptr) {
            continue;
        }
        gun.GunEquipmentViewPrefab = old->GunEquipmentViewPrefab;
        gun.RarelyType = old->RarelyType;
        gun.IconAssetReference = old->IconAssetReference;
        // Grades pair by position up to the shorter list. With five grades now and three before,
        // the first three take over the old view and icon, and the last two keep their defaults.
        for (size_t i = 0; i < gun.GunUpgradeConfigs.size() && i < old->GunUpgradeConfigs.size(); ++i) {
            gun.GunUpgradeConfigs[i].GunEquipmentViewPrefab = old->GunUpgradeConfigs[i].GunEquipmentViewPrefab;
            gun.GunUpgradeConfigs[i].IconAssetReference = old->GunUpgradeConfigs[i].IconAssetReference;
        }
    }
}

// Follows the same block layout as the guns, with one addition: a base row also needs
// FaceMaterialLookup to be set beforehand. Grade rows never call it.
void CharactersEquipmentsConfig::DeserializeFromTableRow(const SheetRow& row) {
    if (C::IsSkipped(row)) {
        return;
    }
    const auto type = C::Key<CharacterType>(row);
    const int32_t stage = C::Integer(row, "stage", "Can't parse stage ");
    const int32_t damage = C::Integer(row, "damage", "Can't parse damage ");
    const int32_t health = C::Integer(row, "health", "Can't parse health ");
    const int32_t repair = C::Integer(row, "repair", "Can't parse repair ");
    std::string title = C::Text(row, "title");
    std::string description = C::Text(row, "description");
    auto prices = C::Prices(row);

    CharacterSkinConfig* skin = FindItem(CharactersEquipmentsConfigs, type, [](const CharacterSkinConfig& s) { return s.CharacterType; });
    if (stage == 0) {
        if (skin != nullptr) {
            C::Fail("stage", "The skin '" + row.Key + "' already has a base row.");
        }
        // This branch runs only for stage 0, so the number is 1: a row with the key "abc" asks for
        // "abc/1.mat".
        const std::string materialName = row.Key + "/" + std::to_string(stage + 1) + ".mat";
        // The material is resolved before the record is built, so a lookup that throws leaves no
        // half-filled skin in the list. The explicit check replaces the std::bad_function_call
        // that calling an empty std::function would throw.
        MaterialKey material = C::AtColumn(C::KeyColumn, [&] {
            if (!FaceMaterialLookup) {
                throw Platform::NotSupportedException("The face material lookup is available only in the editor.");
            }
            return FaceMaterialLookup(materialName);
        });
        CharacterSkinConfig record;
        record.CharacterType = type;
        record.Title = std::move(title);
        record.Description = std::move(description);
        record.StageNumber = stage;
        record.Damage = damage;
        record.Health = health;
        record.Repair = repair;
        record.InGamePrices = std::move(prices);
        record.FaceMaterial = std::move(material);
        CharactersEquipmentsConfigs.push_back(std::move(record));
        return;
    }
    // As with the guns, the append below needs an existing skin.
    if (skin == nullptr) {
        C::Fail("stage", "The grade row of '" + row.Key + "' comes before its base row.");
    }
    CharacterSkinUpgradeConfig grade;
    grade.Title = std::move(title);
    grade.Description = std::move(description);
    grade.StageNumber = stage;
    grade.PlusHealth = health;
    grade.PlusRepairPerSec = repair;
    grade.Prices = std::move(prices);
    skin->CharacterEquipmentUpgradeConfigs.push_back(std::move(grade));
}

// Skins pair by character type. FaceMaterial is not copied, because the import has just looked it
// up for each base row.
void CharactersEquipmentsConfig::KeepAuthored(const CharactersEquipmentsConfig& previous) {
    for (auto& skin : CharactersEquipmentsConfigs) {
        const auto* old = FindItem(previous.CharactersEquipmentsConfigs, skin.CharacterType,
                                   [](const CharacterSkinConfig& s) { return s.CharacterType; });
        if (old == nullptr) {
            continue;
        }
        skin.RarelyType = old->RarelyType;
        skin.IconAssetReference = old->IconAssetReference;
        // Only grades present in both lists take over values, matched by position. MinusReload and
        // Stage are copied here because the row import does not set them; StageNumber is a
        // separate field and keeps the number from the sheet.
        for (size_t i = 0; i < skin.CharacterEquipmentUpgradeConfigs.size() && i < old->CharacterEquipmentUpgradeConfigs.size(); ++i) {
            auto& grade = skin.CharacterEquipmentUpgradeConfigs[i];
            const auto& oldGrade = old->CharacterEquipmentUpgradeConfigs[i];
            grade.IconAssetReference = oldGrade.IconAssetReference;
            grade.MinusReload = oldGrade.MinusReload;
            grade.Stage = oldGrade.Stage;
        }
    }
}

} // namespace Veltrane::App
