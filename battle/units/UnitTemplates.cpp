/*
 * Registers a builder for each board kind and skin, and the builder assembles the whole unit in
 * code when a template is needed: collider, animator, animation controller, view, body picture,
 * anchor points and health label. Register chooses the view and animation classes for the kind,
 * and Build wires the parts together through plain pointers between objects of the same unit.
 * Pictures are drawn from simple shapes and kept in the sprite library, while animator controllers
 * and materials sit in static caches shared by all units of a kind or of a kind and skin. The
 * animator file is read once, so the first content folder used decides it for the whole run.
 */
#include "battle/units/UnitTemplates.h"

#include "battle/units/kinds/DiggerDiggingEffect.h"
#include "platform/anim/ParticleSystem.h"

#include "battle/units/UnitAnimationController.h"
#include "battle/units/UnitView.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Log.h"
#include "platform/io/Files.h"
#include "platform/physics/Collider.h"
#include "platform/render/Colors.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteShapes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LayerNames.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <map>

namespace Veltrane::App::Scenes::Game {

namespace {

// The kinds that get templates. WombOfEnemies and ShowMan have a picture in Describe but are not
// listed, so Register makes nothing for them. A kind added here also needs a case in Register, or
// it gets the default view and animation.
constexpr std::array<UnitType, 8> BoardKinds{UnitType::Default,   UnitType::Bomberman, UnitType::Digger, UnitType::SnowMan,
                                             UnitType::HelmetMan, UnitType::ToxicMan,  UnitType::BigGuy, UnitType::HelmetDigger};

// This name goes into the template, sprite and material names and is also looked up in the
// animator file, so renaming an enum value changes all four. Values without a name share the word
// None, and therefore share keys.
std::string KindName(UnitType unitType) { return std::string(Platform::Enums::NameOf(unitType).value_or("None")); }

// One belt colour per skin, far apart in hue so neighbours read apart.
glm::vec4 SkinColour(SkinType skin) {
    // The index is the skin's number, so the order matters and the array must match the clamp
    // below, which ends at 12.
    static constexpr std::array<int, 13> Palette{0x808080, 0xF2F2F2, 0xFFD23F, 0x3FA7FF, 0xFF5A5A, 0xB36BFF, 0x39E07A,
                                                 0xFF9F1C, 0x1CFFE8, 0xFF4FD8, 0x8B5A2B, 0x1E2A78, 0x000000};
    // A skin number outside the table takes the nearest end: 15 uses entry 12, and a negative one
    // uses entry 0.
    const int index = std::clamp(static_cast<int>(skin), 0, 12);
    return Platform::HexRgb(Palette[static_cast<size_t>(index)]);
}

// Draws a kind as a list of shapes from back to front, with the legs first and the belt last. Each
// rectangle is x, y, width and height as fractions of the picture, with y counted from the feet: a
// leg of {0.3, 0.0, 0.14, 0.2} starts 19.2 pixels from the left and is 19.2 pixels high in a
// picture of 64 by 96.
Platform::SpriteDescription Describe(UnitType kind, SkinType skin) {
    using Platform::Shape;
    Platform::SpriteDescription d;
    // Build gives the body quad the same ratio of 64 to 96. Change both together, or the picture
    // is stretched.
    d.width = 64;
    d.height = 96;
    const glm::vec4 outline = Platform::HexRgb(0x101010);
    auto body = [&](int colour, Platform::Rect rect, float radius = 10.0f) {
        d.shapes.push_back(Shape::Rounded(Platform::HexRgb(colour), radius, rect).WithOutline(2.0f, outline));
    };
    auto head = [&](int colour, Platform::Rect rect) {
        d.shapes.push_back(Shape::Circle(Platform::HexRgb(colour), rect).WithOutline(2.0f, outline));
    };
    // The eyes cover 0.36 to 0.46 and 0.54 to 0.64, mirrored about the middle at 0.5. In pixels
    // each is 6.4 by 6.72, so they look nearly round in the tall picture.
    auto eyes = [&](float y, int colour = 0xFF2020) {
        d.shapes.push_back(Shape::Circle(Platform::HexRgb(colour), {0.36f, y, 0.1f, 0.07f}));
        d.shapes.push_back(Shape::Circle(Platform::HexRgb(colour), {0.54f, y, 0.1f, 0.07f}));
    };
    // The same mirroring as the eyes: 0.3 to 0.44 on one side and 0.56 to 0.7 on the other.
    auto legs = [&](int colour) {
        d.shapes.push_back(Shape::Rounded(Platform::HexRgb(colour), 4.0f, {0.3f, 0.0f, 0.14f, 0.2f}).WithOutline(2.0f, outline));
        d.shapes.push_back(Shape::Rounded(Platform::HexRgb(colour), 4.0f, {0.56f, 0.0f, 0.14f, 0.2f}).WithOutline(2.0f, outline));
    };
    switch (kind) {
    case UnitType::BigGuy:
        legs(0x4A2A1A);
        body(0x9C3B2E, {0.05f, 0.15f, 0.9f, 0.55f}, 16.0f);
        head(0xB0513F, {0.28f, 0.62f, 0.44f, 0.32f});
        eyes(0.76f);
        break;
    case UnitType::Bomberman:
        legs(0x303030);
        // A lighter edge than the shared outline, which would hardly show against this nearly
        // black body.
        d.shapes.push_back(
            Shape::Circle(Platform::HexRgb(0x262626), {0.12f, 0.15f, 0.76f, 0.55f}).WithOutline(2.0f, Platform::HexRgb(0x606060)));
        d.shapes.push_back(Shape::Line(Platform::HexRgb(0xC08040), {0.5f, 0.7f}, {0.62f, 0.86f}, 4.0f));
        // The star's box has its centre at (0.63, 0.88), which puts it on the upper end of the
        // line drawn just before.
        d.shapes.push_back(Shape::Star(Platform::HexRgb(0xFFB020), 6, 0.45f, {0.52f, 0.8f, 0.22f, 0.16f}));
        // This figure has no head, so the eyes sit lower, on the body, and are white to show
        // against it.
        eyes(0.45f, 0xFFFFFF);
        break;
    case UnitType::Digger:
    case UnitType::HelmetDigger:
        legs(0x3E2A14);
        body(0x7A5530, {0.2f, 0.18f, 0.6f, 0.45f});
        head(0x9A7048, {0.28f, 0.58f, 0.44f, 0.3f});
        eyes(0.7f, 0xFFE060);
        d.shapes.push_back(Shape::Line(Platform::HexRgb(0xB0B0B0), {0.86f, 0.2f}, {0.86f, 0.75f}, 4.0f));
        // Centred on the line above: 0.76 plus half of 0.2 gives the line's x of 0.86.
        d.shapes.push_back(Shape::Triangle(Platform::HexRgb(0xC8C8C8), {0.76f, 0.08f, 0.2f, 0.14f}).Rotated(180.0f));
        // This helmet is painted into the picture and cannot come off, unlike the one of
        // HelmetMan, which Build adds as a separate object.
        if (kind == UnitType::HelmetDigger) {
            d.shapes.push_back(Shape::Rounded(Platform::HexRgb(0xF0C020), 6.0f, {0.24f, 0.8f, 0.52f, 0.14f}).WithOutline(2.0f, outline));
            d.shapes.push_back(Shape::Circle(Platform::HexRgb(0xFFFFA0), {0.44f, 0.83f, 0.12f, 0.08f}));
        }
        break;
    case UnitType::HelmetMan:
        legs(0x1E3050);
        body(0x3A6EA5, {0.2f, 0.18f, 0.6f, 0.45f});
        head(0x86B06A, {0.28f, 0.58f, 0.44f, 0.3f});
        // The helmet is an object of its own (it comes off).
        eyes(0.68f);
        break;
    case UnitType::SnowMan:
        // The three balls overlap so that no gap shows: they cover 0 to 0.5, 0.42 to 0.78 and 0.72
        // to 0.98 of the height.
        d.shapes.push_back(
            Shape::Circle(Platform::HexRgb(0xF4F8FF), {0.1f, 0.0f, 0.8f, 0.5f}).WithOutline(2.0f, Platform::HexRgb(0x8090A0)));
        d.shapes.push_back(
            Shape::Circle(Platform::HexRgb(0xFFFFFF), {0.2f, 0.42f, 0.6f, 0.36f}).WithOutline(2.0f, Platform::HexRgb(0x8090A0)));
        d.shapes.push_back(
            Shape::Circle(Platform::HexRgb(0xFFFFFF), {0.3f, 0.72f, 0.4f, 0.26f}).WithOutline(2.0f, Platform::HexRgb(0x8090A0)));
        eyes(0.84f, 0x202020);
        d.shapes.push_back(Shape::Triangle(Platform::HexRgb(0xFF8020), {0.44f, 0.76f, 0.12f, 0.08f}).Rotated(-90.0f));
        break;
    case UnitType::ToxicMan:
        legs(0x2A4010);
        body(0x7DDB2A, {0.2f, 0.18f, 0.6f, 0.45f});
        head(0x9BF040, {0.28f, 0.58f, 0.44f, 0.3f});
        eyes(0.7f, 0x8020C0);
        d.shapes.push_back(Shape::Circle(Platform::HexRgb(0xB040FF, 0.8f), {0.05f, 0.55f, 0.2f, 0.14f}));
        d.shapes.push_back(Shape::Circle(Platform::HexRgb(0xB040FF, 0.8f), {0.75f, 0.4f, 0.18f, 0.12f}));
        break;
    case UnitType::WombOfEnemies:
        d.shapes.push_back(Shape::Circle(Platform::HexRgb(0xD86A8A), {0.05f, 0.05f, 0.9f, 0.7f}).WithOutline(2.0f, outline));
        eyes(0.45f, 0xFFFF80);
        break;
    case UnitType::ShowMan:
        d.shapes.push_back(Shape::Star(Platform::HexRgb(0xFFD040), 5, 0.5f, {0.05f, 0.1f, 0.9f, 0.8f}).WithOutline(2.0f, outline));
        eyes(0.5f, 0x202020);
        break;
    // Serves UnitType::Default and also any kind without a case of its own, so a new kind is still
    // drawn.
    default:
        legs(0x2F3A20);
        body(0x5E8A3A, {0.2f, 0.18f, 0.6f, 0.45f});
        head(0x86B06A, {0.28f, 0.58f, 0.44f, 0.3f});
        eyes(0.7f);
        break;
    }
    // The skin's belt, with a dark edge so a white or black belt still reads.
    d.shapes.push_back(Shape::Rounded(SkinColour(skin), 3.0f, {0.18f, 0.3f, 0.64f, 0.08f}).WithOutline(1.5f, Platform::HexRgb(0x101010)));
    return d;
}

// Read from the first content folder asked for; later ones get the same file.
const nlohmann::json& AnimatorsFile(const std::filesystem::path& content) {
    // The lambda runs on the first call only, and its result is kept even when the file was
    // missing. The empty object then makes the later contains checks fail, and callers fall back
    // to their defaults.
    static const nlohmann::json file = [&content] {
        const auto path = content / "anim" / "units_animators.json";
        std::optional<std::string> text = Platform::Files::TryReadText(path);
        if (!text) {
            Platform::Log::Error("Unit animators missing: " + path.string());
            return nlohmann::json::object();
        }
        // With exceptions turned off, broken JSON gives a discarded value instead of throwing. Its
        // contains calls return false, so it acts like a missing file.
        return nlohmann::json::parse(*text, nullptr, false);
    }();
    return file;
}

// Rocks and smoke thrown up round the hole, a warm glow and a dark ground decal; hidden until
// the digger goes in.
DiggerDiggingEffect& AddDiggingEffect(Platform::GameObject& unit) {
    Platform::GameObject& object = unit.CreateChild("DiggingEffect");
    auto& effect = object.AddComponent<DiggerDiggingEffect>();
    // The visible parts hang under this child and not under the effect's own object, so hiding
    // Root leaves the object that holds the component active.
    Platform::GameObject& root = object.CreateChild("Root");
    auto particles = [&root](const char* name, float speed, float size, float gravity) -> Platform::ParticleSystem& {
        Platform::ParticleSystemSettings settings;
        settings.duration = 1.0f;
        settings.startLifetime = 0.8f;
        settings.startSpeed = speed;
        settings.startSize = size;
        settings.gravityModifier = gravity;
        settings.emissionRate = 14.0f;
        settings.spreadAngle = 40.0f;
        return root.CreateChild(name).AddComponent<Platform::ParticleSystem>(settings);
    };
    effect._rockSmall = &particles("RockSmall", 4.0f, 0.14f, 0.8f);
    // The slightly negative gravity lets the smoke drift upwards, while the rocks, at 0.8, fall
    // back.
    effect._smoke = &particles("Smoke", 1.2f, 0.5f, -0.05f);
    auto disc = [&root](const char* name, glm::vec4 color, glm::vec3 scale) -> Platform::Transform& {
        Platform::GameObject& part = root.CreateChild(name);
        auto& mesh = part.AddComponent<Platform::MeshRenderer>();
        // A cylinder only 0.02 high serves as a flat disc. The scales below keep y at 1, so only
        // the width grows; at 1.4 against 1.1 the glow shows 0.15 beyond the decal all round.
        mesh.SetParts({Platform::MeshPart{name, Platform::MeshShape::Cylinder, glm::vec3(0.0f), {1.0f, 0.02f, 1.0f}, 0, true}});
        mesh.SetColor(color);
        part.GetTransform().SetLocalScale(scale);
        return part.GetTransform();
    };
    effect._glow = &disc("Glow", {1.0f, 0.72f, 0.3f, 0.55f}, {1.4f, 1.0f, 1.4f});
    effect._decal = &disc("Decal", {0.24f, 0.16f, 0.08f, 0.9f}, {1.1f, 1.0f, 1.1f});
    effect._root = &root;
    root.SetActive(false);
    return effect;
}

// Assembles one unit under root. The parts common to all kinds come first, sized from Height so
// that a taller kind grows as a whole, and the extras for diggers and HelmetMan follow, chosen at
// compile time from TAnimation. TView and TAnimation must have the members assigned here.
template <class TView, class TAnimation>
void Build(Platform::GameObject& root, Platform::SpriteLibrary& sprites, const std::filesystem::path& content, UnitType kind,
           SkinType skin) {
    // Looked up once for each pair of view and animation types, since every instantiation of the
    // template has its own static.
    static const int EnemyLayer = Platform::LayerNames().NameToLayer("Enemy");
    root.SetLayer(EnemyLayer);
    const float height = UnitTemplates::Height(kind);
    auto& collider = root.AddComponent<Platform::CapsuleCollider>();
    // 0.45 is the radius for a height of 1.8, and other kinds scale with it: BigGuy at 2.6 gets
    // 0.65 and Bomberman at 1.6 gets 0.4.
    collider.SetRadius(0.45f * height / 1.8f);
    collider.SetHeight(height);
    // Half the height up, so the capsule's lower end rests at the root's origin.
    collider.SetCenter({0.0f, height / 2.0f, 0.0f});
    // The controller is shared by all units of the kind and is null when the animator file has no
    // entry for it.
    auto& animator = root.AddComponent<Platform::Animator>(UnitTemplates::Animator(kind, content));
    auto& animation = root.AddComponent<TAnimation>();
    animation._unitAnimatorController = &animator;
    const nlohmann::json& file = AnimatorsFile(content);
    // Taken over only as a complete set of three. Otherwise the multipliers keep the values the
    // animation class gave them.
    if (file.contains("_walkSpeedMultiplier") && file["_walkSpeedMultiplier"].size() == 3) {
        for (size_t i = 0; i < 3; ++i) {
            animation._walkSpeedMultiplier[i] = file["_walkSpeedMultiplier"][i].get<float>();
        }
    }
    auto& view = root.AddComponent<TView>();
    view._unitAnimationController = &animation;
    view._collider = &collider;
    // Ahead means a body within a step of its own: a stunned unit waits for the one in front.
    view._distance = 1.0f;
    auto child = [&](const char* name, glm::vec3 position) -> Platform::Transform& {
        Platform::GameObject& object = root.CreateChild(name);
        object.GetTransform().SetLocalPosition(position);
        return object.GetTransform();
    };
    Platform::Transform& body = child("Body", {0.0f, height / 2.0f, 0.0f});
    auto& renderer = body.GetGameObject().AddComponent<Platform::MeshRenderer>();
    // Keeps the picture's proportions: a height of 1.8 gives a width of 1.2.
    const float width = height * 64.0f / 96.0f;
    renderer.SetParts({Platform::MeshPart{"Body", Platform::MeshShape::Quad, glm::vec3(0.0f), {width, height, 0.0f}, 0, true}});
    renderer.SetSprite(UnitTemplates::Sprite(sprites, kind, skin));
    // The reference points into a static map whose entries stay in place, so it remains valid to
    // the end of this function and beyond.
    const DamageMaterialData& materials = UnitTemplates::DamageMaterials(kind, skin);
    // Units of the same kind and skin get the same material, so a colour written into it is not
    // limited to one unit.
    renderer.SetSharedMaterial(materials.BodyMaterial);
    view.BodyMeshRenderer = &renderer;
    view.DamageMaterialData = materials;
    view._body = &body;
    // Read after child has placed the body, so it holds the offset of half the height; read any
    // earlier it would miss that.
    view._bodyRest = body.LocalPosition();
    // The anchor points follow the height. For 1.8 they lie at 0.99 for damage, 0.81 for the
    // attack, which is also 0.5 forward, and 1.89 for the head, just above the picture's top edge.
    view._damagePoint = &child("DamagePoint", {0.0f, height * 0.55f, 0.0f});
    view._attackPoint = &child("AttackPoint", {0.0f, height * 0.45f, 0.5f});
    view._head = &child("Head", {0.0f, height * 1.05f, 0.0f});
    // The health label over the head: a small world canvas, its text shown only when the view
    // says (big guys of skins 2 to 8).
    Platform::Transform& labelRoot = child("HealthLabel", {0.0f, height * 1.12f, 0.0f});
    // Read from behind the wall: the unit faces the wall, the label faces back along its walk.
    labelRoot.SetLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f)));
    auto& canvas = labelRoot.GetGameObject().AddComponent<Platform::Canvas>();
    canvas.SetRenderMode(Platform::CanvasRenderMode::WorldSpace);
    canvas.GetRectTransform().SetSizeDelta({240.0f, 90.0f});
    // Brings the canvas from its own units down to world size: 240 by 90 becomes 2.88 by 1.08.
    canvas.GetRectTransform().SetLocalScale(glm::vec3(0.012f));
    Platform::GameObject& labelObject = labelRoot.GetGameObject().CreateChild("HealthText");
    auto& label = labelObject.AddComponent<Platform::Text>();
    // Anchors at opposite corners with a size delta of zero make the text fill the whole canvas,
    // so its centring is relative to the canvas.
    label.GetRectTransform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    label.GetRectTransform().SetSizeDelta({0.0f, 0.0f});
    label.SetAlignment(Platform::TextAlign::MiddleCenter);
    label.SetBold(true);
    label.SetFontSize(64.0f);
    label.SetColor(Platform::Color(1.0f, 0.92f, 0.35f, 1.0f));
    label.SetRaycastTarget(false);
    // Off with its canvas: five hundred idle canvases would cost the frame.
    labelRoot.GetGameObject().SetActive(false);
    view.HealthText = &label;
    // Tests for the base class, so an animation derived from the digger's one gets the effect too.
    if constexpr (std::is_base_of_v<DiggerUnitAnimationController, TAnimation>) {
        animation._diggingEffect = &AddDiggingEffect(root);
    }
    // Needs exactly this class. For the other animations the block is discarded at compile time,
    // so they need no helmet members.
    if constexpr (std::is_same_v<TAnimation, HelmetManUnitAnimationController>) {
        // A separate helmet over the picture's head, so that it can come off.
        Platform::Transform& helmet = child("Helmet", {0.0f, height * 0.86f, -0.02f});
        auto& mesh = helmet.GetGameObject().AddComponent<Platform::MeshRenderer>();
        mesh.SetParts({Platform::MeshPart{"Helmet", Platform::MeshShape::Box, glm::vec3(0.0f), {0.62f, 0.26f, 0.5f}, 0, true}});
        mesh.SetColor({0.62f, 0.64f, 0.68f, 1.0f});
        mesh.SetSharedMaterial(materials.ClothesMaterial);
        view.ClothesMeshRenderers.emplace_back(&mesh);
        animation._helmetMesh = &mesh;
        Platform::ParticleSystemSettings shards;
        // Without looping and with an emission rate of 0, the burst of 12 is all that one play
        // gives off.
        shards.looping = false;
        shards.duration = 0.3f;
        shards.burst = 12;
        shards.emissionRate = 0.0f;
        shards.startLifetime = 0.6f;
        shards.startSpeed = 3.0f;
        shards.startSize = 0.12f;
        shards.gravityModifier = 1.0f;
        shards.spreadAngle = 70.0f;
        shards.playOnAwake = false;
        Platform::GameObject& burst = helmet.GetGameObject().CreateChild("HelmetShards");
        animation._helmetParticle = &burst.AddComponent<Platform::ParticleSystem>(shards);
        // Stays off along with playOnAwake, so no shards fly when the unit is created.
        burst.SetActive(false);
    }
}

} // namespace

// For the kind named BigGuy with skin 3 this gives Units/BigGuy/skin_3, while SpriteKey gives
// Units/BigGuy_3. Code that asks for a template has to build its key here to match Register.
std::string UnitTemplates::TemplateKey(UnitType unitType, SkinType skinType) {
    return "Units/" + KindName(unitType) + "/skin_" + std::to_string(static_cast<int>(skinType));
}

std::string UnitTemplates::SpriteKey(UnitType unitType, SkinType skinType) {
    return "Units/" + KindName(unitType) + "_" + std::to_string(static_cast<int>(skinType));
}

// Looks in the library first, so a kind and skin is drawn once and later units share the picture.
std::shared_ptr<Platform::Sprite> UnitTemplates::Sprite(Platform::SpriteLibrary& sprites, UnitType unitType, SkinType skinType) {
    const std::string key = SpriteKey(unitType, skinType);
    if (auto sprite = sprites.Find(key)) {
        return sprite;
    }
    return sprites.Register(key, Describe(unitType, skinType));
}

std::shared_ptr<const Platform::AnimatorController> UnitTemplates::Animator(UnitType unitType, const std::filesystem::path& content) {
    // Keyed by kind alone, as the skin plays no part in the animation.
    static std::map<UnitType, std::shared_ptr<const Platform::AnimatorController>> cache;
    auto it = cache.find(unitType);
    if (it != cache.end()) {
        return it->second;
    }
    std::shared_ptr<const Platform::AnimatorController> controller;
    const nlohmann::json& file = AnimatorsFile(content);
    const std::string name = KindName(unitType);
    if (file.contains("controllers") && file["controllers"].contains(name)) {
        controller = Platform::AnimatorController::FromJson(file["controllers"][name]);
    }
    // A null result is stored as well, so a kind without an entry is not looked up again and stays
    // null for the whole run.
    cache.emplace(unitType, controller);
    return controller;
}

const DamageMaterialData& UnitTemplates::DamageMaterials(UnitType unitType, SkinType skinType) {
    // Returning a reference is sound because std::map never moves its entries when others are
    // added.
    static std::map<std::pair<UnitType, SkinType>, DamageMaterialData> cache;
    auto it = cache.find({unitType, skinType});
    if (it == cache.end()) {
        const std::string name = KindName(unitType) + "_" + std::to_string(static_cast<int>(skinType));
        auto body = Platform::Material::Create("Default", "Units/" + name + "_Body");
        // Both materials start out white with full opacity.
        body->SetColor(DamageMaterialData::ColorProperty, glm::vec4(1.0f));
        auto clothes = Platform::Material::Create("Default", "Units/" + name + "_Clothes");
        clothes->SetColor(DamageMaterialData::ColorProperty, glm::vec4(1.0f));
        it = cache.emplace(std::pair{unitType, skinType}, DamageMaterialData(std::move(body), std::move(clothes))).first;
    }
    return it->second;
}

// The base measure for Build: collider, body, anchor points and label all scale with it. Kinds
// without a case are 1.8 high.
float UnitTemplates::Height(UnitType unitType) {
    switch (unitType) {
    case UnitType::BigGuy: return 2.6f;
    case UnitType::Bomberman: return 1.6f;
    case UnitType::SnowMan: return 1.9f;
    default: return 1.8f;
    }
}

void UnitTemplates::Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary& sprites, const std::filesystem::path& content) {
    for (UnitType kind : BoardKinds) {
        // Eight kinds with skins 1 to 12 make 96 templates. Skin 0 gets none, although the palette
        // has a colour for it.
        for (int s = 1; s <= 12; ++s) {
            const auto skin = static_cast<SkinType>(s);
            const std::string key = TemplateKey(kind, skin);
            // A key already present is left alone, so calling this again adds nothing and an
            // earlier registration wins.
            if (prefabs.IsRegistered(key)) {
                continue;
            }
            Platform::SpriteLibrary* library = &sprites;
            // The builder is stored and runs after this function has returned. It therefore takes
            // its own copy of the content path, but only a pointer to the sprite library, which
            // must outlive the registered builders.
            prefabs.Register(key, [library, content, kind, skin](Platform::GameObject& root) {
                // The switch turns the run-time kind into template arguments, which have to be
                // known at compile time. UnitType::Default goes through the default branch.
                switch (kind) {
                case UnitType::BigGuy: Build<BigGuyUnitView, BigGuyUnitAnimationController>(root, *library, content, kind, skin); break;
                case UnitType::Bomberman:
                    Build<BombermanUnitView, BombermanUnitAnimationController>(root, *library, content, kind, skin);
                    break;
                case UnitType::Digger: Build<DiggerUnitView, DiggerUnitAnimationController>(root, *library, content, kind, skin); break;
                case UnitType::HelmetDigger:
                    Build<HelmetDiggerUnitView, HelmetDiggerUnitAnimationController>(root, *library, content, kind, skin);
                    break;
                case UnitType::HelmetMan:
                    Build<HelmetManUnitView, HelmetManUnitAnimationController>(root, *library, content, kind, skin);
                    break;
                case UnitType::SnowMan: Build<SnowmanUnitView, SnowmanUnitAnimationController>(root, *library, content, kind, skin); break;
                case UnitType::ToxicMan:
                    Build<ToxicmanUnitView, ToxicmanUnitAnimationController>(root, *library, content, kind, skin);
                    break;
                default: Build<DefaultUnitView, DefaultUnitAnimationController>(root, *library, content, kind, skin); break;
                }
            });
        }
    }
}

} // namespace Veltrane::App::Scenes::Game
