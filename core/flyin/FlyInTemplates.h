#pragma once

namespace Platform {
class GameObject;
class PrefabRegistry;
} // namespace Platform

namespace Veltrane::Core {

// The default spawner template of fly-ins ("UI/FlyIn/Spawner"): a UI particle emitter that
// throws the icons out for half a second and pulls them to the attractor.
struct FlyInTemplates {
    static void Register(Platform::PrefabRegistry& prefabs);
    // Makes the start scene's fly-in root a canvas over the system panels (the icons fly over
    // every screen) and registers the template.
    static void BuildSpawnersRoot(Platform::GameObject& spawnersRoot);
};

} // namespace Veltrane::Core
