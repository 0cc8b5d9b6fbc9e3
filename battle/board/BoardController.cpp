/*
 * Turns a board cell into a world position.
 */
#include "battle/board/BoardController.h"

namespace Veltrane::App::Scenes::Game {

glm::vec3 BoardController::GetUnitPosition(glm::ivec2 coord, glm::ivec2 boardSize, float spawnShift) const {
    const float s = _spawnStep;
    const Platform::Transform* tiles = _tilesContainer.Get();
    const glm::vec3 c = tiles != nullptr ? tiles->Position() : glm::vec3(0.0f);
    const float lane = static_cast<float>(coord.x);
    const float lanes = static_cast<float>(boardSize.x);
    // With the container at x = 0, a step of 2 and 5 lanes, lane 0 gives 0 + 1 - 5 = -4.
    return {c.x + s * lane + s / 2.0f - s * lanes / 2.0f, c.y, spawnShift - s * static_cast<float>(coord.y)};
}

} // namespace Veltrane::App::Scenes::Game
