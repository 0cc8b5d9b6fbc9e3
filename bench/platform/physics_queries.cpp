// Scene queries over a battle-sized world: 300 colliders spread over a 50 x 6 x 50 board.
// Each iteration runs 300 queries (goal for the overlap spheres: under 0.5 ms in Release).

#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/RandomScene.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Platform;

namespace {

constexpr int Colliders = 300;
constexpr int Queries = 300;
// Opposite corners of the box that both the colliders and the query centres are drawn from, so
// queries start among the colliders.
const glm::vec3 Lo{-25.0f, -2.0f, -25.0f};
const glm::vec3 Hi{25.0f, 4.0f, 25.0f};

// The world and a fixed list of query inputs. Entry i of centres, directions and radii belongs to
// query i, and the three lists have equal length.
struct Board {
    PhysicsWorld world;
    std::vector<ColliderId> ids;
    std::vector<glm::vec3> centres;
    std::vector<glm::vec3> directions;
    std::vector<float> radii;

    Board() {
        // The fixed seed gives the same board on every run. The draws share one sequence, so
        // adding or reordering a call changes every value after it and makes older timings hard to
        // compare.
        PhysicsTesting::RandomSource random(42);
        for (int i = 0; i < Colliders; ++i) {
            ColliderDesc d;
            d.shape = random.Shape();
            d.pose = random.Pose(Lo, Hi);
            // About 70 percent of the colliders, some 210 of 300, land on layer 8 and the rest on
            // layer 0, so layer masks have two groups to work on.
            d.layer = random.Chance(0.7) ? 8 : 0;
            ids.push_back(world.Add(d));
        }
        for (int i = 0; i < Queries; ++i) {
            centres.push_back(random.Point(Lo, Hi));
            directions.push_back(random.UnitVector());
            radii.push_back(random.Range(0.1f, 2.0f));
        }
    }
};

// Built on the first call and then shared by all the benchmarks here. Move300 changes its poses,
// so it is registered last and the queries above it run on the board as built.
Board& SharedBoard() {
    static Board board;
    return board;
}

void OverlapSphere300(benchmark::State& state) {
    Board& b = SharedBoard();
    // Room for 30 ids per query, reused without clearing since only the returned counts are
    // summed.
    ColliderId results[30];
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < Queries; ++i) {
            found += b.world.OverlapSphere(b.centres[i], b.radii[i], LayerNames::AllLayers, std::span(results));
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(OverlapSphere300)->Unit(benchmark::kMicrosecond);

void OverlapSphere300BruteForce(benchmark::State& state) {
    Board& b = SharedBoard();
    ColliderId results[30];
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < Queries; ++i) {
            // Same centres, radii and layers as OverlapSphere300, so the two times compare the
            // search methods on equal work.
            found += b.world.OverlapSphereBruteForce(b.centres[i], b.radii[i], LayerNames::AllLayers, std::span(results));
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(OverlapSphere300BruteForce)->Unit(benchmark::kMicrosecond);

void SphereCast300(benchmark::State& state) {
    Board& b = SharedBoard();
    RaycastHit hits[30];
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < Queries; ++i) {
            // Halves the stored radii, giving 0.05 to 1.0, and sweeps each sphere 10 units along
            // its unit direction.
            found += b.world.SphereCastAll(b.centres[i], b.directions[i], b.radii[i] * 0.5f, 10.0f, LayerNames::AllLayers, std::span(hits));
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(SphereCast300)->Unit(benchmark::kMicrosecond);

void Raycast300(benchmark::State& state) {
    Board& b = SharedBoard();
    // Smaller than in the other queries: each ray has room for five hits.
    RaycastHit hits[5];
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < Queries; ++i) {
            found += b.world.RaycastAll(b.centres[i], b.directions[i], 30.0f, LayerNames::DefaultRaycastLayers, std::span(hits));
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(Raycast300)->Unit(benchmark::kMicrosecond);

// The bookkeeping cost of every collider moving a little each frame.
void Move300(benchmark::State& state) {
    Board& b = SharedBoard();
    float phase = 0.0f;
    for (auto _ : state) {
        phase += 0.05f;
        for (size_t i = 0; i < b.ids.size(); ++i) {
            ColliderPose pose = b.world.Pose(b.ids[i]);
            // Even and odd colliders move in opposite directions, by at most 0.05 per pass. The
            // sine changes sign about every 63 passes, so colliders swing back and forth over
            // about 2 units and do not drift off the board.
            pose.position.x += (i % 2 == 0 ? 0.05f : -0.05f) * std::sin(phase);
            b.world.SetPose(b.ids[i], pose);
        }
    }
}
BENCHMARK(Move300)->Unit(benchmark::kMicrosecond);

} // namespace
