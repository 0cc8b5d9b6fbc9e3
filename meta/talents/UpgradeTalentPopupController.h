#pragma once

#include "economy/InGamePurchasingServant.h"
#include "gamedata/PlayerData.h"
#include "gamedata/configs/IconsConfig.h"
#include "meta/talents/IUpgradeTalentController.h"
#include "meta/talents/UpgradeTalentPopupView.h"
#include "platform/async/Lifetime.h"
#include "platform/io/AssetLoader.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"

#include <memory>
#include <optional>

namespace Platform {
class PrefabRegistry;
}

namespace Veltrane::App::Scenes {
class AnalyticsController;
}

namespace Veltrane::App::UpgradeTalents {

// The one talent popup of the menu: moved to the tapped talent, it shows the talent and its
// prices and, for the next talent to buy, buys it. It keeps a copy of the talent, never the
// cell's controller (a recycle disposes that).
class UpgradeTalentPopupController final {
public:
    UpgradeTalentPopupController(Platform::PrefabRegistry& prefabs, std::string_view viewTemplate, Platform::RectTransform& instanceRoot,
                                 std::shared_ptr<InGamePurchasingServant> inGamePurchasingServant, std::shared_ptr<IconsConfig> iconsConfig,
                                 std::shared_ptr<Scenes::AnalyticsController> analyticsController, std::shared_ptr<PlayerData> playerData,
                                 Platform::AssetLoader* assets);
    UpgradeTalentPopupController(const UpgradeTalentPopupController&) = delete;
    UpgradeTalentPopupController& operator=(const UpgradeTalentPopupController&) = delete;

    void Show(const Upgrade::IUpgradeTalentController& upgradeTalentController);
    void Hide();
    bool IsShow() const noexcept { return _isShow; }

    // Each talent bought through the popup.
    Platform::Observable<Upgrade::UpgradeTalentData> TalentBought() const { return _talentBought.AsObservable(); }
    // Null once the view is gone.
    Upgrade::UpgradeTalentPopupView* View() const { return _view.Get(); }
    const std::optional<Upgrade::UpgradeTalentData>& Talent() const noexcept { return _talent; }

    void TryPurchaseTalent();

private:
    Platform::Ref<Upgrade::UpgradeTalentPopupView> _view;
    bool _isShow = false;
    std::shared_ptr<InGamePurchasingServant> _inGamePurchasingServant;
    Platform::Subject<Upgrade::UpgradeTalentData> _talentBought;
    std::optional<Upgrade::UpgradeTalentData> _talent;
    std::shared_ptr<IconsConfig> _iconsConfig;
    std::shared_ptr<Scenes::AnalyticsController> _analyticsController;
    std::shared_ptr<PlayerData> _playerData;
    Platform::AssetLoader* _assets;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::UpgradeTalents
