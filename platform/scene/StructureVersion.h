#pragma once

#include <cstdint>

namespace Platform {

// Moves forward whenever what a walk of the loaded scenes meets may have changed: an object or a
// component added, destroyed, enabled, disabled, activated, re-parented or reordered, a scene
// loaded or unloaded. A cache of such a walk stays good while the value stays.
uint64_t SceneStructureVersion() noexcept;

// Moves forward whenever a walk of the active objects may meet those already there in another
// order: an object re-parented or reordered that such a walk may have met (see NoteActiveWalk) -
// once it is active again, if it was moved while inactive -, a scene loaded, unloaded or given an
// object. Objects and components added meanwhile come last among their siblings; those switched
// on, off or destroyed, and the others moved, leave the order of the rest as it was.
uint64_t SceneOrderVersion() noexcept;

// Says that what a walk of the active objects meets was just taken (a cache of it filled): an
// object activated afterwards and then moved (a pooled one taken out and parented) was met by no
// such walk, so its move leaves SceneOrderVersion() as it is.
void NoteActiveWalk() noexcept;

// `count` stamps no earlier call gave (the first is returned, the rest follow it), for marks left
// with SceneObject::SetWalkStamp.
uint64_t NewWalkStamps(uint64_t count) noexcept;

} // namespace Platform
