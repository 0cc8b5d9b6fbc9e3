/*
 * Numbers the abilities and pairs each number with its texts. The upgrade records store these
 * values, and the record reader picks a record class by them. A new ability needs both an
 * enumerator and a row in the member table, because nothing derives one from the other.
 */
#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App {

// The ability identifier: passive stat bonuses of one battle (1 to 10) and the drone's boosters (from 100).
enum class AbilityType : int32_t {
    // Default of a plain UpgradeConfig, and the ability stamped on TapDamageUpgradeGlobalConfig.
    None = 0,
    CriticalDamage = 1,
    AdditionalHealth = 2,
    // A passive ability of its own, distinct from the cooldown field of the same name in the
    // lightning grade.
    AcceleratedCooldown = 3,
    AdditionalDamage = 4,
    AcceleratedRepair = 5,
    AcceleratedExperience = 6,
    AcceleratedActiveAbility = 7,
    AttackDistance = 8,
    CriticalDamageChance = 9,
    DamageReflection = 10,
    // From here on, each enumerator has a case in UpgradeRecordReader::ReadActive; the values
    // above get null from it.
    BlastWave = 100,
    Freeze = 101,
    HyperAttack = 102,
    Lightning = 103,
    // The number 104 is unassigned, so code must not treat the boosters as one unbroken range.
    FireBall = 105,
    IceBall = 106,
    ToxicBall = 107,
    Saw = 108,
};

} // namespace Veltrane::App

template <>
struct Platform::EnumInfo<Veltrane::App::AbilityType> {
    static constexpr std::string_view Name = "AbilityType";
    // The lower-case texts are written by hand and do not follow one rule: HyperAttack is
    // "hyper_attack" but FireBall is "fireball". They cannot be computed from the code names.
    static constexpr Platform::EnumMember<Veltrane::App::AbilityType> Members[] = {
        {Veltrane::App::AbilityType::None, "None", "none"},
        {Veltrane::App::AbilityType::CriticalDamage, "CriticalDamage", "critical_damage"},
        {Veltrane::App::AbilityType::AdditionalHealth, "AdditionalHealth", "additional_health"},
        {Veltrane::App::AbilityType::AcceleratedCooldown, "AcceleratedCooldown", "accelerated_cooldown"},
        {Veltrane::App::AbilityType::AdditionalDamage, "AdditionalDamage", "additional_damage"},
        {Veltrane::App::AbilityType::AcceleratedRepair, "AcceleratedRepair", "accelerated_repair"},
        {Veltrane::App::AbilityType::AcceleratedExperience, "AcceleratedExperience", "accelerated_experience"},
        {Veltrane::App::AbilityType::AcceleratedActiveAbility, "AcceleratedActiveAbility", "accelerated_active_ability"},
        {Veltrane::App::AbilityType::AttackDistance, "AttackDistance", "attack_distance"},
        {Veltrane::App::AbilityType::CriticalDamageChance, "CriticalDamageChance", "critical_damage_chance"},
        {Veltrane::App::AbilityType::DamageReflection, "DamageReflection", "damage_reflection"},
        {Veltrane::App::AbilityType::BlastWave, "BlastWave", "blast_wave"},
        {Veltrane::App::AbilityType::Freeze, "Freeze", "freeze"},
        {Veltrane::App::AbilityType::HyperAttack, "HyperAttack", "hyper_attack"},
        {Veltrane::App::AbilityType::Lightning, "Lightning", "lightning"},
        {Veltrane::App::AbilityType::FireBall, "FireBall", "fireball"},
        {Veltrane::App::AbilityType::IceBall, "IceBall", "iceball"},
        {Veltrane::App::AbilityType::ToxicBall, "ToxicBall", "toxicball"},
        {Veltrane::App::AbilityType::Saw, "Saw", "saw"},
    };
};
