/*
 * Holds the outcome of the ability choice window: a result kind, the upgrade data that goes with
 * it, and a flag for a window that closed without a choice.
 */
#pragma once

#include "abilities/SessionAbilitiesUpgradingData.h"

#include <cstdint>

namespace Veltrane::App::Abilities {

struct AbilityInGameUpgradingWindowResult {
    enum class ResultType : int32_t { Refresh = 0, AbilitySelect = 1 };

    // No constructor sets Dismissed, so it is raised by hand after the result is built.
    AbilityInGameUpgradingWindowResult() = default;
    explicit AbilityInGameUpgradingWindowResult(ResultType result) : Result(result) {}
    AbilityInGameUpgradingWindowResult(ResultType result, SessionAbilitiesUpgradingData data)
        : Result(result), SessionAbilitiesUpgradingData(std::move(data)) {}

    ResultType Result = ResultType::Refresh;
    Abilities::SessionAbilitiesUpgradingData SessionAbilitiesUpgradingData;
    // A window that went without a choice (the battle ended under it).
    bool Dismissed = false;
};

} // namespace Veltrane::App::Abilities
