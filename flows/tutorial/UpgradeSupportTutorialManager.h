/*
 * Carries the settings, services and step methods of a three-step tutorial. A public Show method
 * starts the private step of the same number, and its Hide method is called from the step's event
 * to finish it. The Show calls belong in numeric order, since each step expects the screen opened
 * by the one before.
 */
#pragma once

#include "flows/scenes/MenuTabs.h"
#include "flows/tutorial/UpgradeTutorialManager.h"
#include "meta/upgrade/UpgradeSupportScreenPanelController.h"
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

// The support tutorial on screen: the support tab, the fire-ball cell, the upgrade in the ability
// popup, and the popup's close.
class UpgradeSupportTutorialManager final : public UpgradeTutorialManager, public Platform::IInjectable, public Platform::IInitializable {
    MG_CLASS(UpgradeSupportTutorialManager, "Veltrane.App");

    static constexpr std::string_view TemplateKey = "UI/Tutorials/UpgradeSupportTutorial";

    // Authored.
    glm::vec2 _defaultTutorialSpotSize{0.095f, 0.05f};
    // Used for the popup's buy button; the close button has its own size.
    glm::vec2 _buttonsSpotSize{0.13f, 0.025f};
    glm::vec2 _closeButtonSpotSize{0.05f, 0.03f};
    glm::vec2 _itemSpotSize{0.14f, 0.1f};
    // Used by steps 2 and 3, including their dark wait; step 1 uses the menu colour.
    Platform::Color _spotBackgroundColor{0.0f, 0.0f, 0.0f, 0.0f};
    Platform::Color _mainMenuColor{0.0f, 0.0f, 0.0f, 0.0f};

    // Must run before the first Show: it also hands the tab controller and engine to the base
    // class.
    void Construct(std::shared_ptr<Scenes::AnalyticsController> analyticsController, std::shared_ptr<MenuTabsController> menuTabsController,
                   std::shared_ptr<Upgrade::UpgradeSupportScreenPanelController> upgradeSupportScreenPanelController,
                   Platform::Engine& engine);
    // The hand hidden until the first step places it.
    void Initialize() override { HideTapHand(); }

    void ShowFirstTutorial();
    void ShowSecondTutorial();
    void ShowThirdTutorial();
    void HideFirstTutorial(MenuTabButton* menuTabButton);
    void HideSecondTutorial();
    void HideThirdTutorial();

private:
    Platform::Task<> FirstStep();
    Platform::Task<> SecondStep();
    Platform::Task<> ThirdStep();

    std::shared_ptr<Upgrade::UpgradeSupportScreenPanelController> _upgradeSupportScreenPanelController;
    std::shared_ptr<Scenes::AnalyticsController> _analyticsController;
};

} // namespace Veltrane::App
