/*
 * Turns an upgrade record and a list of named values into card text, handing the record's
 * description to the shared placeholder filler.
 */
#include "abilities/collectors/ISessionCollector.h"

#include "core/util/ParsingExtension.h"

namespace Veltrane::App::Abilities {

std::string ISessionCollector::GetParams(const std::vector<SessionParam>& parameters,
                                         const SessionUpgradeAbilityConfig& sessionUpgradeConfig) {
    return Core::ParsingExtension::FillPlaceholders(sessionUpgradeConfig.GetDescription(), parameters);
}

} // namespace Veltrane::App::Abilities
