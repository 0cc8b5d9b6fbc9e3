/*
 * Describes each hero action as a small object that the view plays out. A step is built through
 * its CreateStep from a PlayerState plus the data that action needs, then reaches PlayerView as a
 * PlayerStep pointer; the view casts it back to the concrete class, runs the matching animation
 * and sets the result on the step.
 */
#pragma once

#include "battle/steps/Step.h"

#include <glm/glm.hpp>

#include <memory>

namespace Veltrane::App::Scenes::Game {

// Adds no fields; a separate type lets the step and view templates be bound to the hero alone.
struct PlayerState : BoardObjectState {};

// One thing the hero does; every hero step is valid.
class PlayerStep : public Step<PlayerState> {
public:
    using Step<PlayerState>::Step;
};

class PlayerInitializeStep final : public PlayerStep {
public:
    using PlayerStep::PlayerStep;
    static std::shared_ptr<PlayerInitializeStep> CreateStep(const PlayerState& state) {
        return std::make_shared<PlayerInitializeStep>(state);
    }
};

class PlayerAttackStep final : public PlayerStep {
public:
    using PlayerStep::PlayerStep;
    static std::shared_ptr<PlayerAttackStep> CreateStep(const PlayerState& state, glm::vec3 targetPosition) {
        // The inherited constructor takes only the state, so the target is filled in afterwards,
        // before the step is shared with anyone.
        auto step = std::make_shared<PlayerAttackStep>(state);
        step->TargetPosition = targetPosition;
        return step;
    }
    glm::vec3 TargetPosition{0.0f};
};

class PlayerRotateStep final : public PlayerStep {
public:
    using PlayerStep::PlayerStep;
    static std::shared_ptr<PlayerRotateStep> CreateStep(const PlayerState& state, glm::vec3 targetPosition) {
        auto step = std::make_shared<PlayerRotateStep>(state);
        step->TargetPosition = targetPosition;
        return step;
    }
    glm::vec3 TargetPosition{0.0f};
};

class PlayerIdleStep final : public PlayerStep {
public:
    using PlayerStep::PlayerStep;
    static std::shared_ptr<PlayerIdleStep> CreateStep(const PlayerState& state) { return std::make_shared<PlayerIdleStep>(state); }
};

class PlayerReloadingStep final : public PlayerStep {
public:
    using PlayerStep::PlayerStep;
    static std::shared_ptr<PlayerReloadingStep> CreateStep(const PlayerState& state, float reloadingTime) {
        auto step = std::make_shared<PlayerReloadingStep>(state);
        step->ReloadingTime = reloadingTime;
        return step;
    }
    float ReloadingTime = 0.0f;
};

} // namespace Veltrane::App::Scenes::Game
