/*
 * Puts a copy of an equipment model under the authored container and moves the whole copy to the
 * preview layer, for InstantiateModel to find or add the wanted component on it.
 */
#include "meta/equipment/EquipmentContainerView.h"

#include "platform/scene/Engine.h"
#include "platform/scene/LayerNames.h"
#include "platform/scene/PrefabRegistry.h"

namespace Veltrane::App::Equipment {

void EquipmentContainerView::Awake() { _layer = GetGameObject().GetEngine().Layers().NameToLayer(LayerName); }

Platform::GameObject& EquipmentContainerView::Make(std::string_view equipmentModelPrefab) {
    Platform::Transform* container = _modelContainer.Get();
    // With no container set the copy hangs from this view's own object, so it has a parent either
    // way.
    Platform::GameObject& parent = container != nullptr ? container->GetGameObject() : GetGameObject();
    Platform::GameObject& model = GetGameObject().GetEngine().Prefabs().Instantiate(equipmentModelPrefab, &parent);
    SetLayerRecursively(model);
    return model;
}

void EquipmentContainerView::SetLayerRecursively(Platform::GameObject& obj) {
    Platform::LayerNames& layers = obj.GetEngine().Layers();
    Platform::LayerNames::SetLayerRecursively(obj, layers.NameToLayer(LayerName));
}

} // namespace Veltrane::App::Equipment
