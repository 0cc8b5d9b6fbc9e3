#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"

namespace Veltrane::Core::Utility {

// Keeps the target frame rate in line with what the machine manages: every minute it measures
// 100 frames and picks 60, 45 or 30. Uses the frame loop's unscaled clock and target of the
// current scheduler (the engine's).
class DynamicFrameRateAdjuster {
public:
    // Starts the endless loop and returns at once. The loop ends with the adjuster, or when
    // `lifetime` (the owner's) is cancelled.
    void StartPerformanceMonitoring(Platform::CancellationToken lifetime = {});
    // One measurement and, when the choice differs from the current target, a new target.
    Platform::Task<> AdjustFrameRate(Platform::CancellationToken lifetime = {});

    // 60 from 55 frames per second, 45 from 40, 30 below.
    int ChooseFrameRate(double measuredRate) const;
    bool IsAdjusting() const noexcept { return _isAdjusting; }

private:
    Platform::Task<> MonitorLoop(Platform::CancellationToken lifetime);

    int _highPerformanceFPS = 60;
    int _mediumPerformanceFPS = 45;
    int _lowPerformanceFPS = 30;
    float _checkInterval = 60.0f;
    int _frameSampleCount = 100;
    bool _isAdjusting = false;
    Platform::Lifetime _life;
};

} // namespace Veltrane::Core::Utility
