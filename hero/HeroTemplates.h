#pragma once

namespace Platform {
class Camera;
class GameObject;
class PrefabRegistry;
class SpriteLibrary;
} // namespace Platform

namespace Veltrane::App::Scenes::Game {

class BoardController;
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

    static void Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary& sprites);
    // Puts the hero on the board's hero spot, and the aiming arrow and path on the board.
    static PlayerView& BuildHero(BoardController& board, Platform::SpriteLibrary& sprites);
};

} // namespace Veltrane::App::Scenes::Game
