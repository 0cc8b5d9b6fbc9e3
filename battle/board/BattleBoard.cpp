/*
 * Builds the fixed parts of a battle scene from a BoardRecord: camera, ground tiles, lane targets,
 * wall, hero spot and range ring. Build writes the geometry straight into the fields of the
 * controllers it adds, then returns raw pointers to those components, which are usable only while
 * their scene objects live. Placement hangs on the wall line and the spawn step: rows run from the
 * wall towards -z, and the camera stands on the +z side. RegisterEffects is a separate step that
 * puts the wall's destroy puff into the current engine's prefab registry.
 */
#include "battle/board/BattleBoard.h"

#include "battle/board/BoardController.h"
#include "battle/health/WallController.h"
#include "gamedata/configs/GameConfigs.h"
#include "hero/ranges/DistanceController.h"
#include "platform/anim/SceneTweens.h"
#include "platform/render/Camera.h"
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

// Red sits in the top byte of the low 24 bits: 0x1C2430 splits into 28, 36 and 48, about 0.11,
// 0.14 and 0.19.
glm::vec4 Rgb(int hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

// The key alone decides reuse: once it is registered the description is ignored, so a different
// look needs a different key.
std::shared_ptr<Platform::Sprite> Flat(Platform::SpriteLibrary& sprites, const std::string& key,
                                       const Platform::SpriteDescription& description) {
    if (auto sprite = sprites.Find(key)) {
        return sprite;
    }
    return sprites.Register(key, description);
}

// 64 pixels at 64 per unit make the sprite one unit wide, so the size passed to Lay is also its
// size in world units. The fill stops 0.04 short of each side, and the edge colour left there
// draws the seams between cells.
Platform::SpriteDescription Tile(int fill, int edge) {
    Platform::SpriteDescription d;
    d.width = 64;
    d.height = 64;
    d.pixelsPerUnit = 64.0f;
    d.background = Rgb(edge);
    d.shapes.push_back(Platform::Shape::Box(Rgb(fill), {0.04f, 0.04f, 0.92f, 0.92f}));
    return d;
}

// A sprite lying on the ground (x along x, its height along z), one world unit per 64 pixels.
Platform::SpriteRenderer& Lay(Platform::GameObject& parent, const std::string& name, std::shared_ptr<Platform::Sprite> sprite,
                              glm::vec3 position, glm::vec2 size, int order) {
    Platform::GameObject& object = parent.CreateChild(name);
    object.GetTransform().SetLocalPosition(position);
    // Scale acts before rotation, so size.y stretches the sprite's own y axis, which this turn
    // then lays along z.
    object.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    object.GetTransform().SetLocalScale(glm::vec3(size, 1.0f));
    auto& renderer = object.AddComponent<Platform::SpriteRenderer>();
    renderer.SetSprite(std::move(sprite));
    renderer.SetSortingLayerName("Default");
    renderer.SetSortingOrder(order);
    return renderer;
}

} // namespace

std::shared_ptr<BoardRecord> BoardRecord::Load() {
    return GameConfigs::LoadFile<BoardRecord>(GameConfigs::FindFolder() / GameConfigs::FileName(AssetName));
}

BattleBoardObjects BattleBoard::Build(Platform::Scene scene, const BoardRecord& record, Platform::SpriteLibrary& sprites) {
    BattleBoardObjects made;
    const float s = record.SpawnStep;
    // Lanes are centred on x = 0. With 5 lanes and a step of 2 this is 5, and the lane centres
    // below run from -5 + 1 = -4 to 4.
    const float halfWidth = s * static_cast<float>(record.WayCount) / 2.0f;
    const float wallZ = record.WallZ;

    Platform::GameObject& cameraObject = scene.CreateGameObject("BattleCamera");
    auto& camera = cameraObject.AddComponent<Platform::Camera>();
    camera.SetOrthographic(false);
    camera.SetFieldOfView(52.0f);
    camera.SetNearClipPlane(0.3f);
    camera.SetFarClipPlane(200.0f);
    camera.SetBackgroundColor(Rgb(0x1C2430));
    cameraObject.GetTransform().SetPosition({0.0f, 15.0f, wallZ + 12.0f});
    // The aim point is 28 units ahead of the camera and 15 below it, a downward pitch of about 28
    // degrees.
    cameraObject.GetTransform().LookAt(glm::vec3(0.0f, 0.0f, wallZ - 16.0f));
    made.Camera = &camera;

    Platform::GameObject& boardObject = scene.CreateGameObject("Board");
    auto& board = boardObject.AddComponent<BoardController>();
    made.Board = &board;
    board._spawnShift = record.SpawnShift;
    board._spawnStep = s;
    board.AbilitiesDistance = record.AbilitiesDistance;

    Platform::GameObject& tiles = boardObject.CreateChild("Tiles");
    // BoardController::GetUnitPosition takes only x and y from this container; its z comes from
    // the shift passed to it.
    tiles.GetTransform().SetLocalPosition({0.0f, 0.0f, record.SpawnShift});
    board._tilesContainer = &tiles.GetTransform();
    board._fxContainer = &boardObject.CreateChild("Fx").GetTransform();
    board._bulletsContainer = &boardObject.CreateChild("Bullets").GetTransform();

    // Ground and lanes, one tile a cell, so the far rows shrink as they should.
    Platform::GameObject& ground = boardObject.CreateChild("Ground");
    auto grass = Flat(sprites, "Board/Grass", Tile(0x3B5B2E, 0x35522A));
    auto laneA = Flat(sprites, "Board/LaneA", Tile(0x8A7350, 0x6E5B3F));
    auto laneB = Flat(sprites, "Board/LaneB", Tile(0x7E6947, 0x6E5B3F));
    // From behind the last row up to the wall.
    const float far = record.SpawnShift - s * static_cast<float>(record.RowCount);
    // Starts one step beyond the last row: with a shift of 10, a step of 2 and 6 rows, that row is
    // at z = 0 and far is -2. The step must be positive for z to reach the wall, and the last tile
    // can pass under the wall when the distance is not a whole number of steps.
    for (float z = far; z < wallZ; z += s) {
        // Two steps wide and centred one step outside the lanes, so its inner side meets the outer
        // lane's edge.
        Lay(ground, "Verge", grass, {-halfWidth - s, 0.0f, z + s / 2.0f}, {s * 2.0f, s}, -30);
        Lay(ground, "Verge", grass, {halfWidth + s, 0.0f, z + s / 2.0f}, {s * 2.0f, s}, -30);
        for (int lane = 0; lane < record.WayCount; ++lane) {
            const float x = -halfWidth + s * static_cast<float>(lane) + s / 2.0f;
            // Lane plus row index gives a checkerboard: lane 1 in row 2 sums to 3, which is odd
            // and takes laneA.
            const bool odd = (lane + static_cast<int>((z - far) / s)) % 2 != 0;
            Lay(ground, "Lane", odd ? laneA : laneB, {x, 0.0f, z + s / 2.0f}, {s * 0.96f, s}, -20);
        }
    }

    for (int lane = 0; lane < record.WayCount; ++lane) {
        const float x = -halfWidth + s * static_cast<float>(lane) + s / 2.0f;
        Platform::GameObject& target = boardObject.CreateChild("Target_" + std::to_string(lane));
        target.GetTransform().SetLocalPosition({x, 0.0f, wallZ - record.TargetShift});
        // One target per lane, pushed in lane order: the list's size is what
        // BoardController::WayCount reports.
        board._targets.emplace_back(&target.GetTransform());
    }
    // Left is the +x side here because the camera faces -z.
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
    // The wall overhangs the lanes by half a unit at each end. A half width of 5 and 4 parts give
    // 11 / 4 = 2.75 each, with centres from -4.125 to 4.125. The max keeps the division valid when
    // the record lists no parts.
    const float partWidth = (halfWidth * 2.0f + 1.0f) / static_cast<float>(std::max(parts, 1));
    static constexpr std::array<int, 4> Stones{0x9A958C, 0x8C877E, 0xA39E94, 0x918C83};
    for (int i = 0; i < parts; ++i) {
        Platform::GameObject& partObject = wallObject.CreateChild("WallPart_" + std::to_string(i));
        const float x = -halfWidth - 0.5f + partWidth * (static_cast<float>(i) + 0.5f);
        // Half of the 1.6 height, so the box stands on the ground.
        partObject.GetTransform().SetLocalPosition({x, 0.8f, 0.0f});
        auto& renderer = partObject.AddComponent<Platform::MeshRenderer>();
        renderer.SetParts({Platform::MeshPart{"Stones", Platform::MeshShape::Box, glm::vec3(0.0f), {partWidth * 0.98f, 1.6f, 0.6f}, 0, true}});
        // The four tints repeat, so the fifth part looks like the first.
        renderer.SetColor(Rgb(Stones[static_cast<size_t>(i) % Stones.size()]));
        auto& part = partObject.AddComponent<WallPart>();
        part._disableThreshold = record.WallPartThresholds[static_cast<size_t>(i)];
        wall._wallParts.emplace_back(&part);
    }

    // The hero's spot and the range ring around it.
    Platform::GameObject& hero = scene.CreateGameObject("PlayerSpot");
    hero.GetTransform().SetPosition({0.0f, 0.0f, wallZ + record.PlayerShift});
    board.PlayerView = &hero.GetTransform();
    Platform::SpriteDescription ringSprite;
    // 256 pixels at 256 per unit make the ring one unit across, so the object's scale reads
    // directly as a diameter.
    ringSprite.width = 256;
    ringSprite.height = 256;
    ringSprite.pixelsPerUnit = 256.0f;
    ringSprite.shapes.push_back(Platform::Shape::Ring(Rgb(0xFFE680, 0.9f), 0.03f));
    ringSprite.shapes.push_back(Platform::Shape::Circle(Rgb(0xFFE680, 0.10f), {0.02f, 0.02f, 0.96f, 0.96f}));
    // Sorting order -10 draws the ring over the lanes at -20 and the verge at -30, and the 0.02
    // lift keeps it off the ground plane.
    auto& ring = Lay(hero, "RangeRing", Flat(sprites, "Board/RangeRing", ringSprite), glm::vec3(0.0f, 0.02f, 0.0f),
                     {1.0f, 1.0f}, -10);
    auto& distanceView = ring.GetGameObject().AddComponent<DistanceView>();
    distanceView._renderer = &ring;
    made.Ring = &distanceView;
    // The ring starts hidden; whoever shows it has to activate its object.
    ring.GetGameObject().SetActive(false);
    made.Wall = &wall;
    return made;
}

// Repeated calls register the effect once. Without a current engine it returns with nothing
// registered, so it has to be called again when one exists.
void BattleBoard::RegisterEffects() {
    Platform::Engine* engine = Platform::Engine::TryCurrent();
    if (engine == nullptr || engine->Prefabs().IsRegistered(WallDestroyFx)) {
        return;
    }
    engine->Prefabs().Register(WallDestroyFx, [](Platform::GameObject& root) {
        auto& renderer = root.AddComponent<Platform::MeshRenderer>();
        renderer.SetParts({Platform::MeshPart{"Puff", Platform::MeshShape::Sphere, glm::vec3(0.0f), {0.6f, 0.6f, 0.6f}, 0, true}});
        renderer.SetColor(Rgb(0xD8CFC0, 0.85f));
        // The 0.6 puff grows to 0.6 * 2.2 = 1.32 units and then removes itself. The callback holds
        // a Ref, not a pointer, because the object may be gone before the tween completes.
        Platform::TweenScale(root.GetTransform(), glm::vec3(2.2f), 0.35f).OnComplete([ref = Platform::Ref<Platform::GameObject>(&root)] {
            if (Platform::GameObject* object = ref.Get()) {
                object->Destroy();
            }
        });
    });
}

} // namespace Veltrane::App::Scenes::Game
