/*
 * Defines the upgrade records: a common base with ability, texts, availability and prices, and one
 * final class per kind of bonus. Macros generate the parts that repeat, namely the type names, the
 * constructor that stamps the ability, and the cooldown and experience fields of the support
 * grades. A group holds records of different classes through shared base pointers, so the class
 * and its JSON type name decide which bonus fields exist. The macros are undefined once the
 * records are declared and cannot be used outside this header.
 */
#pragma once

#include "gamedata/economy/IInGamePriceHandler.h"
#include "gamedata/upgrade/IUpgradeConfig.h"
#include "gamedata/vocabularies/AbilityType.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonCodec.h"
#include "platform/json/JsonMembers.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrane::App {

// One purchasable grade of a support ability or one talent.
class UpgradeConfig : public IUpgradeConfig, public IInGamePriceHandler {
public:
    MG_TYPE_NAME(UpgradeConfig, "Veltrane.App.Upgrade");
    UpgradeConfig() = default;
    // Copying through the base type keeps only the base fields; a record's own bonus values are
    // lost unless the concrete class is copied.
    UpgradeConfig(const UpgradeConfig&) = default;
    UpgradeConfig& operator=(const UpgradeConfig&) = default;

    ::Veltrane::App::AbilityType AbilityType = ::Veltrane::App::AbilityType::None;
    std::string Title;
    std::string Description;
    // The stage (support grades) or group index (talents) from which it can be bought.
    int32_t AvailableFromLevel = 0;
    // Stored in JSON under the key InGamePrices, not under the member's name.
    std::vector<InGamePrice> Prices;

    // The getters return references into the record, so a caller must not keep them longer than
    // the record lives.
    const std::string& GetTitle() const override { return Title; }
    const std::string& GetDescription() const override { return Description; }
    const std::vector<InGamePrice>& InGamePrices() const override { return Prices; }

    // The registry names classes declared further down, so its body lives in the source file,
    // where they are complete.
    static const Platform::Json::TypeRegistry<UpgradeConfig>& JsonTypes();

    MG_JSON_FRIEND;
    static constexpr auto JsonMembers() {
        // The strings are the keys in the data. Renaming a member here leaves stored data
        // readable, while changing a string does not.
        return std::make_tuple(Platform::Json::Field("AbilityType", &UpgradeConfig::AbilityType),
                               Platform::Json::Field("Title", &UpgradeConfig::Title),
                               Platform::Json::Field("Description", &UpgradeConfig::Description),
                               Platform::Json::Field("AvailableFromLevel", &UpgradeConfig::AvailableFromLevel),
                               Platform::Json::Field("InGamePrices", &UpgradeConfig::Prices));
    }
};

// A support-ability grade: its ability experience and the seconds it takes off the cooldown.
class ISupportUpgradeConfig {
public:
    // Virtual, so a grade may be destroyed through this interface, which is separate from
    // UpgradeConfig and does not derive from it.
    virtual ~ISupportUpgradeConfig() = default;
    virtual int32_t GetAbilityExperience() const = 0;
    virtual float GetAcceleratedCooldownSec() const = 0;
};

// For the class FreezeGlobalUpgradeConfig, JsonTypeName becomes
// "Veltrane.App.Upgrade.FreezeGlobalUpgradeConfig, Mossgate". The class name is part of that text,
// so renaming a class changes the type name used for its data. Type gives the ability at compile
// time, and the constructor copies it into the base field, so a new record already reports its
// ability before anything is read into it.
#define MG_UPGRADE_RECORD(Class, Ability)                                                         \
    MG_TYPE_NAME(Class, "Veltrane.App.Upgrade");                                                  \
    static constexpr std::string_view JsonTypeName = "Veltrane.App.Upgrade." #Class ", Mossgate"; \
    static constexpr auto Type = ::Veltrane::App::AbilityType::Ability;                           \
    Class() { AbilityType = Type; }

// Seconds off the cooldown are positive: the battle subtracts them.
#define MG_SUPPORT_FIELDS(Cooldown)                                             \
    float Cooldown = 0;                                                         \
    int32_t AbilityExperience = 0;                                              \
    int32_t GetAbilityExperience() const override { return AbilityExperience; } \
    float GetAcceleratedCooldownSec() const override { return Cooldown; }

// Two bases serve two kinds of reader: UpgradeConfig carries what a purchase needs, and
// ISupportUpgradeConfig exposes cooldown and experience without the concrete class being known.
// The other support grades follow the same pattern.
class BlastWaveGlobalUpgradeConfig final : public UpgradeConfig, public ISupportUpgradeConfig {
public:
    MG_UPGRADE_RECORD(BlastWaveGlobalUpgradeConfig, BlastWave)
    int32_t PlusDamage = 0;
    float PlusThrowDistance = 0;
    // Adds the cooldown field under the given name, the experience field and both overrides.
    // Without the overrides the class would stay abstract and could not be created. Both fields
    // start at 0, and UpgradeRecordReader::ReadActive does not set them.
    MG_SUPPORT_FIELDS(AcceleratedCooldownSec)
    MG_JSON_MEMBERS_WITH_BASE(BlastWaveGlobalUpgradeConfig, UpgradeConfig, PlusDamage, PlusThrowDistance, AcceleratedCooldownSec,
                              AbilityExperience)
};

class FreezeGlobalUpgradeConfig final : public UpgradeConfig, public ISupportUpgradeConfig {
public:
    MG_UPGRADE_RECORD(FreezeGlobalUpgradeConfig, Freeze)
    int32_t PlusDamage = 0;
    // A float, read from the sheet with its fraction, unlike the whole-number damage and count
    // beside it.
    float PlusDuration = 0;
    int32_t PlusCount = 0;
    MG_SUPPORT_FIELDS(AcceleratedCooldownSec)
    MG_JSON_MEMBERS_WITH_BASE(FreezeGlobalUpgradeConfig, UpgradeConfig, PlusDamage, PlusDuration, PlusCount, AcceleratedCooldownSec,
                              AbilityExperience)
};

class HyperAttackGlobalUpgradeConfig final : public UpgradeConfig, public ISupportUpgradeConfig {
public:
    MG_UPGRADE_RECORD(HyperAttackGlobalUpgradeConfig, HyperAttack)
    int32_t PlusDamage = 0;
    int32_t PlusExplosionsCount = 0;
    int32_t PlusCount = 0;
    MG_SUPPORT_FIELDS(AcceleratedCooldownSec)
    MG_JSON_MEMBERS_WITH_BASE(HyperAttackGlobalUpgradeConfig, UpgradeConfig, PlusDamage, PlusExplosionsCount, PlusCount,
                              AcceleratedCooldownSec, AbilityExperience)
};

class LightningGlobalUpgradeConfig final : public UpgradeConfig, public ISupportUpgradeConfig {
public:
    MG_UPGRADE_RECORD(LightningGlobalUpgradeConfig, Lightning)
    int32_t PlusDamage = 0;
    // The spelling has to match in the member list below and in the record reader.
    int32_t PlusLightingCount = 0;
    // The field is named AcceleratedCooldown here, where the other support grades use
    // AcceleratedCooldownSec. Code that goes through GetAcceleratedCooldownSec does not notice the
    // difference.
    MG_SUPPORT_FIELDS(AcceleratedCooldown)
    MG_JSON_MEMBERS_WITH_BASE(LightningGlobalUpgradeConfig, UpgradeConfig, PlusDamage, PlusLightingCount, AcceleratedCooldown,
                              AbilityExperience)
};

class FireBallGlobalUpgradeConfig final : public UpgradeConfig, public ISupportUpgradeConfig {
public:
    MG_UPGRADE_RECORD(FireBallGlobalUpgradeConfig, FireBall)
    int32_t PlusDamage = 0;
    int32_t PlusDamageNear = 0;
    MG_SUPPORT_FIELDS(AcceleratedCooldownSec)
    MG_JSON_MEMBERS_WITH_BASE(FireBallGlobalUpgradeConfig, UpgradeConfig, PlusDamage, PlusDamageNear, AcceleratedCooldownSec,
                              AbilityExperience)
};

class IceBallGlobalUpgradeConfig final : public UpgradeConfig, public ISupportUpgradeConfig {
public:
    // This grade has no damage field; its only bonus of its own is the duration.
    MG_UPGRADE_RECORD(IceBallGlobalUpgradeConfig, IceBall)
    float PlusDurationSec = 0;
    MG_SUPPORT_FIELDS(AcceleratedCooldownSec)
    MG_JSON_MEMBERS_WITH_BASE(IceBallGlobalUpgradeConfig, UpgradeConfig, PlusDurationSec, AcceleratedCooldownSec, AbilityExperience)
};

class ToxicBallGlobalUpgradeConfig final : public UpgradeConfig, public ISupportUpgradeConfig {
public:
    MG_UPGRADE_RECORD(ToxicBallGlobalUpgradeConfig, ToxicBall)
    int32_t PlusDamage = 0;
    int32_t PlusDamageNear = 0;
    // Third bonus of this grade, taken from value_3, while HyperAttack keeps its own
    // PlusExplosionsCount in value_2.
    int32_t PlusExplosionsCount = 0;
    MG_SUPPORT_FIELDS(AcceleratedCooldownSec)
    MG_JSON_MEMBERS_WITH_BASE(ToxicBallGlobalUpgradeConfig, UpgradeConfig, PlusDamage, PlusDamageNear, PlusExplosionsCount,
                              AcceleratedCooldownSec, AbilityExperience)
};

class SawGlobalUpgradeConfig final : public UpgradeConfig, public ISupportUpgradeConfig {
public:
    MG_UPGRADE_RECORD(SawGlobalUpgradeConfig, Saw)
    int32_t PlusDamage = 0;
    int32_t PlusSawCount = 0;
    MG_SUPPORT_FIELDS(AcceleratedCooldownSec)
    MG_JSON_MEMBERS_WITH_BASE(SawGlobalUpgradeConfig, UpgradeConfig, PlusDamage, PlusSawCount, AcceleratedCooldownSec, AbilityExperience)
};

// Declares a complete passive record with a single whole-number bonus. It does not implement
// ISupportUpgradeConfig, so a cast to that interface tells support grades from passives.
#define MG_PASSIVE_UPGRADE(Class, Ability, Field)              \
    class Class final : public UpgradeConfig {                 \
    public:                                                    \
        MG_UPGRADE_RECORD(Class, Ability)                      \
        int32_t Field = 0;                                     \
        MG_JSON_MEMBERS_WITH_BASE(Class, UpgradeConfig, Field) \
    };

// Expands to a final class with the field PlusCriticalDamagePercent, starting at 0, and the
// ability CriticalDamage. The lines below differ only in class, ability and field.
MG_PASSIVE_UPGRADE(CriticalDamageGlobalUpgradeConfig, CriticalDamage, PlusCriticalDamagePercent)
MG_PASSIVE_UPGRADE(CriticalDamageChanceGlobalUpgradeConfig, CriticalDamageChance, PlusCriticalDamageChancePercent)
MG_PASSIVE_UPGRADE(AdditionalDamageGlobalUpgradeConfig, AdditionalDamage, PlusDamage)
MG_PASSIVE_UPGRADE(AdditionalHealthGlobalUpgradeConfig, AdditionalHealth, PlusHealth)
MG_PASSIVE_UPGRADE(AcceleratedRepairGlobalUpgradeConfig, AcceleratedRepair, PlusHealthPerSecond)
// No tab builds it; an author picks the class for a group entry.
MG_PASSIVE_UPGRADE(TapDamageUpgradeGlobalConfig, None, PlusDamage)

#undef MG_PASSIVE_UPGRADE
#undef MG_SUPPORT_FIELDS
#undef MG_UPGRADE_RECORD

// A group of records in sheet order; a reader tells the records apart by class.
class UpgradeConfigGroup {
public:
    virtual ~UpgradeConfigGroup() = default;
    UpgradeConfigGroup() = default;
    // Copies the list of pointers, not the records: both groups then share them, and a change made
    // through one shows in the other.
    UpgradeConfigGroup(const UpgradeConfigGroup&) = default;
    UpgradeConfigGroup& operator=(const UpgradeConfigGroup&) = default;

    struct UpgradeConfigWrapper {
        // May be null, which DisplayName allows for. The type is written with its full path
        // because the member has the same name as the class.
        std::shared_ptr<::Veltrane::App::UpgradeConfig> UpgradeConfig;
        // The authoring display name.
        std::string DisplayName() const { return UpgradeConfig ? UpgradeConfig->Title : "Select upgrade"; }
        MG_JSON_MEMBERS(UpgradeConfigWrapper, UpgradeConfig)
    };

    // Order is kept as added; the records carry no index of their own.
    std::vector<UpgradeConfigWrapper> AbilitiesList;

    MG_JSON_MEMBERS(UpgradeConfigGroup, AbilitiesList)
};

} // namespace Veltrane::App
