#pragma once

#include "core/audio/AudioServant.h"
#include "core/panels/IPrimaryAction.h"
#include "core/systempanels/IInternetConnectionCheck.h"
#include "core/systempanels/RetryWindow.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <memory>
#include <optional>

namespace Veltrane::Core {

// Opens when the game finds no connection. Its try-again button re-checks up to three times in
// a row behind a loader and closes the window once a check succeeds; the close button closes it.
// Either way the result is Close.
class NoInternetWindow final : public RetryWindow, public IPrimaryAction {
    MG_CLASS(NoInternetWindow, "Veltrane.Core");

    // The probe is the connectivity service's; without one bound every re-check fails.
    void Construct(std::optional<std::shared_ptr<AudioServant>> audioServant,
                   std::optional<std::shared_ptr<IInternetConnectionCheck>> internetConnectionServant);

    static constexpr int Attempts = 3;

    // Try again: the only way on (it stays up while the connection is down).
    Platform::Button* PrimaryAction() override { return _tryAgainButton.Get(); }

private:
    Platform::Task<> OnTryAgainButtonClick(Platform::CancellationToken cancellationToken) override;
    void OnCloseButtonClick() override;
    void OnResult(bool isConnected);

    std::shared_ptr<IInternetConnectionCheck> _internetConnectionServant;
};

} // namespace Veltrane::Core
