#pragma once

#include "platform/base/EnumInfo.h"

#include <string_view>

namespace Veltrane::Core {

// Every sound effect of the game. The values are fixed: authored audio configurations refer to
// them by number.
enum class SoundsType : int {
    None = 0,
    ButtonClick = 1,
    WindowOpen = 2,
    WindowHide = 3,
    LoseSound = 4,
    WinSound = 5,

    GunStrike01 = 200,
    GunStrike02 = 201,
    GunStrike03 = 202,
    GunStrike04 = 203,

    BloodDamage01 = 300,
    BloodDamage02 = 301,
    BloodDamage03 = 302,
    BloodDamage04 = 303,

    ZombieDamage01 = 400,
    ZombieDamage02 = 401,
    ZombieDamage03 = 402,
    ZombieDamage04 = 403,

    ZombieIdle01 = 500,
    ZombieIdle02 = 501,
    ZombieIdle03 = 502,
    ZombieIdle04 = 503,

    ZombieFunny01 = 600,
    ZombieFunny02 = 601,
    ZombieFunny03 = 602,
    ZombieFunny04 = 603,

    LightningBolt = 701,
    FireBallExplosion = 702,
    FireBallProjectile = 703,
    IceBallExplosion = 704,
    IceBallProjectile = 705,
    ToxicBallExplosion = 706,
    ToxicBallProjectile = 707,
    BlastWaveMove = 708,
    Freeze = 709,
    SawIdle = 710,
    RocketsExplosion01 = 711,
    RocketsExplosion02 = 712,
    RocketsExplosion03 = 713,

    WallExplosion01 = 800,
    WallExplosion02 = 801,
};

} // namespace Veltrane::Core

template <>
struct Platform::EnumInfo<Veltrane::Core::SoundsType> {
    using S = Veltrane::Core::SoundsType;
    static constexpr std::string_view Name = "SoundsType";
    static constexpr Platform::EnumMember<S> Members[] = {
        {S::None, "None"},
        {S::ButtonClick, "ButtonClick"},
        {S::WindowOpen, "WindowOpen"},
        {S::WindowHide, "WindowHide"},
        {S::LoseSound, "LoseSound"},
        {S::WinSound, "WinSound"},
        {S::GunStrike01, "GunStrike01"},
        {S::GunStrike02, "GunStrike02"},
        {S::GunStrike03, "GunStrike03"},
        {S::GunStrike04, "GunStrike04"},
        {S::BloodDamage01, "BloodDamage01"},
        {S::BloodDamage02, "BloodDamage02"},
        {S::BloodDamage03, "BloodDamage03"},
        {S::BloodDamage04, "BloodDamage04"},
        {S::ZombieDamage01, "ZombieDamage01"},
        {S::ZombieDamage02, "ZombieDamage02"},
        {S::ZombieDamage03, "ZombieDamage03"},
        {S::ZombieDamage04, "ZombieDamage04"},
        {S::ZombieIdle01, "ZombieIdle01"},
        {S::ZombieIdle02, "ZombieIdle02"},
        {S::ZombieIdle03, "ZombieIdle03"},
        {S::ZombieIdle04, "ZombieIdle04"},
        {S::ZombieFunny01, "ZombieFunny01"},
        {S::ZombieFunny02, "ZombieFunny02"},
        {S::ZombieFunny03, "ZombieFunny03"},
        {S::ZombieFunny04, "ZombieFunny04"},
        {S::LightningBolt, "LightningBolt"},
        {S::FireBallExplosion, "FireBallExplosion"},
        {S::FireBallProjectile, "FireBallProjectile"},
        {S::IceBallExplosion, "IceBallExplosion"},
        {S::IceBallProjectile, "IceBallProjectile"},
        {S::ToxicBallExplosion, "ToxicBallExplosion"},
        {S::ToxicBallProjectile, "ToxicBallProjectile"},
        {S::BlastWaveMove, "BlastWaveMove"},
        {S::Freeze, "Freeze"},
        {S::SawIdle, "SawIdle"},
        {S::RocketsExplosion01, "RocketsExplosion01"},
        {S::RocketsExplosion02, "RocketsExplosion02"},
        {S::RocketsExplosion03, "RocketsExplosion03"},
        {S::WallExplosion01, "WallExplosion01"},
        {S::WallExplosion02, "WallExplosion02"},
    };
};
