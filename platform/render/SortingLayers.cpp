/*
 * Keeps the layer names in draw order, so a layer's rank is its index, and takes a fresh stamp
 * when the list changes.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

namespace Platform {

namespace {
// One counter for all tables, incremented before use, so the first stamp is 1.
uint64_t g_sortingStamps = 0;
} // namespace

SortingLayers::SortingLayers() : _stamp(++g_sortingStamps) { _names.emplace_back("Default"); }

void SortingLayers::Add(std::string name) {
    if (!Contains(name)) {
        _names.push_back(std::move(name));
        _stamp = ++g_sortingStamps;
    }
}

void SortingLayers::Insert(size_t index, std::string name) {
    if (Contains(name)) {
        return;
    }
    index = std::min(index, _names.size());
    _names.insert(_names.begin() + static_cast<std::ptrdiff_t>(index), std::move(name));
    _stamp = ++g_sortingStamps;
}

int SortingLayers::Rank(std::string_view name) const noexcept {
    int fallback = 0;
    for (size_t i = 0; i < _names.size(); ++i) {
        if (_names[i] == name) {
            return static_cast<int>(i);
        }
        // Insert can put layers before "Default", so its index is looked up: with {"Back",
        // "Default"} an unknown name ranks 1.
        if (_names[i] == "Default") {
            fallback = static_cast<int>(i);
        }
    }
    return fallback;
}

bool SortingLayers::Contains(std::string_view name) const noexcept { return std::find(_names.begin(), _names.end(), name) != _names.end(); }

} // namespace Platform
