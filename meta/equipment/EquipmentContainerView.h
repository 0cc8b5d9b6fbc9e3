#pragma once

#include "core/widgets/RotateObject360.h"
#include "platform/base/TypeName.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <string_view>

namespace Veltrane::App::Equipment {

// One render container of the menu's previews: a camera that films its model into the shared
// preview texture, where the model goes, and what the player's drag turns.
class EquipmentContainerView : public Platform::Component {
public:
    MG_TYPE_NAME(EquipmentContainerView, "Veltrane.App.Equipment");

    static constexpr std::string_view LayerName = "3DModelUI";

    // Authored.
    Platform::Ref<Platform::Camera> Camera;
    Platform::Ref<Platform::Transform> _modelContainer;
    Platform::Ref<Platform::Transform> ModelRotationContainer;

    // A copy of the template under the model container, on the preview layer with everything in it.
    template <class T>
    T* InstantiateModel(std::string_view equipmentModelPrefab) {
        Platform::GameObject& model = Make(equipmentModelPrefab);
        T* view = model.GetComponent<T>();
        return view != nullptr ? view : &model.AddComponent<T>();
    }
    // The object and every descendant go on the preview layer.
    static void SetLayerRecursively(Platform::GameObject& obj);

protected:
    void Awake() override;

private:
    Platform::GameObject& Make(std::string_view equipmentModelPrefab);
    int _layer = -1;
};

// The gun's container also swings the gun to and fro while nobody turns it.
class GunsEquipmentContainerView final : public EquipmentContainerView {
public:
    MG_TYPE_NAME(GunsEquipmentContainerView, "Veltrane.App.Equipment");

    // Authored.
    Platform::Ref<Core::RotateObject360> RotateObject360;
};

} // namespace Veltrane::App::Equipment
