#include "battle/camera/QualityManager.h"

#include "platform/async/Waits.h"

namespace Veltrane::App::Scenes::Game {

void QualityManager::Construct(Platform::Engine& engine, Platform::Ref<Platform::UpscalerSettings> upscaler) {
    _engine = &engine;
    _upscaler = std::move(upscaler);
    _life.StartTask(StartPerformanceMonitoring());
}

int QualityManager::QualityLevelFor(int targetFrameRate) {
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
    if (upscaler->QualityLevel() != level) {
        upscaler->SetQualityLevel(level);
    }
}

Platform::Task<> QualityManager::StartPerformanceMonitoring() {
    co_await Platform::Delay(FirstCheckSeconds);
    while (true) {
        AdjustFrameRate();
        co_await Platform::Delay(CheckPeriodSeconds);
    }
}

} // namespace Veltrane::App::Scenes::Game
