#pragma once

#include "gamedata/vocabularies/AbilityType.h"
#include "gamedata/vocabularies/CharacterType.h"
#include "gamedata/vocabularies/CurrenciesType.h"
#include "gamedata/vocabularies/GunsType.h"
#include "gamedata/vocabularies/ParametersType.h"

#include <filesystem>
#include <span>
#include <string>

namespace Platform {
class GameObject;
class MaterialLibrary;
class PrefabRegistry;
class SpriteLibrary;
} // namespace Platform

namespace Veltrane::App {

class CharactersEquipmentsConfig;
namespace Equipment {
class CharacterEquipmentView;
}
class GunsEquipmentsConfig;

// The pictures behind the keys of the icons and equipment configs, painted by our own code: an
// icon per ability, parameter, currency (and its small pack), gun and skin; a face material per
// skin; the menu's gun, hero and drone views and their containers. Keys are made from the
// vocabularies' texts, so a config that names another key is caught by the asset-key check.
struct MetaArt {
    static std::string IconKey(AbilityType type);            // "Icons/Abilities/fireball"
    static std::string IconKey(ParametersType type);         // "Icons/Parameters/damage"
    static std::string IconKey(CurrenciesType type);         // "Icons/Currencies/coins"
    static std::string PackIconKey(CurrenciesType type);     // "Icons/Currencies/coins_small_pack"
    static std::string IconKey(GunsType type);               // "Icons/Guns/gun_01"
    static std::string IconKey(CharacterType type);          // "Icons/Characters/character_type_01"
    static std::string FaceMaterialKey(CharacterType type);  // "Characters/Heads/character_type_01"
    static std::string GunViewKey(GunsType type);            // "Equipment/Guns/gun_01"
    static std::string GunViewKey(GunsType type, int grade); // "Equipment/Guns/gun_01_grade_1"

    static constexpr const char* GunsContainerKey = "Equipment/Guns/container";
    static constexpr const char* CharactersContainerKey = "Equipment/Characters/container";
    static constexpr const char* HeroViewKey = "Equipment/Characters/hero";
    static constexpr const char* DroneContainerKey = "Equipment/Drone/container";
    static constexpr const char* DroneViewKey = "Equipment/Drone/drone_01";

    // Every member's icons but None's; keys already there are left alone.
    static void RegisterIcons(Platform::SpriteLibrary& sprites);
    // A view per gun of the config and per grade it lists, the hero and drone views, the
    // containers, and a face per skin of the config; keys already there are left alone.
    // The hero's model on `root`: body, face, the parts of every skin named (hidden), the gun's
    // hand and the idle animator; the menu's preview and the battle's hero are this one model.
    // The animators come from anim/equipment_animators.json of `content` (the folder above
    // GameConfigs::FindFolder), read once per process.
    static Equipment::CharacterEquipmentView& BuildHeroView(Platform::GameObject& root, std::span<const CharacterType> skins,
                                                            const std::filesystem::path& content);
    static void RegisterEquipment(Platform::PrefabRegistry& prefabs, Platform::MaterialLibrary& materials, const GunsEquipmentsConfig& guns,
                                  const CharactersEquipmentsConfig& characters, const std::filesystem::path& content);
};

} // namespace Veltrane::App
