#pragma once

#include <glm/glm.hpp>

#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace Platform {
class Camera;
class Engine;
class GameObject;
class Scene;
} // namespace Platform

namespace Veltrane::App::Scenes::Game {

class BoardController;
class DistanceView;
class HealthPanel;
class WallController;

// The board's authored numbers (content/configs/battle_board.json): lanes, rows, the wall and its
// parts, the ranges.
struct BoardRecord {
    MG_TYPE_NAME(BoardRecord, "Veltrane.App.Scenes.Game");
    static constexpr std::string_view AssetName = "battle_board";

    int WayCount = 5;
    float SpawnShift = 10.0f;
    float SpawnStep = 2.0f;
    int RowCount = 5;
    float WallZ = 40.0f;
    // How far before the wall a lane ends.
    float TargetShift = 1.2f;
    float AbilitiesDistance = 25.0f;
    float PlayerAttackDistance = 20.0f;
    // The hero stands this far behind the wall.
    float PlayerShift = 3.0f;
    std::vector<int> WallPartThresholds{75, 50, 25, 0};
    float DestroyDelay = 0.1f;
    float ReviveRadius = 4.0f;
    float GroundLength = 36.0f;

    MG_JSON_MEMBERS(BoardRecord, WayCount, SpawnShift, SpawnStep, RowCount, WallZ, TargetShift, AbilitiesDistance, PlayerAttackDistance,
                    PlayerShift, WallPartThresholds, DestroyDelay, ReviveRadius, GroundLength)

    // The record's file in the configs folder (GameConfigs::FindFolder).
    static std::shared_ptr<BoardRecord> Load(const std::filesystem::path& configsFolder);
};

// What the board builder made; the components still want their collaborators (Construct).
struct BattleBoardObjects {
    BoardController* Board = nullptr;
    WallController* Wall = nullptr;
    DistanceView* Ring = nullptr;
    Platform::Camera* Camera = nullptr;
};

// Builds the 2.5D board in a scene (units walk up z from the rows to the wall; a throw sends
// them back down): a perspective camera behind and above the wall, the ground
// with its lanes, the lane ends, the wall in parts, the hero's spot and the range ring.
struct BattleBoard {
    static constexpr const char* WallDestroyFx = "Fx/WallDestroy";
    // The outline the camera's lens fits (x by z, in the fitter's measure).
    static constexpr glm::vec3 ViewBorder{45.0f, 1.0f, 60.0f};

    static BattleBoardObjects Build(Platform::Scene scene, const BoardRecord& record);
    // The wall's strike effect: a puff that grows and fades.
    static void RegisterEffects(Platform::Engine& engine);
};

} // namespace Veltrane::App::Scenes::Game
