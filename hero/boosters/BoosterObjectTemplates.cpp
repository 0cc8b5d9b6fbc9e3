/*
 * Builds the boosters' board objects and the ball bullets from primitive meshes, particle systems
 * and one drawn sprite. Each Build function adds child objects under a given root and hands back
 * pointers to the parts that are later moved, switched or played. RegisterObjects wraps these
 * builders in prefab functions that add a view and wire the parts into it; RegisterLooks wraps the
 * same builders without a view and switches the parts on itself. The building happens when a
 * prefab function runs, not when it is registered.
 */
#include "hero/boosters/BoosterObjectTemplates.h"

#include "battle/board/ObjectFinder.h"
#include "hero/boosters/BlastWaveEffectView.h"
#include "hero/boosters/BoosterViews.h"
#include "hero/boosters/balls/BallBullets.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteShapes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LayerNames.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/Transform.h"

namespace Veltrane::App::Scenes::Game::BoosterObjectTemplates {

namespace {

// Splits a 0xRRGGBB number into channels from 0 to 1: 0xFF7A20 gives 255, 122 and 32, so about
// 1.0, 0.48 and 0.13. Alpha is not part of the number and comes separately.
glm::vec4 Rgb(int hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

// Gives the object one mesh part centred on its origin and named after it. The colour belongs to
// the whole renderer, so a shape of a second colour needs a child object of its own.
Platform::MeshRenderer& Mesh(Platform::GameObject& object, Platform::MeshShape shape, glm::vec3 size, glm::vec4 color) {
    auto& mesh = object.AddComponent<Platform::MeshRenderer>();
    mesh.SetParts({Platform::MeshPart{object.Name(), shape, glm::vec3(0.0f), size, 0, true}});
    mesh.SetColor(color);
    return mesh;
}

Platform::GameObject& Child(Platform::GameObject& parent, const char* name, glm::vec3 position = glm::vec3(0.0f)) {
    Platform::GameObject& child = parent.CreateChild(name);
    child.GetTransform().SetLocalPosition(position);
    return child;
}

// The boosters' particles start when their show starts, never on their own.
Platform::ParticleSystem& Particles(Platform::GameObject& parent, const char* name, Platform::ParticleSystemSettings settings,
                                    glm::vec3 position = glm::vec3(0.0f)) {
    // The settings come in by value, so a caller can go on changing its own copy and build another
    // system from it, as the rocket indicators do.
    settings.playOnAwake = false;
    return Child(parent, name, position).AddComponent<Platform::ParticleSystem>(settings);
}

// Both circles sit on the star's centre: 0.28 + 0.44 / 2 and 0.43 + 0.14 / 2 are each 0.5.
// Positions and sizes are fractions of the sprite, while the outlines and the line are given
// larger absolute widths.
Platform::SpriteDescription SawBlade() {
    using Platform::Shape;
    Platform::SpriteDescription d;
    d.width = 96;
    d.height = 96;
    d.shapes.push_back(Shape::Star(Rgb(0xD8DDE4), 12, 0.72f).WithOutline(2.0f, Rgb(0x404850)));
    d.shapes.push_back(Shape::Circle(Rgb(0x9AA4B0), {0.28f, 0.28f, 0.44f, 0.44f}).WithOutline(2.0f, Rgb(0x404850)));
    d.shapes.push_back(Shape::Circle(Rgb(0x30363C), {0.43f, 0.43f, 0.14f, 0.14f}));
    d.shapes.push_back(Shape::Line(Rgb(0xFFFFFF, 0.7f), {0.34f, 0.5f}, {0.66f, 0.5f}, 3.0f));
    return d;
}

} // namespace

// Leaves both the sphere and the band switched off, so whoever uses the parts has to turn on the
// one it wants to show. The returned `root` is the band's transform, not the object passed in.
BlastWaveParts BuildBlastWave(Platform::GameObject& root, float bandWidth) {
    BlastWaveParts parts;
    Platform::GameObject& sphere = Child(root, "Sphere");
    Mesh(sphere, Platform::MeshShape::Sphere, glm::vec3(0.9f), Rgb(0x9FE8FF, 0.95f));
    // The core hangs under the sphere, so it moves and switches with it.
    Mesh(Child(sphere, "Core"), Platform::MeshShape::Sphere, glm::vec3(0.5f), Rgb(0xFFFFFF));
    sphere.SetActive(false);
    parts.sphere = &sphere;

    Platform::GameObject& band = Child(root, "Wave");
    // A low wall of air over the band's lanes, brighter at its crest.
    Mesh(band, Platform::MeshShape::Box, {bandWidth, 1.2f, 0.8f}, Rgb(0x7FD4FF, 0.55f));
    // The wall reaches 0.6 above its centre and the crest spans 0.575 to 0.825, so the two overlap
    // slightly and leave no gap.
    Mesh(Child(band, "Crest", {0.0f, 0.7f, 0.0f}), Platform::MeshShape::Box, {bandWidth, 0.25f, 0.9f}, Rgb(0xE8FAFF, 0.9f));
    Platform::ParticleSystemSettings spray;
    spray.duration = 3.0f;
    spray.startLifetime = 0.5f;
    spray.startSpeed = 3.0f;
    spray.startSize = 0.25f;
    spray.emissionRate = 40.0f;
    spray.spreadAngle = 60.0f;
    Particles(band, "Spray", spray, {0.0f, 0.8f, 0.0f});
    band.SetActive(false);
    parts.root = &band.GetTransform();
    return parts;
}

FreezeParts BuildFreeze(Platform::GameObject& root) {
    FreezeParts parts;
    Platform::GameObject& body = Child(root, "Root");
    // Discs narrowing upwards: the vortex's funnel (flat spheres, so that they read from any
    // side).
    const float sizes[] = {1.0f, 0.8f, 0.6f, 0.42f};
    const int colours[] = {0xBFEFFF, 0x9FE0FF, 0xD8F6FF, 0xFFFFFF};
    for (int i = 0; i < 4; ++i) {
        // The discs' centres stand at 0.15, 0.6, 1.05 and 1.5, while their width shrinks from 1.0
        // to 0.42. Both arrays need an entry for each pass of the loop.
        Platform::GameObject& disc = Child(body, "Disc", {0.0f, 0.15f + 0.45f * static_cast<float>(i), 0.0f});
        Mesh(disc, Platform::MeshShape::Sphere, {sizes[i], 0.3f, sizes[i]}, Rgb(colours[i], 0.6f));
    }
    Platform::ParticleSystemSettings snow;
    snow.startLifetime = 1.2f;
    snow.startSpeed = 1.5f;
    snow.startSize = 0.16f;
    snow.emissionRate = 30.0f;
    snow.spreadAngle = 80.0f;
    // Negative gravity makes the flakes drift upwards with the swirl.
    snow.gravityModifier = -0.05f;
    parts.particles.push_back(&Particles(body, "Snow", snow, {0.0f, 0.2f, 0.0f}));
    Platform::ParticleSystemSettings mist;
    mist.startLifetime = 1.6f;
    mist.startSpeed = 0.6f;
    mist.startSize = 0.7f;
    mist.emissionRate = 8.0f;
    mist.spreadAngle = 90.0f;
    parts.particles.push_back(&Particles(body, "Mist", mist));
    // The discs, snow and mist all hang under this transform, so one scale on it widens the whole
    // vortex.
    parts.root = &body.GetTransform();
    return parts;
}

// Everything goes under one "Rockets" child, so a single switch shows or hides the attack. That
// child is returned switched off, and the flash inside it has a switch of its own that also starts
// off.
HyperAttackParts BuildHyperAttack(Platform::GameObject& root) {
    HyperAttackParts parts;
    Platform::GameObject& rockets = Child(root, "Rockets");
    // The marker reaches up to 0.05 + 0.225 = 0.275 and its core only to 0.15, so the core is seen
    // through the half transparent marker.
    Mesh(Child(rockets, "Marker", {0.0f, 0.05f, 0.0f}), Platform::MeshShape::Sphere, {2.0f, 0.45f, 2.0f}, Rgb(0xFF4A2A, 0.45f));
    Mesh(Child(rockets, "MarkerCore", {0.0f, 0.06f, 0.0f}), Platform::MeshShape::Sphere, {0.7f, 0.18f, 0.7f}, Rgb(0xFFE040, 0.8f));
    Platform::GameObject& body = Child(rockets, "RocketBody", {0.0f, 6.0f, 0.0f});
    Mesh(body, Platform::MeshShape::Capsule, {0.35f, 1.3f, 0.35f}, Rgb(0x505862));
    // The flame sits above the body because the rocket comes down: its tail is the upper end.
    Mesh(Child(body, "Flame", {0.0f, 0.85f, 0.0f}), Platform::MeshShape::Sphere, {0.4f, 0.6f, 0.4f}, Rgb(0xFF9A20, 0.9f));
    parts.rocketBody = &body.GetTransform();
    Platform::GameObject& flash = Child(rockets, "Flash", {0.0f, 0.6f, 0.0f});
    Mesh(flash, Platform::MeshShape::Sphere, glm::vec3(2.2f), Rgb(0xFFB030, 0.75f));
    Mesh(Child(flash, "Heart"), Platform::MeshShape::Sphere, glm::vec3(1.1f), Rgb(0xFFF2A0));
    flash.SetActive(false);
    parts.flash = &flash;
    Platform::ParticleSystemSettings rocket;
    // Speed alone carries a rocket 14 * 0.6 = 8.4 units in its life, and gravity adds to that,
    // which covers the 9 units from the emitter down to the ground.
    rocket.startLifetime = 0.6f;
    rocket.startSpeed = 14.0f;
    rocket.startSize = 0.35f;
    rocket.emissionRate = 6.0f;
    rocket.spreadAngle = 6.0f;
    rocket.gravityModifier = 2.0f;
    parts.rocket = &Particles(rockets, "Rocket", rocket, {0.0f, 9.0f, 0.0f});
    // The rockets fall: their emitter points down.
    parts.rocket->GetTransform().SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
    Platform::ParticleSystemSettings blast;
    blast.startLifetime = 0.4f;
    blast.startSpeed = 6.0f;
    blast.startSize = 0.5f;
    // No steady emission: the explosion's particles come in bursts of 24, one for each 0.25 second
    // cycle when the system loops.
    blast.emissionRate = 0.0f;
    blast.burst = 24;
    blast.duration = 0.25f;
    blast.spreadAngle = 85.0f;
    parts.explosion = &Particles(rockets, "Explosion", blast, {0.0f, 0.2f, 0.0f});
    Platform::ParticleSystemSettings marker;
    marker.startLifetime = 0.5f;
    marker.startSpeed = 0.0f;
    marker.startSize = 2.0f;
    marker.emissionRate = 4.0f;
    marker.startDelay = 0.1f;
    parts.indicator = &Particles(rockets, "Indicator", marker, {0.0f, 0.05f, 0.0f});
    // The throbbing indicator reuses the marker settings with a new size and rate, and so keeps
    // the same 0.1 second start delay. PrepareRocketsParticles takes that delay off the duration
    // of both indicators.
    marker.startSize = 2.4f;
    marker.emissionRate = 2.0f;
    parts.indicatorThrobbing = &Particles(rockets, "IndicatorThrobbing", marker, {0.0f, 0.05f, 0.0f});
    Platform::ParticleSystemSettings shadow;
    // One particle, once: the shadow is a single sprite whose life is stretched to the attack by
    // the lifetime multiplier set in PrepareRocketsParticles.
    shadow.looping = false;
    shadow.startLifetime = 1.0f;
    shadow.startSpeed = 0.0f;
    shadow.startSize = 1.2f;
    shadow.emissionRate = 0.0f;
    shadow.burst = 1;
    parts.shadow = &Particles(rockets, "Shadow", shadow, {0.0f, 0.03f, 0.0f});
    rockets.SetActive(false);
    parts.rocketsRoot = &rockets;
    return parts;
}

SawParts BuildSaw(Platform::GameObject& root, Platform::SpriteLibrary& sprites) {
    SawParts parts;
    Platform::GameObject& blade = Child(root, "Blade");
    // The mesh is plain white so that the sprite keeps its own colours.
    auto& mesh = Mesh(blade, Platform::MeshShape::Quad, {1.6f, 1.6f, 0.0f}, glm::vec4(1.0f));
    std::shared_ptr<Platform::Sprite> sprite = sprites.Find(SawBladeSprite);
    // The first saw built draws and registers the sprite; later ones find it under its key and
    // share it.
    mesh.SetSprite(sprite ? sprite : sprites.Register(SawBladeSprite, SawBlade()));
    parts.blade = &blade.GetTransform();
    auto& finder = root.AddComponent<ObjectFinder>();
    // Slightly more than half the 1.6 wide blade, so contact begins just outside the drawn edge.
    finder._radius = 0.9f;
    // The mask has one bit per layer, so the layer's number is turned into a shifted bit. It has
    // to lie between 0 and 31 for the shift to be valid.
    finder._layerMask = 1u << static_cast<uint32_t>(Platform::LayerNames().NameToLayer("Enemy"));
    parts.finder = &finder;
    return parts;
}

// The suffix keeps a preview apart from the pooled object of the same booster: "Boosters/Saw"
// becomes "Boosters/Saw/Look".
std::string LookKey(const std::string& key) { return key + "/Look"; }

void RegisterLooks(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary& sprites) {
    // The first key stands for the whole set, since the four looks are registered together; a
    // second call does nothing.
    if (prefabs.IsRegistered(LookKey(BlastWaveKey))) {
        return;
    }
    prefabs.Register(LookKey(BlastWaveKey), [](Platform::GameObject& root) {
        // The preview has no view to scale the band, so it is built at its full width here.
        BlastWaveParts parts = BuildBlastWave(root, 6.0f);
        parts.sphere->SetActive(true);
        parts.sphere->GetTransform().SetLocalPosition({0.0f, 2.0f, 3.0f});
        parts.root->GetGameObject().SetActive(true);
    });
    prefabs.Register(LookKey(FreezeKey), [](Platform::GameObject& root) {
        FreezeParts parts = BuildFreeze(root);
        parts.root->SetLocalScale({2.5f, 1.0f, 2.5f});
        for (Platform::ParticleSystem* p : parts.particles) {
            // With no view to start them, and play on awake turned off in Particles, the systems
            // would stay silent without this call.
            p->Play();
        }
    });
    prefabs.Register(LookKey(HyperAttackKey), [](Platform::GameObject& root) {
        HyperAttackParts parts = BuildHyperAttack(root);
        parts.rocketsRoot->SetActive(true);
        parts.flash->SetActive(true);
        // The rocket and the flash are shown at once here, so the rocket is moved aside and
        // lowered from 6 to 3.
        parts.rocketBody->SetLocalPosition({-1.5f, 3.0f, 0.0f});
        for (Platform::ParticleSystem* p : {parts.rocket, parts.explosion, parts.indicator, parts.indicatorThrobbing}) {
            p->Play();
        }
    });
    // The prefab function keeps this pointer and uses it whenever a saw is built, so the sprite
    // library has to outlive the registration.
    Platform::SpriteLibrary* library = &sprites;
    prefabs.Register(LookKey(SawKey), [library](Platform::GameObject& root) { BuildSaw(root, *library); });
}

void RegisterObjects(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary& sprites) {
    // As with the looks, one key answers for the whole set, here including the three ball bullets.
    if (prefabs.IsRegistered(BlastWaveKey)) {
        return;
    }
    prefabs.Register(BlastWaveKey, [](Platform::GameObject& root) {
        BlastWaveParts parts = BuildBlastWave(root, 2.0f);
        auto& view = root.AddComponent<BlastWaveEffectView>();
        view.ActiveAbilityType = App::AbilityType::BlastWave;
        view._sphere = parts.sphere;
        view.SetRoot(parts.root);
        // The band's mesh is one lane wide: the wave widens with the band.
        for (int ways = 1; ways <= 8; ++ways) {
            // A band over 3 lanes takes an x scale of 3, which turns the 2.0 wide mesh into one
            // 6.0 wide. Bands of 1 to 8 lanes have an entry.
            view._blastWaveViewConfigs.push_back({ways, {static_cast<float>(ways), 1.0f, 1.0f}, {0.0f, 0.6f, 0.0f}});
        }
    });
    prefabs.Register(FreezeKey, [](Platform::GameObject& root) {
        FreezeParts parts = BuildFreeze(root);
        auto& view = root.AddComponent<FreezeBoosterView>();
        view.ActiveAbilityType = App::AbilityType::Freeze;
        view._root = parts.root;
        view._allParticles = parts.particles;
        // The same systems go into two lists: the view plays and pauses those in _allParticles,
        // and the base class sets the simulation speed of those in _particleSystems.
        view._particleSystems = parts.particles;
    });
    prefabs.Register(HyperAttackKey, [](Platform::GameObject& root) {
        HyperAttackParts parts = BuildHyperAttack(root);
        auto& view = root.AddComponent<HyperAttackEffectView>();
        view.ActiveAbilityType = App::AbilityType::HyperAttack;
        view._rocketsRoot = parts.rocketsRoot;
        view._rocketParticle = parts.rocket;
        view._rocketsExplosionParticle = parts.explosion;
        view._rocketIndicatorThrobbingParticle = parts.indicatorThrobbing;
        view._rocketIndicatorParticle = parts.indicator;
        view._rocketIndicatorShadowParticle = parts.shadow;
        // This list is what the base class keeps at the battle clock's speed; it includes the
        // shadow, which Playing leaves out.
        view._particleSystems = {parts.rocket, parts.explosion, parts.indicatorThrobbing, parts.indicator, parts.shadow};
        parts.rocketsRoot->SetActive(false);
    });
    Platform::SpriteLibrary* library = &sprites;
    prefabs.Register(SawKey, [library](Platform::GameObject& root) {
        SawParts parts = BuildSaw(root, *library);
        auto& view = root.AddComponent<SawBoosterView>();
        view.ActiveAbilityType = App::AbilityType::Saw;
        view._objectFinder = parts.finder;
        // The view moves the root along the path and turns only this child, so the spin does not
        // affect the path.
        view._rotateObject = parts.blade;
    });
    // What differs between the three balls; the rest of the bullet is built alike below.
    struct Ball {
        const char* key;
        BulletType type;
        int colour;
        Core::SoundsType sound;
    };
    for (const Ball& ball : {Ball{BallBullets::FireBallKey, BulletType::FireBall, 0xFF7A20, Core::SoundsType::FireBallProjectile},
                             Ball{BallBullets::IceBallKey, BulletType::IceBall, 0x9FE8FF, Core::SoundsType::IceBallProjectile},
                             Ball{BallBullets::ToxicBallKey, BulletType::ToxicBall, 0x8CE03A, Core::SoundsType::ToxicBallProjectile}}) {
        // The ball is captured by copy, because the list the loop runs over is gone by the time a
        // bullet is built.
        prefabs.Register(ball.key, [ball](Platform::GameObject& root) {
            BallBullet* bullet = nullptr;
            switch (ball.type) {
            case BulletType::FireBall: bullet = &root.AddComponent<FireBallBullet>(); break;
            case BulletType::IceBall: bullet = &root.AddComponent<IceBallBullet>(); break;
            // The bullet's class has to agree with its type, and any type without a case of its
            // own becomes a toxic ball.
            default: bullet = &root.AddComponent<ToxicBallBullet>(); break;
            }
            bullet->_bulletType = ball.type;
            bullet->_launchSound = ball.sound;
            auto& collider = root.AddComponent<Platform::SphereCollider>();
            collider.SetRadius(0.2f);
            collider.SetEnabled(false); // found by its own sweeps only
            bullet->_collider = &collider;
            bullet->_bordersMin = {-30.0f, -2.0f, -60.0f};
            bullet->_bordersMax = {30.0f, 30.0f, 60.0f};
            bullet->_restrictionsMin = {0.0f, 0.3f, 0.0f};
            bullet->_restrictionsMax = {0.0f, 8.0f, 0.0f};
            Mesh(root, Platform::MeshShape::Sphere, glm::vec3(0.6f), Rgb(ball.colour));
            Platform::ParticleSystemSettings trail;
            trail.looping = true;
            trail.startLifetime = 0.3f;
            trail.startSpeed = 0.3f;
            trail.startSize = 0.2f;
            trail.emissionRate = 40.0f;
            Platform::ParticleSystem& particles = Particles(root, "Trail", trail);
            // The trail starts switched off. The bullet gets both its object, to switch it, and
            // its particle system, to keep it at the clock's speed.
            particles.GetGameObject().SetActive(false);
            bullet->_particle = &particles.GetGameObject();
            bullet->_particleSystems = {&particles};
        });
    }
}

} // namespace Veltrane::App::Scenes::Game::BoosterObjectTemplates
