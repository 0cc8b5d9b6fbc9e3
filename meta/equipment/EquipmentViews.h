#pragma once

#include "gamedata/vocabularies/CharacterType.h"
#include "gamedata/vocabularies/DroneType.h"
#include "platform/anim/Animator.h"
#include "platform/base/TypeName.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrane::App::Equipment {

// The root of one equipment model (character, gun, drone), in the menu's previews and at the wall.
class EquipmentView : public Platform::Component {
public:
    MG_TYPE_NAME(EquipmentView, "Veltrane.App.Equipment");

    // Authored: added to the model's world position where a container places it.
    glm::vec3 Shift{0.0f};

    virtual void Initialize() {}
    virtual void Dispose() {}
    virtual void ApplyShift();
};

class GunEquipmentView final : public EquipmentView {
public:
    MG_TYPE_NAME(GunEquipmentView, "Veltrane.App.Equipment");
};

// The parts that belong to one skin.
struct CharacterEntity {
    App::CharacterType CharacterType = App::CharacterType::None;
    std::vector<Platform::Ref<Platform::GameObject>> Entities;
};

class CharacterEquipmentView final : public EquipmentView {
public:
    MG_TYPE_NAME(CharacterEquipmentView, "Veltrane.App.Equipment");

    // Authored.
    Platform::Ref<Platform::Animator> Animator;
    Platform::Ref<Platform::Transform> GunRoot;
    Platform::Ref<Platform::MeshRenderer> FaceMeshRenderer;
    std::vector<CharacterEntity> CharacterSkinEntities;

    // Hides every skin's parts, then shows the skin's. A skin without parts is logged and the
    // base model stays (false).
    bool EnableCharacterSkinEntities(App::CharacterType characterType);
    // Puts a new gun model from the template into the hand, in place of the one there.
    GunEquipmentView* InstantiateGun(std::string_view gunTemplateKey);
    void SetFaceMaterial(std::shared_ptr<Platform::Material> material);

    GunEquipmentView* CurrentGun() const { return _currentGunEquipmentView.Get(); }
    // The template of the gun in the hand (empty when none).
    const std::string& CurrentGunTemplate() const noexcept { return _currentGunTemplate; }
    // The face's material name (empty when none is set).
    std::string FaceMaterialName() const;
    // The skin whose parts are shown (None when only the base model is).
    App::CharacterType ShownSkin() const noexcept { return _shownSkin; }

private:
    Platform::Ref<GunEquipmentView> _currentGunEquipmentView;
    std::string _currentGunTemplate;
    App::CharacterType _shownSkin = App::CharacterType::None;
};

class DroneEquipmentView final : public EquipmentView {
public:
    MG_TYPE_NAME(DroneEquipmentView, "Veltrane.App.Equipment");

    // Authored.
    Platform::Ref<Platform::Animator> Animator;
};

// Marks a drone model with its kind; nothing reads it yet.
class DroneEntity final : public Platform::Component {
public:
    MG_TYPE_NAME(DroneEntity, "Veltrane.App.Equipment");
    App::DroneType DroneType = App::DroneType::DroneType01;
};

} // namespace Veltrane::App::Equipment
