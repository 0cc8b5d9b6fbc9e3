#pragma once

#include "platform/async/CancellationToken.h"

namespace Platform {
class Transform;
} // namespace Platform

namespace Veltrane::App::Scenes::Game {

// The blast wave as the units it throws see it: the hero's boosters, which make it, stand above
// the units.
class IBlastWaveFront {
public:
    virtual ~IBlastWaveFront() = default;
    virtual bool IsActive() const = 0;
    // The moving front.
    virtual Platform::Transform& Root() const = 0;
    // Cancelled when the current show ends.
    virtual Platform::CancellationToken ShowToken() const = 0;
};

} // namespace Veltrane::App::Scenes::Game
