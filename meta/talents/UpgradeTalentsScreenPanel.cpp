#include "meta/talents/UpgradeTalentsScreenPanel.h"

#include "platform/scene/GameObject.h"

namespace Veltrane::App::Upgrade {

void UpgradeTalentsScreenPanel::TemporaryShow() {
    GetGameObject().SetActive(true);
    // A purchase cut short by the tab's hiding leaves no block behind.
    if (Platform::CanvasGroup* group = CanvasGroup()) {
        group->SetBlocksRaycasts(true);
    }
}

} // namespace Veltrane::App::Upgrade
