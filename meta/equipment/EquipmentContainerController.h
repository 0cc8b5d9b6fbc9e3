#pragma once

#include "gamedata/configs/EquipmentsConfigs.h"
#include "gamedata/vocabularies/EquipmentCategory.h"
#include "meta/equipment/EquipmentContainerView.h"
#include "meta/equipment/EquipmentViews.h"
#include "platform/base/TypeName.h"
#include "platform/di/Id.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Veltrane::App::Equipment {

// The menu's three render containers (character, gun, drone), one shown at a time, all filmed into
// one preview texture that the screens show; at most one live model per category.
class EquipmentContainerController final : public Platform::IInitializable, public Platform::IDisposable {
public:
    MG_TYPE_NAME(EquipmentContainerController, "Veltrane.App.Equipment");
    using Interfaces = Platform::InterfaceList<Platform::IInitializable, Platform::IDisposable>;

    static constexpr std::string_view ContainersRootId = "EquipmentContainersRoot";
    // The home screen's preview in the 540x960 picture (540x720 of the 1080x1920 layout), the
    // largest a screen shows it: a bigger texture is filled and blended in full only to be shrunk
    // away, which in the software renderer is most of a turning preview's frame.
    static constexpr int TextureWidth = 270;
    static constexpr int TextureHeight = 360;

    void Construct(std::shared_ptr<CharactersEquipmentsConfig> charactersEquipmentsConfig,
                   std::shared_ptr<GunsEquipmentsConfig> gunsEquipmentsConfig,
                   std::shared_ptr<DronesEquipmentsConfig> dronesEquipmentsConfig, Platform::Engine& engine,
                   Platform::OptionalId<"EquipmentContainersRoot", Platform::Ref<Platform::Transform>> containersRoot);

    // Makes the three containers and shows the character's. Without their templates (a run
    // without the start's art) there are none, and no models: every operation does nothing.
    void Initialize() override;
    void Dispose() override {}

    void SetActiveModelsView(EquipmentCategory equipmentModelType);
    template <class T>
    T* InstantiateEquipmentModel(std::string_view equipmentModelPrefab, EquipmentCategory equipmentModelType) {
        TryDestroyModel(equipmentModelType);
        EquipmentContainerView* container = ContainerOf(equipmentModelType);
        if (container == nullptr) {
            return nullptr;
        }
        T* model = container->InstantiateModel<T>(equipmentModelPrefab);
        Slot(equipmentModelType) = Platform::Ref<EquipmentView>(*model);
        if (equipmentModelType == EquipmentCategory::Guns) {
            model->ApplyShift();
        }
        return model;
    }
    // Destroys the category's model, if one lives, and forgets it.
    void TryDestroyModel(EquipmentCategory equipmentModelType);

    // The preview texture every container's camera draws into.
    const std::shared_ptr<Platform::Texture>& ModelCameraTexture() const noexcept { return _texture; }
    EquipmentContainerView* CharacterView() const { return _characterView.Get(); }
    GunsEquipmentContainerView* GunView() const { return _gunView.Get(); }
    EquipmentContainerView* DroneView() const { return _droneView.Get(); }
    // The category's live model, or null.
    EquipmentView* Model(EquipmentCategory equipmentModelType) { return Slot(equipmentModelType).Get(); }
    EquipmentCategory ActiveCategory() const noexcept { return _active; }

private:
    EquipmentContainerView* ContainerOf(EquipmentCategory equipmentModelType) const;
    Platform::Ref<EquipmentView>& Slot(EquipmentCategory equipmentModelType);
    template <class T>
    Platform::Ref<T> MakeContainer(std::string_view key, float x);

    Platform::Ref<EquipmentView> _currentEquipmentView;
    Platform::Ref<EquipmentView> _gunEquipmentView;
    Platform::Ref<EquipmentView> _droneEquipmentView;
    std::shared_ptr<CharactersEquipmentsConfig> _charactersEquipmentsConfig;
    std::shared_ptr<GunsEquipmentsConfig> _gunsEquipmentsConfig;
    std::shared_ptr<DronesEquipmentsConfig> _dronesEquipmentsConfig;
    Platform::Engine* _engine = nullptr;
    Platform::Ref<Platform::Transform> _containersRoot;
    Platform::Ref<EquipmentContainerView> _characterView;
    Platform::Ref<GunsEquipmentContainerView> _gunView;
    Platform::Ref<EquipmentContainerView> _droneView;
    std::shared_ptr<Platform::Texture> _texture;
    EquipmentCategory _active = EquipmentCategory::Characters;
};

} // namespace Veltrane::App::Equipment
