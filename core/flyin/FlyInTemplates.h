#pragma once

namespace Platform {
class PrefabRegistry;
}

namespace Veltrane::Core {

// The default spawner template of fly-ins ("UI/FlyIn/Spawner"): a UI particle emitter that
// throws the icons out for half a second and pulls them to the attractor.
struct FlyInTemplates {
    static void Register(Platform::PrefabRegistry& prefabs);
};

} // namespace Veltrane::Core
