/*
 * Declares a debug row that receives its collaborators through Construct and its ability through
 * Initialize. Construct has to come first, because Initialize reads the config for the highest
 * grade and shows the current grade at once. After that the row refreshes when it is enabled and
 * after each click.
 */
#pragma once

#include "abilities/SessionAbilitiesController.h"
#include "abilities/SessionAbilitiesUpgradingController.h"
#include "gamedata/configs/SessionUpgradeAbilitiesConfig.h"
#include "gamedata/vocabularies/AbilityType.h"
#include "platform/base/TypeName.h"
#include "platform/di/Injector.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <memory>

namespace Veltrane::App {

// One row of the debug menu for one in-battle ability: its name, grade and last grade, and
// buttons that raise it, take it away and publish it on the abilities' debug stream.
class AbilitiesDebugField final : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(AbilitiesDebugField, "Veltrane.App");

    void Construct(std::shared_ptr<Abilities::SessionAbilitiesController> sessionAbilitiesController,
                   std::shared_ptr<Abilities::SessionAbilitiesUpgradingController> sessionAbilitiesUpgradingController,
                   std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig) {
        // The parameters are taken by value and moved, so the row shares ownership and the three
        // objects live at least as long as it does.
        _sessionAbilitiesController = std::move(sessionAbilitiesController);
        _sessionAbilitiesUpgradingController = std::move(sessionAbilitiesUpgradingController);
        _sessionUpgradeAbilitiesConfig = std::move(sessionUpgradeAbilitiesConfig);
    }

    // Authored.
    Platform::Ref<Platform::Text> _abilitiesName;
    Platform::Ref<Platform::Text> _gradeText;
    Platform::Ref<Platform::Text> _maxGradeText;
    Platform::Ref<Platform::Button> _addButton;
    Platform::Ref<Platform::Button> _removeButton;
    Platform::Ref<Platform::Button> _debugButton;

    void Initialize(AbilityType abilityType);
    AbilityType Type() const noexcept { return _abilityType; }

protected:
    // May run before Initialize; UpdateGrade copes with that, as it tests both the text and the
    // controller for null.
    void OnEnable() override { UpdateGrade(); }

private:
    void UpdateGrade();

    // Stays None until Initialize names the ability of this row.
    AbilityType _abilityType = AbilityType::None;
    std::shared_ptr<Abilities::SessionAbilitiesController> _sessionAbilitiesController;
    std::shared_ptr<Abilities::SessionAbilitiesUpgradingController> _sessionAbilitiesUpgradingController;
    std::shared_ptr<SessionUpgradeAbilitiesConfig> _sessionUpgradeAbilitiesConfig;
};

} // namespace Veltrane::App
