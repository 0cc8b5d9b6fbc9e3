#include "meta/equipment/EquipmentScreenPanel.h"

namespace Veltrane::App::Scenes {

void EquipmentScreenPanel::Initialize() { Core::Panel::Initialize(); }

void EquipmentScreenPanel::TemporaryHide() { GetGameObject().SetActive(false); }

} // namespace Veltrane::App::Scenes
