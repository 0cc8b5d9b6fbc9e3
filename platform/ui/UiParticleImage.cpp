/*
 * Draws an emitter's particles as UI items, one sprite or quad each. Populate looks the emitter up
 * on its own object at each call and keeps no pointer to it, while SpriteFor caches the sprite by
 * key between draws. The particles share one colour and one world-to-local matrix, both computed
 * before the loop.
 */
#include "platform/ui/UiParticleImage.h"

#include "platform/anim/UiParticleEmitter.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

UiParticleImage::UiParticleImage() { SetRaycastTarget(false); }

const Sprite* UiParticleImage::SpriteFor(const std::string& key) {
    // A failed lookup is repeated at the next call, so a sprite that becomes available later is
    // picked up. An empty key is not looked up.
    if (key != _spriteKey || (_sprite == nullptr && !key.empty())) {
        _spriteKey = key;
        RenderSystem* render = RenderSystem::TryCurrent();
        _sprite = render != nullptr && !key.empty() ? render->Sprites().Find(key) : nullptr;
    }
    return _sprite.get();
}

void UiParticleImage::Populate(DrawList& list, const UiDrawContext& context) {
    const UiParticleEmitter* emitter = GetGameObject().GetComponent<UiParticleEmitter>();
    if (emitter == nullptr || emitter->Particles().empty()) {
        return;
    }
    const Sprite* sprite = SpriteFor(emitter->Sprite());
    const glm::vec4 color = DrawColor(context);
    const glm::mat4 toLocal = GetRectTransform().WorldToLocalMatrix();
    for (const UiParticle& particle : emitter->Particles()) {
        // Particles fly in world space; the placement works from this element's local space.
        const glm::vec3 local = glm::vec3(toLocal * glm::vec4(particle.position, 1.0f));
        // Centred on the particle: local (10, 20) with size (4, 6) gives a rect starting at (8,
        // 17).
        const Rect rect(local.x - particle.size.x * 0.5f, local.y - particle.size.y * 0.5f, particle.size.x, particle.size.y);
        const ScreenPlacement placement = Place(rect, context);
        DrawItem& item = sprite != nullptr ? list.AddSprite(placement.rect, *sprite, color) : list.AddQuad(placement.rect, color);
        Finish(item, placement);
    }
}

} // namespace Platform
