/*
 * Numbers the stats that can be shown to the player and pairs each with a code name and a
 * snake_case text. The enum holds the values and the Members table the strings; a stat added to
 * the enum alone would have a value but no text to be found by.
 */
#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App {

// A displayed stat; the texts are the placeholders of description texts and the keys of parameter icons.
enum class ParametersType : int32_t {
    // Zero is a real stat here, not an empty value: a value-initialized ParametersType reads as
    // Damage, so a missing stat has to be told apart in some other way.
    Damage = 0,
    DamageNear = 1,
    Cooldown = 2,
    Duration = 3,
    Count = 4,
    Health = 5,
    Repair = 6,
    // The value 7 belongs to no member, so looping from 0 to 18 meets a number without an entry.
    CriticalDamage = 8,
    CriticalDamageChance = 9,
    CartridgesCount = 10,
    AttackDistance = 11,
    ThrowDistance = 12,
    ExplosionCount = 13,
    Radius = 14,
    AcceleratedActiveAbility = 15,
    DamageReflection = 16,
    AcceleratedExperience = 17,
    AcceleratedCooldown = 18,
};

} // namespace Veltrane::App

template <>
struct Platform::EnumInfo<Veltrane::App::ParametersType> {
    static constexpr std::string_view Name = "ParametersType";
    // The table has 18 rows for values up to 18, so from CriticalDamage on a row's index is one
    // less than its value: critical_damage is 8 at index 7.
    static constexpr Platform::EnumMember<Veltrane::App::ParametersType> Members[] = {
        {Veltrane::App::ParametersType::Damage, "Damage", "damage"},
        {Veltrane::App::ParametersType::DamageNear, "DamageNear", "damage_near"},
        {Veltrane::App::ParametersType::Cooldown, "Cooldown", "cooldown"},
        {Veltrane::App::ParametersType::Duration, "Duration", "duration"},
        {Veltrane::App::ParametersType::Count, "Count", "count"},
        {Veltrane::App::ParametersType::Health, "Health", "health"},
        {Veltrane::App::ParametersType::Repair, "Repair", "repair"},
        {Veltrane::App::ParametersType::CriticalDamage, "CriticalDamage", "critical_damage"},
        {Veltrane::App::ParametersType::CriticalDamageChance, "CriticalDamageChance", "critical_damage_chance"},
        {Veltrane::App::ParametersType::CartridgesCount, "CartridgesCount", "cartridges_count"},
        {Veltrane::App::ParametersType::AttackDistance, "AttackDistance", "attack_distance"},
        {Veltrane::App::ParametersType::ThrowDistance, "ThrowDistance", "throw_distance"},
        {Veltrane::App::ParametersType::ExplosionCount, "ExplosionCount", "explosion_count"},
        {Veltrane::App::ParametersType::Radius, "Radius", "radius"},
        {Veltrane::App::ParametersType::AcceleratedActiveAbility, "AcceleratedActiveAbility", "accelerated_active_ability"},
        {Veltrane::App::ParametersType::DamageReflection, "DamageReflection", "damage_reflection"},
        {Veltrane::App::ParametersType::AcceleratedExperience, "AcceleratedExperience", "accelerated_experience"},
        {Veltrane::App::ParametersType::AcceleratedCooldown, "AcceleratedCooldown", "accelerated_cooldown"},
    };
};
