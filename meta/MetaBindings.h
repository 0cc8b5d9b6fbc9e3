#pragma once

#include "platform/di/Container.h"

namespace Veltrane::App {

// The meta progression's value queries as the battle reads them: talents, equipment and the eight
// support-upgrade controllers, single instances over the bound configs and PlayerData.
void BindMetaValueQueries(Platform::Container& container);

} // namespace Veltrane::App
