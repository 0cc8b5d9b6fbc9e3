/*
 * Runs a background loop that maps the engine's target frame rate to an upscaler quality level and
 * sends the same target rate to analytics. Construct stores the collaborators and starts the loop.
 * Each pass reads the rate afresh, so a change made between two passes takes effect at the next
 * one.
 */
#include "battle/camera/QualityManager.h"

#include "platform/async/Waits.h"

namespace Veltrane::App::Scenes::Game {

void QualityManager::Construct(Platform::Engine& engine, Platform::Ref<Platform::UpscalerSettings> upscaler,
                               std::optional<std::shared_ptr<AnalyticsController>> analyticsController,
                               Platform::CancellationToken cancellationToken) {
    _engine = &engine;
    _upscaler = std::move(upscaler);
    _analyticsController = analyticsController.value_or(nullptr);
    _cancellationToken = std::move(cancellationToken);
    // Started last: the coroutine reads the token and the other fields set above.
    _life.StartTask(StartPerformanceMonitoring());
}

int QualityManager::QualityLevelFor(int targetFrameRate) {
    // Both bounds are inclusive: 60 gives 2, 54 gives 4, 39 gives 5.
    if (targetFrameRate >= 55) {
        return 2;
    }
    return targetFrameRate >= 40 ? 4 : 5;
}

void QualityManager::AdjustFrameRate() {
    Platform::UpscalerSettings* upscaler = _upscaler.Get();
    if (upscaler == nullptr || _engine == nullptr) {
        return;
    }
    const int level = QualityLevelFor(_engine->TargetFrameRate());
    // The setter is called only on a real change.
    if (upscaler->QualityLevel() != level) {
        upscaler->SetQualityLevel(level);
    }
}

void QualityManager::ReportFrameRate() {
    if (_analyticsController && _engine != nullptr) {
        _analyticsController->CurrentFPS(_engine->TargetFrameRate());
    }
}

Platform::Task<> QualityManager::StartPerformanceMonitoring() {
    co_await Platform::Delay(FirstCheckSeconds, _cancellationToken);
    ReportFrameRate();
    while (true) {
        AdjustFrameRate();
        ReportFrameRate();
        co_await Platform::Delay(CheckPeriodSeconds, _cancellationToken);
    }
}

} // namespace Veltrane::App::Scenes::Game
