#include "meta/talents/UpgradeTalentsGroupView.h"

#include "meta/talents/UpgradeTalentsGroupController.h"

namespace Veltrane::App::Upgrade {

std::shared_ptr<UpgradeTalentsGroupController> UpgradeTalentsGroupView::CreateController(UpgradeTalentsGroupData data) {
    _controller = std::make_shared<UpgradeTalentsGroupController>(*this, std::move(data));
    return _controller;
}

void UpgradeTalentsGroupView::PlayerLevelItemViewActive(bool active) {
    if (_playerLevelItemView != nullptr) {
        _playerLevelItemView->GetGameObject().SetActive(active);
    }
}

void UpgradeTalentsGroupView::RenewOwnParts() {
    for (BaseUpgradeTalentContainer* container : _containers) {
        if (container != nullptr) {
            container->RenewOwnParts();
        }
    }
    for (UpgradeTalentView* talent : {_defaultUpgradeTalentView, _specialUpgradeTalentView}) {
        if (talent != nullptr && talent->Button() != nullptr) {
            talent->Button()->RenewOwnParts();
        }
    }
}

void UpgradeTalentsGroupView::OnDisable() {
    // The controller may let go of itself while it hears this: it stays alive to the end.
    const std::shared_ptr<UpgradeTalentsGroupController> current = _controller;
    _disableSubject.OnNext(Platform::Unit{});
}

} // namespace Veltrane::App::Upgrade
