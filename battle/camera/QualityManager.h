#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "services/analytics/AnalyticsController.h"

#include <memory>
#include <optional>

namespace Veltrane::App::Scenes::Game {

// Keeps the upscaler's quality level in step with the target frame rate that the frame-rate
// adjuster chooses: checked 5 s into the battle and then once a minute, each time reporting the
// target rate to analytics (twice at the first check). Engine time; ends with the battle scene.
class QualityManager final {
public:
    MG_TYPE_NAME(QualityManager, "Veltrane.App.Scenes.Game");

    static constexpr float FirstCheckSeconds = 5.0f;
    static constexpr float CheckPeriodSeconds = 60.0f;

    void Construct(Platform::Engine& engine, Platform::Ref<Platform::UpscalerSettings> upscaler,
                   std::optional<std::shared_ptr<AnalyticsController>> analyticsController = std::nullopt,
                   Platform::CancellationToken cancellationToken = {});

    // 2 (ultra quality) from 55 frames a second, 4 (balanced) from 40, else 5 (performance).
    static int QualityLevelFor(int targetFrameRate);
    void AdjustFrameRate();

private:
    Platform::Task<> StartPerformanceMonitoring();

    Platform::Engine* _engine = nullptr;
    void ReportFrameRate();

    Platform::Ref<Platform::UpscalerSettings> _upscaler;
    std::shared_ptr<AnalyticsController> _analyticsController;
    Platform::CancellationToken _cancellationToken;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game
