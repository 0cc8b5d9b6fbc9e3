/*
 * Declares a controller that plays enemy voices from a background task. Construct supplies the
 * clock, the optional audio service, the units and the token, and Initialize then starts the task
 * that uses them.
 */
#pragma once

#include "core/audio/AudioServant.h"
#include "core/audio/SoundsType.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/base/Random.h"
#include "platform/base/TypeName.h"
#include "platform/di/Lifecycle.h"

#include <array>
#include <memory>
#include <optional>

namespace Veltrane::App::Scenes::Game {

// Forward declarations are enough here, as the class holds these types only through shared
// pointers.
class TimeScaleManager;
class UnitsController;

// The board's ambience: while the hero has a target, a random enemy voice every 2 s of battle
// time (a pause stretches the gap); none while nobody is in range.
class BoardSoundsController final : public Platform::IInitializable {
public:
    MG_TYPE_NAME(BoardSoundsController, "Veltrane.App.Scenes.Game");
    static constexpr float VoiceInterval = 2.0f;
    // The draw uses the array's size, so adding a voice means changing only this list and its
    // count.
    static constexpr std::array<Core::SoundsType, 8> Voices{
        Core::SoundsType::ZombieFunny01, Core::SoundsType::ZombieFunny02, Core::SoundsType::ZombieFunny03, Core::SoundsType::ZombieFunny04,
        Core::SoundsType::ZombieIdle01,  Core::SoundsType::ZombieIdle02,  Core::SoundsType::ZombieIdle03,  Core::SoundsType::ZombieIdle04};

    void Construct(std::shared_ptr<TimeScaleManager> timeScaleManager, std::optional<std::shared_ptr<Core::AudioServant>> audioServant,
                   std::shared_ptr<UnitsController> unitsController, Platform::CancellationToken cancellationToken,
                   Platform::Random& random);

    void Initialize() override;

private:
    Platform::Task<> VoiceLoop();

    std::shared_ptr<TimeScaleManager> _timeScaleManager;
    std::shared_ptr<Core::AudioServant> _audioServant;
    std::shared_ptr<UnitsController> _unitsController;
    Platform::CancellationToken _token;
    // Not owned: the generator must outlive the voice loop.
    Platform::Random* _random = nullptr;
    // Declared last and so destroyed first, while the services the loop uses still exist.
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game
