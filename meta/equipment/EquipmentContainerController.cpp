/*
 * Builds the character, gun and drone preview containers from prefabs, aims their cameras at one
 * shared texture and keeps a single container active. Construct must come before Initialize, which
 * reads the configs and the engine. ContainerOf and Slot turn a category into its container and
 * its model reference, and both throw for a category they don't handle. A container whose prefab
 * isn't registered stays an empty reference, which the other methods accept.
 */
#include "meta/equipment/EquipmentContainerController.h"

#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"

#include <string>

namespace Veltrane::App::Equipment {

namespace {

// Marked noreturn so that Slot, which returns a reference, can end its default branch here with
// nothing to return.
[[noreturn]] void OutOfRange(EquipmentCategory equipmentModelType) {
    throw Platform::ArgumentOutOfRangeException("equipmentModelType " + std::to_string(static_cast<int>(equipmentModelType)));
}

// Far from the menu's own scene, apart from each other.
constexpr float ContainersY = -200.0f;
// Initialize puts the containers at x = 0, 20 and 40, all at y = -200.
constexpr float ContainersSpacing = 20.0f;

} // namespace

void EquipmentContainerController::Construct(
    std::shared_ptr<CharactersEquipmentsConfig> charactersEquipmentsConfig, std::shared_ptr<GunsEquipmentsConfig> gunsEquipmentsConfig,
    std::shared_ptr<DronesEquipmentsConfig> dronesEquipmentsConfig, Platform::Engine& engine,
    Platform::OptionalId<"EquipmentContainersRoot", Platform::Ref<Platform::Transform>> containersRoot) {
    _charactersEquipmentsConfig = std::move(charactersEquipmentsConfig);
    _gunsEquipmentsConfig = std::move(gunsEquipmentsConfig);
    _dronesEquipmentsConfig = std::move(dronesEquipmentsConfig);
    // Kept as a plain pointer, so the engine has to outlive this object.
    _engine = &engine;
    _containersRoot = containersRoot.value;
}

template <class T>
Platform::Ref<T> EquipmentContainerController::MakeContainer(std::string_view key, float x) {
    // An unregistered prefab is a normal case and gives an empty reference, while a registered one
    // lacking the expected component throws below.
    if (!_engine->Prefabs().IsRegistered(key)) {
        return {};
    }
    Platform::Transform* root = _containersRoot.Get();
    // With no root set, the container is created without a parent.
    Platform::GameObject& object = _engine->Prefabs().Instantiate(key, root != nullptr ? &root->GetGameObject() : nullptr);
    object.GetTransform().SetPosition({x, ContainersY, 0.0f});
    T* view = object.GetComponent<T>();
    if (view == nullptr) {
        throw Platform::InvalidOperationException("The container template " + std::string(key) + " has no " +
                                                  std::string(Platform::TypeName<T>()));
    }
    // The texture must already exist here, which is why Initialize creates it before the first
    // container.
    if (Platform::Camera* camera = view->Camera.Get()) {
        camera->SetTargetTexture(_texture);
    }
    return Platform::Ref<T>(*view);
}

void EquipmentContainerController::Initialize() {
    // One texture for the three cameras: only the shown container films, into what every screen shows.
    _texture = Platform::Texture::CreateRenderTarget(TextureWidth, TextureHeight, "ModelCameraTexture");
    _characterView = MakeContainer<EquipmentContainerView>(_charactersEquipmentsConfig->CharacterViewPrefab.Key(), 0.0f);
    _gunView = MakeContainer<GunsEquipmentContainerView>(_gunsEquipmentsConfig->GunViewPrefab.Key(), ContainersSpacing);
    _droneView =
        MakeContainer<EquipmentContainerView>(_dronesEquipmentsConfig->DroneEquipmentContainerViewPrefab.Key(), 2 * ContainersSpacing);
    // Runs last, when all three references are filled. Before this call nothing here has switched
    // any container off, and their cameras share one texture.
    SetActiveModelsView(EquipmentCategory::Characters);
}

void EquipmentContainerController::SetActiveModelsView(EquipmentCategory equipmentModelType) {
    // Called only for its check: an unhandled category throws before _active or any container has
    // changed.
    ContainerOf(equipmentModelType);
    _active = equipmentModelType;
    const std::pair<EquipmentContainerView*, EquipmentCategory> containers[] = {{_characterView.Get(), EquipmentCategory::Characters},
                                                                                {_gunView.Get(), EquipmentCategory::Guns},
                                                                                {_droneView.Get(), EquipmentCategory::Supports}};
    // For Guns, the gun container is switched on and the other two off. Switching leaves the
    // models alone, so a hidden container keeps its own.
    for (auto [container, category] : containers) {
        if (container != nullptr) {
            container->GetGameObject().SetActive(category == equipmentModelType);
        }
    }
}

// InstantiateEquipmentModel calls this first, which is what keeps a category to one model. Calling
// it with no model alive is harmless.
void EquipmentContainerController::TryDestroyModel(EquipmentCategory equipmentModelType) {
    Platform::Ref<EquipmentView>& slot = Slot(equipmentModelType);
    if (EquipmentView* model = slot.Get()) {
        model->GetGameObject().Destroy();
    }
    // The slot is a reference to the member, so this clears the stored one, and Model returns null
    // from here on.
    slot = {};
}

// Null means the category is known but its container was not made; InstantiateEquipmentModel then
// returns null too.
EquipmentContainerView* EquipmentContainerController::ContainerOf(EquipmentCategory equipmentModelType) const {
    EquipmentContainerView* container = nullptr;
    switch (equipmentModelType) {
    case EquipmentCategory::Guns: container = _gunView.Get(); break;
    case EquipmentCategory::Supports: container = _droneView.Get(); break;
    case EquipmentCategory::Characters: container = _characterView.Get(); break;
    default: OutOfRange(equipmentModelType);
    }
    return container;
}

// Returns the member itself rather than a copy, because callers assign through it.
Platform::Ref<EquipmentView>& EquipmentContainerController::Slot(EquipmentCategory equipmentModelType) {
    switch (equipmentModelType) {
    case EquipmentCategory::Guns: return _gunEquipmentView;
    case EquipmentCategory::Supports: return _droneEquipmentView;
    case EquipmentCategory::Characters: return _currentEquipmentView;
    default: OutOfRange(equipmentModelType);
    }
}

} // namespace Veltrane::App::Equipment
