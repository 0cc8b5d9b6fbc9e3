#pragma once

#include <cstdint>

namespace Platform {

// Moves forward whenever what a walk of the loaded scenes meets may have changed: an object or a
// component added, destroyed, enabled, disabled, activated, re-parented or reordered, a scene
// loaded or unloaded. A cache of such a walk stays good while the value stays.
uint64_t SceneStructureVersion() noexcept;

// Moves forward whenever things already in the loaded scenes may be met by a walk in another
// order: an object re-parented or reordered, a Transform replaced, a scene loaded, unloaded or
// given an object. Objects and components added meanwhile come last among their siblings, and
// those switched on, off or destroyed leave the others' order as it was.
uint64_t SceneOrderVersion() noexcept;

// `count` stamps no earlier call gave (the first is returned, the rest follow it), for marks left
// with SceneObject::SetWalkStamp.
uint64_t NewWalkStamps(uint64_t count) noexcept;

} // namespace Platform
