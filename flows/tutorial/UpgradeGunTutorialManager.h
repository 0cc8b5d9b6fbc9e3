#pragma once

#include "flows/scenes/MenuTabs.h"
#include "flows/tutorial/UpgradeTutorialManager.h"
#include "meta/equipment/EquipmentScreenPanelController.h"
#include "platform/base/Color.h"
#include "platform/base/TypeName.h"
#include "platform/di/Injector.h"
#include "platform/di/Lifecycle.h"
#include "platform/scene/Engine.h"
#include "services/analytics/AnalyticsController.h"

#include <glm/glm.hpp>

#include <memory>
#include <string_view>

namespace Veltrane::App {

namespace Equipment {
class GunsEquipmentWindowController;
}

// The gun tutorial on screen: the character tab, its guns category, the gun's enhance button, the
// upgrade in the popup, and the popup's close.
class UpgradeGunTutorialManager final : public UpgradeTutorialManager, public Platform::IInjectable, public Platform::IInitializable {
    MG_CLASS(UpgradeGunTutorialManager, "Veltrane.App");

    static constexpr std::string_view TemplateKey = "UI/Tutorials/UpgradeGunTutorial";

    // Authored.
    glm::vec2 _defaultTutorialSpotSize{0.095f, 0.05f};
    glm::vec2 _closeButtonSpotSize{0.05f, 0.03f};
    glm::vec2 _tabButtonSpotSize{0.05f, 0.03f};
    glm::vec2 _buttonsSpotSize{0.13f, 0.025f};
    Platform::Color _secondTutorialSpotBackgroundColor{0.0f, 0.0f, 0.0f, 0.0f};
    Platform::Color _mainMenuColor{0.0f, 0.0f, 0.0f, 0.0f};

    void Construct(std::shared_ptr<Scenes::AnalyticsController> analyticsController,
                   std::shared_ptr<Equipment::EquipmentScreenPanelController> equipmentScreenPanelController,
                   std::shared_ptr<MenuTabsController> menuTabsController, Platform::Engine& engine);
    // The hand hidden until the first step places it.
    void Initialize() override { HideTapHand(); }

    void ShowFirstTutorial();
    void ShowSecondTutorial();
    void ShowThirdTutorial();
    void ShowFourTutorial();
    void HideFirstTutorial(MenuTabButton* menuTabButton);
    void HideSecondTutorial();
    void HideThirdTutorial();
    void HideFourTutorial();

private:
    Platform::Task<> FirstStep();
    Platform::Task<> SecondStep();
    Platform::Task<> ThirdStep();
    Platform::Task<> FourStep();
    Equipment::GunsEquipmentWindowController* GunsWindow() const;

    std::shared_ptr<Equipment::EquipmentScreenPanelController> _equipmentScreenPanelController;
    // The guns window found in step 3; it goes when the player closes it.
    std::weak_ptr<Equipment::GunsEquipmentWindowController> _gunsEquipmentWindowController;
    std::shared_ptr<Scenes::AnalyticsController> _analyticsController;
};

} // namespace Veltrane::App
