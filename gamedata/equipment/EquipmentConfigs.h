/*
 * Describes guns and character skins as authored data: an item with its base stats and price, and
 * the ordered grades that can be bought for it. Screens work through IEquipmentConfig and receive
 * grades as pointers to their shared base, while the concrete item types keep typed grade lists
 * with their own bonuses. Grades are stored by value inside the item, so the item owns them and
 * must outlive any grade pointer it hands out. The item types share their display fields through a
 * macro, not a base class, and list them for JSON by hand.
 */
#pragma once

#include "gamedata/configs/ConfigAsset.h"
#include "gamedata/economy/IInGamePriceHandler.h"
#include "gamedata/upgrade/IUpgradeConfig.h"
#include "gamedata/vocabularies/CharacterType.h"
#include "gamedata/vocabularies/GunsType.h"
#include "gamedata/vocabularies/RarelyType.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::App {

// One bought-or-not grade of a gun or skin; the grades of an item are numbered from 0 in order.
class UpgradeEquipmentConfig : public IUpgradeConfig, public IInGamePriceHandler {
public:
    MG_TYPE_NAME(UpgradeEquipmentConfig, "Veltrane.App.Equipment");
    UpgradeEquipmentConfig() = default;
    // Declaring the copy operations leaves the class without implicit moves, so moving a grade
    // still copies the strings and prices held in this base.
    UpgradeEquipmentConfig(const UpgradeEquipmentConfig&) = default;
    UpgradeEquipmentConfig& operator=(const UpgradeEquipmentConfig&) = default;

    // The "stage" written on the grade's row, shown as its level.
    int32_t StageNumber = 0;
    std::string Title;
    // A template whose {parameter} placeholders the meta progression fills.
    std::string Description;
    SpriteKey IconAssetReference;
    // Named differently from its JSON key "InGamePrices", because a field and the InGamePrices()
    // override can't share one name in a class.
    std::vector<InGamePrice> Prices;

    const std::string& GetTitle() const override { return Title; }
    const std::string& GetDescription() const override { return Description; }
    // GetPrice() of the interface forwards here, so both calls give this same list by reference,
    // valid while the grade lives.
    const std::vector<InGamePrice>& InGamePrices() const override { return Prices; }
    // The icon from `loader`; null when unset, without a loader, or unknown.
    std::shared_ptr<Platform::Sprite> GetIcon(Platform::AssetLoader* loader) const { return IconAssetReference.Resolve(loader); }

    MG_JSON_FRIEND;
    // Written out by hand instead of with MG_JSON_MEMBERS so that Prices can carry the key
    // "InGamePrices". Renaming a C++ field here leaves the data format alone; changing a quoted
    // key does not.
    static constexpr auto JsonMembers() {
        return std::make_tuple(Platform::Json::Field("StageNumber", &UpgradeEquipmentConfig::StageNumber),
                               Platform::Json::Field("Title", &UpgradeEquipmentConfig::Title),
                               Platform::Json::Field("Description", &UpgradeEquipmentConfig::Description),
                               Platform::Json::Field("IconAssetReference", &UpgradeEquipmentConfig::IconAssetReference),
                               Platform::Json::Field("InGamePrices", &UpgradeEquipmentConfig::Prices));
    }
};

// One gun grade: the shared grade data plus the amounts it adds to the gun's stats. The JSON list
// names UpgradeEquipmentConfig as base, so the shared fields belong to the grade's JSON as well.
class GunsUpgradeConfig final : public UpgradeEquipmentConfig {
public:
    MG_TYPE_NAME(GunsUpgradeConfig, "Veltrane.App.Equipment");
    int32_t PlusDamage = 0;
    float PlusCriticalDamage = 0;
    float PlusCriticalDamageChance = 0;
    int32_t PlusCartridgesCount = 0;
    float PlusAttackDistance = 0;
    // Positive seconds the grade takes off the gun's cooldown.
    float MinusCooldown = 0;
    // The gun's view once this grade is the last one bought.
    TemplateKey GunEquipmentViewPrefab;
    MG_JSON_MEMBERS_WITH_BASE(GunsUpgradeConfig, UpgradeEquipmentConfig, PlusDamage, PlusCriticalDamage, PlusCriticalDamageChance,
                              PlusCartridgesCount, PlusAttackDistance, MinusCooldown, GunEquipmentViewPrefab)
};

class CharacterSkinUpgradeConfig final : public UpgradeEquipmentConfig {
public:
    MG_TYPE_NAME(CharacterSkinUpgradeConfig, "Veltrane.App.Equipment");
    int32_t PlusHealth = 0;
    int32_t PlusRepairPerSec = 0;
    // Authored.
    int32_t MinusReload = 0;
    // Separate from the inherited StageNumber: both are JSON fields of a skin grade and nothing
    // here keeps them equal.
    int32_t Stage = 0;
    MG_JSON_MEMBERS_WITH_BASE(CharacterSkinUpgradeConfig, UpgradeEquipmentConfig, PlusHealth, PlusRepairPerSec, MinusReload, Stage)
};

// What the equipment screens show of an item.
class IEquipmentConfig {
public:
    virtual ~IEquipmentConfig() = default;
    virtual const std::string& GetTitle() const = 0;
    virtual const std::string& GetDescription() const = 0;
    virtual ::Veltrane::App::RarelyType GetRarelyType() const = 0;
    virtual std::shared_ptr<Platform::Sprite> GetIcon(Platform::AssetLoader* loader) const = 0;
    // The price of the item itself; each grade carries its own price in
    // UpgradeEquipmentConfig::Prices.
    virtual const std::vector<InGamePrice>& GetInGamePrices() const = 0;
    // A new list of the grades in order.
    virtual std::vector<const UpgradeEquipmentConfig*> GetUpgradeConfigs() const = 0;
};

// Declares the display fields and the IEquipmentConfig getters that both item types need. As they
// become direct members of each class, that class can name them in its own MG_JSON_MEMBERS list.
// It must be expanded in a public section, since it sets no access itself. The RarelyType field
// hides the enum of the same name, so the enum is always written with its full path.
// GetUpgradeConfigs is left out because the grade type differs per item.
#define MG_EQUIPMENT_ITEM_COMMON                                                                                                           \
    std::string Title;                                                                                                                     \
    std::string Description;                                                                                                               \
    ::Veltrane::App::RarelyType RarelyType = ::Veltrane::App::RarelyType::Common;                                                          \
    SpriteKey IconAssetReference;                                                                                                          \
    std::vector<InGamePrice> InGamePrices;                                                                                                 \
    const std::string& GetTitle() const override { return Title; }                                                                         \
    const std::string& GetDescription() const override { return Description; }                                                             \
    ::Veltrane::App::RarelyType GetRarelyType() const override { return RarelyType; }                                                      \
    std::shared_ptr<Platform::Sprite> GetIcon(Platform::AssetLoader* loader) const override { return IconAssetReference.Resolve(loader); } \
    const std::vector<InGamePrice>& GetInGamePrices() const override { return InGamePrices; }

// A gun: its stats before any grade, its display data and its grades, where grade 0 is the first
// one after the bare gun.
class GunConfig final : public IEquipmentConfig {
public:
    MG_TYPE_NAME(GunConfig, "Veltrane.App.Equipment");
    GunsType GunType = GunsType::None;
    int32_t Damage = 0;
    float CriticalDamagePercent = 0;
    float CriticalDamageChance = 0;
    int32_t CartridgesCount = 0;
    float AttackDistance = 0;
    float Cooldown = 0;
    // The view at progress -1 (nothing bought).
    TemplateKey GunEquipmentViewPrefab;
    MG_EQUIPMENT_ITEM_COMMON
    std::vector<GunsUpgradeConfig> GunUpgradeConfigs;

    // Gives pointers into GunUpgradeConfigs, with list index equal to grade number: three grades
    // give pointers to elements 0, 1 and 2, and no grades give an empty list. The pointers dangle
    // once that vector is resized or the config is destroyed, and those taken from a config don't
    // follow its copies.
    std::vector<const UpgradeEquipmentConfig*> GetUpgradeConfigs() const override {
        std::vector<const UpgradeEquipmentConfig*> list;
        // The loop variable has to stay a reference; a copy would leave the list pointing at a
        // dead local.
        for (const auto& grade : GunUpgradeConfigs) {
            list.push_back(&grade);
        }
        return list;
    }

    // The macro above only declares the shared fields, so they are repeated here. A field added to
    // it must also be added to this list and to the one in CharacterSkinConfig, or JSON won't
    // carry it.
    MG_JSON_MEMBERS(GunConfig, GunType, Damage, CriticalDamagePercent, CriticalDamageChance, CartridgesCount, AttackDistance, Cooldown,
                    GunEquipmentViewPrefab, Title, Description, RarelyType, IconAssetReference, InGamePrices, GunUpgradeConfigs)
};

class CharacterSkinConfig final : public IEquipmentConfig {
public:
    MG_TYPE_NAME(CharacterSkinConfig, "Veltrane.App.Equipment");
    ::Veltrane::App::CharacterType CharacterType = ::Veltrane::App::CharacterType::None;
    MaterialKey FaceMaterial;
    int32_t Damage = 0;
    int32_t Health = 0;
    int32_t Repair = 0;
    // The skin's own number, independent of the StageNumber in each of its grades.
    int32_t StageNumber = 0;
    MG_EQUIPMENT_ITEM_COMMON
    std::vector<CharacterSkinUpgradeConfig> CharacterEquipmentUpgradeConfigs;

    // Works as in GunConfig: borrowed pointers into the skin's own vector, converted to the grade
    // base, so callers need a cast to reach PlusHealth and the other skin bonuses.
    std::vector<const UpgradeEquipmentConfig*> GetUpgradeConfigs() const override {
        std::vector<const UpgradeEquipmentConfig*> list;
        for (const auto& grade : CharacterEquipmentUpgradeConfigs) {
            list.push_back(&grade);
        }
        return list;
    }

    MG_JSON_MEMBERS(CharacterSkinConfig, CharacterType, FaceMaterial, Damage, Health, Repair, StageNumber, Title, Description, RarelyType,
                    IconAssetReference, InGamePrices, CharacterEquipmentUpgradeConfigs)
};

#undef MG_EQUIPMENT_ITEM_COMMON

} // namespace Veltrane::App
