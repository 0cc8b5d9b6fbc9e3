#include "abilities/collectors/ISessionCollector.h"

#include "core/util/ParsingExtension.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"

namespace Veltrane::App::Abilities {

std::string ISessionCollector::GetParams(const std::vector<SessionParam>& parameters,
                                         const SessionUpgradeAbilityConfig& sessionUpgradeConfig) {
    std::string numbered;
    const Core::ParsingExtension::PlaceholderMap names =
        Core::ParsingExtension::ParseCurlyBraces(sessionUpgradeConfig.GetDescription(), numbered);
    std::vector<Platform::FormatArg> args;
    args.reserve(names.size());
    std::vector<std::string> unfilled;
    unfilled.reserve(names.size());
    for (const auto& [name, index] : names) {
        const SessionParam* found = nullptr;
        for (const SessionParam& parameter : parameters) {
            if (parameter.first == name) {
                found = &parameter;
                break;
            }
        }
        if (found == nullptr) {
            // An authored text naming a value this ability does not have: show the name as
            // written rather than fail the card.
            Platform::Log::Warning("No value for {" + name + "} in \"" + sessionUpgradeConfig.GetDescription() + "\"");
            args.emplace_back(unfilled.emplace_back("{" + name + "}"));
            continue;
        }
        std::visit([&](auto value) { args.emplace_back(value); }, found->second);
    }
    return Platform::SubstitutePositionalArgs(numbered, args);
}

} // namespace Veltrane::App::Abilities
