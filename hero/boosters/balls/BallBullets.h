#pragma once

#include "core/audio/AudioServant.h"
#include "core/audio/SoundsType.h"
#include "hero/bullets/Bullet.h"

namespace Platform {
class PrefabRegistry;
class SpriteLibrary;
} // namespace Platform
namespace Veltrane::Core {
class AudioServant;
}

namespace Veltrane::App::Scenes::Game {

// A ball from the drone: its trail shows for the flight, a launch sound plays, and it goes back to
// its pool a quarter second of battle time after it landed.
class BallBullet : public Bullet {
    MG_CLASS(BallBullet, "Veltrane.App.Scenes.Game");
    using InjectBase = Bullet;

    void Construct(std::optional<std::shared_ptr<Core::AudioServant>> audioServant);
    void Initialize() override;
    void Dispose() override;
    void MoveFinished() override;

    // Authored.
    Platform::GameObject* _particle = nullptr;
    Core::SoundsType _launchSound = Core::SoundsType::None;

protected:
    void StartMove() override;

private:
    std::shared_ptr<Core::AudioServant> _audioServant;
};

class FireBallBullet final : public BallBullet {
    MG_CLASS(FireBallBullet, "Veltrane.App.Scenes.Game");
    using InjectBase = BallBullet;
};
class IceBallBullet final : public BallBullet {
    MG_CLASS(IceBallBullet, "Veltrane.App.Scenes.Game");
    using InjectBase = BallBullet;
};
class ToxicBallBullet final : public BallBullet {
    MG_CLASS(ToxicBallBullet, "Veltrane.App.Scenes.Game");
    using InjectBase = BallBullet;
};

namespace BallBullets {
inline constexpr const char* FireBallKey = "Bullets/FireBall";
inline constexpr const char* IceBallKey = "Bullets/IceBall";
inline constexpr const char* ToxicBallKey = "Bullets/ToxicBall";
void Register(Platform::PrefabRegistry& prefabs);
} // namespace BallBullets

} // namespace Veltrane::App::Scenes::Game
