/*
 * Keeps a two-way table between layer indices and names, and turns lists of names into bit masks.
 * SetName is the one place that writes the table, keeping names unique and the mask of named
 * layers in step with them. The lookups by name, GetMask and the recursive setter all resolve
 * through NameToLayer's linear scan, which is case-sensitive.
 */
#include "platform/scene/LayerNames.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"

namespace Platform {

// Leaves EveryNamedLayer at 0x337: bits 0, 1, 2, 4, 5, 8 and 9.
LayerNames::LayerNames() {
    SetName(0, "Default");
    SetName(1, "TransparentFX");
    SetName(2, "Ignore Raycast");
    SetName(4, "Water");
    SetName(5, "UI");
    SetName(8, "Enemy");
    SetName(9, "3DModelUI");
}

int LayerNames::NameToLayer(std::string_view name) const {
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < Count; ++i) {
        if (_names[i] == name) {
            return i;
        }
    }
    return -1;
}

std::string_view LayerNames::LayerToName(int layer) const {
    if (layer < 0 || layer >= Count) {
        return {};
    }
    // The view points into the table, so renaming this layer can leave it dangling.
    return _names[layer];
}

void LayerNames::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= Count) {
        throw ArgumentOutOfRangeException("Layer index " + std::to_string(layer) + " is outside 0..31");
    }
    if (!name.empty()) {
        int holder = NameToLayer(name);
        // Giving a layer the name it already has passes.
        if (holder >= 0 && holder != layer) {
            throw ArgumentException("Layer name \"" + name + "\" is already used by layer " + std::to_string(holder));
        }
    }
    // Must precede the move below, which leaves `name` unspecified.
    _named = name.empty() ? _named & ~MaskOf(layer) : _named | MaskOf(layer);
    _names[layer] = std::move(name);
}

uint32_t LayerNames::GetMask(std::span<const std::string_view> names) const {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("Unknown layer \"" + std::string(name) + "\" in a layer mask");
            continue;
        }
        mask |= MaskOf(layer);
    }
    return mask;
}

void LayerNames::SetLayerRecursively(GameObject& root, int layer) {
    root.SetLayer(layer);
    for (GameObject* child : root.Children()) {
        SetLayerRecursively(*child, layer);
    }
}

void LayerNames::SetLayerRecursively(GameObject& root, std::string_view layerName) const {
    // Resolved before the walk, so an unknown name changes no object.
    int layer = NameToLayer(layerName);
    if (layer < 0) {
        throw ArgumentException("No layer is named '" + std::string(layerName) + "'");
    }
    SetLayerRecursively(root, layer);
}

} // namespace Platform
