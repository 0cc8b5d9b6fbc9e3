#include "platform/render/RenderLayers.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace Platform {

RenderLayers::RenderLayers() {
    _names[0] = "Default";
    _names[1] = "TransparentFX";
    _names[2] = "Ignore Raycast";
    _names[4] = "Water";
    _names[5] = "UI";
    _names[8] = "Enemy";
    _names[9] = "3DModelUI";
}

int RenderLayers::NameToLayer(std::string_view name) const {
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < Count; ++i) {
        if (_names[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string_view RenderLayers::LayerToName(int layer) const {
    if (layer < 0 || layer >= Count) {
        return {};
    }
    return _names[static_cast<size_t>(layer)];
}

void RenderLayers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= Count) {
        throw ArgumentOutOfRangeException("Layer index " + std::to_string(layer) + " is outside 0..31");
    }
    int holder = NameToLayer(name);
    if (holder >= 0 && holder != layer) {
        throw ArgumentException("Layer name '" + name + "' is already used by layer " + std::to_string(holder));
    }
    _names[static_cast<size_t>(layer)] = std::move(name);
}

uint32_t RenderLayers::GetMask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Warning("Unknown render layer '" + std::string(n) + "' left out of a mask");
            continue;
        }
        mask |= MaskOf(layer);
    }
    return mask;
}

void RenderLayers::SetLayerRecursively(GameObject& root, int layer) {
    root.SetLayer(layer);
    for (GameObject* child : root.Children()) {
        SetLayerRecursively(*child, layer);
    }
}

void RenderLayers::SetLayerRecursively(GameObject& root, std::string_view layerName) const {
    int layer = NameToLayer(layerName);
    if (layer < 0) {
        throw ArgumentException("No render layer is named '" + std::string(layerName) + "'");
    }
    SetLayerRecursively(root, layer);
}

SortingLayers::SortingLayers() {
    _names.emplace_back("Default");
}

void SortingLayers::Add(std::string name) {
    if (!Contains(name)) {
        _names.push_back(std::move(name));
    }
}

void SortingLayers::Insert(size_t index, std::string name) {
    if (Contains(name)) {
        return;
    }
    index = std::min(index, _names.size());
    _names.insert(_names.begin() + static_cast<std::ptrdiff_t>(index), std::move(name));
}

int SortingLayers::Rank(std::string_view name) const noexcept {
    int fallback = 0;
    for (size_t i = 0; i < _names.size(); ++i) {
        if (_names[i] == name) {
            return static_cast<int>(i);
        }
        if (_names[i] == "Default") {
            fallback = static_cast<int>(i);
        }
    }
    return fallback;
}

bool SortingLayers::Contains(std::string_view name) const noexcept {
    return std::find(_names.begin(), _names.end(), name) != _names.end();
}

} // namespace Platform
