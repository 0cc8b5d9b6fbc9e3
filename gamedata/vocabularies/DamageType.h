#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App {

// The source of a damage step on a unit.
enum class DamageType : int32_t {
    FireballExplosion = 0,
    FireBall = 1,
    ToxicBall = 2,
    Freeze = 3,
    HyperAttack = 4,
    Auto = 5,
    Saw = 6,
    Lightning = 7,
    BlastWave = 8,
    Tap = 9,
    Revive = 10,
};

} // namespace Veltrane::App

template <>
struct Platform::EnumInfo<Veltrane::App::DamageType> {
    static constexpr std::string_view Name = "DamageType";
    static constexpr Platform::EnumMember<Veltrane::App::DamageType> Members[] = {
        {Veltrane::App::DamageType::FireballExplosion, "FireballExplosion"},
        {Veltrane::App::DamageType::FireBall, "FireBall"},
        {Veltrane::App::DamageType::ToxicBall, "ToxicBall"},
        {Veltrane::App::DamageType::Freeze, "Freeze"},
        {Veltrane::App::DamageType::HyperAttack, "HyperAttack"},
        {Veltrane::App::DamageType::Auto, "Auto"},
        {Veltrane::App::DamageType::Saw, "Saw"},
        {Veltrane::App::DamageType::Lightning, "Lightning"},
        {Veltrane::App::DamageType::BlastWave, "BlastWave"},
        {Veltrane::App::DamageType::Tap, "Tap"},
        {Veltrane::App::DamageType::Revive, "Revive"},
    };
};
