/*
 * Plays a win sound and a row of stars, holds, and then hides the panel, with its delays tied to
 * the panel's destroy token.
 */
#include "flows/level/WinPanel.h"

#include "platform/async/Waits.h"

namespace Veltrane::App::Scenes::Game {

void WinPanel::Construct(std::optional<std::shared_ptr<Core::AudioServant>> audioServant) {
    _audioServant = audioServant.value_or(nullptr);
}

void WinPanel::Initialize() {
    Panel::Initialize();
    _stars.Prepare();
}

Platform::Task<> WinPanel::SpawnStarsAnimation() {
    co_await Platform::Delay(_startDelay, DestroyToken());
    co_await _stars.Spawn(DestroyToken());
}

Platform::Task<> WinPanel::ShowWinAnimation() {
    // The sound is optional: without an audio servant the stars play in silence.
    if (_audioServant) {
        _audioServant->PlayOneShot(Core::SoundsType::WinSound, Core::MixerGroup::WinSounds, 0.0f, 10);
    }
    co_await SpawnStarsAnimation();
    co_await Platform::Delay(_finishDelay, DestroyToken());
    co_await HideAsync();
}

} // namespace Veltrane::App::Scenes::Game
