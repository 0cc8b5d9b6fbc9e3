/*
 * Answers questions about grid directions with plain switches that keep no state. Reverse and
 * GetNextDirection reject input they have no answer for through OutOfRange, while GetNormalized
 * gives a zero vector instead.
 */
#include "core/util/DirectionExtension.h"

#include "platform/base/Exceptions.h"

#include <string>

namespace Veltrane::Core {
namespace {

// Being noreturn, it lets the callers end on this call without a return value.
[[noreturn]] void OutOfRange(Direction direction) {
    throw Platform::ArgumentOutOfRangeException("direction: " + Platform::Enums::ToString(direction));
}

} // namespace

Direction DirectionExtension::Reverse(Direction direction) {
    switch (direction) {
    case Direction::Left: return Direction::Right;
    case Direction::Top: return Direction::Bottom;
    case Direction::Right: return Direction::Left;
    case Direction::Bottom: return Direction::Top;
    case Direction::TopLeft: return Direction::BottomRight;
    case Direction::TopRight: return Direction::BottomLeft;
    case Direction::BottomRight: return Direction::TopLeft;
    case Direction::BottomLeft: return Direction::TopRight;
    case Direction::None: break;
    }
    // Reached by None and by a number that names no member, such as 10, the sum of Left and Right.
    OutOfRange(direction);
}

Direction DirectionExtension::GetNextDirection(Direction direction) {
    switch (direction) {
    case Direction::Left: return Direction::Top;
    case Direction::Top: return Direction::Right;
    case Direction::Right: return Direction::Bottom;
    case Direction::Bottom: return Direction::Left;
    // Diagonals land here too: TopLeft throws and does not turn into TopRight. Four turns from a
    // side lead back to it.
    default: break;
    }
    OutOfRange(direction);
}

glm::vec3 DirectionExtension::GetNormalized(Direction direction) {
    switch (direction) {
    case Direction::Left: return {-1, 0, 0};
    case Direction::Top: return {0, 0, 1};
    case Direction::Right: return {1, 0, 0};
    case Direction::Bottom: return {0, 0, -1};
    default: return {0, 0, 0};
    }
}

} // namespace Veltrane::Core
