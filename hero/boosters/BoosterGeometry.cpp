/*
 * Calculations behind the boosters: lane bands, strike spots, timings and paths. No state is kept
 * between calls; the weighted draw takes its randomness from the caller's generator. The end of a
 * freeze is derived from its list of strikes, so the two change together.
 */
#include "hero/boosters/BoosterGeometry.h"

#include "platform/base/Random.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Veltrane::App::Scenes::Game::BoosterGeometry {

std::vector<int> SequentialGroup(int end, int size, int nearest) {
    std::vector<int> lanes;
    if (end <= 0 || size <= 0) {
        return lanes;
    }
    size = std::min(size, end);
    if (size == end) {
        for (int lane = 0; lane < end; ++lane) {
            lanes.push_back(lane);
        }
        return lanes;
    }
    const int start = std::clamp(nearest, 0, end - 1);
    lanes.push_back(start);
    for (int k = 1; k < size; ++k) {
        if (start + k < end) {
            lanes.push_back(start + k);
        } else {
            // Past the last lane the band grows downwards; the maximum is then end - 1, so the
            // lanes stay adjacent. With end 5, size 4 and nearest 3 the result is 3, 4, 2, 1, not
            // sorted.
            lanes.push_back(*std::max_element(lanes.begin(), lanes.end()) - k);
        }
    }
    return lanes;
}

// The upper bound is raised to at least 1 because clamp needs its bounds in order; 7 ways on a
// board of 5 give 5.
int BandWidth(int waysAffected, int wayCount) { return std::clamp(waysAffected, 1, std::max(wayCount, 1)); }

glm::vec3 GroupStart(const std::vector<int>& group, const std::function<float(int)>& spawnX, float firstTargetZ) {
    if (group.empty()) {
        return {0.0f, 0.0f, firstTargetZ};
    }
    float x = spawnX(group.front());
    if (group.size() > 1) {
        x = (x + spawnX(group.back())) / 2.0f;
    }
    return {x, 0.0f, firstTargetZ};
}

std::vector<glm::vec3> StrikeCandidates(float abilitiesDistance, float radius, const std::vector<glm::vec3>& laneTargets, float height) {
    std::vector<glm::vec3> points;
    if (!(radius > 0.0f)) {
        return points;
    }
    // Truncated, and the spot at n itself is left out: distance 10 with radius 2.5 gives n = 4 and
    // spots 2.5, 5 and 7.5 before each target.
    const int n = static_cast<int>(abilitiesDistance / radius);
    if (n < 2) {
        return points;
    }
    for (const glm::vec3& target : laneTargets) {
        for (int i = 1; i < n; ++i) {
            points.emplace_back(target.x, height, target.z - static_cast<float>(i) * radius);
        }
    }
    return points;
}

std::vector<glm::vec3> DrawWeighted(std::vector<std::pair<glm::vec3, int>> candidates, int count, Platform::Random& random) {
    std::erase_if(candidates, [](const auto& c) { return c.second <= 0; });
    std::vector<glm::vec3> drawn;
    while (static_cast<int>(drawn.size()) < count && !candidates.empty()) {
        int total = 0;
        for (const auto& c : candidates) {
            total += c.second;
        }
        const int r = random.Next(total);
        int running = 0;
        for (size_t i = 0; i < candidates.size(); ++i) {
            running += candidates[i].second;
            // Picks in proportion to weight: for weights 2 and 3, an r of 0 or 1 takes the first
            // and 2 to 4 the second. The erase keeps an entry from being drawn twice.
            if (running > r) {
                drawn.push_back(candidates[i].first);
                candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    return drawn;
}

std::vector<glm::vec3> StepPositions(const std::vector<glm::vec3>& laneTargets) {
    std::vector<glm::vec3> points;
    points.reserve(laneTargets.size() * 10);
    for (const glm::vec3& target : laneTargets) {
        for (int d = 2; d <= 20; d += 2) {
            points.emplace_back(target.x, 0.0f, target.z - static_cast<float>(d));
        }
    }
    return points;
}

SalvoTimes Salvo(float startDelay, float damageDelay, float finishDelay, int explosions) {
    SalvoTimes times;
    float t = startDelay;
    for (int i = 0; i < explosions; ++i) {
        times.damage.push_back(t);
        t += damageDelay;
    }
    // By now t is one damageDelay past the last hit: delays 1, 0.5 and 2 with 3 explosions give
    // hits at 1, 1.5 and 2 and an end of 4.5.
    times.end = t + finishDelay;
    return times;
}

float ShadowLifetime(float shadowDelay, float timeScale, float time) { return shadowDelay / std::max(timeScale, MinTimeScale) + time; }

std::vector<float> FreezeStrikeTimes(float duration) {
    std::vector<float> times;
    int strike = 0;
    // A partial interval still gets its strike: if the interval is 0.5, a duration of 1.2 strikes
    // at 0, 0.5 and 1, and FreezeEnd counts 1.5 before the linger.
    for (float remaining = duration; remaining > 0.0f; remaining -= FreezeStrikeInterval) {
        times.push_back(static_cast<float>(strike++) * FreezeStrikeInterval);
    }
    return times;
}

float FreezeEnd(float duration) { return static_cast<float>(FreezeStrikeTimes(duration).size()) * FreezeStrikeInterval + FreezeLinger; }

float FreezeScale(float radius, float multiplier) { return std::min(radius * multiplier, FreezeMaxScale); }

std::vector<glm::vec3> ZigzagWaypoints(const glm::vec3& bottomRight, const glm::vec3& bottomLeft, const glm::vec3& topLeft,
                                       const glm::vec3& attack, bool isReverse, float yPos) {
    std::vector<glm::vec3> points{attack, attack};
    const float step = (bottomLeft.z - topLeft.z) / 5.0f;
    for (int k = 0; k <= 5; ++k) {
        const bool even = k % 2 == 0;
        const float x = even != isReverse ? bottomLeft.x : bottomRight.x;
        points.emplace_back(x, yPos, bottomRight.z - step * static_cast<float>(k));
    }
    // Back the same way, mirrored about the board's centre line (not x = 0: a board need not be
    // centred on the world), ending at the muzzle.
    const float centre = (bottomLeft.x + bottomRight.x) / 2.0f;
    const size_t outward = points.size();
    for (size_t i = outward; i-- > 0;) {
        glm::vec3 point = points[i];
        // The first two points are the muzzle and stay unmirrored, so the path closes where it
        // began; 8 points out make 16 in all.
        if (i >= 2) {
            point.x = 2.0f * centre - point.x;
        }
        points.push_back(point);
    }
    return points;
}

float SawCooldown(float cooldown, float spawnDelay, int sawCount, float movingDuration) {
    // A cooldown of 5 with 4 saws 0.5 apart and a run of 6 becomes 8.
    return std::max(cooldown, spawnDelay * static_cast<float>(std::max(sawCount, 0)) + movingDuration);
}

float PathLength(const std::vector<glm::vec3>& points) {
    float length = 0.0f;
    // Starting at 1 gives an empty or single-point path a length of zero.
    for (size_t i = 1; i < points.size(); ++i) {
        length += glm::distance(points[i - 1], points[i]);
    }
    return length;
}

} // namespace Veltrane::App::Scenes::Game::BoosterGeometry
