#include "platform/physics/PhysicsLayers.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

namespace Platform {

PhysicsLayers::PhysicsLayers() {
    _names[0] = "Default";
    _names[1] = "TransparentFX";
    _names[2] = "Ignore Raycast";
    _names[4] = "Water";
    _names[5] = "UI";
    _names[8] = "Enemy";
    _names[9] = "3DModelUI";
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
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

std::string_view PhysicsLayers::LayerToName(int layer) const {
    if (layer < 0 || layer >= Count) {
        return {};
    }
    return _names[layer];
}

void PhysicsLayers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= Count) {
        throw ArgumentOutOfRangeException("Physics layer index " + std::to_string(layer) + " is outside 0..31");
    }
    if (!name.empty()) {
        int holder = NameToLayer(name);
        if (holder >= 0 && holder != layer) {
            throw ArgumentException("Physics layer name \"" + name + "\" is already used by layer " +
                                    std::to_string(holder));
        }
    }
    _names[layer] = std::move(name);
}

uint32_t PhysicsLayers::GetMask(std::span<const std::string_view> names) const {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("Unknown physics layer \"" + std::string(name) + "\" in a layer mask");
            continue;
        }
        mask |= MaskOf(layer);
    }
    return mask;
}

uint32_t PhysicsLayers::EveryNamedLayer() const {
    uint32_t mask = 0;
    for (int i = 0; i < Count; ++i) {
        if (!_names[i].empty()) {
            mask |= MaskOf(i);
        }
    }
    return mask;
}

} // namespace Platform
