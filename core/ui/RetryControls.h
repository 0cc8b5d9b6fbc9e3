#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

namespace Veltrane::Core {

// While a window's retry runs its loader stands where the "try again" button was.
inline void ShowRetrying(const Platform::Ref<Platform::GameObject>& loader,
                         const Platform::Ref<Platform::Button>& tryAgainButton, bool retrying) {
    if (Platform::GameObject* shown = loader.Get()) {
        shown->SetActive(retrying);
    }
    if (Platform::Button* button = tryAgainButton.Get()) {
        button->GetGameObject().SetActive(!retrying);
    }
}

} // namespace Veltrane::Core
