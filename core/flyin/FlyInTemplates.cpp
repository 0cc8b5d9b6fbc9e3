/*
 * Defines the default fly-in template in code and prepares the object that spawners are parented
 * to. Register stores a builder that assembles the emitter, its image and the spawner on a given
 * root; BuildSpawnersRoot calls it before making the canvas.
 */
#include "core/flyin/FlyInTemplates.h"

#include "core/flyin/BaseRefillingAttractor.h"
#include "core/flyin/BaseRefillingSpawner.h"
#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "platform/anim/UiParticleEmitter.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiParticleImage.h"

namespace Veltrane::Core {

void FlyInTemplates::Register(Platform::PrefabRegistry& prefabs) {
    // Makes a repeated call harmless, and keeps a template already registered under this name.
    if (prefabs.IsRegistered(BaseRefillingAttractor::DefaultSpawnerTemplate)) {
        return;
    }
    prefabs.Register(BaseRefillingAttractor::DefaultSpawnerTemplate, [](Platform::GameObject& root) {
        root.SetName("RefillingSpawner");
        root.AddComponent<Platform::RectTransform>().SetSizeDelta({10.0f, 10.0f});
        Platform::UiParticleEmitterSettings settings;
        // The width is final, but the spawner's Initialize replaces the height to match the icon's
        // proportions.
        settings.startSizeWidth = Platform::ParticleCurve::Constant(72.0f);
        settings.startSizeHeight = Platform::ParticleCurve::Constant(72.0f);
        // Half a second of emission: at the capped rate of 40 a second, at most 20 icons fly.
        settings.duration = 0.5f;
        settings.lifetime = 0.9f;
        settings.spread = 160.0f;
        settings.attractionStart = 0.3f;
        auto& emitter = root.AddComponent<Platform::UiParticleEmitter>(settings);
        root.AddComponent<Platform::UiParticleImage>();
        auto& spawner = root.AddComponent<RefillingSpawner>();
        // Without this link the spawner's Initialize stops early and sets no sprite, target or
        // callbacks.
        spawner.ParticleEmitter = &emitter;
    });
}

void FlyInTemplates::BuildSpawnersRoot(Platform::GameObject& spawnersRoot) {
    Register(spawnersRoot.GetEngine().Prefabs());
    spawnersRoot.AddComponent<Platform::RectTransform>();
    UiKit::MakeCanvas(spawnersRoot, Theme::SystemCanvasOrder + 1);
}

} // namespace Veltrane::Core
