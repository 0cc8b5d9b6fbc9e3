#pragma once

#include "core/panels/Panel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>

namespace Veltrane::App::Scenes::Game {

// The short panel between two stages: the number of stages done, held a moment, then hidden.
class StageCompletePanel final : public Core::Panel {
    MG_CLASS(StageCompletePanel, "Veltrane.App.Scenes.Game");

    // Authored.
    std::string _completeStageKey = "stage {0}";
    Platform::Ref<Platform::Text> _completeStageText;
    float _startDelay = 0.15f;
    float _spawnDuration = 0.15f;
    float _finishDelay = 3.0f;

    // Shows the label, holds the panel and hides it; the wait ends with the token or the panel.
    Platform::Task<> ShowCompleteAnimation(int32_t stageNumber, Platform::CancellationToken cancellationToken);
};

} // namespace Veltrane::App::Scenes::Game
