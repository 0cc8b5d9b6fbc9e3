/*
 * Builds the hero's side of a battle in code: bullets, hit effects and floating texts as
 * registered templates, the hero and the drone as objects placed straight on the board. Register
 * paints the pictures once and stores a builder per key; the builders assemble an object from the
 * small helpers in the unnamed namespace. BuildHero and BuildDrone instead create components at
 * once, link them by reference from animator to controller to view, and fill in the board's fields
 * for the aiming path, the arrow and the drone. BuildHero needs the board's PlayerView to be set
 * beforehand.
 */
#include "hero/HeroTemplates.h"

#include "battle/board/BoardController.h"
#include "battle/fx/FXObject.h"
#include "battle/texts/TweenTextObject.h"
#include "hero/PlayerAnimationController.h"
#include "hero/PlayerView.h"
#include "hero/bullets/Bullet.h"
#include "hero/drone/DroneView.h"
#include "meta/MetaArt.h"
#include "meta/equipment/EquipmentViews.h"
#include "meta/equipment/InGameEquipmentsController.h"
#include "platform/anim/AnimatorController.h"
#include "platform/base/Maths.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteShapes.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

namespace Veltrane::App::Scenes::Game {

namespace {

// The menu model is 2.1 units tall; on the board it stands a little taller than the units.
constexpr float HeroModelScale = 1.1f;

using Platform::Shape;

// Splits a 0xRRGGBB number into channels between 0 and 1: 0xFFE070 gives 255, 224 and 112, so
// about 1.0, 0.88 and 0.44. Alpha is separate, and the top eight bits of the number are ignored.
glm::vec4 Rgb(unsigned hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

std::shared_ptr<Platform::Sprite> Picture(Platform::SpriteLibrary& sprites, const std::string& key,
                                          const std::function<void(Platform::SpriteDescription&)>& paint) {
    // The key decides alone: when a sprite is already registered under it, paint is not run. Two
    // different pictures must therefore not share a key, or the second would show up as the first.
    if (auto found = sprites.Find(key)) {
        return found;
    }
    Platform::SpriteDescription d;
    paint(d);
    return sprites.Register(key, d);
}

// A quad that always faces the camera.
Platform::MeshRenderer& Billboard(Platform::GameObject& object, std::shared_ptr<Platform::Sprite> sprite, glm::vec2 size) {
    auto& renderer = object.AddComponent<Platform::MeshRenderer>();
    renderer.SetParts({Platform::MeshPart{"Quad", Platform::MeshShape::Quad, glm::vec3(0.0f), {size.x, size.y, 0.0f}, 0, true}});
    renderer.SetSprite(std::move(sprite));
    return renderer;
}

// A one-shot burst: with a zero emission rate the particles come from the burst count, and their
// lifetime equals the duration, so they end together with the effect. A speed of 4 and a duration
// of 0.2 let a particle travel about 0.8 units.
Platform::ParticleSystem& Burst(Platform::GameObject& object, float duration, int count, float speed, float size) {
    Platform::ParticleSystemSettings settings;
    settings.duration = duration;
    settings.looping = false;
    settings.startLifetime = duration;
    settings.startSpeed = speed;
    settings.startSize = size;
    settings.burst = count;
    settings.emissionRate = 0.0f;
    settings.spreadAngle = 70.0f;
    return object.AddComponent<Platform::ParticleSystem>(settings);
}

// The hero's animator: equip, then idle; shoot and reload flags; the two aim angles.
std::shared_ptr<const Platform::AnimatorController> HeroAnimator() {
    // Parsed on the first call and shared by later ones. Shoot can interrupt other states while
    // IsShoot is set and falls back to Idle after its 0.15-second clip; Reload is entered from
    // Idle alone and loops until IsReload is cleared. No transition leads to Equip, so it plays
    // when it is started directly.
    static const auto controller = Platform::AnimatorController::FromJson(nlohmann::json::parse(R"({
        "name": "Hero",
        "parameters": [{"name": "HorAimAngle", "type": "Float"}, {"name": "VerAimAngle", "type": "Float"},
                       {"name": "IsShoot", "type": "Bool"}, {"name": "IsReload", "type": "Bool"}],
        "clips": [{"name": "Hero_Equip", "length": 1.0}, {"name": "Hero_Idle", "length": 1.0},
                  {"name": "Hero_Shoot", "length": 0.15}, {"name": "Hero_Reload", "length": 1.0}],
        "layers": [{"name": "BaseLayer", "defaultState": "Idle",
            "states": [{"name": "Equip", "clip": "Hero_Equip"}, {"name": "Idle", "clip": "Hero_Idle", "loop": true},
                       {"name": "Shoot", "clip": "Hero_Shoot"}, {"name": "Reload", "clip": "Hero_Reload", "loop": true}],
            "transitions": [{"from": "Equip", "to": "Idle", "exitTime": 1},
                            {"anyState": true, "to": "Shoot", "conditions": [{"parameter": "IsShoot", "mode": "If"}]},
                            {"from": "Shoot", "to": "Idle", "exitTime": 1},
                            {"from": "Idle", "to": "Reload", "conditions": [{"parameter": "IsReload", "mode": "If"}]},
                            {"from": "Reload", "to": "Idle", "conditions": [{"parameter": "IsReload", "mode": "IfNot"}]}]}]
    })"));
    return controller;
}

// Builds both kinds of floating text on a world-space canvas; the flag picks the component type
// and the set of sizes, colours and shifts, and the rest is shared.
void FloatingText(Platform::GameObject& root, bool combo) {
    auto& canvas = root.AddComponent<Platform::Canvas>();
    canvas.SetRenderMode(Platform::CanvasRenderMode::WorldSpace);
    // At the scale set below, 400 by 120 canvas units become 8.8 by 2.64 world units; the font
    // sizes further down are shrunk by the same scale.
    canvas.GetRectTransform().SetSizeDelta({400.0f, 120.0f});
    // Large enough to read over a unit seen from the battle camera's distance.
    canvas.GetRectTransform().SetLocalScale(glm::vec3(0.022f));
    TweenTextObject& text =
        combo ? static_cast<TweenTextObject&>(root.AddComponent<KillStreaksTweenTextObject>()) : root.AddComponent<TweenTextObject>();
    Platform::GameObject& labelObject = root.CreateChild("Label");
    auto& label = labelObject.AddComponent<Platform::Text>();
    label.GetRectTransform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    label.GetRectTransform().SetSizeDelta({0.0f, 0.0f});
    label.SetAlignment(Platform::TextAlign::MiddleCenter);
    label.SetBold(true);
    // Floating texts never take the pointer: aiming goes on through them.
    label.SetRaycastTarget(false);
    text._damageCountText = &label;
    text._finishPositionShift = {0.0f, 1.4f, 0.0f};
    text._xPositionRange = 0.4f;
    text.FontScaleCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Stays at 0 until 0.6 and then climbs to 1. The start colours below are opaque and the end
    // colours fully transparent, so this keeps the text readable before it fades.
    text.ColorSpeedCurve = Platform::AnimationCurve{{0.0f, 0.0f}, {0.6f, 0.0f}, {1.0f, 1.0f}};
    // Leaves 0 with a slope of 2 and arrives at 1 with a slope of 0, so the text rises fast and
    // settles; halfway through, the curve is already at 0.75.
    text.SpeedCurve = Platform::AnimationCurve{{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    if (combo) {
        text.TextFXType = TextFXType::Double;
        text._defaultFontStartSize = 70.0f;
        text._defaultFontFinishSize = 56.0f;
        text._startDefaultColor = Platform::Color(1.0f, 0.85f, 0.2f, 1.0f);
        text._endDefaultColor = Platform::Color(1.0f, 0.5f, 0.1f, 0.0f);
        // Over the body, under the damage numbers that rise from the head: above them it would
        // pass under the top bar for a unit in the far rows.
        text._startPositionShift = {0.0f, -1.3f, 0.0f};
        // Replaces the shift of 1.4 set above: a combo text moves from -1.3 to -0.7, a climb of
        // 0.6 that keeps it below the damage numbers.
        text._finishPositionShift = {0.0f, -0.7f, 0.0f};
        text.Duration = 1.0f;
    } else {
        text.TextFXType = TextFXType::DefaultDamage;
        text._defaultFontStartSize = 44.0f;
        text._defaultFontFinishSize = 34.0f;
        text._startDefaultColor = Platform::Color(1.0f, 1.0f, 1.0f, 1.0f);
        text._endDefaultColor = Platform::Color(1.0f, 1.0f, 1.0f, 0.0f);
        text._criticalStartFontSize = 64.0f;
        text._criticalFinishFontSize = 48.0f;
        text._criticalStartColor = Platform::Color(1.0f, 0.3f, 0.2f, 1.0f);
        text._criticalEndColor = Platform::Color(1.0f, 0.1f, 0.1f, 0.0f);
        text.Duration = 0.8f;
    }
}

// Shared start of the timed effects: adds the component, marks it to stop by duration and starts
// the _effects list with the root's particles. Callers with further particle systems append them
// afterwards, since the assignment here replaces whatever the list held.
template <class TEffect>
TEffect& Effect(Platform::GameObject& root, FXType type, float duration, int count, float speed) {
    auto& fx = root.AddComponent<TEffect>();
    fx._fxType = type;
    fx._stopByDuration = true;
    fx._particleSystem = &Burst(root, duration, count, speed, 0.15f);
    fx._effects = {fx._particleSystem};
    return fx;
}

// A picture that stands in the effect for as long as it lasts (particles are not drawn).
void Flash(Platform::GameObject& at, std::shared_ptr<Platform::Sprite> sprite, float size) {
    Billboard(at.CreateChild("Flash"), std::move(sprite), {size, size});
}

// A burst of one colour: a glowing disc with a bright core and a rim of sparks.
std::shared_ptr<Platform::Sprite> BurstPicture(Platform::SpriteLibrary& sprites, const std::string& key, unsigned core, unsigned rim) {
    return Picture(sprites, key, [core, rim](Platform::SpriteDescription& d) {
        d.width = 64;
        d.height = 64;
        // Shapes are listed from back to front: the star, the disc over it, the core last. Both
        // circle boxes are centred, as 0.18 + 0.64 / 2 and 0.32 + 0.36 / 2 are 0.5.
        d.shapes.push_back(Shape::Star(Rgb(rim, 0.7f), 8, 0.55f));
        d.shapes.push_back(Shape::Circle(Rgb(rim, 0.85f), {0.18f, 0.18f, 0.64f, 0.64f}));
        d.shapes.push_back(Shape::Circle(Rgb(core), {0.32f, 0.32f, 0.36f, 0.36f}));
    });
}

// An impact whose glow sits where the hit lands: the unit's view moves it to its damage point.
void Impact(Platform::GameObject& root, FXType type, std::shared_ptr<Platform::Sprite> sprite, float size, float duration) {
    auto& fx = Effect<AttackPositionFXObject>(root, type, duration, 8, 3.0f);
    Platform::GameObject& glow = root.CreateChild("Glow");
    // The glow is a single particle with no speed, so it stays where its object is put. The
    // picture hangs on the same object and moves with it, while the sparks stay at the root.
    fx._attackGlow = &Burst(glow, duration, 1, 0.0f, 0.6f);
    fx._effects.push_back(fx._attackGlow);
    Flash(glow, std::move(sprite), size);
}

// What stays on a unit until its owner ends it (a stun, a poison cloud): looping particles and a
// picture, no end of its own.
template <class TEffect>
void Lasting(Platform::GameObject& root, FXType type, std::shared_ptr<Platform::Sprite> sprite, glm::vec3 at, float size) {
    auto& fx = root.AddComponent<TEffect>();
    fx._fxType = type;
    fx._stopByDuration = false;
    Platform::GameObject& body = root.CreateChild("Body");
    body.GetTransform().SetLocalPosition(at);
    Platform::ParticleSystemSettings settings;
    settings.looping = true;
    settings.duration = 1.0f;
    settings.startLifetime = 0.6f;
    settings.startSpeed = 0.5f;
    settings.startSize = 0.2f;
    // Eight particles a second living 0.6 seconds leave about five alive at a time.
    settings.emissionRate = 8.0f;
    Platform::ParticleSystem& particles = body.AddComponent<Platform::ParticleSystem>(settings);
    fx._effects = {&particles};
    fx._particles = {&particles};
    Billboard(body, std::move(sprite), {size, size});
}

} // namespace

void HeroTemplates::Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary& sprites) {
    // The bullet's key stands for the whole set: it is registered first, and when it is present
    // the rest is taken to be there too, so a repeated call changes nothing.
    if (prefabs.IsRegistered(DefaultBullet)) {
        return;
    }
    auto bulletSprite = Picture(sprites, "Hero/Bullet", [](Platform::SpriteDescription& d) {
        d.width = 32;
        d.height = 32;
        d.shapes.push_back(Shape::Circle(Rgb(0xFFE070), {0.15f, 0.15f, 0.7f, 0.7f}).WithOutline(2.0f, Rgb(0xFF9020)));
    });
    prefabs.Register(DefaultBullet, [bulletSprite](Platform::GameObject& root) {
        // Written with its namespace because inside this class DefaultBullet alone is the prefab
        // key, not the component.
        auto& bullet = root.AddComponent<Game::DefaultBullet>();
        bullet._bulletType = BulletType::Default;
        auto& collider = root.AddComponent<Platform::SphereCollider>();
        // The hit sphere is 0.2 across, a third of the 0.6 picture below, so the size of the
        // picture can change without affecting hits.
        collider.SetRadius(0.1f);
        collider.SetEnabled(false); // found by its own sweeps only
        bullet._collider = &collider;
        bullet._bordersMin = {-30.0f, -2.0f, -40.0f};
        bullet._bordersMax = {30.0f, 30.0f, 60.0f};
        // Minimum and maximum are equal in x and z; height alone has a range, 0.3 to 6.
        bullet._restrictionsMin = {0.0f, 0.3f, 0.0f};
        bullet._restrictionsMax = {0.0f, 6.0f, 0.0f};
        // Big enough to follow on the 9:16 picture from the wall to the far rows.
        Billboard(root, bulletSprite, {0.6f, 0.6f});
        Platform::GameObject& trail = root.CreateChild("Trail");
        Platform::ParticleSystemSettings settings;
        settings.looping = true;
        settings.duration = 1.0f;
        settings.startLifetime = 0.25f;
        settings.startSpeed = 0.2f;
        settings.startSize = 0.1f;
        settings.emissionRate = 30.0f;
        bullet._bulletEffect = &trail.AddComponent<Platform::ParticleSystem>(settings);
        bullet._particleSystems = {bullet._bulletEffect};
    });
    // The hit of a bullet reads as a bright star where it lands, the blood as a red splash, the
    // death as a dark puff at the feet.
    auto hitSprite = BurstPicture(sprites, "Fx/BulletHit", 0xFFFFF0, 0xFFC040);
    auto bloodSprite = Picture(sprites, "Fx/BloodSplash", [](Platform::SpriteDescription& d) {
        d.width = 64;
        d.height = 64;
        d.shapes.push_back(Shape::Star(Rgb(0xC01818, 0.85f), 6, 0.45f));
        d.shapes.push_back(Shape::Circle(Rgb(0x8A0E0E, 0.9f), {0.3f, 0.3f, 0.4f, 0.4f}));
    });
    auto dieSprite = Picture(sprites, "Fx/DiePuff", [](Platform::SpriteDescription& d) {
        d.width = 64;
        d.height = 64;
        d.shapes.push_back(Shape::Circle(Rgb(0x403848, 0.55f)));
        d.shapes.push_back(Shape::Circle(Rgb(0x6A6070, 0.7f), {0.2f, 0.2f, 0.6f, 0.6f}));
    });
    prefabs.Register(BloodFx, [bloodSprite](Platform::GameObject& root) { Impact(root, FXType::Blood, bloodSprite, 0.8f, 0.3f); });
    prefabs.Register(ImpactFx,
                     [hitSprite](Platform::GameObject& root) { Impact(root, FXType::DefaultBulletImpact, hitSprite, 0.9f, 0.2f); });
    // Put together by hand instead of through Impact, as it needs more and slower sparks and a
    // raised glow: the 1.8-unit picture centred at 0.5 spans heights -0.4 to 1.4.
    prefabs.Register(DieFx, [dieSprite](Platform::GameObject& root) {
        auto& fx = Effect<AttackPositionFXObject>(root, FXType::DieSubstance, 0.5f, 16, 1.5f);
        Platform::GameObject& glow = root.CreateChild("Glow");
        glow.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        fx._attackGlow = &Burst(glow, 0.5f, 1, 0.0f, 0.6f);
        fx._effects.push_back(fx._attackGlow);
        Flash(glow, dieSprite, 1.8f);
    });
    // The balls burst in their colours, small on the unit hit and wide over a blast's radius.
    struct BallLook {
        const char* local;
        const char* global;
        FXType localType;
        FXType globalType;
        std::shared_ptr<Platform::Sprite> sprite;
    };
    const BallLook balls[] = {
        {FireballLocalFx, FireballGlobalFx, FXType::FireballBulletLocalImpact, FXType::FireballBulletGlobalImpact,
         BurstPicture(sprites, "Fx/FireBurst", 0xFFF0A0, 0xFF5A10)},
        {IceBallLocalFx, IceBallGlobalFx, FXType::IceBallBulletLocalImpact, FXType::IceBallBulletGlobalImpact,
         BurstPicture(sprites, "Fx/IceBurst", 0xF0FFFF, 0x40B8FF)},
        {ToxicBallLocalFx, ToxicBallGlobalFx, FXType::ToxicBallBulletLocalImpact, FXType::ToxicBallBulletGlobalImpact,
         BurstPicture(sprites, "Fx/ToxicBurst", 0xE8FFA0, 0x60D020)},
    };
    for (const BallLook& ball : balls) {
        // The builder captures the row by value, because the array is gone once Register returns
        // and the builder runs later; a reference would dangle. Both templates of a ball share one
        // picture, drawn 1.6 units wide here and 3.6 for the blast.
        prefabs.Register(ball.local, [ball](Platform::GameObject& root) { Impact(root, ball.localType, ball.sprite, 1.6f, 0.4f); });
        prefabs.Register(ball.global, [ball](Platform::GameObject& root) { Impact(root, ball.globalType, ball.sprite, 3.6f, 0.45f); });
    }
    auto sparksSprite = BurstPicture(sprites, "Fx/SawSparks", 0xFFFFFF, 0xD0D8E0);
    prefabs.Register(SawHitFx, [sparksSprite](Platform::GameObject& root) {
        Effect<FXObject>(root, FXType::SawHit, 0.2f, 8, 4.0f);
        Flash(root, sparksSprite, 0.9f);
    });
    // A ring of ice crystals over the stunned unit's head, and a green cloud on the poisoned one.
    auto stunSprite = Picture(sprites, "Fx/IceStun", [](Platform::SpriteDescription& d) {
        d.width = 96;
        d.height = 48;
        for (int i = 0; i < 3; ++i) {
            // The stars start at 0.05, 0.37 and 0.69 and are 0.26 wide, which leaves gaps of 0.06
            // and a margin of 0.05 at either end.
            const float x = 0.05f + 0.32f * static_cast<float>(i);
            d.shapes.push_back(Shape::Star(Rgb(0xC8F0FF), 6, 0.4f, {x, 0.1f, 0.26f, 0.8f}).WithOutline(1.5f, Rgb(0x2070B0)));
        }
    });
    auto cloudSprite = Picture(sprites, "Fx/ToxicCloud", [](Platform::SpriteDescription& d) {
        d.width = 64;
        d.height = 64;
        d.shapes.push_back(Shape::Circle(Rgb(0x70E030, 0.35f)));
        d.shapes.push_back(Shape::Circle(Rgb(0x9CF050, 0.45f), {0.15f, 0.3f, 0.4f, 0.4f}));
        d.shapes.push_back(Shape::Circle(Rgb(0x9CF050, 0.45f), {0.45f, 0.2f, 0.4f, 0.4f}));
    });
    prefabs.Register(IceStunFx, [stunSprite](Platform::GameObject& root) {
        Lasting<StunFXObject>(root, FXType::IceBallStun, stunSprite, {0.0f, 1.0f, 0.0f}, 1.1f);
    });
    prefabs.Register(ToxicCloudFx, [cloudSprite](Platform::GameObject& root) {
        Lasting<ToxicBallPassiveDamageFXObject>(root, FXType::ToxicBallPassiveDamage, cloudSprite, glm::vec3(0.0f), 1.8f);
    });
    // A bolt from the sky onto the struck unit and a flash at its feet, for as long as the effect lasts.
    auto boltSprite = Picture(sprites, "Fx/LightningBolt", [](Platform::SpriteDescription& d) {
        d.width = 64;
        d.height = 512;
        d.pivot = {0.5f, 0.0f};
        // Six points from the top edge (height 1) to the bottom (height 0) give five segments;
        // both loops start at 1 because a segment joins a point with the one before it.
        const std::vector<glm::vec2> path{{0.55f, 1.0f}, {0.3f, 0.78f}, {0.68f, 0.6f}, {0.35f, 0.4f}, {0.7f, 0.22f}, {0.5f, 0.0f}};
        for (size_t i = 1; i < path.size(); ++i) {
            d.shapes.push_back(Shape::Line(Rgb(0xFFF080, 0.5f), path[i - 1], path[i], 22.0f));
        }
        // A second pass, so the thin bright lines lie over the whole wide glow. Drawn in one loop,
        // the glow of a segment would cover the end of the core before it.
        for (size_t i = 1; i < path.size(); ++i) {
            d.shapes.push_back(Shape::Line(Rgb(0xFFFFF0), path[i - 1], path[i], 8.0f));
        }
    });
    auto flashSprite = Picture(sprites, "Fx/LightningFlash", [](Platform::SpriteDescription& d) {
        d.width = 64;
        d.height = 64;
        d.shapes.push_back(Shape::Circle(Rgb(0xFFF080, 0.5f)));
        d.shapes.push_back(Shape::Circle(Rgb(0xFFFFF0), {0.3f, 0.3f, 0.4f, 0.4f}));
    });
    prefabs.Register(LightningFx, [boltSprite, flashSprite](Platform::GameObject& root) {
        root.SetName("LightningStrike");
        // The flash is the glow the unit moves to where the bolt lands.
        auto& fx = Effect<AttackPositionFXObject>(root, FXType::LightningStrike, 0.3f, 6, 4.0f);
        Platform::GameObject& bolt = root.CreateChild("Bolt");
        // The bolt is 9 units tall and placed by its centre, so 4.5 puts its lower end at the
        // root's height.
        bolt.GetTransform().SetLocalPosition({0.0f, 4.5f, 0.0f});
        Billboard(bolt, boltSprite, {1.2f, 9.0f});
        Platform::GameObject& flash = root.CreateChild("Flash");
        flash.GetTransform().SetLocalPosition({0.0f, 0.3f, 0.0f});
        Billboard(flash, flashSprite, {1.4f, 1.4f});
        // The glow component goes on the flash, not on the bolt, so moving the glow leaves the
        // bolt standing over the root.
        fx._attackGlow = &Burst(flash, 0.3f, 1, 0.0f, 0.6f);
        fx._effects.push_back(fx._attackGlow);
    });
    prefabs.Register(DefaultDamageText, [](Platform::GameObject& root) { FloatingText(root, false); });
    prefabs.Register(ComboText, [](Platform::GameObject& root) { FloatingText(root, true); });
}

PlayerView& HeroTemplates::BuildHero(BoardController& board, Platform::SpriteLibrary& sprites, const std::filesystem::path& content) {
    Platform::GameObject& spot = board.PlayerView->GetGameObject();
    // The menu's hero model at the board's scale, with every configured skin's parts (from the
    // start's art); without it (the hero sandbox) the base model alone.
    Platform::PrefabRegistry& prefabs = spot.GetEngine().Prefabs();
    Equipment::CharacterEquipmentView* model = nullptr;
    if (prefabs.IsRegistered(MetaArt::HeroViewKey)) {
        model = prefabs.Instantiate(MetaArt::HeroViewKey, &spot).GetComponent<Equipment::CharacterEquipmentView>();
    }
    // Null covers two cases: no registered hero prefab, and an instance without a
    // CharacterEquipmentView. Both lead to the model built directly.
    if (model == nullptr) {
        model = &MetaArt::BuildHeroView(spot.CreateChild("HeroModel"), {}, content);
    }
    model->GetGameObject().SetName("HeroModel");
    model->GetTransform().SetLocalScale(glm::vec3(HeroModelScale));
    // The gun's hand, where the gun billboard was.
    if (Platform::Transform* hand = model->GunRoot.Get()) {
        // The hand sits inside the scaled model, so the offset is divided by the scale: a height
        // of 1.1 is stored as 1.0, and the scale of 1.1 brings it back.
        hand->SetLocalPosition(glm::vec3(0.35f, 1.1f, -0.3f) / HeroModelScale);
    }
    auto& dressing = spot.AddComponent<Equipment::InGameEquipmentsController>();
    dressing._characterEquipmentView = model;

    // Order matters from here: the animation controller needs the animator and the view needs the
    // animation controller, so they are created in that sequence.
    auto& animator = spot.AddComponent<Platform::Animator>(HeroAnimator());
    auto& animation = spot.AddComponent<PlayerAnimationController>();
    animation._playerAnimatorController = Platform::Ref<Platform::Animator>(animator);
    auto& view = spot.AddComponent<PlayerView>();
    view._playerAnimationController = Platform::Ref<PlayerAnimationController>(animation);
    Platform::GameObject& muzzle = spot.CreateChild("AttackPoint");
    muzzle.GetTransform().SetLocalPosition({0.35f, 1.2f, -0.8f});
    view._attackPoint = Platform::Ref<Platform::Transform>(muzzle.GetTransform());
    auto& flash = Burst(muzzle, 0.1f, 4, 1.0f, 0.2f);
    // Leaves the flash idle after building, so that it does not go off before the first shot.
    flash.Stop();
    view._gunFlashEffect = Platform::Ref<Platform::ParticleSystem>(flash);

    // The aiming path from the hero's feet, drawn tiled along its length, and the arrow head.
    auto pathSprite = Picture(sprites, "Hero/AimPath", [](Platform::SpriteDescription& d) {
        d.width = 32;
        d.height = 32;
        // A 32-pixel tile at 32 pixels per unit is one unit long, so a path drawn 5 units long
        // shows five dots.
        d.pixelsPerUnit = 32.0f;
        // Pivot at the foot: the path starts at the hero and runs out along its length.
        d.pivot = {0.5f, 0.0f};
        d.shapes.push_back(Shape::Circle(Rgb(0xFFFFFF, 0.8f), {0.3f, 0.3f, 0.4f, 0.4f}));
    });
    auto arrowSprite = Picture(sprites, "Hero/AimArrow", [](Platform::SpriteDescription& d) {
        d.width = 64;
        d.height = 64;
        d.shapes.push_back(Shape::Triangle(Rgb(0xFFFFFF, 0.9f), {0.1f, 0.1f, 0.8f, 0.8f}).WithOutline(2.0f, Rgb(0x404040)));
    });
    Platform::GameObject& pathRoot = spot.CreateChild("AttackPathRoot");
    pathRoot.GetTransform().SetLocalPosition({0.0f, 0.05f, 0.0f});
    Platform::GameObject& pathObject = pathRoot.CreateChild("AttackPath");
    auto& path = pathObject.AddComponent<Platform::SpriteRenderer>();
    path.SetSprite(pathSprite);
    path.SetDrawMode(Platform::SpriteDrawMode::Tiled);
    path.SetSize({0.4f, 1.0f});
    // The sprite's height runs along the path: its pivot at the root.
    pathObject.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // The arrow hangs under the board and not the hero, so the hero's own movement and turning do
    // not carry it along.
    Platform::GameObject& arrowObject = board.GetGameObject().CreateChild("AttackArrow");
    auto& arrow = arrowObject.AddComponent<Platform::SpriteRenderer>();
    arrow.SetSprite(arrowSprite);
    board.AttackPathRoot = Platform::Ref<Platform::Transform>(pathRoot.GetTransform());
    board.AttackPath = Platform::Ref<Platform::SpriteRenderer>(path);
    board.AttackArrow = Platform::Ref<Platform::GameObject>(arrowObject);
    // Hiding the root hides the path below it; the arrow is a separate object and has to be
    // switched off by itself.
    pathRoot.SetActive(false);
    arrowObject.SetActive(false);
    return view;
}

std::shared_ptr<const Platform::AnimatorController> HeroTemplates::DroneAnimator() {
    // Built once and shared by later calls. The attack trigger leads to a 0.4-second clip that
    // returns to idle by itself at its end, so nothing has to reset the state.
    static const auto controller = Platform::AnimatorController::FromJson(nlohmann::json::parse(R"({
        "name": "Drone",
        "parameters": [{"name": "attack", "type": "Trigger"}],
        "clips": [{"name": "Drone_Idle", "length": 1.0}, {"name": "Drone_Attack_Animation", "length": 0.4}],
        "layers": [{"name": "BaseLayer", "defaultState": "idle",
            "states": [{"name": "idle", "clip": "Drone_Idle", "loop": true}, {"name": "attack", "clip": "Drone_Attack_Animation"}],
            "transitions": [{"anyState": true, "to": "attack", "conditions": [{"parameter": "attack", "mode": "If"}]},
                            {"from": "attack", "to": "idle", "exitTime": 1}]}]
    })"));
    return controller;
}

DroneView& HeroTemplates::BuildDrone(BoardController& board, Platform::SpriteLibrary* sprites) {
    Platform::GameObject& drone = board.GetGameObject().CreateChild("Drone");
    // Without a player view the drone is placed relative to the world's origin, so this function
    // can run without a hero. With a hero at (2, 0, 0) it starts at (0.7, 2.6, 0.2).
    const glm::vec3 hero = board.PlayerView ? board.PlayerView->Position() : glm::vec3(0.0f);
    drone.GetTransform().SetPosition(hero + glm::vec3(-1.3f, 2.6f, 0.2f));
    // The picture is optional: without a sprite library the drone has no body to see, but its
    // animator, view and attack point are built all the same.
    if (sprites != nullptr) {
        auto droneSprite = Picture(*sprites, "Hero/Drone", [](Platform::SpriteDescription& d) {
            d.width = 64;
            d.height = 48;
            d.shapes.push_back(Shape::Rounded(Rgb(0x5A6470), 8.0f, {0.2f, 0.3f, 0.6f, 0.4f}).WithOutline(2.0f, Rgb(0x101418)));
            d.shapes.push_back(Shape::Rounded(Rgb(0x9AA4B0), 3.0f, {0.0f, 0.72f, 1.0f, 0.1f}));
            d.shapes.push_back(Shape::Circle(Rgb(0x40C8FF), {0.42f, 0.38f, 0.16f, 0.2f}));
        });
        Platform::GameObject& body = drone.CreateChild("DroneBody");
        Billboard(body, droneSprite, {1.0f, 0.75f});
    }
    auto& animator = drone.AddComponent<Platform::Animator>(DroneAnimator());
    auto& animation = drone.AddComponent<DroneAnimationController>();
    animation._playerAnimatorController = Platform::Ref<Platform::Animator>(animator);
    auto& view = drone.AddComponent<DroneView>();
    view._droneAnimationController = Platform::Ref<DroneAnimationController>(animation);
    // At rest from the start, so the first idle step is dropped.
    drone.GetTransform().SetRotation(glm::quat(glm::radians(view.BaseEulerAngles)));
    Platform::GameObject& muzzle = drone.CreateChild("AttackPoint");
    // Given in the drone's own axes, so the point turns with the rotation set above: 0.2 below the
    // centre and 0.5 forward along its z.
    muzzle.GetTransform().SetLocalPosition({0.0f, -0.2f, 0.5f});
    view._attackPoint = Platform::Ref<Platform::Transform>(muzzle.GetTransform());
    board.DroneView = Platform::Ref<Platform::Transform>(drone.GetTransform());
    return view;
}

} // namespace Veltrane::App::Scenes::Game
