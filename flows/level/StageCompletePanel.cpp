#include "flows/level/StageCompletePanel.h"

#include "platform/async/Waits.h"
#include "platform/base/Format.h"

namespace Veltrane::App::Scenes::Game {

Platform::Task<> StageCompletePanel::ShowCompleteAnimation(int32_t stageNumber, Platform::CancellationToken cancellationToken) {
    auto linked = Platform::CancellationTokenSource::CreateLinked({cancellationToken, DestroyToken()});
    if (Platform::Text* label = _completeStageText.Get()) {
        label->SetText(Platform::Format(_completeStageKey, stageNumber));
    }
    co_await Platform::Delay(_startDelay + _spawnDuration + _finishDelay, linked.Token());
    co_await HideAsync();
}

} // namespace Veltrane::App::Scenes::Game
