#pragma once

#include <string>
#include <utility>

namespace Platform {

// An authored reference to an asset of the asset loader (a panel template, a sprite, a clip):
// its runtime key. An empty key is an unset reference.
struct AssetReference {
    std::string RuntimeKey;

    AssetReference() = default;
    explicit AssetReference(std::string runtimeKey) : RuntimeKey(std::move(runtimeKey)) {}

    bool RuntimeKeyIsValid() const noexcept { return !RuntimeKey.empty(); }
    bool operator==(const AssetReference&) const = default;
};

} // namespace Platform
