#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App::Scenes::Game {

// A battle effect; keys the effects config.
enum class FXType : int32_t {
    None = 0,
    LightningStrike = 1,
    WallDestroy = 4,
    BombermanExplosion = 5,
    SawHit = 6,
    DieSubstance = 7,
    Blood = 8,
    DefaultBulletImpact = 100,
    FireballBulletLocalImpact = 101,
    FireballBulletGlobalImpact = 102,
    IceBallBulletLocalImpact = 103,
    IceBallBulletGlobalImpact = 104,
    ToxicBallBulletLocalImpact = 105,
    ToxicBallBulletGlobalImpact = 106,
    ToxicBallPassiveDamage = 107,
    IceBallStun = 108,
};

} // namespace Veltrane::App::Scenes::Game

template <>
struct Platform::EnumInfo<Veltrane::App::Scenes::Game::FXType> {
    static constexpr std::string_view Name = "FXType";
    static constexpr Platform::EnumMember<Veltrane::App::Scenes::Game::FXType> Members[] = {
        {Veltrane::App::Scenes::Game::FXType::None, "None"},
        {Veltrane::App::Scenes::Game::FXType::LightningStrike, "LightningStrike"},
        {Veltrane::App::Scenes::Game::FXType::WallDestroy, "WallDestroy"},
        {Veltrane::App::Scenes::Game::FXType::BombermanExplosion, "BombermanExplosion"},
        {Veltrane::App::Scenes::Game::FXType::SawHit, "SawHit"},
        {Veltrane::App::Scenes::Game::FXType::DieSubstance, "DieSubstance"},
        {Veltrane::App::Scenes::Game::FXType::Blood, "Blood"},
        {Veltrane::App::Scenes::Game::FXType::DefaultBulletImpact, "DefaultBulletImpact"},
        {Veltrane::App::Scenes::Game::FXType::FireballBulletLocalImpact, "FireballBulletLocalImpact"},
        {Veltrane::App::Scenes::Game::FXType::FireballBulletGlobalImpact, "FireballBulletGlobalImpact"},
        {Veltrane::App::Scenes::Game::FXType::IceBallBulletLocalImpact, "IceBallBulletLocalImpact"},
        {Veltrane::App::Scenes::Game::FXType::IceBallBulletGlobalImpact, "IceBallBulletGlobalImpact"},
        {Veltrane::App::Scenes::Game::FXType::ToxicBallBulletLocalImpact, "ToxicBallBulletLocalImpact"},
        {Veltrane::App::Scenes::Game::FXType::ToxicBallBulletGlobalImpact, "ToxicBallBulletGlobalImpact"},
        {Veltrane::App::Scenes::Game::FXType::ToxicBallPassiveDamage, "ToxicBallPassiveDamage"},
        {Veltrane::App::Scenes::Game::FXType::IceBallStun, "IceBallStun"},
    };
};
