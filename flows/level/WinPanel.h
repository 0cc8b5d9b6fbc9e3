#pragma once

#include "core/audio/AudioServant.h"
#include "core/panels/Panel.h"
#include "flows/level/StarsSequence.h"
#include "platform/async/Task.h"

#include <memory>
#include <optional>

namespace Veltrane::App::Scenes::Game {

// A stand-alone win panel: its stars pop in with the win sound, it holds a moment and hides.
// Nothing in the game opens it (the win flow shows the extra-reward window), as designed.
class WinPanel final : public Core::Panel {
    MG_CLASS(WinPanel, "Veltrane.App.Scenes.Game");

    // Authored.
    float _startDelay = 0.2f;
    float _finishDelay = 1.0f;
    // The stars with their pause, pop, ease, colours and scales.
    StarsSequence _stars;

    void Construct(std::optional<std::shared_ptr<Core::AudioServant>> audioServant);

    // As a panel's, and every star large, clear and hidden.
    void Initialize() override;
    // The sound, the stars, the hold, then the hide (none when the hold is cut short).
    Platform::Task<> ShowWinAnimation();
    Platform::Task<> SpawnStarsAnimation();

private:
    std::shared_ptr<Core::AudioServant> _audioServant;
};

} // namespace Veltrane::App::Scenes::Game
