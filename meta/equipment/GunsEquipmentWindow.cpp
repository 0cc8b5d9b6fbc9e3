#include "meta/equipment/GunsEquipmentWindow.h"

namespace Veltrane::App::Equipment {

void GunsEquipmentWindow::Initialize() { Core::Window::Initialize(); }

} // namespace Veltrane::App::Equipment
