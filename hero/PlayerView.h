#pragma once

#include "battle/steps/InteractableElementView.h"
#include "core/audio/AudioServant.h"
#include "hero/PlayerAnimationController.h"
#include "hero/PlayerSteps.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/base/Random.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <memory>
#include <optional>

namespace Veltrane::App::Scenes::Game {

// The hero behind the wall: shows each step as animation, the gun's sound and its flash.
class PlayerView final : public BoardObjectView<PlayerStep, PlayerState> {
    MG_CLASS(PlayerView, "Veltrane.App.Scenes.Game");
    using InjectBase = BoardObjectView<PlayerStep, PlayerState>;

    // Without a sound service (tests, tools) the gun is silent.
    void Construct(std::optional<std::shared_ptr<Core::AudioServant>> audioServant, Platform::Random& random);

    void VisualizeStep(const std::shared_ptr<PlayerStep>& step) override;

    Platform::Transform* AttackPoint() const { return _attackPoint.Get(); }
    float AimDuration() const;
    PlayerAnimationController* AnimationController() const { return _playerAnimationController.Get(); }
    // One gun sound and the muzzle flash.
    void Shoot();

    // Authored.
    Platform::Ref<PlayerAnimationController> _playerAnimationController;
    Platform::Ref<Platform::Transform> _attackPoint;
    glm::vec3 _shiftAim{0.0f};
    Platform::Ref<Platform::ParticleSystem> _gunFlashEffect;

private:
    Platform::Task<> InitializeVisualization(std::shared_ptr<PlayerInitializeStep> step);
    Platform::Task<> AttackVisualization(std::shared_ptr<PlayerAttackStep> step);
    Platform::Task<> RotateVisualization(std::shared_ptr<PlayerRotateStep> step);
    Platform::Task<> IdleVisualization(std::shared_ptr<PlayerIdleStep> step);
    Platform::Task<> ReloadingVisualization(std::shared_ptr<PlayerReloadingStep> step);

    std::shared_ptr<Core::AudioServant> _audioServant;
    Platform::Random* _random = nullptr;
};

} // namespace Veltrane::App::Scenes::Game
