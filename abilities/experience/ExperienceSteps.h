#pragma once

#include "battle/steps/Step.h"
#include "gamedata/experience/InGameExperienceState.h"
#include "gamedata/vocabularies/SkinType.h"
#include "gamedata/vocabularies/UnitType.h"
#include "platform/base/TypeName.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

namespace Veltrane::App {
class InGameExperienceConfig;
}

namespace Veltrane::App::Abilities {

// The look and start point of the soul a kill releases.
struct SoulInfo {
    App::UnitType UnitType = App::UnitType::None;
    App::SkinType SkinType = App::SkinType::None;
    glm::vec3 Position{0.0f};
};

// One change of the battle's experience; the bar reports its result when it has shown it.
class ExperienceStep : public Scenes::Game::Step<InGameExperienceState> {
public:
    MG_TYPE_NAME(ExperienceStep, "Veltrane.App.Abilities");
    using Step::Step;
    // Levels reached by this step (0 for the start).
    virtual int32_t AddedStages() const { return 0; }
};

// Shows the starting or restored state.
class InitializeExperienceStep final : public ExperienceStep {
public:
    MG_TYPE_NAME(InitializeExperienceStep, "Veltrane.App.Abilities");
    using ExperienceStep::ExperienceStep;
    static std::shared_ptr<InitializeExperienceStep> CreateStep(const InGameExperienceState& state);
};

// One unit's experience; a soul flies to the bar.
class AddExperienceStep final : public ExperienceStep {
public:
    MG_TYPE_NAME(AddExperienceStep, "Veltrane.App.Abilities");
    using ExperienceStep::ExperienceStep;
    // At the last threshold the step adds nothing: IsSoulAdded false and invalid.
    static std::shared_ptr<AddExperienceStep> CreateStep(const InGameExperienceState& initial, const SoulInfo& soul,
                                                         const InGameExperienceConfig& config, int32_t value);
    int32_t AddedStages() const override { return Added; }

    App::Abilities::SoulInfo SoulInfo;
    bool IsSoulAdded = false;
    int32_t Added = 0;
};

// Debug: one Default unit's experience without a soul; a sum past the last threshold adds nothing.
class ForceAddExpPointsStep final : public ExperienceStep {
public:
    MG_TYPE_NAME(ForceAddExpPointsStep, "Veltrane.App.Abilities");
    using ExperienceStep::ExperienceStep;
    static std::shared_ptr<ForceAddExpPointsStep> CreateStep(const InGameExperienceState& initial, const InGameExperienceConfig& config,
                                                             int32_t value);
    int32_t AddedStages() const override { return Added; }

    bool IsSoulAdded = false;
    int32_t Added = 0;
};

// Debug: fills the current level at once.
class ForceAddExpStep final : public ExperienceStep {
public:
    MG_TYPE_NAME(ForceAddExpStep, "Veltrane.App.Abilities");
    using ExperienceStep::ExperienceStep;
    static std::shared_ptr<ForceAddExpStep> CreateStep(const InGameExperienceState& initial, const InGameExperienceConfig& config);
    int32_t AddedStages() const override { return Added; }

    bool MakeSense = false;
    int32_t Added = 0;
};

} // namespace Veltrane::App::Abilities
