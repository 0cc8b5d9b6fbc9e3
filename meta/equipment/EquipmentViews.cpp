/*
 * Changes what a placed model shows: its offset, its skin parts, its face material and the gun it
 * holds. Skin parts are objects already in the model that are switched on and off, whereas a gun
 * is a new instance that replaces the one before. The view remembers the shown skin and the gun's
 * template for its getters.
 */
#include "meta/equipment/EquipmentViews.h"

#include "gamedata/configs/ConfigLookup.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PrefabRegistry.h"

namespace Veltrane::App::Equipment {

void EquipmentView::ApplyShift() {
    Platform::Transform& transform = GetTransform();
    // The shift is added to the current position, so each call moves the model further. Call it
    // once per placement.
    transform.SetPosition(transform.Position() + Shift);
}

bool CharacterEquipmentView::EnableCharacterSkinEntities(App::CharacterType characterType) {
    // Hiding is a full pass of its own before anything is shown. In a single pass, a part listed
    // under two skins could be switched off again by the later entry.
    for (const CharacterEntity& entity : CharacterSkinEntities) {
        for (const auto& part : entity.Entities) {
            if (Platform::GameObject* object = part.Get()) {
                object->SetActive(false);
            }
        }
    }
    _shownSkin = App::CharacterType::None;
    for (const CharacterEntity& entity : CharacterSkinEntities) {
        if (entity.CharacterType != characterType) {
            continue;
        }
        for (const auto& part : entity.Entities) {
            if (Platform::GameObject* object = part.Get()) {
                object->SetActive(true);
            }
        }
        _shownSkin = characterType;
        // The first entry for the skin wins; a second one with the same type would stay hidden.
        return true;
    }
    Platform::Log::Error("The character model has no parts of skin " + ConfigLookup::KeyText(characterType) + ": the base model stays");
    return false;
}

GunEquipmentView* CharacterEquipmentView::InstantiateGun(std::string_view gunTemplateKey) {
    if (GunEquipmentView* current = _currentGunEquipmentView.Get()) {
        current->GetGameObject().Destroy();
    }
    // From here CurrentGun() gives null until the new view is stored below.
    _currentGunEquipmentView = {};
    Platform::Transform* root = GunRoot.Get();
    // A model without a gun root carries the gun directly under its own object.
    Platform::GameObject& parent = root != nullptr ? root->GetGameObject() : GetGameObject();
    Platform::GameObject& gun = GetGameObject().GetEngine().Prefabs().Instantiate(gunTemplateKey, &parent);
    GunEquipmentView* view = gun.GetComponent<GunEquipmentView>();
    if (view == nullptr) {
        // The prefab need not carry the view component; one is added so that CurrentGun() has
        // something to refer to.
        view = &gun.AddComponent<GunEquipmentView>();
    }
    _currentGunEquipmentView = view;
    _currentGunTemplate = std::string(gunTemplateKey);
    return view;
}

std::string CharacterEquipmentView::FaceMaterialName() const {
    const Platform::MeshRenderer* face = FaceMeshRenderer.Get();
    const std::shared_ptr<Platform::Material> material = face != nullptr ? face->SharedMaterial() : nullptr;
    return material ? material->Name() : std::string();
}

void CharacterEquipmentView::SetFaceMaterial(std::shared_ptr<Platform::Material> material) {
    if (Platform::MeshRenderer* face = FaceMeshRenderer.Get()) {
        face->SetSharedMaterial(std::move(material));
    }
}

} // namespace Veltrane::App::Equipment
