/*
 * Passes equipment records and configs on to the model views. A character record is stored first,
 * then its skin config sets the face material and the visible parts. The gun goes its own way
 * through UpdateGun, which remembers the last type and progress to avoid rebuilding the same
 * model. When the view is gone, the calls that need it do nothing.
 */
#include "meta/equipment/EquipmentViewController.h"

#include "gamedata/configs/ConfigLookup.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/LayerNames.h"

namespace Veltrane::App::Equipment {

void CharacterEquipmentController::Update(std::shared_ptr<CharacterEquipmentData> equipmentData) {
    // The pointer is taken before the move empties the parameter. It stays valid because the base
    // class keeps the record in EquipmentData. A null record is stored too, but leaves the shown
    // skin unchanged.
    const CharacterEquipmentData* data = equipmentData.get();
    EquipmentViewController::Update(std::move(equipmentData));
    if (data != nullptr) {
        Update(data->CharacterSkinConfig());
    }
}

void CharacterEquipmentController::Update(const CharacterSkinConfig& characterSkinConfig) {
    CharacterEquipmentView* view = View.Get();
    if (view == nullptr) {
        return;
    }
    view->SetFaceMaterial(characterSkinConfig.FaceMaterial.Resolve(_assets));
    view->EnableCharacterSkinEntities(characterSkinConfig.CharacterType);
}

void CharacterEquipmentController::UpdateGun(const GunConfig& gunConfig, int32_t progress, App::SceneType sceneType) {
    CharacterEquipmentView* view = View.Get();
    if (view == nullptr) {
        return;
    }
    // The view is asked as well, because the remembered pair outlives the model: if the gun object
    // is gone, the same gun has to be built again.
    if (_currentGun && _currentGun->first == gunConfig.GunType && _currentGun->second == progress && view->CurrentGun() != nullptr) {
        return;
    }
    const auto grades = static_cast<int32_t>(gunConfig.GunUpgradeConfigs.size());
    int32_t grade = progress;
    // With three grades, progress 0 to 2 picks that grade, and 5 is logged and becomes 2. A
    // negative progress skips this and takes the gun's own prefab below. So does a gun without
    // grades: progress 0 is logged and becomes -1.
    if (grade >= grades) {
        Platform::Log::Error("Gun " + ConfigLookup::KeyText(gunConfig.GunType) + " has no grade " + std::to_string(progress) +
                             ": the last grade's model is shown");
        grade = grades - 1;
    }
    const std::string& key = grade < 0 ? gunConfig.GunEquipmentViewPrefab.Key()
                                       : gunConfig.GunUpgradeConfigs[static_cast<size_t>(grade)].GunEquipmentViewPrefab.Key();
    GunEquipmentView* gun = view->InstantiateGun(key);
    // Stores the progress asked for, not the clamped grade, so repeating the same call returns
    // early and doesn't log again.
    _currentGun = std::make_pair(gunConfig.GunType, progress);
    if (sceneType == App::SceneType::Menu && gun != nullptr) {
        // Only the preview cameras see it.
        gun->GetGameObject().GetEngine().Layers().SetLayerRecursively(gun->GetGameObject(), "3DModelUI");
    }
}

void CharacterEquipmentController::PlayIdle() {
    if (CharacterEquipmentView* view = View.Get()) {
        if (Platform::Animator* animator = view->Animator.Get(); animator != nullptr && animator->HasController()) {
            animator->Play(IdleState);
        }
    }
}

void DroneEquipmentController::PlayIdle() {
    if (DroneEquipmentView* view = View.Get()) {
        if (Platform::Animator* animator = view->Animator.Get(); animator != nullptr && animator->HasController()) {
            animator->Play(IdleState);
        }
    }
}

} // namespace Veltrane::App::Equipment
