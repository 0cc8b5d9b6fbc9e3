/*
 * Connects the panel's preview image and its drag rotation to the shared character view, and puts
 * the applied equipment back on that view when the panel is hidden.
 */
#include "meta/equipment/EquipmentScreenPanel.h"

namespace Veltrane::App::Scenes {

void EquipmentScreenPanel::Initialize() {
    Core::Panel::Initialize();
    // Without the container controller there is neither a texture nor a model to turn, so only the
    // base setup runs.
    if (!_equipmentContainerController) {
        return;
    }
    if (Platform::RawImage* image = CharacterRawImage.Get()) {
        image->SetTexture(_equipmentContainerController->ModelCameraTexture());
        image->SetColor(Platform::Color::White());
    }
    Equipment::CharactersSkinPanelView* view = CharactersSkinPanelView.Get();
    if (Veltrane::UI3DObjectRotationController* rotation = view != nullptr ? view->UI3DObjectRotationController.Get() : nullptr) {
        Equipment::EquipmentContainerView* character = _equipmentContainerController->CharacterView();
        // The rotation controller is initialized even when there is no character view; it then
        // receives null as its target.
        rotation->Initialize(character != nullptr ? character->ModelRotationContainer.Get() : nullptr);
    }
}

void EquipmentScreenPanel::TemporaryHide() {
    if (_inMenuEquipmentsController) {
        _inMenuEquipmentsController->UpdateCharacterView(_inMenuEquipmentsController->GetAppliedCharacterEquipmentData());
    }
    GetGameObject().SetActive(false);
}

} // namespace Veltrane::App::Scenes
