#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Veltrane::Core {

// One probe of the connection, as the no-internet window's try-again button runs it. The
// connectivity service implements it (the core cannot reach that service directly).
class IInternetConnectionCheck {
public:
    virtual ~IInternetConnectionCheck() = default;
    // True when an endpoint answered; changes none of the service's published state.
    virtual Platform::Task<bool> CheckInternetOnce(Platform::CancellationToken cancellationToken) = 0;
};

} // namespace Veltrane::Core
