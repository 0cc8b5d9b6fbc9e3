#pragma once

#include "platform/async/Task.h"
#include "platform/io/AssetLoader.h"
#include "platform/io/AssetReference.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform {
class Image;
class SpriteRenderer;
} // namespace Platform

namespace Veltrane::Core {

// Thin operations over an asset loader (the caller's, given to it in Construct) by asset
// reference. They pass on whatever the loader reports (a missing key fails the load) and add no
// retries.
struct AssetReferenceExtensions {
    // One asset and its load handle; the load is held for as long as the handle lives.
    template <class T>
    static Platform::Task<std::pair<std::shared_ptr<T>, Platform::AssetHandle>>
    LoadAssetReferenceWithHandle(Platform::AssetLoader& loader, Platform::AssetReference assetReference) {
        Platform::AssetHandle handle = co_await loader.LoadAsync(assetReference.RuntimeKey);
        std::shared_ptr<T> asset = handle.Get<T>();
        co_return std::make_pair(std::move(asset), std::move(handle));
    }

    // One asset; the load is given back once it returns (the pointer keeps the asset alive).
    template <class T>
    static Platform::Task<std::shared_ptr<T>> LoadAssetReference(Platform::AssetLoader& loader, Platform::AssetReference assetReference) {
        auto loaded = co_await LoadAssetReferenceWithHandle<T>(loader, std::move(assetReference));
        co_return loaded.first;
    }

    // Every asset of the references (a key named twice is held once) and the handle of the load.
    template <class T>
    static Platform::Task<std::pair<std::vector<std::shared_ptr<T>>, Platform::AssetHandle>>
    LoadAllAssetReferencesWithHandle(Platform::AssetLoader& loader, std::vector<Platform::AssetReference> references) {
        std::vector<std::string> keys;
        keys.reserve(references.size());
        for (auto& reference : references) {
            keys.push_back(std::move(reference.RuntimeKey));
        }
        Platform::AssetHandle handle = co_await loader.LoadManyAsync(std::move(keys));
        std::vector<std::shared_ptr<T>> assets = handle.All<T>();
        co_return std::make_pair(std::move(assets), std::move(handle));
    }

    // The same; the load is given back once it returns.
    template <class T>
    static Platform::Task<std::vector<std::shared_ptr<T>>> LoadAllAssetReferences(Platform::AssetLoader& loader,
                                                                                  std::vector<Platform::AssetReference> references) {
        auto loaded = co_await LoadAllAssetReferencesWithHandle<T>(loader, std::move(references));
        co_return std::move(loaded.first);
    }

    // Loads the sprite of the reference and gives it to the image or the sprite renderer; no
    // sprite leaves the target as it was and logs "... is not valid Sprite". The load is held for
    // as long as the target lives.
    static Platform::Task<> SetSpriteReference(Platform::Image& image, Platform::AssetLoader& loader,
                                               Platform::AssetReference assetReference);
    static Platform::Task<> SetSpriteReference(Platform::SpriteRenderer& spriteRenderer, Platform::AssetLoader& loader,
                                               Platform::AssetReference assetReference);
};

} // namespace Veltrane::Core
