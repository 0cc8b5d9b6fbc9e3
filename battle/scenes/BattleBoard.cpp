/*
 * Lays out a battle scene in code from one loaded record: camera, ground, lane targets, wall, and
 * the hero's spot with its range ring. Everything shares one set of axes: x runs across the lanes
 * and is centred on zero, and z grows from the far end of the lanes past the wall towards the hero
 * and the camera. The camera is placed first because the ground tiles are sized from its position.
 * The effect prefab is registered on the engine, apart from the scene, and does not depend on the
 * layout.
 */
#include "battle/scenes/BattleBoard.h"

#include "battle/board/BoardController.h"
#include "battle/camera/CamerasController.h"
#include "battle/fx/FXObject.h"
#include "battle/health/WallController.h"
#include "gamedata/configs/GameConfigs.h"
#include "hero/ranges/DistanceController.h"
#include "platform/anim/SceneTweens.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Colors.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteShapes.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace Veltrane::App::Scenes::Game {

namespace {

// The ring's dots keep their size while the ring is scaled to a range.
class RangeRingDots final : public Platform::Component {
public:
    MG_TYPE_NAME(RangeRingDots, "Veltrane.App.Scenes.Game");
    static constexpr int Count = 56;
    // Filled while the ring is built; a dot that no longer exists is skipped in the update.
    std::vector<Platform::Ref<Platform::Transform>> _dots;

    // Gives each dot the inverse of the ring's own x and y scale, so scaling moves the dots
    // outwards without growing them. At a ring scale of 12 a dot gets 1/12, and the two cancel
    // out. A zero scale falls back to 1 to avoid dividing by zero.
    void LateUpdate() override {
        const glm::vec3 scale = GetTransform().LocalScale();
        const glm::vec3 inverse(scale.x != 0.0f ? 1.0f / scale.x : 1.0f, scale.y != 0.0f ? 1.0f / scale.y : 1.0f, 1.0f);
        for (const auto& dot : _dots) {
            if (Platform::Transform* t = dot.Get()) {
                t->SetLocalScale(inverse);
            }
        }
    }
};

} // namespace

std::shared_ptr<BoardRecord> BoardRecord::Load(const std::filesystem::path& configsFolder) {
    return GameConfigs::LoadFile<BoardRecord>(configsFolder / GameConfigs::FileName(AssetName));
}

// Every call creates a new set of objects. The returned pointers refer to components owned by
// their game objects, so they must not be used after the scene's objects are gone. SpawnStep must
// be above zero: the ground loops advance by it and would otherwise never end.
BattleBoardObjects BattleBoard::Build(Platform::Scene scene, const BoardRecord& record) {
    BattleBoardObjects made;
    const float s = record.SpawnStep;
    // Half the width of all lanes together: five lanes with a step of 2 give 5, so they span x
    // from -5 to 5.
    const float halfWidth = s * static_cast<float>(record.WayCount) / 2.0f;
    const float wallZ = record.WallZ;

    Platform::GameObject& cameraObject = scene.CreateGameObject("BattleCamera");
    auto& camera = cameraObject.AddComponent<Platform::Camera>();
    camera.SetOrthographic(false);
    camera.SetFieldOfView(40.0f);
    camera.SetNearClipPlane(0.3f);
    camera.SetFarClipPlane(200.0f);
    camera.SetBackgroundColor(Platform::HexRgb(0x1C2430));
    // Far enough behind the hero that he stands in view above the bottom buttons, with the
    // lanes' far end just under the top panels.
    cameraObject.GetTransform().SetPosition({0.0f, 16.0f, wallZ + 28.5f});
    // The look direction is worked out from the position just set, so the order matters. The eye
    // is 16 up and 40.5 back from the point it looks at, a downward tilt of about 22 degrees.
    cameraObject.GetTransform().LookAt(glm::vec3(0.0f, 0.0f, wallZ - 12.0f));
    made.Camera = &camera;
    // The picture's border: the lens opens to fit it on the screen's shape (40 degrees on the 9:16
    // picture, wider on a taller screen so the lanes keep their width). An outline only: off for
    // every query.
    Platform::GameObject& borderObject = scene.CreateGameObject("ViewBorder");
    auto& border = borderObject.AddComponent<Platform::BoxCollider>();
    border.SetSize(ViewBorder);
    border.SetEnabled(false);
    auto& fitter = cameraObject.AddComponent<CameraSizeFitter>();
    fitter._borderCollider = Platform::Ref<Platform::Collider>(border);

    Platform::GameObject& boardObject = scene.CreateGameObject("Board");
    auto& board = boardObject.AddComponent<BoardController>();
    made.Board = &board;
    board._spawnShift = record.SpawnShift;
    board._spawnStep = s;
    board.AbilitiesDistance = record.AbilitiesDistance;

    Platform::GameObject& tiles = boardObject.CreateChild("Tiles");
    tiles.GetTransform().SetLocalPosition({0.0f, 0.0f, record.SpawnShift});
    board._tilesContainer = &tiles.GetTransform();
    board._fxContainer = &boardObject.CreateChild("Fx").GetTransform();
    board._bulletsContainer = &boardObject.CreateChild("Bullets").GetTransform();

    // Ground and lanes, one tile a cell: each a camera-facing quad as tall as the flat cell looks
    // from the camera, so the far rows shrink and flatten as they should.
    Platform::GameObject& ground = boardObject.CreateChild("Ground");
    const glm::vec3 eye = cameraObject.GetTransform().Position();
    // Rows are counted from SpawnShift away from the camera, so the far edge has the smallest z:
    // shift 0, step 2 and 20 rows give -40.
    const float far = record.SpawnShift - s * static_cast<float>(record.RowCount);
    // The centre serves both as a local position under the ground and as a point compared with the
    // camera's world position, so the board and the ground must stay at the origin. Sizes are
    // fixed here and do not follow a camera that moves later.
    auto tile = [&](const std::string& name, glm::vec3 centre, float width, const glm::vec4& colour, int order) {
        const glm::vec3 toEye = eye - centre;
        // Angle at which the eye stands above the tile. At 45 degrees a cell of depth s gets a
        // quad about 0.76 s tall (0.707 times 1.08); the extra 8 percent makes neighbouring rows
        // overlap slightly instead of leaving seams.
        const float elevation = std::atan2(toEye.y, glm::length(glm::vec2(toEye.x, toEye.z)));
        Platform::GameObject& object = ground.CreateChild(name);
        object.GetTransform().SetLocalPosition(centre);
        auto& renderer = object.AddComponent<Platform::MeshRenderer>();
        renderer.SetParts({Platform::MeshPart{
            name, Platform::MeshShape::Quad, glm::vec3(0.0f), {width, s * std::sin(elevation) * 1.08f, 0.0f}, 0, true}});
        renderer.SetColor(colour);
        renderer.SetSortingOrder(order);
    };
    // The yard behind the wall, where the hero stands.
    for (float z = wallZ; z < wallZ + record.PlayerShift + s; z += s) {
        const int row = static_cast<int>((z - wallZ) / s);
        // The extra four steps of width match the two-step verges on both sides of the lanes, so
        // the yard and the field share their outer edges.
        tile("Yard", {0.0f, 0.0f, z + s / 2.0f}, halfWidth * 2.0f + s * 4.0f, Platform::HexRgb(row % 2 ? 0x4A5A3A : 0x45553A), -30);
    }
    // Runs until the wall line is reached. If the depth is not a whole number of steps, the last
    // row reaches past the wall.
    for (float z = far; z < wallZ; z += s) {
        const int row = static_cast<int>((z - far) / s);
        tile("Verge", {-halfWidth - s, 0.0f, z + s / 2.0f}, s * 2.0f, Platform::HexRgb(row % 2 ? 0x3B5B2E : 0x35522A), -30);
        tile("Verge", {halfWidth + s, 0.0f, z + s / 2.0f}, s * 2.0f, Platform::HexRgb(row % 2 ? 0x35522A : 0x3B5B2E), -30);
        for (int lane = 0; lane < record.WayCount; ++lane) {
            // Centre of the lane, counted from negative x: five lanes with a step of 2 lie at -4,
            // -2, 0, 2 and 4.
            const float x = -halfWidth + s * static_cast<float>(lane) + s / 2.0f;
            tile("Lane", {x, 0.0f, z + s / 2.0f}, s * 0.94f, Platform::HexRgb((lane + row) % 2 ? 0x8A7350 : 0x7E6947), -20);
        }
    }

    for (int lane = 0; lane < record.WayCount; ++lane) {
        const float x = -halfWidth + s * static_cast<float>(lane) + s / 2.0f;
        Platform::GameObject& target = boardObject.CreateChild("Target_" + std::to_string(lane));
        // Each target sits in the middle of its lane, TargetShift in front of the wall on the far
        // side. Targets are added in lane order, so the index in the list is the lane number.
        target.GetTransform().SetLocalPosition({x, 0.0f, wallZ - record.TargetShift});
        board._targets.emplace_back(&target.GetTransform());
    }
    // Here left means positive x, while lanes count up from negative x, so lane 0 lies at the
    // right corners. Bottom is the wall line and top the far edge.
    board._bottomLeft = {halfWidth, 0.0f, wallZ};
    board._bottomRight = {-halfWidth, 0.0f, wallZ};
    board._topLeft = {halfWidth, 0.0f, far};
    board._topRight = {-halfWidth, 0.0f, far};

    // The wall: parts side by side, each gone below its threshold.
    Platform::GameObject& wallObject = scene.CreateGameObject("Wall");
    wallObject.GetTransform().SetPosition({0.0f, 0.0f, wallZ});
    auto& wall = wallObject.AddComponent<WallController>();
    wall._destroyDelay = record.DestroyDelay;
    wall._reviveRadius = record.ReviveRadius;
    const int parts = static_cast<int>(record.WallPartThresholds.size());
    // The wall reaches half a unit past the lanes on each side. With a half width of 5 and four
    // parts, each is 11 / 4 = 2.75 wide and the first centre is at -4.125. The lower bound of 1
    // avoids dividing by zero when the record lists no thresholds; the wall then has no parts.
    const float partWidth = (halfWidth * 2.0f + 1.0f) / static_cast<float>(std::max(parts, 1));
    static constexpr std::array<int, 4> Stones{0x9A958C, 0x8C877E, 0xA39E94, 0x918C83};
    for (int i = 0; i < parts; ++i) {
        Platform::GameObject& partObject = wallObject.CreateChild("WallPart_" + std::to_string(i));
        const float x = -halfWidth - 0.5f + partWidth * (static_cast<float>(i) + 0.5f);
        // Half of the 1.6 height, so the part stands on the ground.
        partObject.GetTransform().SetLocalPosition({x, 0.8f, 0.0f});
        auto& renderer = partObject.AddComponent<Platform::MeshRenderer>();
        renderer.SetParts(
            {Platform::MeshPart{"Stones", Platform::MeshShape::Box, glm::vec3(0.0f), {partWidth * 0.98f, 1.6f, 0.6f}, 0, true}});
        renderer.SetColor(Platform::HexRgb(Stones[static_cast<size_t>(i) % Stones.size()]));
        auto& part = partObject.AddComponent<WallPart>();
        // Thresholds are paired with parts by index, starting at negative x, so reordering them in
        // the record changes which part goes first.
        part._disableThreshold = record.WallPartThresholds[static_cast<size_t>(i)];
        wall._wallParts.emplace_back(&part);
    }

    // The hero's spot and the range ring around it.
    Platform::GameObject& hero = scene.CreateGameObject("PlayerSpot");
    hero.GetTransform().SetPosition({0.0f, 0.0f, wallZ + record.PlayerShift});
    board.PlayerView = &hero.GetTransform();
    Platform::GameObject& ringObject = hero.CreateChild("RangeRing");
    ringObject.GetTransform().SetLocalPosition({0.0f, 0.05f, 0.0f});
    // Turns the ring's upright xy plane flat onto the ground: its local y becomes the board's z.
    ringObject.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    auto& dots = ringObject.AddComponent<RangeRingDots>();
    for (int i = 0; i < RangeRingDots::Count; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(RangeRingDots::Count);
        Platform::GameObject& dot = ringObject.CreateChild("Dot");
        // The unscaled ring has a radius of 0.5, so its scale equals its diameter: a scale of 12
        // draws a radius of 6.
        dot.GetTransform().SetLocalPosition({0.5f * std::cos(a), 0.5f * std::sin(a), 0.0f});
        auto& renderer = dot.AddComponent<Platform::MeshRenderer>();
        renderer.SetParts({Platform::MeshPart{"Dot", Platform::MeshShape::Sphere, glm::vec3(0.0f), {0.45f, 0.3f, 0.0f}, 0, true}});
        renderer.SetColor(Platform::HexRgb(0xFFE680));
        renderer.SetSortingOrder(-5);
        dots._dots.emplace_back(&dot.GetTransform());
    }
    auto& distanceView = ringObject.AddComponent<DistanceView>();
    distanceView._renderer = dots._dots.empty() ? nullptr : dots._dots.front()->GetGameObject().GetComponent<Platform::MeshRenderer>();
    // The ring starts hidden and has to be activated before a range can be seen.
    ringObject.SetActive(false);
    made.Ring = &distanceView;
    made.Wall = &wall;
    return made;
}

void BattleBoard::RegisterEffects(Platform::Engine& engine) {
    // Prefabs belong to the engine rather than to a scene, so a repeated call leaves the first
    // registration in place.
    if (engine.Prefabs().IsRegistered(WallDestroyFx)) {
        return;
    }
    engine.Prefabs().Register(WallDestroyFx, [](Platform::GameObject& root) {
        auto& renderer = root.AddComponent<Platform::MeshRenderer>();
        renderer.SetParts({Platform::MeshPart{"Puff", Platform::MeshShape::Sphere, glm::vec3(0.0f), {0.6f, 0.6f, 0.6f}, 0, true}});
        renderer.SetColor(Platform::HexRgb(0xD8CFC0, 0.85f));
        // Listed among the effects, so the effects' pools take it too; the wall plays its own copy.
        root.AddComponent<FXObject>()._fxType = FXType::WallDestroy;
    });
}

} // namespace Veltrane::App::Scenes::Game
