#pragma once

#include <cstdint>

namespace Platform {

// Moves forward whenever what a walk of the loaded scenes meets may have changed: an object or a
// component added, destroyed, enabled, disabled, activated, re-parented or reordered, a scene
// loaded or unloaded. A cache of such a walk stays good while the value stays.
uint64_t SceneStructureVersion() noexcept;

} // namespace Platform
