/*
 * Connects the gun preview to the window. The image shows the model camera's texture, and the
 * model spins by itself until a pointer press stops it, then spins again once the rotation
 * controller reports its return. The container controller must be set before Initialize, or just
 * the base window is set up.
 */
#include "meta/equipment/GunsEquipmentWindow.h"

namespace Veltrane::App::Equipment {

void GunsEquipmentWindow::Initialize() {
    Core::Window::Initialize();
    if (!_equipmentContainerController) {
        return;
    }
    if (Platform::RawImage* image = CharacterImage.Get()) {
        image->SetTexture(_equipmentContainerController->ModelCameraTexture());
        image->SetColor(Platform::Color::White());
    }
    GunsEquipmentContainerView* guns = _equipmentContainerController->GunView();
    Core::RotateObject360* spin = guns != nullptr ? guns->RotateObject360.Get() : nullptr;
    if (Veltrane::UI3DObjectRotationController* rotation = UI3DObjectRotationController.Get()) {
        rotation->Initialize(guns != nullptr ? guns->ModelRotationContainer.Get() : nullptr);
        if (spin != nullptr) {
            // The handlers hold a reference, not the raw pointer, and resolve it at each event, so
            // a spinner that has gone is skipped.
            Platform::Ref<Core::RotateObject360> spinRef(spin);
            rotation->OnPointerDownObservable().Subscribe(*this, [spinRef](Platform::Unit) {
                if (Core::RotateObject360* live = spinRef.Get()) {
                    live->StopRotating();
                }
            });
            rotation->OnReturnObservable().Subscribe(*this, [spinRef](Platform::Unit) {
                if (Core::RotateObject360* live = spinRef.Get()) {
                    live->StartRotating();
                }
            });
        }
    }
    // Outside the block above, so the model spins even in a window without a rotation controller.
    if (spin != nullptr) {
        spin->StartRotating();
    }
}

} // namespace Veltrane::App::Equipment
