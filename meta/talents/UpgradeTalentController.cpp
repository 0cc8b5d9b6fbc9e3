/*
 * Binds one talent to one view. Initialize either hides the slot or resolves the icon, hands it to
 * the view with the bought status and starts forwarding button presses. Later status changes go
 * through UpdateBoughtStatus, which keeps the stored data and the view in step.
 */
#include "meta/talents/UpgradeTalentController.h"

#include "platform/scene/GameObject.h"

namespace Veltrane::App::Upgrade {

UpgradeTalentController::UpgradeTalentController(const IconsConfig* iconsConfig, Platform::AssetLoader* assets,
                                                 const UpgradeConfig* upgradeConfig, UpgradeTalentView* upgradeTalentView, int32_t index,
                                                 Types::BoughtStatusType boughtStatus, Types::TalentType talentType)
    : _iconsConfig(iconsConfig), _assets(assets), _data{talentType, index, upgradeConfig, boughtStatus},
      _upgradeTalentView(upgradeTalentView) {}

void UpgradeTalentController::Initialize() {
    UpgradeTalentView* view = _upgradeTalentView.Get();
    if (view == nullptr) {
        return;
    }
    if (_data.UpgradeConfig == nullptr) {
        view->GetGameObject().SetActive(false);
        return;
    }
    // Without an icon config this stays null and still goes to the view, which then drops any
    // sprite it had before.
    std::shared_ptr<Platform::Sprite> icon;
    if (_iconsConfig != nullptr) {
        icon = _iconsConfig->GetAbilityIconConfig(_data.UpgradeConfig->AbilityType).BaseIcon.Resolve(_assets);
    }
    view->GetGameObject().SetActive(true);
    view->Initialize(std::move(icon), _data.BoughtStatus);
    if (Platform::Button* button = view->Button()) {
        button->OnClick().Subscribe(_life, [this] { _buttonClick.OnNext(this); });
    }
}

void UpgradeTalentController::UpdateBoughtStatus(Types::BoughtStatusType status) {
    // Stored even when the view is gone, so Data() still reports the current status.
    _data.BoughtStatus = status;
    if (UpgradeTalentView* view = _upgradeTalentView.Get()) {
        view->UpdateBoughtStatus(status);
    }
}

} // namespace Veltrane::App::Upgrade
