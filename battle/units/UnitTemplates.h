#pragma once

#include "gamedata/vocabularies/SkinType.h"
#include "gamedata/vocabularies/UnitType.h"

#include "battle/materials/DamageMaterialData.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Platform {
class AnimatorController;
class PrefabRegistry;
class Sprite;
class SpriteLibrary;
} // namespace Platform

namespace Veltrane::App::Scenes::Game {

// The enemy units' looks, made at start: a picture per kind and skin (a silhouette and colour per
// kind, a coloured belt per skin), the animator per kind (anim/units_animators.json of the content
// folder, read once per process) and a view template per kind and skin ("Units/Default/skin_1"), as
// the units config names them. `content` is the folder above GameConfigs::FindFolder.
struct UnitTemplates {
    static std::string TemplateKey(UnitType unitType, SkinType skinType);
    static std::string SpriteKey(UnitType unitType, SkinType skinType);
    // Paints the picture on first use.
    static std::shared_ptr<Platform::Sprite> Sprite(Platform::SpriteLibrary& sprites, UnitType unitType, SkinType skinType);
    // The kind's animator controller; null for a kind the file does not author.
    static std::shared_ptr<const Platform::AnimatorController> Animator(UnitType unitType, const std::filesystem::path& content);
    // The look's normal body and clothes materials (white "_AlbedoColor"), one set per look; the
    // template's renderers draw with them and the hit flash tints copies of them.
    static const DamageMaterialData& DamageMaterials(UnitType unitType, SkinType skinType);
    // Body picture size in world units (height by kind).
    static float Height(UnitType unitType);
    // Every kind that walks the board, every skin; keys already registered are left alone.
    static void Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary& sprites, const std::filesystem::path& content);
};

} // namespace Veltrane::App::Scenes::Game
