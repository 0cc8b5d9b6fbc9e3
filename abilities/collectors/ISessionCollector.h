#pragma once

#include "abilities/IAbilityController.h"
#include "core/util/ParsingExtension.h"
#include "gamedata/abilities/SessionUpgradeAbilityConfig.h"
#include "gamedata/vocabularies/AbilityType.h"
#include "gamedata/vocabularies/ParametersType.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Veltrane::App::Abilities {

// A description parameter: a placeholder name ("damage") and a whole or fractional value.
using SessionParam = Core::ParsingExtension::PlaceholderParam;
// Coloured labels of the current values, in display order.
using SessionParameters = std::vector<std::pair<ParametersType, std::string>>;

// The keeper of one in-session ability's numbers; battle code asks it rather than the grade records.
class ISessionCollector : public Platform::IDisposable {
public:
    // What the collector's subscriptions end with: its Dispose.
    virtual Platform::Lifetime& Subscriptions() = 0;
    // The card text that offers `grade` of the ability. No record of that grade throws
    // ArgumentException "Can't find configs for <type>".
    virtual std::string GetDescription(AbilityType abilityType, int32_t grade) = 0;
    virtual SessionParameters GetParameters() = 0;
    virtual bool IsValidCollector(AbilityType abilityType) const = 0;
    // Logs the values (and the card text of the ability's grade); never throws.
    virtual void Debug(const IAbilityController& abilityController, bool withDescription) = 0;

    // Fills the record's "{name}" placeholders, numbered in first-met order, with the first
    // parameter of that name; parameters the text does not name are dropped. A placeholder
    // without a parameter stays as written (logged), and other braces are literal. Never throws.
    static std::string GetParams(const std::vector<SessionParam>& parameters, const SessionUpgradeAbilityConfig& sessionUpgradeConfig);
};

} // namespace Veltrane::App::Abilities
