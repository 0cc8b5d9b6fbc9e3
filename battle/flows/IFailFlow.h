#pragma once

#include "platform/async/Task.h"
#include "platform/base/EnumInfo.h"

namespace Veltrane::App::Scenes::Game {

// The fail flow's outcome: the battle goes on after a revive, or the player leaves.
enum class FailFlowResult : int { Continue = 0, Menu = 1 };
MG_ENUM_NAMED(FailFlowResult, "Result", Continue, Menu);

// The revive offer after a lost battle, as the battle starts it.
class IFailFlow {
public:
    using Result = FailFlowResult;
    virtual ~IFailFlow() = default;
    // On Continue the revive is paid and the wall refilled; on Menu the lose rewards are paid.
    virtual Platform::Task<Result> StartAndWait() = 0;
};

} // namespace Veltrane::App::Scenes::Game
