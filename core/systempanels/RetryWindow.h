#pragma once

#include "core/audio/AudioServant.h"
#include "core/panels/Window.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <memory>

namespace Veltrane::Core {

// What the ad-error and no-internet windows share: a title, a subtitle, a try-again button that
// gives way to a loader while a retry runs, a close button, and their sounds.
class RetryWindow : public Window {
public:
    // Authored.
    Platform::Ref<Platform::Text> _title;
    Platform::Ref<Platform::Text> _subTitle;
    Platform::Ref<Platform::Button> _tryAgainButton;
    Platform::Ref<Platform::Button> _closeButton;
    Platform::Ref<Platform::GameObject> _loader;

    // Plays the opening sound and hooks both buttons up.
    void Initialize() override;
    // Plays the button and closing sounds, starts the panel's hide and completes at once.
    Platform::Task<> HideAsync() override;

protected:
    virtual Platform::Task<> OnTryAgainButtonClick(Platform::CancellationToken cancellationToken) = 0;
    virtual void OnCloseButtonClick() = 0;

    // While a retry runs the loader stands where the try-again button was.
    void ShowRetrying(bool retrying);
    void Play(SoundsType sound) const;

    std::shared_ptr<AudioServant> _audioServant;
};

} // namespace Veltrane::Core
