/*
 * Adds a trail and a launch sound to the pooled bullet and holds back its return. The trail is
 * hidden at spawn, shown when the move starts and hidden again by Dispose. The base calls Dispose
 * before MoveFinished, so the ball waits out its last moment with no trail and no handlers.
 */
#include "hero/boosters/balls/BallBullets.h"

#include "battle/time/GameUtils.h"
#include "battle/time/TimeScaleManager.h"
#include "core/audio/AudioServant.h"
#include "core/audio/MixerGroup.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/scene/GameObject.h"

namespace Veltrane::App::Scenes::Game {

void BallBullet::Construct(std::optional<std::shared_ptr<Core::AudioServant>> audioServant) {
    _audioServant = audioServant.value_or(nullptr);
}

void BallBullet::Initialize() {
    Bullet::Initialize();
    if (_particle != nullptr) {
        _particle->SetActive(false);
    }
}

void BallBullet::StartMove() {
    if (_particle != nullptr) {
        _particle->SetActive(true);
        if (auto* trail = _particle->GetComponent<Platform::ParticleSystem>()) {
            trail->Play();
        }
    }
    if (_audioServant && _launchSound != Core::SoundsType::None) {
        _audioServant->PlayOneShot(_launchSound, Core::MixerGroup::AbilitySounds, 0.0f, 10);
    }
}

void BallBullet::Dispose() {
    if (_particle != nullptr) {
        _particle->SetActive(false);
    }
    Bullet::Dispose();
}

void BallBullet::MoveFinished() {
    // The trail is gone at once; the ball itself a quarter second of battle time later.
    if (!_timeScaleManager) {
        // With no clock there is no battle time to wait on, so the ball goes back at once.
        Bullet::MoveFinished();
        return;
    }
    // The values go in as parameters, which the coroutine keeps; captures would die with the
    // temporary lambda at the first wait.
    StartTask([](BallBullet* self, std::shared_ptr<TimeScaleManager> clock) -> Platform::Task<> {
        co_await GameUtils::Wait(0.25f, clock->DeltaTime, self->DestroyToken());
        self->Bullet::MoveFinished();
    }(this, _timeScaleManager));
}

} // namespace Veltrane::App::Scenes::Game
