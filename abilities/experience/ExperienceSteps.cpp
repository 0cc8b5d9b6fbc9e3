/*
 * Builds experience steps from a given state and the threshold table: a kill and the debug points
 * share one adding rule, while the debug fill jumps to the end of the current range. Only the new
 * step is changed, so a gain counts once the caller applies its FinalState. At a border, range and
 * level differ: a count equal to a threshold still lies in the lower range but already has the
 * next level. These additions never carry the count past the last threshold.
 */
#include "abilities/experience/ExperienceSteps.h"

#include "gamedata/experience/InGameExperienceConfig.h"

namespace Veltrane::App::Abilities {

namespace {

// The last threshold and its level, or nothing for an empty table.
struct Top {
    int32_t value = 0;
    int32_t stage = 0;
};

std::optional<Top> LastThreshold(const InGameExperienceConfig& config) {
    const auto& stages = config.ExperienceStages();
    if (stages.empty()) {
        return std::nullopt;
    }
    return Top{stages.back().Value, stages.back().StageNumber};
}

// The count of thresholds `exp` has reached; reaching one exactly counts.
int32_t StageOf(const InGameExperienceConfig& config, int32_t exp) {
    const int32_t count = static_cast<int32_t>(config.ExperienceStages().size());
    const std::optional<int32_t> index = config.GetStageByValue(exp);
    // A count that lies in no range has reached no threshold.
    if (!index) {
        return 0;
    }
    if (*index < count - 1) {
        const std::optional<int32_t> nextMin = config.GetMinExpCount(*index + 1);
        // Ranges begin one past a threshold. If the next range starts at 11, a count of 10 is
        // still found in range 0, yet it has reached the threshold and gives 1; a count of 9 gives
        // 0.
        if (nextMin && exp == *nextMin - 1) {
            return *index + 1;
        }
    }
    return *index;
}

// The rule shared by a kill and the debug points: false when nothing may be added.
bool AddValue(InGameExperienceState& final, const InGameExperienceConfig& config, int32_t value, bool capPastTop) {
    const std::optional<Top> top = LastThreshold(config);
    // Returning false leaves `final` untouched, here for an empty table or a count already at the
    // top.
    if (!top || final.ExpCount >= top->value) {
        return false;
    }
    // Summed in 64 bits, so a large value cannot overflow before it is compared with the top.
    const int64_t sum = int64_t{final.ExpCount} + value;
    // With the top at 100, a count of 95 and a value of 10 the sum is 105: a kill is cut to 100,
    // the debug points are refused. A sum of exactly 100 is accepted from both.
    if (sum > top->value && !capPastTop) {
        return false;
    }
    if (sum >= top->value) {
        final.ExpCount = top->value;
        final.StageNumber = top->stage;
    } else {
        final.ExpCount = static_cast<int32_t>(sum);
        final.StageNumber = StageOf(config, final.ExpCount);
    }
    return true;
}

} // namespace

std::shared_ptr<InitializeExperienceStep> InitializeExperienceStep::CreateStep(const InGameExperienceState& state) {
    return std::make_shared<InitializeExperienceStep>(state);
}

std::shared_ptr<AddExperienceStep> AddExperienceStep::CreateStep(const InGameExperienceState& initial, const App::Abilities::SoulInfo& soul,
                                                                 const InGameExperienceConfig& config, int32_t value) {
    auto step = std::make_shared<AddExperienceStep>(initial);
    step->SoulInfo = soul;
    step->IsSoulAdded = AddValue(step->FinalState, config, value, true);
    // The controller drops an invalid step, so a refused gain is neither applied nor shown.
    step->SetIsValid(step->IsSoulAdded);
    // One gain can cross several thresholds: going from level 1 to 3 gives 2.
    step->Added = step->IsSoulAdded ? step->FinalState.StageNumber - initial.StageNumber : 0;
    return step;
}

std::shared_ptr<ForceAddExpPointsStep> ForceAddExpPointsStep::CreateStep(const InGameExperienceState& initial,
                                                                         const InGameExperienceConfig& config, int32_t value) {
    auto step = std::make_shared<ForceAddExpPointsStep>(initial);
    step->IsSoulAdded = AddValue(step->FinalState, config, value, false);
    step->SetIsValid(step->IsSoulAdded);
    step->Added = step->IsSoulAdded ? step->FinalState.StageNumber - initial.StageNumber : 0;
    return step;
}

std::shared_ptr<ForceAddExpStep> ForceAddExpStep::CreateStep(const InGameExperienceState& initial, const InGameExperienceConfig& config) {
    auto step = std::make_shared<ForceAddExpStep>(initial);
    const std::optional<Top> top = LastThreshold(config);
    if (!top || initial.ExpCount >= top->value) {
        // The step goes back with MakeSense false, the state unchanged and no level added.
        return step;
    }
    step->MakeSense = true;
    const std::optional<int32_t> range = config.GetStageByValue(initial.ExpCount);
    const std::optional<int32_t> end = range ? config.GetMaxExpCount(*range) : std::nullopt;
    if (!end) {
        step->SetIsValid(false);
        return step;
    }
    step->FinalState.ExpCount = *end;
    if (*end >= top->value) {
        step->FinalState.ExpCount = top->value;
        step->FinalState.StageNumber = top->stage;
        return step;
    }
    // Below the top there is a next range, and its index is the level reached. If range 0 ends at
    // 10, the count becomes 10 and 11 lies in range 1, so the level is 1, as StageOf gives for 10.
    const std::optional<int32_t> next = config.GetStageByValue(*end + 1);
    if (!next) {
        step->SetIsValid(false);
        return step;
    }
    step->FinalState.StageNumber = *next;
    step->Added = *next - initial.StageNumber;
    return step;
}

} // namespace Veltrane::App::Abilities
