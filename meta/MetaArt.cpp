/*
 * Paints the icons and builds the 3D views of guns, the hero and the drone in code, and files them
 * under string keys in the sprite, prefab and material registries. Icons are described at once
 * from colour and glyph tables, while prefabs are registered as builders that run later, when a
 * view is made. Both sides take their keys from the same key functions and their colours from the
 * same palettes, so an icon matches its model. A key that is already registered keeps its content,
 * which makes repeated registration harmless. The animator file is cached for the whole process.
 */
#include "meta/MetaArt.h"

#include "gamedata/configs/GameConfigs.h"
#include "meta/equipment/EquipmentContainerView.h"
#include "meta/equipment/EquipmentViews.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/base/Log.h"
#include "platform/io/Files.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/LayerNames.h"

#include "gamedata/configs/ConfigLookup.h"
#include "gamedata/configs/EquipmentsConfigs.h"
#include "platform/base/EnumInfo.h"
#include "platform/render/Colors.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteShapes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"

#include <algorithm>
#include <array>
#include <span>

namespace Veltrane::App {

namespace {

using Platform::Shape;
using Platform::ShapeKind;

// The tables hold 24-bit colours, at most 0xFFFFFF, so the cast to int loses nothing.
glm::vec4 Rgb(unsigned hex) { return Platform::HexRgb(static_cast<int>(hex)); }

// Alpha is left out of the scaling, so a darker tone does not also become transparent. Nothing is
// clamped: a factor above 1 can push a channel past 1.
glm::vec4 Shade(const glm::vec4& colour, float factor) { return {colour.r * factor, colour.g * factor, colour.b * factor, colour.a}; }

// What an icon shows over its badge: a shape kind, its corner or tip count and a turn.
struct Glyph {
    // The constants below leave out trailing members and so get these defaults. The point count
    // matters only for polygons and stars, the turn only for triangles, polygons and stars'
    // neighbours in GlyphShape that call Rotated.
    ShapeKind kind = ShapeKind::Circle;
    int points = 5;
    float rotation = 0.0f;
};

// The row carries its own key, so the order of a table is free and a lookup by position would be
// wrong.
template <class E>
struct IconRow {
    E type;
    unsigned colour;
    Glyph glyph;
};

constexpr Glyph Round{ShapeKind::Circle};
constexpr Glyph Ring{ShapeKind::Ring};
// Line only marks the cross here: PaintGlyph catches this kind and draws two strokes itself.
constexpr Glyph Cross{ShapeKind::Line};
constexpr Glyph Arrow{ShapeKind::Triangle, 3, -90.0f};
constexpr Glyph Up{ShapeKind::Triangle};
constexpr Glyph Gem{ShapeKind::Polygon, 4};
constexpr Glyph Hex{ShapeKind::Polygon, 6};
constexpr Glyph Square{ShapeKind::RoundedRect};
constexpr Glyph Star4{ShapeKind::Star, 4};
constexpr Glyph Star5{ShapeKind::Star, 5};
constexpr Glyph Star6{ShapeKind::Star, 6};
constexpr Glyph Teeth{ShapeKind::Star, 10};

// Icons are registered from these rows alone, so a new ability needs a row here to get one. The
// balls share one glyph and differ by colour only.
constexpr IconRow<AbilityType> AbilityIcons[] = {
    {AbilityType::CriticalDamage, 0xE04848, Star4},
    {AbilityType::AdditionalHealth, 0x48C068, Cross},
    {AbilityType::AcceleratedCooldown, 0x48C0E0, Arrow},
    {AbilityType::AdditionalDamage, 0xF08838, Star5},
    {AbilityType::AcceleratedRepair, 0xC89860, Square},
    {AbilityType::AcceleratedExperience, 0xA060E0, Up},
    {AbilityType::AcceleratedActiveAbility, 0x60A0F0, Arrow},
    {AbilityType::AttackDistance, 0xE0D060, Ring},
    {AbilityType::CriticalDamageChance, 0xF06090, Gem},
    {AbilityType::DamageReflection, 0x90A0B0, Hex},
    {AbilityType::BlastWave, 0x70B0FF, Ring},
    {AbilityType::Freeze, 0xB0E8FF, Star6},
    {AbilityType::HyperAttack, 0xFF7040, Up},
    {AbilityType::Lightning, 0xFFE040, {ShapeKind::Triangle, 3, 180.0f}},
    {AbilityType::FireBall, 0xFF6020, Round},
    {AbilityType::IceBall, 0x80D0FF, Round},
    {AbilityType::ToxicBall, 0x80E040, Round},
    {AbilityType::Saw, 0xC8C8D0, Teeth},
};

// Some rows repeat the colour and glyph of an ability, such as Damage and AdditionalDamage with
// 0xF08838 and Star5. The two icons still differ, because parameters are painted without the
// badge.
constexpr IconRow<ParametersType> ParameterIcons[] = {
    {ParametersType::Damage, 0xF08838, Star5},
    {ParametersType::DamageNear, 0xF0A868, Ring},
    {ParametersType::Cooldown, 0x48C0E0, Arrow},
    {ParametersType::Duration, 0xD0D0D0, Ring},
    {ParametersType::Count, 0xE0D060, Hex},
    {ParametersType::Health, 0x48C068, Cross},
    {ParametersType::Repair, 0xC89860, Square},
    {ParametersType::CriticalDamage, 0xE04848, Star4},
    {ParametersType::CriticalDamageChance, 0xF06090, Gem},
    {ParametersType::CartridgesCount, 0xD0B060, Square},
    {ParametersType::AttackDistance, 0xE0D060, Ring},
    {ParametersType::ThrowDistance, 0x70B0FF, Up},
    {ParametersType::ExplosionCount, 0xFF7040, Star6},
    {ParametersType::Radius, 0x90C0F0, Round},
    {ParametersType::AcceleratedActiveAbility, 0x60A0F0, Arrow},
    {ParametersType::DamageReflection, 0x90A0B0, Hex},
    {ParametersType::AcceleratedExperience, 0xA060E0, Up},
    {ParametersType::AcceleratedCooldown, 0x48C0E0, Arrow},
};

// Each row yields two sprites, the single token and the small pack, so one edit here changes both.
constexpr IconRow<CurrenciesType> CurrencyIcons[] = {
    {CurrenciesType::Coins, 0xF2C230, Round},
    {CurrenciesType::Diamonds, 0x50D8F0, Gem},
    {CurrenciesType::Experience, 0xA060E0, Star5},
    {CurrenciesType::Scrolls, 0xE8D8A8, Square},
    {CurrenciesType::Revives, 0xE84848, Cross},
    {CurrenciesType::Energy, 0xFFE040, Up},
    {CurrenciesType::PlayerExperience, 0x5890F0, Star6},
};

// A colour per gun and per skin, repeated when a vocabulary grows.
constexpr unsigned GunColours[] = {0x8A7F70, 0x5E7F9A, 0x9A6A4A, 0x6A8A5A, 0xB8A040, 0x7A5A9A, 0xA04848, 0x4A9A9A, 0xC8C8D0};
// Used for both the skin's icon and its face material, which keeps the two alike. Inserting a
// colour in the middle shifts the colours of the skins after it.
constexpr unsigned SkinColours[] = {0xE8C09A, 0xC89070, 0x9A6A4A, 0xF0D8B8, 0xB07850, 0xD8A888, 0x8A5A3A, 0xE0B890, 0xA87858};

template <class E>
std::string TextOf(E value) {
    return ConfigLookup::KeyText(value);
}

template <class E>
unsigned Pick(std::span<const unsigned> palette, E value) {
    // Value 1 takes the first colour, and anything below 1 is raised to 1 so that the index cannot
    // wrap to a huge size_t. With nine colours, value 9 gives index 8 and value 10 gives 9 % 9 =
    // 0, the first again. The palette must not be empty, as its size is the divisor.
    const auto index = static_cast<size_t>(std::max(1, static_cast<int>(value)) - 1);
    return palette[index % palette.size()];
}

Shape GlyphShape(const Glyph& glyph, const glm::vec4& colour, Platform::Rect area) {
    switch (glyph.kind) {
    case ShapeKind::Ring: return Shape::Ring(colour, 0.3f, area);
    case ShapeKind::Triangle: return Shape::Triangle(colour, area).Rotated(glyph.rotation);
    case ShapeKind::Polygon: return Shape::Polygon(colour, glyph.points, area).Rotated(glyph.rotation);
    // Stars with more than six tips get the larger ratio; of the glyphs above only Teeth, with
    // ten, does. The others use 0.45.
    case ShapeKind::Star: return Shape::Star(colour, glyph.points, glyph.points > 6 ? 0.75f : 0.45f, area);
    case ShapeKind::RoundedRect: return Shape::Rounded(colour, 6.0f, area);
    // Line would end up here as a circle, which is why PaintGlyph handles it before calling this.
    default: return Shape::Circle(colour, area);
    }
}

// The glyph over `area`; a cross is two strokes.
void PaintGlyph(Platform::SpriteDescription& d, const Glyph& glyph, const glm::vec4& colour, Platform::Rect area) {
    // Single shapes get an outline in a darker tone of their own colour; the strokes of a cross
    // get none, since the outline of one would cut across the other.
    if (glyph.kind != ShapeKind::Line) {
        d.shapes.push_back(GlyphShape(glyph, colour, area).WithOutline(2.0f, Shade(colour, 0.55f)));
        return;
    }
    // The area is in fractions of the sprite but the stroke width is in pixels, so d.width must be
    // set before this call. In a badge that is 0.6 * 64 * 0.28, about 10.8 pixels.
    const float width = area.width * static_cast<float>(d.width) * 0.28f;
    const glm::vec2 centre{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
    d.shapes.push_back(Shape::Line(colour, {centre.x, area.y}, {centre.x, area.y + area.height}, width));
    d.shapes.push_back(Shape::Line(colour, {area.x, centre.y}, {area.x + area.width, centre.y}, width));
}

void Register(Platform::SpriteLibrary& sprites, const std::string& key, const Platform::SpriteDescription& d) {
    // The first registration wins, so a sprite put under the key earlier is not replaced by the
    // painted one.
    if (!sprites.Contains(key)) {
        sprites.Register(key, d);
    }
}

// A rounded badge in a dark tone of the colour with the glyph on it.
Platform::SpriteDescription Badge(unsigned hex, const Glyph& glyph) {
    const glm::vec4 colour = Rgb(hex);
    Platform::SpriteDescription d;
    d.width = d.height = 64;
    // The plate goes into the list before the glyph so that the glyph lies on top of it. Its rim
    // is lighter than its fill, 0.8 against 0.35 of the colour.
    d.shapes.push_back(Shape::Rounded(Shade(colour, 0.35f), 14.0f).WithOutline(3.0f, Shade(colour, 0.8f)));
    PaintGlyph(d, glyph, colour, {0.2f, 0.2f, 0.6f, 0.6f});
    return d;
}

// The glyph alone, or three of it for a small pack.
Platform::SpriteDescription Token(unsigned hex, const Glyph& glyph, bool pack) {
    const glm::vec4 colour = Rgb(hex);
    Platform::SpriteDescription d;
    d.width = d.height = 64;
    if (!pack) {
        PaintGlyph(d, glyph, colour, {0.1f, 0.1f, 0.8f, 0.8f});
        return d;
    }
    // The three half-size areas overlap to read as a pile: the first spans 0.05 to 0.55 across and
    // the second starts at 0.45. The third is centred between them.
    for (const Platform::Rect area :
         {Platform::Rect{0.05f, 0.05f, 0.5f, 0.5f}, Platform::Rect{0.45f, 0.05f, 0.5f, 0.5f}, Platform::Rect{0.25f, 0.42f, 0.5f, 0.5f}}) {
        PaintGlyph(d, glyph, colour, area);
    }
    return d;
}

Platform::SpriteDescription GunIcon(unsigned hex) {
    const glm::vec4 colour = Rgb(hex);
    Platform::SpriteDescription d;
    d.width = d.height = 64;
    d.shapes.push_back(Shape::Box(colour, {0.1f, 0.5f, 0.8f, 0.14f}).WithOutline(2.0f, Shade(colour, 0.5f)));
    d.shapes.push_back(Shape::Rounded(colour, 4.0f, {0.15f, 0.4f, 0.38f, 0.26f}).WithOutline(2.0f, Shade(colour, 0.5f)));
    d.shapes.push_back(Shape::Box(Shade(colour, 0.7f), {0.2f, 0.18f, 0.14f, 0.26f}).Rotated(-12.0f));
    return d;
}

Platform::SpriteDescription SkinIcon(unsigned hex) {
    const glm::vec4 colour = Rgb(hex);
    Platform::SpriteDescription d;
    d.width = d.height = 64;
    // The shoulders come first so that the face covers their edge: they reach 0.42 while the face
    // starts at 0.36. Their colour is the one BuildHeroView gives the hero's body.
    d.shapes.push_back(Shape::Rounded(Rgb(0x4A5A6A), 14.0f, {0.18f, 0.0f, 0.64f, 0.42f}));
    d.shapes.push_back(Shape::Circle(colour, {0.26f, 0.36f, 0.48f, 0.52f}).WithOutline(2.0f, Shade(colour, 0.6f)));
    return d;
}

// A shaded model made of parts, in one colour.
Platform::MeshRenderer& Model(Platform::GameObject& object, std::vector<Platform::MeshPart> parts, const glm::vec4& colour) {
    // A renderer is added on each call and has one colour for all its parts, so a model in two
    // colours needs two objects, as with the hero's jacket and headgear.
    auto& renderer = object.AddComponent<Platform::MeshRenderer>();
    renderer.SetParts(std::move(parts));
    renderer.SetColor(colour);
    return renderer;
}

// The gun's body and barrel; each grade lengthens the barrel and brightens the metal, a scope
// comes at grade 3 and a muzzle brake at grade 6.
void BuildGun(Platform::GameObject& root, unsigned hex, int grade) {
    using Platform::MeshPart;
    using Platform::MeshShape;
    // Grade 0 is the plain gun with a length of 0.5; grade 3 gives 0.65 and grade 6 gives 0.8.
    // There is no upper limit, so the barrel goes on growing with higher grades.
    const float barrel = 0.5f + 0.05f * static_cast<float>(grade);
    // The barrel's centre moves by half its length, which keeps its rear end at x = 0.17, inside
    // the body that ends at 0.225. Lengthening therefore shows only at the front.
    std::vector<MeshPart> parts{
        MeshPart{"Body", MeshShape::Box, {0.0f, 0.0f, 0.0f}, {0.45f, 0.16f, 0.1f}, 0, true},
        MeshPart{"Barrel", MeshShape::Cylinder, {0.17f + barrel * 0.5f, 0.03f, 0.0f}, {barrel, 0.05f, 0.05f}, 0, true},
        MeshPart{"Grip", MeshShape::Box, {-0.1f, -0.14f, 0.0f}, {0.08f, 0.18f, 0.08f}, 0, true},
    };
    if (grade >= 3) {
        parts.push_back(MeshPart{"Scope", MeshShape::Cylinder, {0.05f, 0.13f, 0.0f}, {0.22f, 0.05f, 0.05f}, 0, true});
    }
    if (grade >= 6) {
        // Sits on the barrel's front end, so it has to follow the same 0.17 + barrel sum; at grade
        // 6 that is x = 0.97.
        parts.push_back(MeshPart{"Muzzle", MeshShape::Box, {0.17f + barrel, 0.03f, 0.0f}, {0.08f, 0.08f, 0.08f}, 0, true});
    }
    // The brightness runs from 0.8 at grade 0 to 1.0 at grade 5. The cap at 5 keeps later grades
    // from scaling the colour past its palette value.
    Model(root, std::move(parts), Shade(Rgb(hex), 0.8f + 0.04f * static_cast<float>(std::min(grade, 5))));
    root.AddComponent<Equipment::GunEquipmentView>();
}

// A place a view is put in.
// A container of the menu's previews: the camera a little in front of the model, looking at it,
// drawing only the preview layer; the drag turns the rotation container, the model sits in it.
template <class TView>
TView& BuildContainer(Platform::GameObject& root, glm::vec3 cameraAt, float fieldOfView) {
    // TView has to offer Camera, ModelRotationContainer and _modelContainer. The pointers set here
    // refer to objects under root and are valid only as long as those exist.
    auto& view = root.AddComponent<TView>();
    // The camera hangs on root, beside the rotation container and not inside it, so turning the
    // model leaves the viewpoint still.
    Platform::GameObject& cameraObject = root.CreateChild("Camera");
    cameraObject.GetTransform().SetLocalPosition(cameraAt);
    auto& camera = cameraObject.AddComponent<Platform::Camera>();
    camera.SetFieldOfView(fieldOfView);
    camera.SetClearFlags(Platform::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0.0f, 0.0f, 0.0f, 0.0f});
    // The layer is looked up by name in the root's engine when the view is built. A model left on
    // another layer is not drawn by this camera.
    camera.SetCullingMask(
        Platform::LayerNames::MaskOf(root.GetEngine().Layers().NameToLayer(Equipment::EquipmentContainerView::LayerName)));
    camera.SetDepth(-10.0f);
    view.Camera = &camera;
    Platform::GameObject& rotation = root.CreateChild("ModelRotationContainer");
    view.ModelRotationContainer = &rotation.GetTransform();
    // Nested in the rotation container, so the model has a transform of its own and still follows
    // the turn.
    view._modelContainer = &rotation.CreateChild("ModelContainer").GetTransform();
    return view;
}

// The file is read from the first content folder asked for; later ones get the same file.
std::shared_ptr<const Platform::AnimatorController> EquipmentAnimator(const std::string& name, const std::filesystem::path& content) {
    // A function-local static is initialised once, even with several threads calling. The lambda's
    // reference to content is used only during that first call, so it does not dangle. A failed
    // read is cached too: it is logged once and not tried again.
    static const nlohmann::json file = [&content] {
        const auto path = content / "anim" / "equipment_animators.json";
        std::optional<std::string> text = Platform::Files::TryReadText(path);
        if (!text) {
            Platform::Log::Error("Equipment animators missing: " + path.string());
            return nlohmann::json::object();
        }
        // With exceptions turned off, malformed JSON gives a discarded value, which the is_object
        // test below rejects.
        return nlohmann::json::parse(*text, nullptr, false);
    }();
    // Indexing a const JSON object with a key it lacks is undefined behaviour, so each level is
    // checked before it is read. An unknown name gives null.
    if (!file.is_object() || !file.contains("controllers") || !file["controllers"].contains(name)) {
        return nullptr;
    }
    // Only the parsed file is shared; the controller is made anew from it on each call.
    return Platform::AnimatorController::FromJson(file["controllers"][name]);
}

// How a player tells the skins apart: the jacket's colour and what the hero wears on the head.
enum class Headgear { Cap, Helmet, Goggles, WideHat, Hood };

struct SkinLook {
    unsigned jacket;
    unsigned headgear;
    Headgear kind;
};

constexpr SkinLook SkinLooks[] = {
    {0x4E7A3A, 0x3A5A2A, Headgear::Cap},     {0x3A5A8A, 0xA0B0C0, Headgear::Helmet}, {0xC07030, 0x303030, Headgear::Goggles},
    {0x6A4A2A, 0x8A6A3A, Headgear::WideHat}, {0x6A3A8A, 0x4A2A6A, Headgear::Hood},
};

const SkinLook& LookOf(CharacterType type) {
    // The same wrap as in Pick, over five looks: value 5 gives index 4, the hood, and value 6
    // gives 5 % 5 = 0, the cap again. The returned reference points into the constant table and
    // stays valid.
    const auto index = static_cast<size_t>(std::max(1, static_cast<int>(type)) - 1);
    return SkinLooks[index % std::size(SkinLooks)];
}

std::vector<Platform::MeshPart> HeadgearParts(Headgear kind) {
    using Platform::MeshPart;
    using Platform::MeshShape;
    // Heights are measured from the hero's root, not from the head, whose centre is at 1.75;
    // moving the head means moving these too. The front is towards negative z, where the visor and
    // goggles sit.
    switch (kind) {
    case Headgear::Cap:
        return {MeshPart{"Cap", MeshShape::Box, {0.0f, 1.98f, -0.02f}, {0.48f, 0.14f, 0.46f}, 0, true},
                MeshPart{"Visor", MeshShape::Box, {0.0f, 1.93f, -0.26f}, {0.4f, 0.05f, 0.18f}, 0, true}};
    case Headgear::Helmet:
        return {MeshPart{"Helmet", MeshShape::Sphere, {0.0f, 1.86f, 0.02f}, {0.56f, 0.42f, 0.54f}, 0, true},
                MeshPart{"Crest", MeshShape::Box, {0.0f, 2.1f, 0.0f}, {0.08f, 0.16f, 0.4f}, 0, true}};
    case Headgear::Goggles:
        return {MeshPart{"Goggles", MeshShape::Cylinder, {0.0f, 1.8f, -0.2f}, {0.5f, 0.1f, 0.1f}, 0, true},
                MeshPart{"Beanie", MeshShape::Sphere, {0.0f, 1.96f, 0.0f}, {0.44f, 0.22f, 0.44f}, 0, true}};
    case Headgear::WideHat:
        return {MeshPart{"Brim", MeshShape::Cylinder, {0.0f, 1.95f, 0.0f}, {0.9f, 0.05f, 0.9f}, 0, true},
                MeshPart{"Crown", MeshShape::Cylinder, {0.0f, 2.06f, 0.0f}, {0.42f, 0.2f, 0.42f}, 0, true}};
    case Headgear::Hood:
        return {MeshPart{"Hood", MeshShape::Sphere, {0.0f, 1.8f, 0.06f}, {0.6f, 0.6f, 0.56f}, 0, true},
                MeshPart{"Tip", MeshShape::Capsule, {0.0f, 2.12f, 0.1f}, {0.14f, 0.3f, 0.14f}, 0, true}};
    }
    // Reached only with a value outside the enumeration, and gives a model without parts.
    return {};
}

void RegisterOnce(Platform::PrefabRegistry& prefabs, const std::string& key, Platform::PrefabBuilder builder) {
    // The builder is only stored here. It runs after the registering call has returned, so it must
    // own what it captures.
    if (!prefabs.IsRegistered(key)) {
        prefabs.Register(key, std::move(builder));
    }
}

} // namespace

Equipment::CharacterEquipmentView& MetaArt::BuildHeroView(Platform::GameObject& root, std::span<const CharacterType> skins,
                                                          const std::filesystem::path& content) {
    using Platform::MeshPart;
    using Platform::MeshShape;
    auto& view = root.AddComponent<Equipment::CharacterEquipmentView>();
    Model(root, {MeshPart{"Body", MeshShape::Capsule, {0.0f, 0.9f, 0.0f}, {0.6f, 1.2f, 0.4f}, 0, true}}, Rgb(0x4A5A6A));
    // The skin's face material goes on this renderer.
    Platform::GameObject& face = root.CreateChild("Face");
    view.FaceMeshRenderer =
        &Model(face, {MeshPart{"Head", MeshShape::Sphere, {0.0f, 1.75f, 0.0f}, {0.45f, 0.45f, 0.45f}, 0, true}}, Rgb(0xFFFFFF));
    // The parts of all skins are built up front, so changing skin is a matter of switching objects
    // on and off. An empty list leaves a hero with body and face only, and a skin listed twice
    // gets two sets.
    for (const CharacterType skin : skins) {
        const SkinLook& look = LookOf(skin);
        Platform::GameObject& jacket = root.CreateChild("Jacket_" + TextOf(skin));
        // Over the body seen from both sides: the menu's camera looks at the front, the battle's
        // sees the hero from behind and above. Centred on the body's axis but higher, it is the
        // nearer of the two to a camera level with it or above it.
        Model(jacket,
              {MeshPart{"Jacket", MeshShape::Capsule, {0.0f, 0.98f, 0.0f}, {0.68f, 0.95f, 0.44f}, 0, true},
               MeshPart{"Belt", MeshShape::Box, {0.0f, 0.62f, -0.1f}, {0.62f, 0.08f, 0.3f}, 0, true}},
              Rgb(look.jacket));
        Platform::GameObject& headgear = root.CreateChild("Headgear_" + TextOf(skin));
        Model(headgear, HeadgearParts(look.kind), Rgb(look.headgear));
        // Both parts start hidden, otherwise the jackets and hats of all skins would show at once.
        // The entry below keeps them together with their skin so that the view can find them.
        jacket.SetActive(false);
        headgear.SetActive(false);
        view.CharacterSkinEntities.push_back({skin, {&jacket, &headgear}});
    }
    Platform::GameObject& hand = root.CreateChild("GunRoot");
    // Beside the body and in front of it, as negative z is forward. The scale below applies to
    // whatever is attached here: a gun body 0.45 long shows as 0.36.
    hand.GetTransform().SetLocalPosition({0.2f, 0.95f, -0.35f});
    hand.GetTransform().SetLocalScale(glm::vec3(0.8f));
    view.GunRoot = &hand.GetTransform();
    // The content folder counts only if no animator has been asked for yet, because the file is
    // cached from the first call.
    view.Animator = &root.AddComponent<Platform::Animator>(EquipmentAnimator("Hero", content));
    return view;
}

std::string MetaArt::IconKey(AbilityType type) { return "Icons/Abilities/" + TextOf(type); }
std::string MetaArt::IconKey(ParametersType type) { return "Icons/Parameters/" + TextOf(type); }
std::string MetaArt::IconKey(CurrenciesType type) { return "Icons/Currencies/" + TextOf(type); }
// Built on the single icon's key, so a change to that path carries over to the pack.
std::string MetaArt::PackIconKey(CurrenciesType type) { return IconKey(type) + "_small_pack"; }
std::string MetaArt::IconKey(GunsType type) { return "Icons/Guns/" + TextOf(type); }
std::string MetaArt::IconKey(CharacterType type) { return "Icons/Characters/" + TextOf(type); }
std::string MetaArt::FaceMaterialKey(CharacterType type) { return "Characters/Heads/" + TextOf(type); }
std::string MetaArt::GunViewKey(GunsType type) { return "Equipment/Guns/" + TextOf(type); }
// The key without a suffix stands for the ungraded gun, and grade 3 of the same gun adds
// "_grade_3". RegisterEquipment uses the config's stage number as the grade.
std::string MetaArt::GunViewKey(GunsType type, int grade) { return GunViewKey(type) + "_grade_" + std::to_string(grade); }

void MetaArt::RegisterIcons(Platform::SpriteLibrary& sprites) {
    for (const auto& row : AbilityIcons) {
        Register(sprites, IconKey(row.type), Badge(row.colour, row.glyph));
    }
    for (const auto& row : ParameterIcons) {
        Register(sprites, IconKey(row.type), Token(row.colour, row.glyph, false));
    }
    for (const auto& row : CurrencyIcons) {
        Register(sprites, IconKey(row.type), Token(row.colour, row.glyph, false));
        Register(sprites, PackIconKey(row.type), Token(row.colour, row.glyph, true));
    }
    // Guns and skins are walked by enumeration member, not by table, so a new member gets an icon
    // without an edit here. None is skipped, as Pick would otherwise give it a real colour.
    for (const auto& member : Platform::Enums::Members<GunsType>()) {
        if (member.value != GunsType::None) {
            Register(sprites, IconKey(member.value), GunIcon(Pick<GunsType>(GunColours, member.value)));
        }
    }
    for (const auto& member : Platform::Enums::Members<CharacterType>()) {
        if (member.value != CharacterType::None) {
            Register(sprites, IconKey(member.value), SkinIcon(Pick<CharacterType>(SkinColours, member.value)));
        }
    }
}

void MetaArt::RegisterEquipment(Platform::PrefabRegistry& prefabs, Platform::MaterialLibrary& materials, const GunsEquipmentsConfig& guns,
                                const CharactersEquipmentsConfig& characters, const std::filesystem::path& content) {
    using Platform::MeshPart;
    using Platform::MeshShape;
    // The hero stands on the origin and is about two units tall, so this camera is raised to 1.15
    // and set further back. The gun and drone are modelled around the origin and need only 0.05.
    RegisterOnce(prefabs, CharactersContainerKey, [](Platform::GameObject& root) {
        BuildContainer<Equipment::EquipmentContainerView>(root, {0.0f, 1.15f, -4.6f}, 34.0f);
    });
    RegisterOnce(prefabs, GunsContainerKey, [](Platform::GameObject& root) {
        auto& view = BuildContainer<Equipment::GunsEquipmentContainerView>(root, {0.0f, 0.05f, -2.6f}, 36.0f);
        // Has to follow BuildContainer, which sets the rotation container that the swing turns.
        // The view also gets a pointer to the component, which lives on the same root.
        auto& swing = root.AddComponent<Core::RotateObject360>();
        swing._rotateObject = view.ModelRotationContainer;
        swing.angleRange = 50.0f;
        swing.duration = 2.5f;
        view.RotateObject360 = &swing;
    });
    RegisterOnce(prefabs, DroneContainerKey, [](Platform::GameObject& root) {
        BuildContainer<Equipment::EquipmentContainerView>(root, {0.0f, 0.05f, -2.4f}, 38.0f);
    });
    // Views come from the config, while the icons come from the enumeration, so a gun absent from
    // the config has an icon but no view here.
    for (const GunConfig& gun : guns.GunsConfigs) {
        const unsigned hex = Pick<GunsType>(GunColours, gun.GunType);
        // The colour is captured by value because the config reference may be gone by the time the
        // builder runs. Grade 0 is the base model, without scope or muzzle.
        RegisterOnce(prefabs, GunViewKey(gun.GunType), [hex](Platform::GameObject& root) { BuildGun(root, hex, 0); });
        for (const GunsUpgradeConfig& grade : gun.GunUpgradeConfigs) {
            const int number = grade.StageNumber;
            // If a gun lists the same stage number twice, the second entry finds the key taken and
            // is ignored.
            RegisterOnce(prefabs, GunViewKey(gun.GunType, number),
                         [hex, number](Platform::GameObject& root) { BuildGun(root, hex, number); });
        }
    }
    // Copied out of the config so that the hero's builder below can own the list and the folder
    // path, whenever it is run.
    std::vector<CharacterType> skins;
    for (const CharacterSkinConfig& skin : characters.CharactersEquipmentsConfigs) {
        skins.push_back(skin.CharacterType);
    }
    RegisterOnce(prefabs, HeroViewKey, [skins, content](Platform::GameObject& root) { BuildHeroView(root, skins, content); });
    RegisterOnce(prefabs, DroneViewKey, [content](Platform::GameObject& root) {
        Model(root,
              {MeshPart{"Body", MeshShape::Sphere, {0.0f, 0.0f, 0.0f}, {0.5f, 0.3f, 0.5f}, 0, true},
               MeshPart{"RotorLeft", MeshShape::Box, {-0.4f, 0.12f, 0.0f}, {0.35f, 0.03f, 0.08f}, 0, true},
               MeshPart{"RotorRight", MeshShape::Box, {0.4f, 0.12f, 0.0f}, {0.35f, 0.03f, 0.08f}, 0, true},
               MeshPart{"Eye", MeshShape::Sphere, {0.0f, -0.02f, -0.24f}, {0.14f, 0.14f, 0.06f}, 0, true}},
              Rgb(0x7A8A9A));
        auto& drone = root.AddComponent<Equipment::DroneEquipmentView>();
        // Asks for "Drone" in the same cached file as the hero's "Hero"; whichever view is built
        // first decides the folder it is read from.
        drone.Animator = &root.AddComponent<Platform::Animator>(EquipmentAnimator("Drone", content));
        root.AddComponent<Equipment::DroneEntity>();
    });
    for (const CharacterSkinConfig& skin : characters.CharactersEquipmentsConfigs) {
        const std::string key = FaceMaterialKey(skin.CharacterType);
        // The check comes before the material is created, so an existing face is kept and no spare
        // one is made.
        if (materials.Find(key) == nullptr) {
            auto face = Platform::Material::Create("Default", key);
            // The same palette pick as in RegisterIcons, so the face on the model has the colour
            // shown on the skin's icon.
            face->SetColor(Rgb(Pick<CharacterType>(SkinColours, skin.CharacterType)));
            materials.Register(key, std::move(face));
        }
    }
}

} // namespace Veltrane::App
