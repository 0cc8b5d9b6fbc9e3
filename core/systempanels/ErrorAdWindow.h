#pragma once

#include "core/audio/AudioServant.h"
#include "core/systempanels/AdResult.h"
#include "core/systempanels/RetryWindow.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <functional>
#include <memory>
#include <optional>

namespace Veltrane::Core {

// Opens when a rewarded ad could not be shown. Its try-again button runs the retry operation up
// to three times, 2 s apart, behind a loader; an ad shown or closed that way, or the close
// button (Failed), is reported through the result source and closes the window with Close.
class ErrorAdWindow final : public RetryWindow {
    MG_CLASS(ErrorAdWindow, "Veltrane.Core");
    using ShowAdFunc = std::function<Platform::Task<AdResult>()>;

    void Construct(std::optional<std::shared_ptr<AudioServant>> audioServant);

    using RetryWindow::Initialize;
    // The retry operation and the source through which the outcome goes back to the flow.
    void Initialize(ShowAdFunc showAdFunc, Platform::TaskCompletionSource<AdResult> resultTcs);
    // A window that goes without an answer reports Failed, so the flow never waits for ever.
    void Dispose() override;

    static constexpr int Attempts = 3;
    static constexpr double PauseSeconds = 2.0;

private:
    Platform::Task<> OnTryAgainButtonClick(Platform::CancellationToken cancellationToken) override;
    void OnResult(AdResult adResult);
    void OnCloseButtonClick() override;

    ShowAdFunc _showAdFunc;
    std::optional<Platform::TaskCompletionSource<AdResult>> _resultTcs;
};

} // namespace Veltrane::Core
