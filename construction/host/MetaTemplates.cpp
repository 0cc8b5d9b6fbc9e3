/*
 * Registers the code-built templates: three locations with two constructions each, and the build
 * point that flies to them. Register passes a list of ModelSpec to RegisterLocation, which only
 * stores it in a factory. When a location is instantiated, the factory adds a controller and lets
 * BuildConstruction create one child per spec and enter its view in the controller. Model
 * materials are made anew for each instance, while the dissolve material is shared by all views.
 */
#include "construction/host/MetaTemplates.h"

#include "construction/MetaConstructionView.h"
#include "construction/MetaLocationController.h"
#include "platform/base/Color.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteShapes.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Veltrane::Meta {

namespace {

// Positions are relative to the location root, part offsets to the construction itself. A part's
// offset is its centre and its size the full extent, which is why the code below works with
// halves.
struct ModelSpec {
    ConstructionType type;
    glm::vec3 position;
    glm::vec4 color;
    // The foundation is the last part.
    std::vector<Platform::MeshPart> parts;
};

Platform::MeshPart Part(std::string name, Platform::MeshShape shape, glm::vec3 offset, glm::vec3 size) {
    return Platform::MeshPart{std::move(name), shape, offset, size, 0, true};
}

// With its centre at 0.15 and a height of 0.3 the slab stands exactly on the ground, its top at
// 0.3.
Platform::MeshPart Foundation(float width, float depth) {
    return Part("Foundation", Platform::MeshShape::Box, {0.0f, 0.15f, 0.0f}, {width, 0.3f, depth});
}

// The spec's parts are measured first, because the collider and the height of the label both
// follow from the result.
void BuildConstruction(Platform::GameObject& location, const ModelSpec& spec, const std::shared_ptr<Platform::Material>& dissolve,
                       MetaLocationController& controller) {
    Platform::GameObject& object = location.CreateChild(std::string(Platform::Enums::NameOf(spec.type).value_or("Construction")));
    object.GetTransform().SetLocalPosition(spec.position);
    auto& view = object.AddComponent<MetaConstructionView>();
    view._constructionType = spec.type;
    view._dissolveMaterial = dissolve;

    float top = 0.0f;
    glm::vec3 extent(0.0f);
    for (const auto& part : spec.parts) {
        // The highest upper edge of the parts. For the camp's second construction the post ends at
        // 1.35 + 1.05 = 2.4 and the lookout at 2.55 + 0.25 = 2.8, so top is 2.8. The collider is
        // then centred at 1.4, and the label sits at 3.5.
        top = std::max(top, part.offset.y + part.size.y * 0.5f);
        // The absolute offset keeps the box centred on the origin: a part shifted to one side
        // widens the box on both sides.
        extent = glm::max(extent, glm::abs(part.offset) + part.size * 0.5f);
    }
    auto& collider = object.AddComponent<Platform::BoxCollider>();
    collider.SetCenter({0.0f, top * 0.5f, 0.0f});
    collider.SetSize({extent.x * 2.0f, top, extent.z * 2.0f});

    Platform::GameObject& model = object.CreateChild("Model");
    auto& mesh = model.AddComponent<Platform::MeshRenderer>();
    mesh.SetParts(spec.parts);
    // One material per construction, so setting its colour here does not tint another. The name is
    // built from the location's name, which the factory has set by then.
    auto material = Platform::Material::Create("Default", location.Name() + "/" + object.Name());
    material->SetColor(spec.color);
    mesh.SetSharedMaterial(material);
    view._mesh = &mesh;

    // The missing points above the model, on a world canvas of their own.
    Platform::GameObject& points = object.CreateChild("Points");
    auto& canvas = points.AddComponent<Platform::Canvas>();
    canvas.SetRenderMode(Platform::CanvasRenderMode::WorldSpace);
    canvas.GetRectTransform().SetSizeDelta({240.0f, 110.0f});
    // Brings the 240 by 110 canvas down to 2.4 by 1.1 world units. Raised by 0.7 above the model,
    // its lower edge clears the top by 0.15.
    canvas.GetRectTransform().SetLocalScale(glm::vec3(0.01f));
    points.GetTransform().SetLocalPosition({0.0f, top + 0.7f, 0.0f});
    Platform::GameObject& labelObject = points.CreateChild("Label");
    auto& label = labelObject.AddComponent<Platform::Text>();
    // Anchors at the opposite corners and a zero size delta stretch the label over the whole
    // canvas.
    label.GetRectTransform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    label.GetRectTransform().SetSizeDelta({0.0f, 0.0f});
    label.SetAlignment(Platform::TextAlign::MiddleCenter);
    label.SetBold(true);
    label.SetFontSize(72.0f);
    label.SetColor(Platform::Color(1.0f, 0.93f, 0.55f, 1.0f));
    // The label takes no pointer hits itself, so it does not get in the way of the collider.
    label.SetRaycastTarget(false);
    view._constructionPointsText = &label;

    // The views stand in the controller in the order of the specs.
    controller._constructionViews.emplace_back(&view);
}

// The key is captured as a bare pointer, so its text has to live as long as the registration; the
// constants passed in below do. The specs are moved into the factory and only read there, so it
// can run any number of times.
void RegisterLocation(Platform::PrefabRegistry& prefabs, const char* key, std::vector<ModelSpec> specs,
                      std::shared_ptr<Platform::Material> dissolve) {
    prefabs.Register(key, [key, specs = std::move(specs), dissolve](Platform::GameObject& root) {
        root.SetName(MetaTemplates::DisplayName(key));
        auto& controller = root.AddComponent<MetaLocationController>();
        for (const auto& spec : specs) {
            BuildConstruction(root, spec, dissolve, controller);
        }
    });
}

} // namespace

// Keeps what follows the last slash: "A/B/Mill" gives "Mill". A key without a slash comes back
// whole, and one that ends in a slash gives an empty text.
std::string MetaTemplates::DisplayName(std::string_view templateKey) {
    const size_t slash = templateKey.rfind('/');
    return std::string(slash == std::string_view::npos ? templateKey : templateKey.substr(slash + 1));
}

void MetaTemplates::Register(Platform::Engine& engine, Platform::RenderSystem* render) {
    Platform::PrefabRegistry& prefabs = engine.Prefabs();
    // The camp key stands for the whole set, which makes a repeated call do nothing.
    if (prefabs.IsRegistered(CampKey)) {
        return;
    }
    // One dissolve material for every view: only the construction being built holds it.
    auto dissolve = Platform::Material::Create("Dissolve Clip", DissolveMaterialKey);
    dissolve->SetColor(glm::vec4(0.98f, 0.82f, 0.36f, 0.9f));
    dissolve->SetFloat("_Amount", 0.0f);
    if (render != nullptr) {
        render->Materials().Register(DissolveMaterialKey, dissolve);
        if (!render->Sprites().Contains(PointIconKey)) {
            Platform::SpriteDescription icon;
            icon.shapes.push_back(Platform::Shape::Circle(glm::vec4(1.0f, 0.82f, 0.25f, 1.0f)));
            icon.shapes.push_back(Platform::Shape::Star(glm::vec4(1.0f, 0.97f, 0.75f, 1.0f), 5, 0.45f, {0.2f, 0.2f, 0.6f, 0.6f}));
            render->Sprites().Register(PointIconKey, icon);
        }
    }
    using Platform::MeshShape;
    // All three locations use these two places. Even the widest foundations leave a gap: the tower
    // location's slabs end at -1.8 + 1.4 = -0.4 and begin again at 1.8 - 0.85 = 0.95.
    const glm::vec3 left{-1.8f, 0.0f, 0.4f};
    const glm::vec3 right{1.8f, 0.0f, -0.2f};
    RegisterLocation(prefabs, CampKey,
                     {{ConstructionType::Construction1,
                       left,
                       glm::vec4(0.87f, 0.76f, 0.55f, 1.0f),
                       {Part("Tent", MeshShape::Box, {0.0f, 1.0f, 0.0f}, {1.7f, 1.2f, 1.7f}),
                        Part("Pole", MeshShape::Cylinder, {0.0f, 1.9f, 0.0f}, {0.2f, 0.8f, 0.2f}), Foundation(2.1f, 2.1f)}},
                      {ConstructionType::Construction2,
                       right,
                       glm::vec4(0.66f, 0.40f, 0.22f, 1.0f),
                       {Part("Post", MeshShape::Cylinder, {0.0f, 1.35f, 0.0f}, {0.45f, 2.1f, 0.45f}),
                        Part("Lookout", MeshShape::Box, {0.0f, 2.55f, 0.0f}, {1.3f, 0.5f, 1.3f}), Foundation(1.5f, 1.5f)}}},
                     dissolve);
    // The two parts named "Sail" are crossed bars with a common centre, set at z -0.6 so that they
    // stand in front of the tower, whose surface ends at -0.5 on the camera's side. The upright
    // bar reaches 2.9 + 1.4 = 4.3 and so decides the height of the collider and the label.
    RegisterLocation(prefabs, MillKey,
                     {{ConstructionType::Construction1,
                       left,
                       glm::vec4(0.72f, 0.71f, 0.66f, 1.0f),
                       {Part("House", MeshShape::Box, {0.0f, 1.1f, 0.0f}, {1.7f, 1.6f, 1.7f}),
                        Part("Roof", MeshShape::Box, {0.0f, 2.15f, 0.0f}, {2.1f, 0.5f, 2.1f}), Foundation(2.1f, 2.1f)}},
                      {ConstructionType::Construction2,
                       right,
                       glm::vec4(0.92f, 0.89f, 0.80f, 1.0f),
                       {Part("Tower", MeshShape::Cylinder, {0.0f, 1.6f, 0.0f}, {1.0f, 2.6f, 1.0f}),
                        Part("Sail", MeshShape::Box, {0.0f, 2.9f, -0.6f}, {2.8f, 0.28f, 0.1f}),
                        Part("Sail", MeshShape::Box, {0.0f, 2.9f, -0.6f}, {0.28f, 2.8f, 0.1f}), Foundation(1.5f, 1.5f)}}},
                     dissolve);
    // The parts here are stacked edge to edge, so a changed height means moving what stands above
    // it: the keep runs from 0.3, the top of the foundation, to 3.7, where the crown begins.
    RegisterLocation(prefabs, TowerKey,
                     {{ConstructionType::Construction1,
                       left,
                       glm::vec4(0.56f, 0.61f, 0.66f, 1.0f),
                       {Part("Wall", MeshShape::Box, {0.0f, 0.95f, 0.0f}, {2.6f, 1.3f, 0.7f}),
                        Part("Gate", MeshShape::Box, {0.0f, 1.9f, 0.0f}, {1.0f, 0.6f, 0.7f}), Foundation(2.8f, 0.9f)}},
                      {ConstructionType::Construction2,
                       right,
                       glm::vec4(0.46f, 0.51f, 0.62f, 1.0f),
                       {Part("Keep", MeshShape::Cylinder, {0.0f, 2.0f, 0.0f}, {1.2f, 3.4f, 1.2f}),
                        Part("Crown", MeshShape::Box, {0.0f, 3.95f, 0.0f}, {1.6f, 0.5f, 1.6f}), Foundation(1.7f, 1.7f)}}},
                     dissolve);
    // A plain sphere without collider or controller. Each spawned point gets a material of its
    // own.
    prefabs.Register(BuildPointKey, [](Platform::GameObject& root) {
        auto& mesh = root.AddComponent<Platform::MeshRenderer>();
        mesh.SetParts({Part("Point", MeshShape::Sphere, glm::vec3(0.0f), glm::vec3(0.35f))});
        auto material = Platform::Material::Create("Default", "Meta/BuildPoint");
        material->SetColor(glm::vec4(1.0f, 0.8f, 0.2f, 1.0f));
        mesh.SetSharedMaterial(material);
        mesh.SetSortingOrder(10);
    });
}

} // namespace Veltrane::Meta
