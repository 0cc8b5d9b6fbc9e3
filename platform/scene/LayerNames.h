#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace Platform {

class GameObject;

// The 32 object layers: an index 0..31 with an optional name. A mask is a bit set of layer
// indices (bit i = layer i). Physics queries and camera culling read the same table (the run
// shares one); a test can make its own and rename layers freely.
//
// A new table names "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5,
// "Enemy" 8 and "3DModelUI" 9; the game may name the rest.
class LayerNames {
public:
    static constexpr int Count = 32;
    static constexpr int DefaultLayer = 0;
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int UILayer = 5;
    static constexpr uint32_t AllLayers = 0xFFFF'FFFFu;
    // What a query with no explicit mask looks at: every layer but "Ignore Raycast".
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << IgnoreRaycastLayer);

    LayerNames();

    static constexpr uint32_t MaskOf(int layer) { return layer >= 0 && layer < Count ? (1u << static_cast<uint32_t>(layer)) : 0u; }
    static constexpr bool Contains(uint32_t mask, int layer) { return (mask & MaskOf(layer)) != 0; }

    // -1 when no layer has that name (the empty name never matches).
    int NameToLayer(std::string_view name) const;
    // The empty text for an unnamed layer or an index outside 0..31.
    std::string_view LayerToName(int layer) const;

    // Names (or, with an empty name, unnames) a layer. A bad index throws
    // ArgumentOutOfRangeException; a name already held by another layer throws ArgumentException.
    void SetName(int layer, std::string name);

    // The mask of the named layers. An unknown name adds no bit and logs a warning, since a
    // silently empty mask makes every query miss.
    uint32_t GetMask(std::span<const std::string_view> names) const;
    uint32_t GetMask(std::initializer_list<std::string_view> names) const {
        return GetMask(std::span<const std::string_view>(names.begin(), names.size()));
    }

    // Every layer whose name is not empty.
    uint32_t EveryNamedLayer() const noexcept { return _named; }

    // Sets the layer of `root` and of every descendant, depth first.
    static void SetLayerRecursively(GameObject& root, int layer);
    // By name; an unknown name throws ArgumentException naming it.
    void SetLayerRecursively(GameObject& root, std::string_view layerName) const;

private:
    std::array<std::string, Count> _names;
    // Kept as the names change: a flying bullet's cast asks for it every frame.
    uint32_t _named = 0;
};

} // namespace Platform
