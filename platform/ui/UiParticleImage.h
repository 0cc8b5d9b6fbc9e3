#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

#include <memory>
#include <string>

namespace Platform {

class UiParticleEmitter;

// Draws the particles of the UiParticleEmitter on its object, each as the emitter's sprite (a
// plain quad in the graphic's colour when the sprite is unknown) at the particle's size, in the
// canvas order of the object. It catches no pointer.
class UiParticleImage : public Graphic {
public:
    UiParticleImage();

    void Populate(DrawList& list, const UiDrawContext& context) override;

private:
    const Sprite* SpriteFor(const std::string& key);

    std::string _spriteKey;
    std::shared_ptr<Sprite> _sprite;
};

} // namespace Platform
