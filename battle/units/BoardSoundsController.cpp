/*
 * Runs one endless loop that waits for the hero to have a target, plays a random voice and then
 * waits out the interval on the battle clock. Construct has to come before Initialize, since the
 * loop reads the stored services as soon as it runs. The cancellation token ends it.
 */
#include "battle/units/BoardSoundsController.h"

#include "battle/time/GameUtils.h"
#include "battle/time/TimeScaleManager.h"
#include "battle/units/UnitsController.h"
#include "platform/async/Waits.h"

namespace Veltrane::App::Scenes::Game {

void BoardSoundsController::Construct(std::shared_ptr<TimeScaleManager> timeScaleManager,
                                      std::optional<std::shared_ptr<Core::AudioServant>> audioServant,
                                      std::shared_ptr<UnitsController> unitsController, Platform::CancellationToken cancellationToken,
                                      Platform::Random& random) {
    _timeScaleManager = std::move(timeScaleManager);
    // A missing audio service becomes null; the loop then keeps its rhythm silently.
    _audioServant = audioServant.value_or(nullptr);
    _unitsController = std::move(unitsController);
    _token = std::move(cancellationToken);
    _random = &random;
}

void BoardSoundsController::Initialize() { _life.StartTask(VoiceLoop()); }

Platform::Task<> BoardSoundsController::VoiceLoop() {
    while (!_token.IsCancellationRequested()) {
        IUnitController* target = nullptr;
        if (!_unitsController->GetPlayerTarget(target)) {
            // Looked for again each frame until there is one (a cancel ends the wait itself).
            co_await Platform::EveryFrameUntil(
                [&] {
                    target = nullptr;
                    return _unitsController->GetPlayerTarget(target);
                },
                _token);
        }
        // Drawn even when there is no audio service, so the random stream advances the same way
        // with or without sound.
        const auto voice = Voices[static_cast<size_t>(_random->Next(static_cast<int32_t>(Voices.size())))];
        if (_audioServant) {
            _audioServant->PlayOneShot(voice, Core::MixerGroup::ZombieSounds);
        }
        // Counts scaled time: at a TimeScale of 2, the 2 s gap passes in 1 s of engine time.
        co_await GameUtils::Wait(VoiceInterval, _timeScaleManager->DeltaTime, _token);
    }
}

} // namespace Veltrane::App::Scenes::Game
