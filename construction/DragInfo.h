#pragma once

#include "platform/base/EnumInfo.h"

#include <glm/glm.hpp>

namespace Veltrane::Meta {

enum class DragState : int { None = 0, Start = 1, Continue = 2, End = 3 };

struct DragInfo {
    DragState State = DragState::None;
    // World units moved since the last pointer event.
    glm::vec2 DragDistance{0.0f};
};

MG_ENUM(DragState, None, Start, Continue, End);

} // namespace Veltrane::Meta
