#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class GameObject;

// Names of the 32 object layers as the drawing sees them (cameras cull by them). A new table
// names "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5, "Enemy" 8 and
// "3DModelUI" 9 - the same defaults as the physics layers.
class RenderLayers {
public:
    static constexpr int Count = 32;
    RenderLayers();

    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    // Empty for an unnamed layer or an index outside 0..31.
    std::string_view LayerToName(int layer) const;
    // Bad index: ArgumentOutOfRangeException; a name held by another layer: ArgumentException.
    void SetName(int layer, std::string name);
    // Mask of the named layers (unknown names add nothing and are logged).
    uint32_t GetMask(std::initializer_list<std::string_view> names) const;

    static constexpr uint32_t MaskOf(int layer) {
        return layer >= 0 && layer < Count ? (1u << static_cast<uint32_t>(layer)) : 0u;
    }

    // Sets the layer of `root` and of every descendant, depth first.
    static void SetLayerRecursively(GameObject& root, int layer);
    // By name; an unknown name throws ArgumentException naming it.
    void SetLayerRecursively(GameObject& root, std::string_view layerName) const;

private:
    std::array<std::string, Count> _names;
};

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

private:
    std::vector<std::string> _names;
};

} // namespace Platform
