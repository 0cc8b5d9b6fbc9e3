/*
 * Builds the construction scene in code and binds what its host needs. BuildScene creates the
 * camera, ground, canvas and bar, points the components' authored fields at one another, and ends
 * with a scene context holding this installer and then MetaInstaller. InstallBindings later puts
 * the loaded config, the saved section and its initialisable into the container. Both call
 * MetaTemplates::Register, which returns early once the templates exist, so either may come first.
 */
#include "construction/host/MetaConstructionInstaller.h"

#include "construction/BuildButton.h"
#include "construction/LocationsData.h"
#include "construction/MetaInstaller.h"
#include "construction/MetaLocationsConfig.h"
#include "construction/host/BuildButtonAttractor.h"
#include "construction/host/LocationsDataSection.h"
#include "construction/host/MetaConstructionHost.h"
#include "construction/host/MetaTemplates.h"
#include "construction/host/PressedScale.h"
#include "core/startup/CoreExtension.h"
#include "core/widgets/ButtonTypes.h"
#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "gamedata/configs/GameConfigs.h"
#include "platform/anim/AnimatorController.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContext.h"
#include "platform/render/Camera.h"
#include "platform/render/Colors.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/PhysicsRaycaster.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Veltrane::Meta {

namespace {

// Parsed on the first call and shared by later ones. The bool Pressed alone moves between the two
// looping states: set it leads from Idle to Pressed, cleared it leads back.
std::shared_ptr<const Platform::AnimatorController> ButtonAnimator() {
    static const auto controller = Platform::AnimatorController::FromJson(nlohmann::json::parse(R"({
        "parameters": [{"name": "Pressed", "type": "Bool"}],
        "clips": [{"name": "Build_Idle", "length": 1.0}, {"name": "Build_Pressed", "length": 1.0}],
        "layers": [{"name": "BaseLayer", "defaultState": "Idle",
            "states": [{"name": "Idle", "clip": "Build_Idle", "loop": true}, {"name": "Pressed", "clip": "Build_Pressed", "loop": true}],
            "transitions": [{"from": "Idle", "to": "Pressed", "conditions": [{"parameter": "Pressed", "mode": "If"}]},
                            {"from": "Pressed", "to": "Idle", "conditions": [{"parameter": "Pressed", "mode": "IfNot"}]}]}]
    })"));
    return controller;
}

// The ground: camera-facing quads as tall as the flat rows look from the eye.
void BuildGround(Platform::Scene scene, const glm::vec3& eye) {
    Platform::GameObject& ground = scene.CreateGameObject("Ground");
    const float step = 1.0f;
    for (int row = 0; row < 16; ++row) {
        // Sixteen rows, one unit apart, with centres from z -7.5 to 7.5.
        const glm::vec3 centre{0.0f, 0.0f, -7.5f + step * static_cast<float>(row)};
        const glm::vec3 toEye = eye - centre;
        // The angle at which the eye stands above this row. A flat strip of depth 1 seen at that
        // angle looks sin(angle) tall, which is the height the upright quad gets below. With the
        // eye at (0, 10, -14) the nearest row has a sine of about 0.84 and the farthest about
        // 0.42. The factor 1.08 adds 8 percent, so neighbouring rows overlap a little instead of
        // leaving gaps.
        const float elevation = std::atan2(toEye.y, glm::length(glm::vec2(toEye.x, toEye.z)));
        Platform::GameObject& tile = ground.CreateChild("Row");
        tile.GetTransform().SetLocalPosition(centre);
        auto& renderer = tile.AddComponent<Platform::MeshRenderer>();
        renderer.SetParts({Platform::MeshPart{
            "Row", Platform::MeshShape::Quad, glm::vec3(0.0f), {14.0f, step * std::sin(elevation) * 1.08f, 0.0f}, 0, true}});
        renderer.SetColor(Platform::HexRgb(row % 2 ? 0x4E6B3A : 0x486436));
        // Far below the order 10 of the flying build point, so the ground is sorted behind it.
        renderer.SetSortingOrder(-30);
    }
}

} // namespace

void MetaConstructionInstaller::InstallBindings(Platform::Container& container) {
    MetaTemplates::Register(container.GetEngine(), Platform::RenderSystem::TryCurrent());
    // An unplayable config stops the scene here with its reason; the shell goes on.
    auto config = App::GameConfigs::LoadFile<MetaLocationsConfig>(App::GameConfigs::FindFolder(Platform::Runtime::TryCurrent()) /
                                                                  App::GameConfigs::FileName(MetaLocationsConfig::AssetName));
    container.Bind<MetaLocationsConfig>().FromInstance(config);
    Core::CoreExtension::BindDataSection<LocationsData>(container);
    // Bound with its interfaces as well, so the container can find it as an initialisable and a
    // disposable; those two calls add the section to the data service and remove it.
    container.BindInterfacesAndSelfTo<LocationsDataSection>();
}

void MetaConstructionInstaller::BuildScene(Platform::Scene scene) {
    Platform::RenderSystem* render = Platform::RenderSystem::TryCurrent();
    MetaTemplates::Register(Platform::Engine::Current(), render);
    // Without a render system this stays null, and the code below has to cope with missing
    // sprites.
    Platform::SpriteLibrary* sprites = render ? &render->Sprites() : nullptr;
    Platform::GameObject& cameraObject = scene.CreateGameObject("MetaCamera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<Platform::Camera>();
    camera.SetFieldOfView(45.0f);
    camera.SetBackgroundColor(Platform::HexRgb(0x9FC4D8));
    // Above and behind the board, far enough back that both constructions and their labels
    // stand in the portrait picture above the bar.
    cameraObject.GetTransform().SetPosition({0.0f, 10.0f, -14.0f});
    cameraObject.GetTransform().LookAt(glm::vec3(0.0f, 0.4f, 0.8f));
    cameraObject.AddComponent<Platform::PhysicsRaycaster>();
    // Comes after the camera is placed, since the row heights are worked out from its position.
    BuildGround(scene, cameraObject.GetTransform().Position());

    Platform::GameObject& canvasObject = scene.CreateGameObject("MetaCanvas");
    Core::UiKit::MakeCanvas(canvasObject, 0);
    Platform::Text& title =
        Core::UiKit::MakeLabel(canvasObject, "", Core::Theme::TitleSize, Core::Theme::TitleText, {900.0f, 140.0f}, {0.0f, 820.0f}, true);
    title.GetGameObject().SetName("Title");

    // The bottom bar.
    Platform::RectTransform& bar = Core::UiKit::MakeRect(canvasObject, "BottomBar", {1080.0f, 300.0f}, {0.0f, -810.0f});
    auto& barImage = bar.GetGameObject().AddComponent<Platform::Image>();
    barImage.SetColor(Platform::Color(0.09f, 0.15f, 0.10f, 0.85f));

    Platform::RectTransform& buildRect = Core::UiKit::MakeRect(bar.GetGameObject(), "BuildButton", {420.0f, 200.0f}, {0.0f, 0.0f});
    Platform::GameObject& buildObject = buildRect.GetGameObject();
    auto& buildImage = buildObject.AddComponent<Platform::Image>();
    buildImage.SetSprite(Core::UiKit::Sprite(sprites, Core::Theme::PrimaryButtonSprite));
    buildImage.SetType(Platform::ImageType::Sliced);
    // White leaves the sprite's own colours untouched; without a sprite the plain image is tinted
    // with the theme's button colour instead.
    buildImage.SetColor(buildImage.GetSprite() ? Platform::Color::White() : Core::Theme::PrimaryButton);
    auto& animator = buildObject.AddComponent<Platform::Animator>(ButtonAnimator());
    auto& build = buildObject.AddComponent<BuildButton>();
    build._buttonType = Core::ButtonTypes::Hold;
    // The fields below hold addresses of components that were just added, so each target has to be
    // created before it is assigned.
    build._animator = &animator;
    build._spawnObject = MetaTemplates::BuildPointKey;
    build._journeyTime = 0.6f;
    build._ease = Platform::Ease::OutQuad;
    build._spawnRadius = 0.3f;
    build._objPerFrame = 1;
    build._spawnPosition = &buildRect;
    Core::UiKit::MakeLabel(buildObject, "BUILD", Core::Theme::ButtonSize, Core::Theme::ButtonText, {380.0f, 80.0f}, {0.0f, 40.0f}, true);
    Platform::Text& counter =
        Core::UiKit::MakeLabel(buildObject, "0", Core::Theme::TitleSize, Core::Theme::ButtonText, {380.0f, 90.0f}, {0.0f, -40.0f}, true);
    counter.GetGameObject().SetName("Counter");
    build._constructionPointsText = &counter;
    auto& attractor = buildObject.AddComponent<BuildButtonAttractor>();
    // The pulse target is the same text that shows the points, so the number itself jumps when an
    // icon lands.
    attractor._pulse = &counter.GetTransform();
    build._refillingAttractor = &attractor;
    auto& pressed = buildObject.AddComponent<PressedScale>();
    // The same animator that the BuildButton holds, so both work from one Pressed parameter.
    pressed._animator = &animator;

    Platform::Button& add =
        Core::UiKit::MakeButton(sprites, bar.GetGameObject(), "+10", Core::ButtonStyle::Secondary, 0.0f, {230.0f, 150.0f});
    // At 400 to either side, the 230 wide buttons reach from 285 to 515. That leaves 75 units to
    // the build button, whose half width is 210, and stays inside the bar's half width of 540.
    add.GetGameObject().GetComponent<Platform::RectTransform>()->SetAnchoredPosition({-400.0f, 0.0f});
    add.GetGameObject().SetName("AddPointsButton");
    Platform::Button& close =
        Core::UiKit::MakeButton(sprites, bar.GetGameObject(), "Close", Core::ButtonStyle::Secondary, 0.0f, {230.0f, 150.0f});
    close.GetGameObject().GetComponent<Platform::RectTransform>()->SetAnchoredPosition({400.0f, 0.0f});

    auto& host = canvasObject.AddComponent<MetaConstructionHost>();
    host._buildButton = &build;
    host._addPointsButton = &add;
    host._closeButton = &close;
    host._title = &title;
    // Without a render system the host keeps a null icon and passes it on in its transactions.
    if (render != nullptr) {
        host._pointIcon = render->Sprites().Find(MetaTemplates::PointIconKey);
    }

    Platform::GameObject& contextObject = scene.CreateGameObject("SceneContext");
    auto& context = contextObject.AddComponent<Platform::SceneContext>();
    auto& hostInstaller = contextObject.AddComponent<MetaConstructionInstaller>();
    auto& metaInstaller = contextObject.AddComponent<MetaInstaller>();
    metaInstaller._menuCamera = &camera;
    // The order matters: this installer binds the config and the saved section before
    // MetaInstaller adds the module's own bindings.
    context.AddInstaller(hostInstaller);
    context.AddInstaller(metaInstaller);
}

} // namespace Veltrane::Meta
