/*
 * Formats the three components, in x, y, z order, as one bracketed text.
 */
#include "core/util/SerializableVector3.h"

#include "platform/base/Format.h"

namespace Veltrane::Core {

std::string SerializableVector3::ToString() const { return Platform::Format("[{0}, {1}, {2}]", x, y, z); }

} // namespace Veltrane::Core
