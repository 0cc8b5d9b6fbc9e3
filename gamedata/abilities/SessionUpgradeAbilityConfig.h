/*
 * Describes what one grade of an ability adds during a battle, as records with JSON support. The
 * base carries ability type, grade, cooldown share and card texts; ten passive classes, generated
 * by one macro, add a single float each, and eight active classes add their own sets of bonuses.
 * Each active class also implements a small read-only interface, so battle code can depend on the
 * bonuses alone and not on the card or JSON side. The helper macros are undefined at the end,
 * which keeps them out of the files that include this header.
 */
#pragma once

#include "gamedata/abilities/IAbilityContainerContent.h"
#include "gamedata/vocabularies/AbilityType.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <cstdint>
#include <string>

namespace Veltrane::App {

// One grade of an ability within a battle: what it adds and how it is shown.
class SessionUpgradeAbilityConfig : public IAbilityContainerContent {
public:
    MG_TYPE_NAME(SessionUpgradeAbilityConfig, "Veltrane.App.Abilities");
    // Has to be written out, because the copy constructor declared below suppresses the implicit
    // one, and the constructors of the derived records depend on it.
    SessionUpgradeAbilityConfig() = default;
    SessionUpgradeAbilityConfig(const SessionUpgradeAbilityConfig&) = default;
    SessionUpgradeAbilityConfig& operator=(const SessionUpgradeAbilityConfig&) = default;

    ::Veltrane::App::AbilityType AbilityType = ::Veltrane::App::AbilityType::None;
    // Together with AbilityType this picks the record: PopulateCurrentAbilitiesData passes both to
    // GetAbilitySettings to find the row's upgrade data.
    int32_t Grade = 0;
    // Share of the cooldown this grade takes off (0.1 = 10 %); read for active abilities only.
    float CooldownPercent = 1.0f;
    std::string Title;
    std::string Description;

    // Not virtual. The active classes declare a function of the same name for their view, which
    // hides this one; both return the same field, so the answer does not depend on the route
    // taken.
    float GetCooldownPercent() const { return CooldownPercent; }
    const std::string& GetTitle() const override { return Title; }
    const std::string& GetDescription() const override { return Description; }

    MG_JSON_MEMBERS(SessionUpgradeAbilityConfig, AbilityType, Grade, CooldownPercent, Title, Description)
};

// Read-only views the battle's active keepers take.
class ISessionBlastWaveUpgradeConfig {
public:
    // Lets an object be destroyed correctly through a pointer to the view alone; the other seven
    // views do the same.
    virtual ~ISessionBlastWaveUpgradeConfig() = default;
    virtual float GetDamagePercent() const = 0;
    virtual float GetThrowDistancePercent() const = 0;
    // The base record's getter of the same name does not satisfy this one, since the two bases are
    // unrelated, so each active class has to override it itself.
    virtual float GetCooldownPercent() const = 0;
    virtual int32_t GetPlusWaysAffected() const = 0;
};
// Leaves out the PlusCount that FreezeSessionUpgradeConfig stores, so code holding only this view
// cannot read that value.
class ISessionFreezeUpgradeConfig {
public:
    virtual ~ISessionFreezeUpgradeConfig() = default;
    virtual float GetDamagePercent() const = 0;
    virtual float GetCooldownPercent() const = 0;
    virtual float GetDurationPercent() const = 0;
    virtual float GetPlusRadius() const = 0;
};
// Leaves out the record's PlusCount as the freeze view does, but does expose the added explosions.
class ISessionHyperAttackUpgradeConfig {
public:
    virtual ~ISessionHyperAttackUpgradeConfig() = default;
    virtual float GetDamagePercent() const = 0;
    virtual float GetCooldownPercent() const = 0;
    virtual int32_t GetPlusExplosionsCount() const = 0;
    virtual float GetPlusRadius() const = 0;
};
// The only view without a damage getter, which matches IceBallDefaultConfig having no damage field
// to raise.
class ISessionIceBallUpgradeConfig {
public:
    virtual ~ISessionIceBallUpgradeConfig() = default;
    virtual float GetDurationPercent() const = 0;
    virtual float GetPlusRadius() const = 0;
    virtual float GetCooldownPercent() const = 0;
};
// Has the same three getters as the saw view but is a separate type, so a saw record cannot be
// passed by mistake where a lightning record is expected.
class ISessionLightningUpgradeConfig {
public:
    virtual ~ISessionLightningUpgradeConfig() = default;
    virtual int32_t GetPlusCount() const = 0;
    virtual float GetDamagePercent() const = 0;
    virtual float GetCooldownPercent() const = 0;
};
class ISessionSawUpgradeConfig {
public:
    virtual ~ISessionSawUpgradeConfig() = default;
    virtual int32_t GetPlusCount() const = 0;
    virtual float GetDamagePercent() const = 0;
    virtual float GetCooldownPercent() const = 0;
};
// Reports two damage bonuses, in line with the separate Damage and DamageToNear fields of
// FireBallDefaultConfig.
class ISessionFireBallUpgradeConfig {
public:
    virtual ~ISessionFireBallUpgradeConfig() = default;
    virtual float GetDamagePercent() const = 0;
    virtual float GetDamageNearPercent() const = 0;
    virtual float GetCooldownPercent() const = 0;
    virtual float GetPlusRadius() const = 0;
};
// The widest view: the four getters of the fire ball view plus the added explosions.
class ISessionToxicBallUpgradeConfig {
public:
    virtual ~ISessionToxicBallUpgradeConfig() = default;
    virtual float GetDamagePercent() const = 0;
    virtual float GetDamageNearPercent() const = 0;
    virtual int32_t GetPlusExplosionsCount() const = 0;
    virtual float GetPlusRadius() const = 0;
    virtual float GetCooldownPercent() const = 0;
};

// Shared start of a concrete record. MG_SESSION_RECORD(SawSessionUpgradeConfig, Saw) declares Type
// as AbilityType::Saw and a constructor that stores it in the inherited field, so a new record
// knows its ability before any data is read. Unlike the default records, it declares no
// JsonTypeName.
#define MG_SESSION_RECORD(Class, Ability)                               \
    MG_TYPE_NAME(Class, "Veltrane.App.Abilities");                      \
    static constexpr auto Type = ::Veltrane::App::AbilityType::Ability; \
    Class() { AbilityType = Type; }
// Writes one getter of a view from a field name: (float, PlusRadius) becomes GetPlusRadius
// returning PlusRadius. The override keyword makes the build fail if the name or type does not
// match the interface, so a field and its getter must be renamed together.
#define MG_SESSION_VIEW(Type, Name) \
    Type Get##Name() const override { return Name; }
// Separate from MG_SESSION_VIEW only in purpose: CooldownPercent belongs to the base record, and
// without this override an active class would stay abstract even though the base already has such
// a getter.
#define MG_SESSION_COOLDOWN_VIEW \
    float GetCooldownPercent() const override { return CooldownPercent; }

// Defines a whole passive record with one bonus that starts at 0 and is listed for JSON under its
// field name. The class's closing semicolon is inside the macro, so the uses below take none.
// MG_SESSION_RECORD is expanded only where this macro is used, so it must stay defined until the
// last use.
#define MG_SESSION_PASSIVE(Class, Ability, Field)                            \
    class Class final : public SessionUpgradeAbilityConfig {                 \
    public:                                                                  \
        MG_SESSION_RECORD(Class, Ability)                                    \
        float Field = 0;                                                     \
        MG_JSON_MEMBERS_WITH_BASE(Class, SessionUpgradeAbilityConfig, Field) \
    };

// One line for each of the ten types in AbilityUtils::PassiveAbilities. The third argument becomes
// a public field, so battle code reads it directly, without a view, and renaming it changes the
// member handed to the JSON macro.
MG_SESSION_PASSIVE(CriticalDamageSessionConfig, CriticalDamage, PlusCriticalDamagePercent)
MG_SESSION_PASSIVE(AdditionalHealthSessionConfig, AdditionalHealth, PlusAdditionalHealthPercent)
MG_SESSION_PASSIVE(AcceleratedCooldownSessionConfig, AcceleratedCooldown, AcceleratedCooldownPercent)
MG_SESSION_PASSIVE(AdditionalDamageSessionConfig, AdditionalDamage, AdditionalDamagePercent)
MG_SESSION_PASSIVE(AcceleratedRepairSessionConfig, AcceleratedRepair, AcceleratedHealthRepairPerSecondPercent)
MG_SESSION_PASSIVE(AcceleratedExperienceSessionConfig, AcceleratedExperience, AcceleratedExperiencePercent)
MG_SESSION_PASSIVE(AcceleratedActiveAbilitySessionConfig, AcceleratedActiveAbility, AcceleratedActiveAbilityPercent)
MG_SESSION_PASSIVE(AttackDistanceSessionConfig, AttackDistance, AcceleratedAttackDistancePercent)
MG_SESSION_PASSIVE(CriticalDamageChanceSessionConfig, CriticalDamageChance, CriticalDamageChancePercent)
MG_SESSION_PASSIVE(DamageReflectionSessionConfig, DamageReflection, DamageReflectionPercent)

class BlastWaveSessionUpgradeConfig final : public SessionUpgradeAbilityConfig, public ISessionBlastWaveUpgradeConfig {
public:
    // Its constructor sets only the ability type; the bonuses below start at 0, while the
    // inherited CooldownPercent starts at 1.0.
    MG_SESSION_RECORD(BlastWaveSessionUpgradeConfig, BlastWave)
    float DamagePercent = 0;
    float ThrowDistancePercent = 0;
    int32_t PlusWaysAffected = 0;
    // The four lines from here cover the four getters of ISessionBlastWaveUpgradeConfig. A getter
    // added to the view needs a line here too, or the class becomes abstract and can no longer be
    // created.
    MG_SESSION_VIEW(float, DamagePercent)
    MG_SESSION_VIEW(float, ThrowDistancePercent)
    MG_SESSION_COOLDOWN_VIEW
    MG_SESSION_VIEW(int32_t, PlusWaysAffected)
    MG_JSON_MEMBERS_WITH_BASE(BlastWaveSessionUpgradeConfig, SessionUpgradeAbilityConfig, DamagePercent, ThrowDistancePercent,
                              PlusWaysAffected)
};

class FreezeSessionUpgradeConfig final : public SessionUpgradeAbilityConfig, public ISessionFreezeUpgradeConfig {
public:
    MG_SESSION_RECORD(FreezeSessionUpgradeConfig, Freeze)
    float DamagePercent = 0;
    float DurationPercent = 0;
    float PlusRadius = 0;
    // Listed for JSON but without a getter, so it can be reached only through the concrete class.
    int32_t PlusCount = 0;
    MG_SESSION_VIEW(float, DamagePercent)
    MG_SESSION_COOLDOWN_VIEW
    MG_SESSION_VIEW(float, DurationPercent)
    MG_SESSION_VIEW(float, PlusRadius)
    MG_JSON_MEMBERS_WITH_BASE(FreezeSessionUpgradeConfig, SessionUpgradeAbilityConfig, DamagePercent, DurationPercent, PlusRadius,
                              PlusCount)
};

class HyperAttackSessionUpgradeConfig final : public SessionUpgradeAbilityConfig, public ISessionHyperAttackUpgradeConfig {
public:
    MG_SESSION_RECORD(HyperAttackSessionUpgradeConfig, HyperAttack)
    float DamagePercent = 0;
    int32_t PlusExplosionsCount = 0;
    // Also without a getter; the view reports PlusExplosionsCount, which is a different value.
    int32_t PlusCount = 0;
    float PlusRadius = 0;
    MG_SESSION_VIEW(float, DamagePercent)
    MG_SESSION_COOLDOWN_VIEW
    MG_SESSION_VIEW(int32_t, PlusExplosionsCount)
    MG_SESSION_VIEW(float, PlusRadius)
    MG_JSON_MEMBERS_WITH_BASE(HyperAttackSessionUpgradeConfig, SessionUpgradeAbilityConfig, DamagePercent, PlusExplosionsCount, PlusCount,
                              PlusRadius)
};

// Two fields of its own are enough for the three getters, because the cooldown comes from the base
// record.
class IceBallSessionUpgradeConfig final : public SessionUpgradeAbilityConfig, public ISessionIceBallUpgradeConfig {
public:
    MG_SESSION_RECORD(IceBallSessionUpgradeConfig, IceBall)
    float DurationPercent = 0;
    float PlusRadius = 0;
    MG_SESSION_VIEW(float, DurationPercent)
    MG_SESSION_VIEW(float, PlusRadius)
    MG_SESSION_COOLDOWN_VIEW
    MG_JSON_MEMBERS_WITH_BASE(IceBallSessionUpgradeConfig, SessionUpgradeAbilityConfig, DurationPercent, PlusRadius)
};

class LightningSessionUpgradeConfig final : public SessionUpgradeAbilityConfig, public ISessionLightningUpgradeConfig {
public:
    MG_SESSION_RECORD(LightningSessionUpgradeConfig, Lightning)
    int32_t PlusCount = 0;
    float DamagePercent = 0;
    MG_SESSION_VIEW(int32_t, PlusCount)
    MG_SESSION_VIEW(float, DamagePercent)
    MG_SESSION_COOLDOWN_VIEW
    MG_JSON_MEMBERS_WITH_BASE(LightningSessionUpgradeConfig, SessionUpgradeAbilityConfig, PlusCount, DamagePercent)
};

class SawSessionUpgradeConfig final : public SessionUpgradeAbilityConfig, public ISessionSawUpgradeConfig {
public:
    MG_SESSION_RECORD(SawSessionUpgradeConfig, Saw)
    int32_t PlusCount = 0;
    float DamagePercent = 0;
    MG_SESSION_VIEW(int32_t, PlusCount)
    MG_SESSION_VIEW(float, DamagePercent)
    MG_SESSION_COOLDOWN_VIEW
    MG_JSON_MEMBERS_WITH_BASE(SawSessionUpgradeConfig, SessionUpgradeAbilityConfig, PlusCount, DamagePercent)
};

// All three of its own fields are exposed, so the view gives access to the complete set of
// bonuses.
class FireBallSessionUpgradeConfig final : public SessionUpgradeAbilityConfig, public ISessionFireBallUpgradeConfig {
public:
    MG_SESSION_RECORD(FireBallSessionUpgradeConfig, FireBall)
    float DamagePercent = 0;
    float DamageNearPercent = 0;
    float PlusRadius = 0;
    MG_SESSION_VIEW(float, DamagePercent)
    MG_SESSION_VIEW(float, DamageNearPercent)
    MG_SESSION_COOLDOWN_VIEW
    MG_SESSION_VIEW(float, PlusRadius)
    MG_JSON_MEMBERS_WITH_BASE(FireBallSessionUpgradeConfig, SessionUpgradeAbilityConfig, DamagePercent, DamageNearPercent, PlusRadius)
};

// The fields and the JSON list share one order, with PlusRadius second, while the getters follow
// the order of the view; the getter order has no effect on the stored data.
class ToxicBallSessionUpgradeConfig final : public SessionUpgradeAbilityConfig, public ISessionToxicBallUpgradeConfig {
public:
    MG_SESSION_RECORD(ToxicBallSessionUpgradeConfig, ToxicBall)
    float DamagePercent = 0;
    float PlusRadius = 0;
    float DamageNearPercent = 0;
    int32_t PlusExplosionsCount = 0;
    MG_SESSION_VIEW(float, DamagePercent)
    MG_SESSION_VIEW(float, DamageNearPercent)
    MG_SESSION_VIEW(int32_t, PlusExplosionsCount)
    MG_SESSION_VIEW(float, PlusRadius)
    MG_SESSION_COOLDOWN_VIEW
    MG_JSON_MEMBERS_WITH_BASE(ToxicBallSessionUpgradeConfig, SessionUpgradeAbilityConfig, DamagePercent, PlusRadius, DamageNearPercent,
                              PlusExplosionsCount)
};

#undef MG_SESSION_PASSIVE
#undef MG_SESSION_COOLDOWN_VIEW
#undef MG_SESSION_VIEW
#undef MG_SESSION_RECORD

} // namespace Veltrane::App
