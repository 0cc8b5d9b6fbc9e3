/*
 * Finds cells next to a grid cell and tells how two cells adjoin. GetNeighbor turns a direction
 * into a cell; the Neighbors iterator calls it along kWalk, and GetDirectionTo inverts it by
 * trying directions until one leads to the other cell.
 */
#include "core/util/IndexExtension.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"

namespace Veltrane::Core {
namespace {

// The walk of GetNeighbors: sides at even steps, diagonals at odd ones.
constexpr Direction kWalk[8] = {Direction::Left,  Direction::TopLeft,     Direction::Top,    Direction::TopRight,
                                Direction::Right, Direction::BottomRight, Direction::Bottom, Direction::BottomLeft};

} // namespace

IndexExtension::Cell IndexExtension::GetNeighbor(Cell index, Direction direction) {
    switch (direction) {
    case Direction::Left: return Left(index);
    case Direction::Top: return Top(index);
    case Direction::Right: return Right(index);
    case Direction::Bottom: return Bottom(index);
    case Direction::TopLeft: return TopLeft(index);
    case Direction::TopRight: return TopRight(index);
    case Direction::BottomRight: return BottomRight(index);
    case Direction::BottomLeft: return BottomLeft(index);
    case Direction::None: break;
    }
    throw Platform::ArgumentOutOfRangeException("direction: " + Platform::Enums::ToString(direction));
}

// kWalk has no entry for step 8, so an iterator that has reached it must not be dereferenced.
IndexExtension::Cell IndexExtension::Neighbors::Iterator::operator*() const { return GetNeighbor(_origin, kWalk[_step]); }

IndexExtension::Neighbors::Iterator& IndexExtension::Neighbors::Iterator::operator++() {
    // From step 0 a stride of 2 visits 0, 2, 4 and 6, which are Left, Top, Right and Bottom; a
    // stride of 1 takes in the diagonals as well.
    _step += _diagonals ? 1 : 2;
    // Step 8 is one past the walk; an increment from there would give 9 or 10 and is held at 8.
    if (_step > 8) {
        _step = 8;
    }
    return *this;
}

// Compares with the four sides only, so cells that touch at a corner do not count.
bool IndexExtension::IsNeighbor(Cell index1, Cell index2) {
    return index1 == Left(index2) || index1 == Top(index2) || index1 == Right(index2) || index1 == Bottom(index2);
}

// One adjoining cell is enough; an empty group gives false.
bool IndexExtension::IsNeighbor(Cell index1, const std::vector<Cell>& group) {
    for (const Cell& cell : group) {
        if (IsNeighbor(index1, cell)) {
            return true;
        }
    }
    return false;
}

// None means that no tried direction leads to `other`, which includes a diagonal cell when
// `includeDiagonals` is false. Check for it before passing the result to GetNeighbor, which throws
// on None.
Direction IndexExtension::GetDirectionTo(Cell index, Cell other, bool includeDiagonals) {
    static constexpr Direction sides[] = {Direction::Left, Direction::Top, Direction::Right, Direction::Bottom};
    static constexpr Direction diagonals[] = {Direction::TopLeft, Direction::TopRight, Direction::BottomRight, Direction::BottomLeft};
    for (Direction d : sides) {
        if (GetNeighbor(index, d) == other) return d;
    }
    if (includeDiagonals) {
        for (Direction d : diagonals) {
            if (GetNeighbor(index, d) == other) return d;
        }
    }
    return Direction::None;
}

// A cell with x 3 and y 5 gives "[3:5]".
std::string IndexExtension::CoordToString(Cell index) { return Platform::Format("[{0}:{1}]", index.x, index.y); }

} // namespace Veltrane::Core
