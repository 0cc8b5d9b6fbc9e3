#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Sorting layers of renderers, in draw order ("Default" first and always there). Renderers name
// their layer; an unknown name sorts as "Default".
class SortingLayers {
public:
    SortingLayers();
    // Appends a layer (drawn above those before it); an existing name is left where it is.
    void Add(std::string name);
    // Inserts at `index` (clamped).
    void Insert(size_t index, std::string name);
    // Draw rank of a layer name (that of "Default" when unknown).
    int Rank(std::string_view name) const noexcept;
    bool Contains(std::string_view name) const noexcept;
    const std::vector<std::string>& Names() const noexcept { return _names; }
    // Differs between tables and moves on with every change, so a rank kept with the stamp it
    // was read at stays good while the stamp matches (never 0).
    uint64_t Stamp() const noexcept { return _stamp; }

private:
    std::vector<std::string> _names;
    uint64_t _stamp;
};

} // namespace Platform
