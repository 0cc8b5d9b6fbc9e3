/*
 * Defines the steps the drone can play and the checks and data they carry from the controller to
 * the view. The controller builds them through the static CreateStep functions, and both sides
 * tell them apart by runtime type, so even a class with an empty body has a meaning of its own.
 * The two templates take the deriving class as their parameter, which lets CreateStep build and
 * return that exact type.
 */
#pragma once

#include "battle/steps/Step.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Veltrane::App::Scenes::Game {

struct DroneState : BoardObjectState {};

class DroneStep : public Step<DroneState> {
public:
    using Step<DroneState>::Step;
};

// The steps that show a booster's shot (the initialize and idle steps are not among them).
class IDroneBoosterStep {
public:
    virtual ~IDroneBoosterStep() = default;
};

class DroneInitializeStep final : public DroneStep {
public:
    using DroneStep::DroneStep;
    static std::shared_ptr<DroneInitializeStep> CreateStep(const DroneState& state) { return std::make_shared<DroneInitializeStep>(state); }
};

// The turn back to rest; only worth a step when the drone is more than a degree off it.
class DroneIdleStep final : public DroneStep {
public:
    using DroneStep::DroneStep;
    // The comparison is strict, so a drone exactly this many degrees off rest gets no valid step.
    static constexpr float MinAngle = 1.0f;
    static std::shared_ptr<DroneIdleStep> CreateStep(const DroneState& state, const glm::quat& currentRotation,
                                                     const glm::vec3& baseEulerAngles) {
        auto step = std::make_shared<DroneIdleStep>(state);
        // The authored angles are in degrees while glm builds the quaternion from radians. A
        // needless turn still yields a step object, marked invalid, rather than null.
        step->SetIsValid(Angle(currentRotation, glm::quat(glm::radians(baseEulerAngles))) > MinAngle);
        return step;
    }
    // Degrees between two rotations.
    static float Angle(const glm::quat& a, const glm::quat& b) {
        // Both inputs must be unit quaternions. The absolute value is needed because q and -q are
        // the same rotation, and the cap keeps rounding above 1 from making acos return NaN.
        const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
        // A quarter turn has a dot product of about 0.7071, whose acos is 0.7854; doubled and
        // converted, that is 90 degrees. Gaps below roughly 0.16 degrees count as zero, well under
        // MinAngle.
        return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * 57.29578f;
    }
};

// A booster shot the drone shows where it stands.
template <class TSelf>
class DroneShotStep : public DroneStep, public IDroneBoosterStep {
public:
    using DroneStep::DroneStep;
    static std::shared_ptr<TSelf> CreateStep(const DroneState& state) { return std::make_shared<TSelf>(state); }
};

// A booster shot aimed at a point.
template <class TSelf>
class DroneAimedStep : public DroneStep, public IDroneBoosterStep {
public:
    using DroneStep::DroneStep;
    static std::shared_ptr<TSelf> CreateStep(const DroneState& state, glm::vec3 targetPosition) {
        auto step = std::make_shared<TSelf>(state);
        // Set after construction because the inherited constructors know nothing of a target.
        step->TargetPosition = targetPosition;
        return step;
    }
    glm::vec3 TargetPosition{0.0f};
};

class DroneBlastWaveStep final : public DroneShotStep<DroneBlastWaveStep> {
public:
    using DroneShotStep::DroneShotStep;
};
class DroneFreezeStep final : public DroneShotStep<DroneFreezeStep> {
public:
    using DroneShotStep::DroneShotStep;
};
class DroneHyperAttackStep final : public DroneShotStep<DroneHyperAttackStep> {
public:
    using DroneShotStep::DroneShotStep;
};
class DroneAdditionalLightStep final : public DroneShotStep<DroneAdditionalLightStep> {
public:
    using DroneShotStep::DroneShotStep;
};
class DroneSawStep final : public DroneShotStep<DroneSawStep> {
public:
    using DroneShotStep::DroneShotStep;
};
class DroneFireBallStep final : public DroneAimedStep<DroneFireBallStep> {
public:
    using DroneAimedStep::DroneAimedStep;
};
class DroneIceBallStep final : public DroneAimedStep<DroneIceBallStep> {
public:
    using DroneAimedStep::DroneAimedStep;
};
class DroneToxicBallStep final : public DroneAimedStep<DroneToxicBallStep> {
public:
    using DroneAimedStep::DroneAimedStep;
};

} // namespace Veltrane::App::Scenes::Game
