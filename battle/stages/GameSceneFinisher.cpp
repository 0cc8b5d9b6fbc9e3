/*
 * Runs the fail and win flows of a level and finishes the scene towards the menu. FailLevel keeps
 * a completion source while its flow runs, and IsLevelFailed waits on it to learn how the player
 * left that flow.
 */
#include "battle/stages/GameSceneFinisher.h"

#include "platform/async/Waits.h"

namespace Veltrane::App::Scenes::Game {

void GameSceneFinisher::Construct(std::shared_ptr<SceneToken> sceneToken, Platform::Factory<std::shared_ptr<IFailFlow>>* failFlows,
                                  Platform::Factory<std::shared_ptr<IWinLevelFlow>>* winLevelFlows) {
    _sceneToken = std::move(sceneToken);
    _failFlows = failFlows;
    _winLevelFlows = winLevelFlows;
}

Platform::Task<GameSceneFinisher::Result> GameSceneFinisher::FailLevel() {
    std::shared_ptr<IFailFlow> flow = _failFlows->Create();
    _failTaskCompletionSource.emplace();
    auto source = *_failTaskCompletionSource;
    IFailFlow::Result result = IFailFlow::Result::Menu;
    try {
        result = co_await flow->StartAndWait();
    } catch (...) {
        // The error goes both to those waiting in IsLevelFailed and, by the rethrow, to the caller
        // of FailLevel.
        source.TrySetException(std::current_exception());
        _failTaskCompletionSource.reset();
        throw;
    }
    source.TrySetResult(result);
    _failTaskCompletionSource.reset();
    co_return result == IFailFlow::Result::Continue ? Result::Continue : Result::Menu;
}

Platform::Task<std::shared_ptr<IWinLevelFlow>> GameSceneFinisher::WinLevel(Core::LevelsReport levelsReport) {
    std::shared_ptr<IWinLevelFlow> flow = _winLevelFlows->Create();
    co_await flow->StartAndWait(std::move(levelsReport));
    co_return flow;
}

void GameSceneFinisher::ExitGame() { _sceneToken->Finish(SceneToken::Type::Menu); }

Platform::Task<bool> GameSceneFinisher::IsLevelFailed(Platform::CancellationToken cancellationToken) {
    // No fail flow is running, which is also the case once one has ended, since FailLevel empties
    // the source.
    if (!_failTaskCompletionSource) {
        co_return false;
    }
    const Platform::Task<IFailFlow::Result> running = _failTaskCompletionSource->GetTask();
    co_await Platform::WaitUntil([&running] { return running.IsCompleted(); }, cancellationToken);
    // Success is checked first, so the result of a faulted flow is not read; an error or Continue
    // gives false.
    co_return running.IsCompletedSuccessfully() && running.Result() == IFailFlow::Result::Menu;
}

} // namespace Veltrane::App::Scenes::Game
