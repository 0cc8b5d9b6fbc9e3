#pragma once

#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

namespace Platform {

class Transform;
} // namespace Platform

namespace Veltrane::App::Scenes::Game {

// The kill feedback of the board: a short jolt of the battle camera when a unit's death is shown,
// never overlapping itself (a kill during one plays nothing). It runs on engine time, so a paused
// battle still finishes it.
class GameFeedbacksManager final : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(GameFeedbacksManager, "Veltrane.App.Scenes.Game");

    void Construct(Platform::Engine& engine) { _engine = &engine; }

    void OnDestroyEnemy();
    bool IsDestroyEnemyFeedbackPlaying() const noexcept { return _isDestroyEnemyFeedbackPlaying; }
    // Feedbacks played so far (tests and scenarios).
    int PlayedCount() const noexcept { return _played; }
    // The whole feedback's length, in seconds of engine time.
    float TotalDuration() const noexcept { return _duration; }

    // Authored: what the jolt moves (the battle camera), how far and for how long.
    Platform::Ref<Platform::Transform> _shakeTarget;
    float _amplitude = 0.12f;
    float _duration = 0.2f;

private:
    Platform::Task<> PlayDestroyEnemyFeedback();

    Platform::Engine* _engine = nullptr;
    bool _isDestroyEnemyFeedbackPlaying = false;
    int _played = 0;
};

} // namespace Veltrane::App::Scenes::Game
