/*
 * Ties a collector to the abilities controller's two signals: an upgrade of its own type is
 * reported and applied through the subclass's Update, and a debug request is only reported.
 * Signals for other types are dropped at entry. The base finds the grade record and sets the order
 * of the calls, while the subclass supplies the parameters, the value line and the change itself.
 * Attach must come first, since the handlers and texts read the sources it stores.
 */
#include "abilities/collectors/SessionCollectorBase.h"

#include "abilities/SessionAbilitiesController.h"
#include "platform/base/Log.h"

namespace Veltrane::App::Abilities {

void SessionCollectorBase::Attach(std::shared_ptr<IconsConfig> iconsConfig,
                                  std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                                  SessionAbilitiesController& sessionAbilitiesController) {
    _iconsConfig = std::move(iconsConfig);
    _sessionUpgradeAbilitiesConfig = std::move(sessionUpgradeAbilitiesConfig);
    // A bare pointer, so the controller must outlive the subscriptions. It is set before
    // subscribing, so that a handler cannot find it null.
    _sessionAbilitiesController = &sessionAbilitiesController;
    sessionAbilitiesController.OnAbilityUpgraded().Subscribe(_subscriptions,
                                                             [this](::Veltrane::App::AbilityType type) { OnAbilityUpgraded(type); });
    sessionAbilitiesController.OnAbilityDebug().Subscribe(_subscriptions,
                                                          [this](::Veltrane::App::AbilityType type) { OnAbilityDebug(type); });
}

std::string SessionCollectorBase::GetDescription(::Veltrane::App::AbilityType abilityType, int32_t grade) {
    // A foreign type ends like a missing grade: the record is null and ArgumentException follows,
    // so callers must ask with the collector's own type.
    const SessionUpgradeAbilityConfig* record =
        abilityType == _type ? _sessionUpgradeAbilitiesConfig->GetAbilitySettings(abilityType, grade) : nullptr;
    if (record == nullptr) {
        throw Platform::ArgumentException("Can't find configs for " + ConfigLookup::KeyText(abilityType));
    }
    return GetParams(DescriptionParams(*record, grade), *record);
}

void SessionCollectorBase::Debug(const IAbilityController& abilityController, bool withDescription) {
    // A card text that fails is logged here and the value line below still follows; an exception
    // from DebugText leaves the method.
    if (withDescription) {
        try {
            Platform::Log::Debug(GetDescription(_type, abilityController.Grade()));
        } catch (...) {
            Platform::Log::Warning(Platform::Describe(std::current_exception()));
        }
    }
    Platform::Log::Debug(DebugText(abilityController));
}

std::string SessionCollectorBase::Label(std::string_view format, const Platform::FormatArg& value) const {
    const std::string colour = _iconsConfig->SelectTextBaseColor.ToHexRgb();
    const Platform::FormatArg args[] = {Platform::FormatArg(colour), value};
    return Platform::FormatArgs(format, args);
}

void SessionCollectorBase::OnAbilityUpgraded(::Veltrane::App::AbilityType abilityType) {
    if (abilityType != _type) {
        return;
    }
    IAbilityController* ability = _sessionAbilitiesController->TryGetAbility(_type);
    if (ability == nullptr) {
        return;
    }
    // The report: the card text and the values before the grade, then the values after it. A
    // card text or a value line that cannot be built is logged and never keeps the grade from
    // counting.
    try {
        Debug(*ability, true);
    } catch (...) {
        Platform::Log::Warning(Platform::Describe(std::current_exception()));
    }
    // Runs once for each upgrade signal, because the record is applied on top of the current
    // values and a second call would count the grade twice.
    Update(*ability);
    Debug(*ability, false);
}

void SessionCollectorBase::OnAbilityDebug(::Veltrane::App::AbilityType abilityType) {
    if (abilityType != _type) {
        return;
    }
    // Update is left out on purpose of the signal: a debug request must not count the grade again.
    if (IAbilityController* ability = _sessionAbilitiesController->TryGetAbility(_type)) {
        Debug(*ability, true);
    }
}

} // namespace Veltrane::App::Abilities
