#pragma once

#include <filesystem>
#include <memory>

namespace Platform {
class AnimatorController;
class Camera;
class GameObject;
class PrefabRegistry;
class SpriteLibrary;
} // namespace Platform

namespace Veltrane::App::Scenes::Game {

class BoardController;
class DroneView;
class PlayerView;

// The hero's look and its pooled battle objects: the bullet, the hit and death effects and the
// floating texts, under the keys the battle asset configs name.
struct HeroTemplates {
    static constexpr const char* DefaultBullet = "Bullets/Default";
    static constexpr const char* DefaultDamageText = "TextFx/DefaultDamage";
    static constexpr const char* ComboText = "TextFx/Combo";
    static constexpr const char* BloodFx = "Fx/Blood";
    static constexpr const char* ImpactFx = "Fx/DefaultBulletImpact";
    static constexpr const char* DieFx = "Fx/DieSubstance";
    static constexpr const char* LightningFx = "Fx/LightningStrike";
    static constexpr const char* SawHitFx = "Fx/SawHit";
    static constexpr const char* FireballLocalFx = "Fx/FireballBulletLocalImpact";
    static constexpr const char* FireballGlobalFx = "Fx/FireballBulletGlobalImpact";
    static constexpr const char* IceBallLocalFx = "Fx/IceBallBulletLocalImpact";
    static constexpr const char* IceBallGlobalFx = "Fx/IceBallBulletGlobalImpact";
    static constexpr const char* ToxicBallLocalFx = "Fx/ToxicBallBulletLocalImpact";
    static constexpr const char* ToxicBallGlobalFx = "Fx/ToxicBallBulletGlobalImpact";
    static constexpr const char* ToxicCloudFx = "Fx/ToxicBallPassiveDamage";
    static constexpr const char* IceStunFx = "Fx/IceBallStun";

    static void Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary& sprites);
    // Puts the hero on the board's hero spot (the equipment model, dressed by its
    // InGameEquipmentsController), and the aiming arrow and path on the board. Without the start's
    // model the base one is built, with its animator from `content` (see MetaArt::BuildHeroView).
    static PlayerView& BuildHero(BoardController& board, Platform::SpriteLibrary& sprites, const std::filesystem::path& content);
    // The drone's animator: "idle", and "attack" on its trigger playing "Drone_Attack_Animation".
    static std::shared_ptr<const Platform::AnimatorController> DroneAnimator();
    // The drone above the hero's shoulder, at rest facing the board; the board's DroneView. Without
    // sprites (a run that draws nothing) it has no picture.
    static DroneView& BuildDrone(BoardController& board, Platform::SpriteLibrary* sprites);
};

} // namespace Veltrane::App::Scenes::Game
