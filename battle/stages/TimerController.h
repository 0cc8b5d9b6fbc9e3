#pragma once

#include "battle/time/TimeScaleManager.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/di/Id.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Veltrane::App::Scenes::Game {

// The battle time on the battle clock, shown as minutes and seconds and saved with the level.
class TimerController final : public Platform::IDisposable {
public:
    MG_TYPE_NAME(TimerController, "Veltrane.App.Scenes.Game");
    using Interfaces = Platform::InterfaceList<Platform::IDisposable>;

    void Construct(std::shared_ptr<TimeScaleManager> timeScaleManager, Platform::CancellationToken cancellationToken,
                   Platform::OptionalId<"TimerText", Platform::Ref<Platform::Text>> timerText);

    // Once per battle, with the saved time or none; the stopwatch runs until the scene goes.
    void Initialize(std::optional<float> elapsedTime);
    // The level is won: the time shown stays.
    void Stop() noexcept { _stopped = true; }

    float ElapsedTime = 0.0f;
    bool IsStopped() const noexcept { return _stopped; }
    const std::string& Shown() const noexcept { return _shown; }

    // "mm:ss" of whole minutes and seconds; 100 minutes and more take three digits.
    static std::string Format(float elapsedTime);

    void Dispose() override { _life.End(); }

private:
    Platform::Task<> Stopwatch();
    void Show();

    std::shared_ptr<TimeScaleManager> _timeScaleManager;
    Platform::CancellationToken _cancellationToken;
    Platform::Ref<Platform::Text> _timerText;
    std::string _shown;
    int64_t _shownSeconds = -1;
    bool _running = false;
    bool _stopped = false;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game
