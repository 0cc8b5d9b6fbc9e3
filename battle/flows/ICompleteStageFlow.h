#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

#include <cstdint>

namespace Veltrane::App::Scenes::Game {

// The panel between two stages, as the battle starts it.
class ICompleteStageFlow {
public:
    virtual ~ICompleteStageFlow() = default;
    // Shows the number of stages completed and ends when the panel is done.
    virtual Platform::Task<> StartAndWait(int32_t stageNumber, Platform::CancellationToken cancellationToken) = 0;
};

} // namespace Veltrane::App::Scenes::Game
