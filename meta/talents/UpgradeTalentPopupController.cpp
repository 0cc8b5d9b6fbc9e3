/*
 * Creates the popup view once, hidden, and reuses it for each talent shown. Show copies the
 * talent, moves the view to it, fills in the texts and price lines and reports the click to
 * analytics. The buy button then leads to TryPurchaseTalent, which works from that copy and
 * announces a success through _talentBought. A purchase by itself neither hides nor refreshes the
 * popup.
 */
#include "meta/talents/UpgradeTalentPopupController.h"

#include "meta/talents/UpgradeTalentView.h"
#include "platform/base/Format.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/RectUtility.h"
#include "services/analytics/AnalyticsController.h"

#include <algorithm>

namespace Veltrane::App::UpgradeTalents {

using Upgrade::UpgradeTalentPopupView;

UpgradeTalentPopupController::UpgradeTalentPopupController(Platform::PrefabRegistry& prefabs, std::string_view viewTemplate,
                                                           Platform::RectTransform& instanceRoot,
                                                           std::shared_ptr<InGamePurchasingServant> inGamePurchasingServant,
                                                           std::shared_ptr<IconsConfig> iconsConfig,
                                                           std::shared_ptr<Scenes::AnalyticsController> analyticsController,
                                                           std::shared_ptr<PlayerData> playerData, Platform::AssetLoader* assets)
    : _inGamePurchasingServant(std::move(inGamePurchasingServant)), _iconsConfig(std::move(iconsConfig)),
      _analyticsController(std::move(analyticsController)), _playerData(std::move(playerData)), _assets(assets) {
    Platform::GameObject& made = prefabs.Instantiate(viewTemplate, &instanceRoot.GetGameObject());
    UpgradeTalentPopupView* view = made.GetComponent<UpgradeTalentPopupView>();
    // A template without the view component leaves _view empty: the instance is destroyed again,
    // and each later Show returns early.
    if (view == nullptr) {
        made.Destroy();
        return;
    }
    _view = view;
    made.SetActive(false);
    if (Platform::Button* buy = view->BuyButton()) {
        // For as long as the view exists, and never past this controller.
        buy->OnClick().Subscribe(_life, [this] { TryPurchaseTalent(); });
    }
}

void UpgradeTalentPopupController::Show(const Upgrade::IUpgradeTalentController& upgradeTalentController) {
    UpgradeTalentPopupView* view = _view.Get();
    if (view == nullptr) {
        return;
    }
    const Upgrade::UpgradeTalentData& talent = upgradeTalentController.Data();
    // TryPurchaseTalent buys from this copy, so it is replaced on each Show, even when the popup
    // cannot be moved below.
    _talent = talent;
    if (Upgrade::UpgradeTalentView* talentView = upgradeTalentController.GetUpgradeTalentView()) {
        // The overlay canvas's world is the screen: the talent's point, into the plane of the
        // popup's parent.
        const glm::vec2 screen = Platform::RectUtility::WorldToScreenPoint(nullptr, talentView->GetTransform().Position());
        glm::vec3 world{0.0f};
        // Without a parent rectangle, or when the point cannot be projected into it, the popup
        // keeps its previous position and is still shown.
        Platform::Transform* parent = view->GetTransform().Parent();
        auto* parentRect = parent != nullptr ? parent->GetGameObject().GetComponent<Platform::RectTransform>() : nullptr;
        if (parentRect != nullptr && Platform::RectUtility::ScreenPointToWorldPointInRectangle(*parentRect, screen, nullptr, world)) {
            view->GetTransform().SetPosition(world);
            // A talent near a side edge keeps the whole popup on the screen.
            auto* own = view->GetGameObject().GetComponent<Platform::RectTransform>();
            // How far the popup's centre may move to either side: half of the width left over. A
            // parent 1000 wide and a popup 600 wide give 200, so a local x of 350 becomes 200 and
            // -350 becomes -200. A popup wider than its parent gets 0, because std::clamp needs
            // its lower bound not to exceed the upper one.
            const float room = std::max(0.0f, (parentRect->GetRect().width - (own != nullptr ? own->GetRect().width : 0.0f)) * 0.5f);
            // Read back only after SetPosition, so that the clamp works on the new point in the
            // parent's units; y and z stay as they are.
            glm::vec3 local = view->GetTransform().LocalPosition();
            local.x = std::clamp(local.x, -room, room);
            view->GetTransform().SetLocalPosition(local);
        }
    }
    view->Show(talent);
    // Stays empty without a config or a purchasing service. The empty list is still passed on,
    // since that removes the lines left by the previous talent.
    std::vector<UpgradeTalentPopupView::PriceLine> lines;
    if (talent.UpgradeConfig != nullptr && _inGamePurchasingServant) {
        for (const auto& [currency, balance, needed, enough] : _inGamePurchasingServant->IsEnoughFunds(*talent.UpgradeConfig)) {
            (void)balance;
            std::shared_ptr<Platform::Sprite> icon;
            if (_iconsConfig) {
                icon = _iconsConfig->GetCurrenciesIconConfig(currency).BaseIcon.Resolve(_assets);
            }
            lines.emplace_back(std::move(icon), Platform::Format("x{0}", needed), enough);
        }
    }
    view->InstantiatePrices(lines);
    _isShow = true;
    if (_analyticsController && _playerData) {
        // The progress reported belongs to the talent's own line: the default counter for Default,
        // the special counter for any other type.
        const int32_t progress = talent.TalentType == Types::TalentType::Default ? _playerData->DefaultTalentsProgress.Value()
                                                                                 : _playerData->SpecialTalentsProgress.Value();
        _analyticsController->UpgradeTreeItemClickedEvent(talent.TalentType, progress);
    }
}

void UpgradeTalentPopupController::Hide() {
    if (!_isShow) {
        return;
    }
    _isShow = false;
    if (UpgradeTalentPopupView* view = _view.Get()) {
        view->Hide();
    }
}

void UpgradeTalentPopupController::TryPurchaseTalent() {
    if (!_talent || _talent->UpgradeConfig == nullptr || !_inGamePurchasingServant) {
        return;
    }
    // The purchasing service checks the line, the level and the prices again: what the popup
    // saw at Show may be stale.
    if (_inGamePurchasingServant->TryBuyTalent(_talent->TalentType, _talent->UpgradeConfig->InGamePrices())) {
        // A subscriber may call Show from inside OnNext and so replace _talent; the local copy
        // keeps the published value unchanged.
        const Upgrade::UpgradeTalentData bought = *_talent;
        _talentBought.OnNext(bought);
    }
}

} // namespace Veltrane::App::UpgradeTalents
