#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

#include <optional>

namespace Platform {
class GameObject;
class ParticleSystem;
class Transform;
} // namespace Platform

namespace Veltrane::App::Scenes::Game {

// Rocks, smoke, a glow and a decal thrown up where a digger goes into the ground. Runs on the
// engine's scaled time, not the battle clock: the dirt settles even while the battle is paused.
class DiggerDiggingEffect final : public Platform::Component {
public:
    MG_TYPE_NAME(DiggerDiggingEffect, "Veltrane.App.Scenes.Game");

    // Both return at once. A Show also ends a Hide still under way, so a quick dig-out and dig-in
    // leaves the effect showing.
    void Show();
    void Hide();
    // Its handles to its own parts taken again (the unit's pool moved them to a new generation).
    void RenewOwnParts();

    // Authored.
    float _delayBeforeShowing = 0.5f;
    float _delayBeforeHiding = 0.5f;
    Platform::Ref<Platform::GameObject> _root;
    Platform::Ref<Platform::ParticleSystem> _rockSmall;
    Platform::Ref<Platform::ParticleSystem> _smoke;
    Platform::Ref<Platform::Transform> _glow;
    Platform::Ref<Platform::Transform> _decal;

    static constexpr float FallingGravity = 14.0f;

protected:
    void Awake() override;

private:
    Platform::Task<> ShowAsync(Platform::CancellationToken token);
    Platform::Task<> HideAsync(Platform::CancellationToken token);
    void KillTweens();

    float _rockSmallGravityDefault = 0.0f;
    float _rockSmallSimulationSpeedDefault = 1.0f;
    float _smokeGravityDefault = 0.0f;
    float _smokeSimulationSpeedDefault = 1.0f;
    glm::vec3 _glowScale{1.0f};
    glm::vec3 _decalScale{1.0f};
    // The pending sequence of each kind; a new call of either ends the other's.
    std::optional<Platform::CancellationTokenSource> _showing;
    std::optional<Platform::CancellationTokenSource> _hiding;
};

} // namespace Veltrane::App::Scenes::Game
