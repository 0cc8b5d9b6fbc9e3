#pragma once

#include "core/audio/AudioServant.h"
#include "core/ui/IInternetConnectionCheck.h"
#include "core/ui/Window.h"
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
class NoInternetWindow final : public Window {
    MG_INJECTABLE(NoInternetWindow)
public:
    MG_TYPE_NAME(NoInternetWindow, "Veltrane.Core");

    // Authored.
    Platform::Ref<Platform::Text> _title;
    Platform::Ref<Platform::Text> _subTitle;
    Platform::Ref<Platform::Button> _tryAgainButton;
    Platform::Ref<Platform::Button> _closeButton;
    Platform::Ref<Platform::GameObject> _loader;

    // The probe is the connectivity service's; without one bound every re-check fails.
    void Construct(std::optional<std::shared_ptr<AudioServant>> audioServant,
                   std::optional<std::shared_ptr<IInternetConnectionCheck>> internetConnectionServant);

    void Initialize() override;
    // Plays the button and closing sounds, starts the panel's hide and completes at once.
    Platform::Task<> HideAsync() override;

    static constexpr int Attempts = 3;

private:
    Platform::Task<> OnTryAgainButtonClick(Platform::CancellationToken cancellationToken);
    void OnCloseButtonClick();
    void OnResult(bool isConnected);
    void Play(SoundsType sound) const;

    std::shared_ptr<AudioServant> _audioServant;
    std::shared_ptr<IInternetConnectionCheck> _internetConnectionServant;
};

} // namespace Veltrane::Core
