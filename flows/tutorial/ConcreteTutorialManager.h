#pragma once

#include "platform/scene/Component.h"

namespace Veltrane::App {

// The on-screen part of a tutorial, the root component of its template; a concrete tutorial
// makes a copy of the template for its run and destroys it at the end.
class ConcreteTutorialManager : public Platform::Component {};

} // namespace Veltrane::App
