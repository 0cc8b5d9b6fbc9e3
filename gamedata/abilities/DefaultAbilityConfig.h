/*
 * Holds the starting statistics of the eight active abilities as plain records with JSON support.
 * The card data sits in the base, the cooldown is added one level down, and each final class adds
 * its own numbers and sets its ability type in its constructor. The JsonTypeName constants key the
 * registry behind JsonTypes, which ties a type name to its concrete class. Rarity text comes by
 * two routes: five classes return a literal, while the three balls keep the base method, which
 * reads the RarelyType field.
 */
#pragma once

#include "gamedata/abilities/IAbilityContainerContent.h"
#include "gamedata/vocabularies/AbilityType.h"
#include "gamedata/vocabularies/RarelyType.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonCodec.h"
#include "platform/json/JsonMembers.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltrane::App {

// The base statistics of one active ability, as the battle starts them.
class DefaultAbilityConfig : public IAbilityContainerContent {
public:
    MG_TYPE_NAME(DefaultAbilityConfig, "Veltrane.App.Abilities");
    DefaultAbilityConfig() = default;
    // The parameter type is written fully qualified because inside this class the plain name
    // AbilityType means the field.
    DefaultAbilityConfig(::Veltrane::App::AbilityType type, std::string title, std::string description)
        : AbilityType(type), Title(std::move(title)), Description(std::move(description)) {}
    // Declaring the copy operations leaves this class without implicit moves, so moving a record
    // still copies its strings.
    DefaultAbilityConfig(const DefaultAbilityConfig&) = default;
    DefaultAbilityConfig& operator=(const DefaultAbilityConfig&) = default;

    ::Veltrane::App::AbilityType AbilityType = ::Veltrane::App::AbilityType::None;
    // Not set by the import; nothing reads it.
    int32_t Grade = 0;
    std::string Title;
    std::string Description;
    ::Veltrane::App::RarelyType RarelyType = ::Veltrane::App::RarelyType::Common;

    const std::string& GetTitle() const override { return Title; }
    const std::string& GetDescription() const override { return Description; }
    // Virtual so that a class with a fixed rarity can answer without the field: a
    // FreezeDefaultConfig says "Legendary" even while RarelyType still holds Common.
    virtual std::string GetRarelyText() const;

    // One registry shared by all callers; it lists the eight final classes but neither of the two
    // base classes.
    static const Platform::Json::TypeRegistry<DefaultAbilityConfig>& JsonTypes();

    MG_JSON_MEMBERS(DefaultAbilityConfig, AbilityType, Grade, Title, Description, RarelyType)
};

// Joins the card data with the cooldown interface, so code that needs only the waiting time can
// take an IAbilityWithCooldown and stay unaware of the concrete ability.
class DefaultActiveAbilityConfig : public DefaultAbilityConfig, public IAbilityWithCooldown {
public:
    DefaultActiveAbilityConfig() = default;
    DefaultActiveAbilityConfig(::Veltrane::App::AbilityType type, std::string title, std::string description, float cooldownSec)
        : DefaultAbilityConfig(type, std::move(title), std::move(description)), CooldownSec(cooldownSec) {}

    // In seconds; a record built by the default constructor starts with one second.
    float CooldownSec = 1.0f;
    float GetCooldownSec() const override { return CooldownSec; }

    MG_JSON_MEMBERS_WITH_BASE(DefaultActiveAbilityConfig, DefaultAbilityConfig, CooldownSec)
};

// Shared part of a record with a fixed rarity. #Class turns the class name into text, so
// FreezeDefaultConfig gets a type name starting with "Veltrane.App.Abilities.FreezeDefaultConfig";
// renaming a class therefore changes its registry key too. The constructor copies the class's own
// Type into the inherited AbilityType, so a class using this macro must declare Type.
#define MG_DEFAULT_ABILITY(Class, Rarity)                                                           \
    MG_TYPE_NAME(Class, "Veltrane.App.Abilities");                                                  \
    static constexpr std::string_view JsonTypeName = "Veltrane.App.Abilities." #Class ", Mossgate"; \
    Class() { AbilityType = Type; }                                                                 \
    std::string GetRarelyText() const override { return Rarity; }

class BlastWaveDefaultConfig final : public DefaultActiveAbilityConfig {
public:
    static constexpr auto Type = ::Veltrane::App::AbilityType::BlastWave;
    MG_DEFAULT_ABILITY(BlastWaveDefaultConfig, "Rare")
    int32_t Damage = 0;
    float ThrowDistance = 0;
    int32_t WaysAffected = 0;
    MG_JSON_MEMBERS_WITH_BASE(BlastWaveDefaultConfig, DefaultActiveAbilityConfig, Damage, ThrowDistance, WaysAffected)
};

class FreezeDefaultConfig final : public DefaultActiveAbilityConfig {
public:
    static constexpr auto Type = ::Veltrane::App::AbilityType::Freeze;
    MG_DEFAULT_ABILITY(FreezeDefaultConfig, "Legendary")
    int32_t Damage = 0;
    float Duration = 0;
    float Radius = 0;
    int32_t Count = 0;
    MG_JSON_MEMBERS_WITH_BASE(FreezeDefaultConfig, DefaultActiveAbilityConfig, Damage, Duration, Radius, Count)
};

class HyperAttackDefaultConfig final : public DefaultActiveAbilityConfig {
public:
    static constexpr auto Type = ::Veltrane::App::AbilityType::HyperAttack;
    MG_DEFAULT_ABILITY(HyperAttackDefaultConfig, "Legendary")
    int32_t Damage = 0;
    int32_t ExplosionsCount = 0;
    float Radius = 0;
    int32_t Count = 0;
    MG_JSON_MEMBERS_WITH_BASE(HyperAttackDefaultConfig, DefaultActiveAbilityConfig, Damage, ExplosionsCount, Radius, Count)
};

// Has the same two fields as SawDefaultConfig but remains a class of its own, since the ability
// type and the registry key differ.
class LightningDefaultConfig final : public DefaultActiveAbilityConfig {
public:
    static constexpr auto Type = ::Veltrane::App::AbilityType::Lightning;
    MG_DEFAULT_ABILITY(LightningDefaultConfig, "Uncommon")
    int32_t Count = 0;
    int32_t Damage = 0;
    MG_JSON_MEMBERS_WITH_BASE(LightningDefaultConfig, DefaultActiveAbilityConfig, Count, Damage)
};

class SawDefaultConfig final : public DefaultActiveAbilityConfig {
public:
    static constexpr auto Type = ::Veltrane::App::AbilityType::Saw;
    MG_DEFAULT_ABILITY(SawDefaultConfig, "Uncommon")
    int32_t Count = 0;
    int32_t Damage = 0;
    MG_JSON_MEMBERS_WITH_BASE(SawDefaultConfig, DefaultActiveAbilityConfig, Count, Damage)
};

#undef MG_DEFAULT_ABILITY
// The three balls show the rarity the asset stores.
#define MG_DEFAULT_ABILITY(Class)                                                                   \
    MG_TYPE_NAME(Class, "Veltrane.App.Abilities");                                                  \
    static constexpr std::string_view JsonTypeName = "Veltrane.App.Abilities." #Class ", Mossgate"; \
    Class() { AbilityType = Type; }

// Uses the one-argument macro, which leaves GetRarelyText to the base, so here a changed
// RarelyType does change the text shown.
class FireBallDefaultConfig final : public DefaultActiveAbilityConfig {
public:
    static constexpr auto Type = ::Veltrane::App::AbilityType::FireBall;
    MG_DEFAULT_ABILITY(FireBallDefaultConfig)
    int32_t Damage = 0;
    int32_t DamageToNear = 0;
    float Radius = 0;
    MG_JSON_MEMBERS_WITH_BASE(FireBallDefaultConfig, DefaultActiveAbilityConfig, Damage, DamageToNear, Radius)
};

// The only one of the eight records without a Damage field; it adds just a duration and a radius
// to the inherited data.
class IceBallDefaultConfig final : public DefaultActiveAbilityConfig {
public:
    static constexpr auto Type = ::Veltrane::App::AbilityType::IceBall;
    MG_DEFAULT_ABILITY(IceBallDefaultConfig)
    float Duration = 0;
    float Radius = 0;
    MG_JSON_MEMBERS_WITH_BASE(IceBallDefaultConfig, DefaultActiveAbilityConfig, Duration, Radius)
};

// Carries the three fields of FireBallDefaultConfig plus an explosion count.
class ToxicBallDefaultConfig final : public DefaultActiveAbilityConfig {
public:
    static constexpr auto Type = ::Veltrane::App::AbilityType::ToxicBall;
    MG_DEFAULT_ABILITY(ToxicBallDefaultConfig)
    int32_t Damage = 0;
    int32_t DamageToNear = 0;
    float Radius = 0;
    int32_t ExplosionsCount = 0;
    MG_JSON_MEMBERS_WITH_BASE(ToxicBallDefaultConfig, DefaultActiveAbilityConfig, Damage, DamageToNear, Radius, ExplosionsCount)
};

#undef MG_DEFAULT_ABILITY

} // namespace Veltrane::App
