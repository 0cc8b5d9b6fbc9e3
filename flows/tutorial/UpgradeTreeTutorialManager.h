#pragma once

#include "flows/scenes/MenuTabs.h"
#include "flows/tutorial/UpgradeTutorialManager.h"
#include "meta/talents/UpgradeTalentsScreenPanelController.h"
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

// The talents tutorial on screen: the talents tab, the first talent, its purchase in the popup,
// and back to the home tab.
class UpgradeTreeTutorialManager final : public UpgradeTutorialManager, public Platform::IInjectable, public Platform::IInitializable {
    MG_CLASS(UpgradeTreeTutorialManager, "Veltrane.App");

    static constexpr std::string_view TemplateKey = "UI/Tutorials/UpgradeTreeTutorial";

    // Authored.
    float _showDuration = 0.5f;
    glm::vec2 _defaultTutorialSpotSize{0.095f, 0.05f};
    Platform::Color _backgroundColor{0.0f, 0.0f, 0.0f, 0.0f};
    Platform::Color _mainMenuColor{0.0f, 0.0f, 0.0f, 0.0f};

    void Construct(std::shared_ptr<Scenes::AnalyticsController> analyticsController, std::shared_ptr<MenuTabsController> menuTabsController,
                   std::shared_ptr<Upgrade::UpgradeTalentsScreenPanelController> upgradeTalentsScreenPanelController,
                   Platform::Engine& engine);
    void Initialize() override {}

    void ShowFirstTutorial();
    void ShowSecondTutorial();
    void ShowThirdTutorial();
    void ShowFourTutorial();
    void HideFirstTutorial(MenuTabButton* menuTabButton);
    void HideSecondTutorial();
    void HideThirdTutorial();
    void HideFourTutorial(MenuTabButton* menuTabButton);

protected:
    // A step that failed or was cut short never reached the purchase that lets the list move
    // again: the list is not left frozen.
    void OnDestroy() override;

private:
    Platform::Task<> FirstStep();
    Platform::Task<> SecondStep();
    Platform::Task<> ThirdStep();
    void FourStep();
    void SetListDragging(bool on);

    std::shared_ptr<Upgrade::UpgradeTalentsScreenPanelController> _upgradeTalentsScreenPanelController;
    std::shared_ptr<Scenes::AnalyticsController> _analyticsController;
};

} // namespace Veltrane::App
