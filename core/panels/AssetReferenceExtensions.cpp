#include "core/panels/AssetReferenceExtensions.h"

#include "platform/base/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"

namespace Veltrane::Core {

namespace {

// Loads the sprite; once it is there (and the target still lives) hands it to `apply` and ties
// the load to the target's life.
template <class Target>
Platform::Task<> SetSprite(Target& target, Platform::AssetLoader& loader, Platform::AssetReference assetReference) {
    Platform::Ref<Target> ref(target);
    auto [sprite, handle] = co_await AssetReferenceExtensions::LoadAssetReferenceWithHandle<Platform::Sprite>(loader, assetReference);
    Target* alive = ref.Get();
    if (!sprite || alive == nullptr) {
        if (!sprite) {
            // Our references hold no asset of their own, so no name comes before the text.
            Platform::Log::Error(" is not valid Sprite");
        }
        co_return;
    }
    alive->SetSprite(sprite);
    alive->Lifetime().Keep(std::move(handle));
}

} // namespace

Platform::Task<> AssetReferenceExtensions::SetSpriteReference(Platform::Image& image, Platform::AssetLoader& loader,
                                                              Platform::AssetReference assetReference) {
    return SetSprite(image, loader, std::move(assetReference));
}

Platform::Task<> AssetReferenceExtensions::SetSpriteReference(Platform::SpriteRenderer& spriteRenderer, Platform::AssetLoader& loader,
                                                              Platform::AssetReference assetReference) {
    return SetSprite(spriteRenderer, loader, std::move(assetReference));
}

} // namespace Veltrane::Core
