#pragma once

#include <glm/vec3.hpp>

#include <functional>
#include <utility>
#include <vector>

namespace Platform {
class Random;
}

namespace Veltrane::App::Scenes::Game::BoosterGeometry {

// Where and when the boosters strike, apart from the board they read it from.

// The run of `size` consecutive lanes from the nearest one upwards, shifted down to stay on a board
// of `end` lanes: the lanes from `nearest` up come first, those below follow downwards
// (5 lanes, size 3, nearest 4: 4, 3, 2). The whole board in order when `size` is `end`.
std::vector<int> SequentialGroup(int end, int size, int nearest);
// A band of lanes is at least one lane wide and at most the board.
int BandWidth(int waysAffected, int wayCount);
// Between the spawn x of the group's first and last listed lanes, at the depth of the first lane's
// target.
glm::vec3 GroupStart(const std::vector<int>& group, const std::function<float(int)>& spawnX, float firstTargetZ);
constexpr float WaveLength = 55.0f;
constexpr float WaveDuration = 3.0f;
inline glm::vec3 WaveEnd(const glm::vec3& start) { return {start.x, start.y, start.z - WaveLength}; }

// Strike candidates every `radius` along each lane target, short of the abilities distance; none
// for a radius of 0 or one above half the distance.
std::vector<glm::vec3> StrikeCandidates(float abilitiesDistance, float radius, const std::vector<glm::vec3>& laneTargets, float height);
// Up to `count` of the weighted points, drawn without repetition, each with the chance of its
// weight; candidates of weight 0 never.
std::vector<glm::vec3> DrawWeighted(std::vector<std::pair<glm::vec3, int>> candidates, int count, Platform::Random& random);
// Ten points per lane, 2 to 20 short of its target, at height 0, lane by lane.
std::vector<glm::vec3> StepPositions(const std::vector<glm::vec3>& laneTargets);

// A rocket salvo: damage at start, start + d, ...; over after the finish delay.
struct SalvoTimes {
    std::vector<float> damage;
    float end = 0.0f;
};
SalvoTimes Salvo(float startDelay, float damageDelay, float finishDelay, int explosions);
// A paused clock has scale 0; the shadow then takes the longest finite life, not infinity.
float ShadowLifetime(float shadowDelay, float timeScale, float time);
constexpr float MinTimeScale = 1e-3f;

// A vortex strikes every half second from the start while time remains, then lingers a quarter.
constexpr float FreezeStrikeInterval = 0.5f;
constexpr float FreezeLinger = 0.25f;
constexpr float FreezeMaxScale = 6.0f;
std::vector<float> FreezeStrikeTimes(float duration);
float FreezeEnd(float duration);
float FreezeScale(float radius, float multiplier);

// One saw's path: from the muzzle `attack` zigzagging over the board from its bottom edge to its
// top edge, starting on the right (left when `isReverse`), and back along the same zigzag mirrored
// about the board's centre line, to the muzzle. 16 points.
std::vector<glm::vec3> ZigzagWaypoints(const glm::vec3& bottomRight, const glm::vec3& bottomLeft, const glm::vec3& topLeft,
                                       const glm::vec3& attack, bool isReverse, float yPos);
constexpr float SawHeight = 1.5f;
// The reload never ends before the last saw is back: a shorter one is raised to that.
float SawCooldown(float cooldown, float spawnDelay, int sawCount, float movingDuration);
float PathLength(const std::vector<glm::vec3>& points);

} // namespace Veltrane::App::Scenes::Game::BoosterGeometry
