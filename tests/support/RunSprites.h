#pragma once

#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteLibrary.h"

namespace Platform::Testing {

// The sprites of the running render system (null in a world without one): what an installer
// hands the templates and components it wires.
inline SpriteLibrary* RunSprites() {
    RenderSystem* render = RenderSystem::TryCurrent();
    return render ? &render->Sprites() : nullptr;
}

} // namespace Platform::Testing
