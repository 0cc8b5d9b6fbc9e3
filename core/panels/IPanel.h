#pragma once

#include "core/panels/PanelState.h"
#include "platform/reactive/ReactiveProperty.h"

namespace Veltrane::Core {

class IPanel {
public:
    virtual ~IPanel() = default;
    // The reactive state itself: a subscriber gets the current value at once, then every change.
    virtual const Platform::IReadOnlyReactiveProperty<PanelState>& State() const = 0;
};

} // namespace Veltrane::Core
