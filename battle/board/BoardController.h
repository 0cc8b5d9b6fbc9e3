#pragma once

#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <glm/glm.hpp>

#include <tuple>
#include <vector>

namespace Veltrane::App::Scenes::Game {

// The board's authored geometry: lane ends, the cell grid units appear in, the field corners and
// the containers battle objects go under. Lanes lie along x, rows along z.
class BoardController : public Platform::Component {
public:
    MG_TYPE_NAME(BoardController, "Veltrane.App.Scenes.Game");

    int WayCount() const noexcept { return static_cast<int>(_targets.size()); }
    const std::vector<Platform::Ref<Platform::Transform>>& Targets() const noexcept { return _targets; }

    // A cell (lane, row) of a board of (lanes, rows); lanes are centred on the tiles container.
    glm::vec3 GetUnitSpawnPosition(glm::ivec2 coord, glm::ivec2 boardSize) const { return GetUnitPosition(coord, boardSize, _spawnShift); }
    glm::vec3 GetUnitPosition(glm::ivec2 coord, glm::ivec2 boardSize, float spawnShift) const;
    // (bottom-right, bottom-left, top-right, top-left)
    std::tuple<glm::vec3, glm::vec3, glm::vec3, glm::vec3> GetCorners() const { return {_bottomRight, _bottomLeft, _topRight, _topLeft}; }

    Platform::Transform* TilesContainer() const { return _tilesContainer.Get(); }
    Platform::Transform* FXContainer() const { return _fxContainer.Get(); }
    Platform::Transform* BulletsContainer() const { return _bulletsContainer.Get(); }
    float SpawnStep() const noexcept { return _spawnStep; }

    // Authored on the scene object.
    Platform::Ref<Platform::Transform> _tilesContainer;
    Platform::Ref<Platform::Transform> _fxContainer;
    Platform::Ref<Platform::Transform> _bulletsContainer;
    std::vector<Platform::Ref<Platform::Transform>> _targets;
    float _spawnShift = 10.0f;
    float _spawnStep = 2.0f;
    glm::vec3 _bottomRight{0.0f};
    glm::vec3 _bottomLeft{0.0f};
    glm::vec3 _topRight{0.0f};
    glm::vec3 _topLeft{0.0f};
    // The hero on the board: distances to units are measured from it.
    Platform::Ref<Platform::Transform> PlayerView;
    // The hero's drone; booster effects start from it.
    Platform::Ref<Platform::Transform> DroneView;
    float GroundPlayerShift = 0.0f;
    float PlayerRotateThreshold = 0.0f;
    float AbilitiesDistance = 25.0f;
    float ZShift = 0.0f;
    float ArrowSmooth = 0.1f;
    float HoldingAttackDistance = 40.0f;
    float AttackPathShift = 4.0f;
    float AttackArrowShift = -1.5f;
    float MinZPosition = 12.0f;
    float MaxZPosition = -34.0f;
    // The hold-to-aim arrow: the path from the hero's feet (drawn tiled) and the arrow head.
    Platform::Ref<Platform::Transform> AttackPathRoot;
    Platform::Ref<Platform::SpriteRenderer> AttackPath;
    Platform::Ref<Platform::GameObject> AttackArrow;
};

} // namespace Veltrane::App::Scenes::Game
