#pragma once

#include "core/util/Direction.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Veltrane::Core {

// Grid cells: X grows to the right, Y upwards.
struct IndexExtension {
    using Cell = glm::ivec2;

    static Cell Shift(Cell index, int x, int y) { return {index.x + x, index.y + y}; }
    static Cell Left(Cell index) { return Shift(index, -1, 0); }
    static Cell Top(Cell index) { return Shift(index, 0, 1); }
    static Cell Right(Cell index) { return Shift(index, 1, 0); }
    static Cell Bottom(Cell index) { return Shift(index, 0, -1); }
    static Cell TopLeft(Cell index) { return Shift(index, -1, 1); }
    static Cell TopRight(Cell index) { return Shift(index, 1, 1); }
    static Cell BottomRight(Cell index) { return Shift(index, 1, -1); }
    static Cell BottomLeft(Cell index) { return Shift(index, -1, -1); }

    // None or a value that is no member throws ArgumentOutOfRangeException for "direction".
    static Cell GetNeighbor(Cell index, Direction direction);

    // Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft (diagonals only when
    // asked): 4 or 8 cells.
    class Neighbors {
    public:
        class Iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = Cell;
            using difference_type = std::ptrdiff_t;
            using pointer = const Cell*;
            using reference = Cell;

            Iterator() = default;
            Cell operator*() const;
            Iterator& operator++();
            void operator++(int) { ++*this; }
            bool operator==(const Iterator& other) const noexcept { return _step == other._step; }

        private:
            friend class Neighbors;
            Iterator(Cell origin, bool diagonals, int step) : _origin(origin), _diagonals(diagonals), _step(step) {}
            Cell _origin{};
            bool _diagonals = false;
            int _step = 8;
        };
        Neighbors(Cell origin, bool diagonals) : _origin(origin), _diagonals(diagonals) {}
        Iterator begin() const { return Iterator(_origin, _diagonals, 0); }
        Iterator end() const { return Iterator(_origin, _diagonals, 8); }

    private:
        Cell _origin;
        bool _diagonals;
    };
    static Neighbors GetNeighbors(Cell index, bool includeDiagonals = false) { return Neighbors(index, includeDiagonals); }

    // True when index1 is the Left, Top, Right or Bottom neighbour of index2.
    static bool IsNeighbor(Cell index1, Cell index2);
    static bool IsNeighbor(Cell index1, const std::vector<Cell>& group);

    // The direction in which `other` lies next to `index`, or None.
    static Direction GetDirectionTo(Cell index, Cell other, bool includeDiagonals = false);

    // "[X:Y]".
    static std::string CoordToString(Cell index);
};

} // namespace Veltrane::Core
