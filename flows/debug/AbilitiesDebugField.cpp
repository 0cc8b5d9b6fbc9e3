/*
 * Fills one ability row and wires its buttons to the session controllers. Each click handler acts
 * on a controller and then calls UpdateGrade, which reads the grade back instead of counting
 * clicks, so the text follows what the controller holds. Without controllers the handlers change
 * nothing and the grade reads 0.
 */
#include "flows/debug/AbilitiesDebugField.h"

#include "gamedata/abilities/AbilityUtils.h"
#include "platform/base/EnumInfo.h"

#include <string>
#include <vector>

namespace Veltrane::App {

void AbilitiesDebugField::Initialize(AbilityType abilityType) {
    // Stored before anything else, since the click handlers and UpdateGrade read the member and
    // not the parameter.
    _abilityType = abilityType;
    if (Platform::Text* name = _abilitiesName.Get()) {
        name->SetText("Name: " + std::string(Platform::Enums::TextOf(abilityType).value_or("?")) +
                      "<br>ActionType: " + (AbilityUtils::IsActiveAbility(abilityType) ? "active" : "passive"));
    }
    if (Platform::Text* max = _maxGradeText.Get(); max != nullptr && _sessionUpgradeAbilitiesConfig) {
        max->SetText("MaxGrade: " + std::to_string(_sessionUpgradeAbilitiesConfig->GetMaxGrade(abilityType)));
    }
    if (Platform::Button* add = _addButton.Get()) {
        add->OnClick().Subscribe(*this, [this] {
            if (_sessionAbilitiesController && _sessionAbilitiesUpgradingController) {
                // Built anew at each click, so it includes abilities gained since the last one.
                // The pointers are borrowed from the controller, which keeps ownership.
                std::vector<Abilities::IAbilityController*> owned;
                for (const auto& ability : _sessionAbilitiesController->Abilities()) {
                    owned.push_back(ability.get());
                }
                _sessionAbilitiesController->OnUpgradingAbilities(
                    _sessionAbilitiesUpgradingController->GetAbilitiesUpgradingData(_abilityType, owned));
            }
            UpdateGrade();
        });
    }
    if (Platform::Button* remove = _removeButton.Get()) {
        remove->OnClick().Subscribe(*this, [this] {
            if (_sessionAbilitiesController) {
                _sessionAbilitiesController->TryRemoveAbility(_abilityType);
            }
            UpdateGrade();
        });
    }
    if (Platform::Button* debug = _debugButton.Get()) {
        debug->OnClick().Subscribe(*this, [this] {
            if (_sessionAbilitiesController) {
                _sessionAbilitiesController->Debug(_abilityType);
            }
            UpdateGrade();
        });
    }
    UpdateGrade();
}

void AbilitiesDebugField::UpdateGrade() {
    Platform::Text* text = _gradeText.Get();
    if (text == nullptr) {
        return;
    }
    // An ability that the session does not own gives null and is shown as grade 0, the same as
    // when there is no controller.
    const Abilities::IAbilityController* owned =
        _sessionAbilitiesController ? _sessionAbilitiesController->TryGetAbility(_abilityType) : nullptr;
    text->SetText("Grade: " + std::to_string(owned != nullptr ? owned->Grade() : 0));
}

} // namespace Veltrane::App
