#pragma once

#include "platform/base/EnumInfo.h"

#include <string_view>

namespace Veltrane::Core {

// Where a panel is in its show/hide cycle. Mind the naming: Show and Hiding are the states
// while an animation runs, Showing and Hide the settled ones. Collapse and Collapsing belong to
// the vocabulary only (there is no member 6).
enum class PanelState : int {
    None = 0,
    Show = 1,
    Showing = 2,
    Hide = 3,
    Hiding = 4,
    Collapse = 5,
    Collapsing = 7,
};

MG_ENUM(PanelState, None, Show, Showing, Hide, Hiding, Collapse, Collapsing);

} // namespace Veltrane::Core
