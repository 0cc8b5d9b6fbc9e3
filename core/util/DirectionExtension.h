#pragma once

#include "core/util/Direction.h"

#include <glm/vec3.hpp>

#include <map>
#include <unordered_map>

namespace Veltrane::Core {

struct DirectionExtension {
    // The opposite direction; None or a value that is no member throws ArgumentOutOfRangeException
    // for "direction".
    static Direction Reverse(Direction direction);
    // A quarter turn clockwise over Left, Top, Right, Bottom; anything else throws.
    static Direction GetNextDirection(Direction direction);
    // The world vector of a side (the grid lies flat: Top is +Z); zero for diagonals and None.
    static glm::vec3 GetNormalized(Direction direction);

    // Same dictionary, or the same count with every key of the first mapped to an equal value in
    // the second. Absent (null) dictionaries are equal only to each other.
    template <class Map>
    static bool CompareDictionaries(const Map* dict1, const Map* dict2) {
        if (dict1 == dict2) {
            return true;
        }
        if (dict1 == nullptr || dict2 == nullptr || dict1->size() != dict2->size()) {
            return false;
        }
        for (const auto& [key, value] : *dict1) {
            auto found = dict2->find(key);
            if (found == dict2->end() || !(found->second == value)) {
                return false;
            }
        }
        return true;
    }
};

} // namespace Veltrane::Core
