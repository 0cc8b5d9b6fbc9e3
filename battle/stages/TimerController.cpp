/*
 * Counts battle time up from a saved value and writes it as minutes and seconds to an optional
 * text. Construct has to run first, since each tick reads the time scale manager; Initialize then
 * sets the start value and starts one stopwatch task. That task adds the scaled frame delta until
 * the token is cancelled or the stop flag is set.
 */
#include "battle/stages/TimerController.h"

#include "platform/async/Waits.h"
#include "platform/base/Format.h"

#include <cmath>

namespace Veltrane::App::Scenes::Game {

void TimerController::Construct(std::shared_ptr<TimeScaleManager> timeScaleManager, Platform::CancellationToken cancellationToken,
                                Platform::OptionalId<"TimerText", Platform::Ref<Platform::Text>> timerText) {
    _timeScaleManager = std::move(timeScaleManager);
    _cancellationToken = std::move(cancellationToken);
    _timerText = std::move(timerText).value;
}

namespace {

// Converting NaN or infinity to int64_t is undefined, so both count as zero here, as do negatives.
double NonNegative(float elapsedTime) { return std::isfinite(elapsedTime) && elapsedTime > 0.0f ? elapsedTime : 0.0; }

} // namespace

std::string TimerController::Format(float elapsedTime) {
    const double total = NonNegative(elapsedTime);
    const auto minutes = static_cast<int64_t>(total / 60.0);
    // For 125.7 the minutes are 2 and the remainder 5.7 is cut to 5, giving "02:05".
    const auto seconds = static_cast<int64_t>(std::fmod(total, 60.0));
    return Platform::Format("{0:00}:{1:00}", minutes, seconds);
}

void TimerController::Initialize(std::optional<float> elapsedTime) {
    ElapsedTime = elapsedTime && std::isfinite(*elapsedTime) && *elapsedTime > 0.0f ? *elapsedTime : 0.0f;
    Show();
    // A second call resets the time but starts no second stopwatch, which would add each delta
    // twice.
    if (!_running) {
        _running = true;
        _life.StartTask(Stopwatch());
    }
}

Platform::Task<> TimerController::Stopwatch() {
    // One tick a frame; true once the clock stops.
    auto tick = [this] {
        // Checked before adding, so a stopped clock gains no further delta.
        if (_cancellationToken.IsCancellationRequested() || _stopped) {
            return true;
        }
        ElapsedTime += _timeScaleManager->DeltaTime.Value();
        // The text changes with the whole second only (and not at all while the clock stands).
        if (static_cast<int64_t>(NonNegative(ElapsedTime)) != _shownSeconds) {
            Show();
        }
        return false;
    };
    // A clock already stopped or cancelled ends here without waiting for a frame.
    if (!tick()) {
        co_await Platform::EveryFrameUntil(tick, _cancellationToken);
    }
}

void TimerController::Show() {
    _shownSeconds = static_cast<int64_t>(NonNegative(ElapsedTime));
    _shown = Format(ElapsedTime);
    if (Platform::Text* text = _timerText.Get()) {
        text->SetText(_shown);
    }
}

} // namespace Veltrane::App::Scenes::Game
