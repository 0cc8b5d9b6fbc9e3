#pragma once

#include "platform/async/TaskCompletionSource.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/TypeName.h"

#include <exception>
#include <utility>

namespace Veltrane::App::Scenes::Game {

enum class GameResult : int { FailLevel = 0, WinLevel = 1 };
MG_ENUM_NAMED(GameResult, "GameResult", FailLevel, WinLevel);

// The outcome of one play phase: from the start, or from a revive, to the next fail or the win.
class GameToken {
public:
    MG_TYPE_NAME(GameToken, "Veltrane.App.Scenes.Game");
    // The first outcome stands: a win and a fail in one frame cannot both be played.
    bool Finish(GameResult result) {
        if (_token.IsCompleted()) {
            return false;
        }
        _result = result;
        return _token.TrySetResult(true);
    }

    // The play phase cannot go on (a step nobody awaits failed): its waiter gets the error.
    bool Fault(std::exception_ptr error) {
        if (_token.IsCompleted()) {
            return false;
        }
        return _token.TrySetException(std::move(error));
    }

    GameResult Result() const noexcept { return _result; }
    bool IsFinished() const noexcept { return _token.IsCompleted(); }
    Platform::Task<bool> Token() const { return _token.GetTask(); }

private:
    Platform::TaskCompletionSource<bool> _token;
    GameResult _result = GameResult::FailLevel;
};

} // namespace Veltrane::App::Scenes::Game
