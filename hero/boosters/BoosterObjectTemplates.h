#pragma once

#include <string>
#include <vector>

namespace Platform {
class GameObject;
class ParticleSystem;
class PrefabRegistry;
class SpriteLibrary;
class Transform;
} // namespace Platform

namespace Veltrane::App::Scenes::Game {

class ObjectFinder;

// The looks of the boosters' board objects, built in code: each builder makes the object's parts
// under a root and hands them back for the view that plays them.
namespace BoosterObjectTemplates {

// The sphere the drone throws, and the band that rolls away from the wall over the lanes.
struct BlastWaveParts {
    Platform::GameObject* sphere = nullptr;
    Platform::Transform* root = nullptr;
};
// A swirl of stacked ice discs with snow and mist; `root` takes the use's horizontal scale.
struct FreezeParts {
    Platform::Transform* root = nullptr;
    std::vector<Platform::ParticleSystem*> particles;
};
// A rocket falling on a ground marker, its explosions and the marker's shadow.
struct HyperAttackParts {
    Platform::GameObject* rocketsRoot = nullptr;
    Platform::ParticleSystem* rocket = nullptr;
    Platform::ParticleSystem* explosion = nullptr;
    Platform::ParticleSystem* indicatorThrobbing = nullptr;
    Platform::ParticleSystem* indicator = nullptr;
    Platform::ParticleSystem* shadow = nullptr;
    // What the board draws of them: the falling rocket and the flash of each explosion.
    Platform::Transform* rocketBody = nullptr;
    Platform::GameObject* flash = nullptr;
};
// A toothed blade that spins, and its contact sphere.
struct SawParts {
    Platform::Transform* blade = nullptr;
    ObjectFinder* finder = nullptr;
};

inline constexpr const char* BlastWaveKey = "Boosters/BlastWave";
inline constexpr const char* FreezeKey = "Boosters/Freeze";
inline constexpr const char* HyperAttackKey = "Boosters/HyperAttack";
inline constexpr const char* SawKey = "Boosters/Saw";
inline constexpr const char* SawBladeSprite = "Boosters/SawBlade";

BlastWaveParts BuildBlastWave(Platform::GameObject& root, float bandWidth);
FreezeParts BuildFreeze(Platform::GameObject& root);
HyperAttackParts BuildHyperAttack(Platform::GameObject& root);
SawParts BuildSaw(Platform::GameObject& root, Platform::SpriteLibrary& sprites);

// Registers the pooled booster objects of the battle (the looks with the views that play them)
// and the drone's ball bullets.
void RegisterObjects(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary& sprites);

// Registers the looks alone, for a preview on the board.
void RegisterLooks(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary& sprites);
std::string LookKey(const std::string& key);

} // namespace BoosterObjectTemplates

} // namespace Veltrane::App::Scenes::Game
