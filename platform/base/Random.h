#pragma once

#include "platform/base/Exceptions.h"
#include "platform/base/ServiceSlot.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Platform {

class IClock;

// splitmix64: expands a seed into generator state.
class SplitMix64 {
public:
    explicit constexpr SplitMix64(uint64_t seed) : _state(seed) {}
    constexpr uint64_t Next() {
        uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    uint64_t _state;
};

// The game's random numbers: xoshiro256** seeded through splitmix64, written out here so that a
// saved seed replays the same draws on every build and machine. One generator per run is
// installed as the current one (seeded by --seed, else by the clock); code that needs its own
// repeatable sequence makes a separate Random from an explicit seed. Not thread-safe: draw on
// the main thread.
//
// Every call of Next/NextDouble/NextFloat/Range/NextBool takes exactly one 64-bit draw.
class Random {
public:
    explicit Random(uint64_t seed);

    uint64_t Seed() const { return _seed; }

    // The raw 64-bit output.
    uint64_t NextUInt64();
    // A non-negative int below INT32_MAX.
    int32_t Next();
    // [0, maxExclusive); 0 gives 0; a negative bound throws ArgumentOutOfRangeException.
    int32_t Next(int32_t maxExclusive);
    // [minInclusive, maxExclusive); equal bounds give the bound; max < min throws.
    int32_t Next(int32_t minInclusive, int32_t maxExclusive);
    int64_t NextInt64(int64_t minInclusive, int64_t maxExclusive);
    // [0, 1): the top 53 bits x 2^-53.
    double NextDouble();
    // [0, 1): the top 24 bits x 2^-24.
    float NextFloat();
    // min + (max - min) x NextFloat(): from min up to max (max itself only through rounding).
    float Range(float min, float max);
    bool NextBool();

    // Fisher-Yates from the end: for n = size down to 2, swap element n-1 with Next(n). Draws
    // exactly size-1 numbers (none for 0 or 1 element).
    template <class T>
    void Shuffle(std::span<T> items) {
        for (size_t n = items.size(); n >= 2; --n) {
            const size_t k = static_cast<size_t>(Next(static_cast<int32_t>(n)));
            if (k != n - 1) {
                using std::swap;
                swap(items[k], items[n - 1]);
            }
        }
    }
    template <class T>
    void Shuffle(std::vector<T>& items) {
        Shuffle(std::span<T>(items));
    }

    // Uniform points (rejection sampling, so the number of draws varies).
    glm::vec3 InsideUnitSphere();
    glm::vec2 InsideUnitCircle();
    // A uniform direction (length 1).
    glm::vec3 OnUnitSphere();

    // Generator state, to save and restore a sequence mid-way.
    std::array<uint64_t, 4> State() const { return _s; }
    void SetState(const std::array<uint64_t, 4>& state);

    // The seed of a run: the --seed value when given, else one made from the clock.
    static uint64_t SeedForRun(std::optional<uint64_t> seedOption, const IClock& clock);

    // The installed generator; none installed is a programming fault (InvalidOperationException).
    static Random& Current() { return ServiceSlot<Random>::Require("random service"); }
    using Scope = ServiceSlot<Random>::Scope;

private:
    uint64_t _seed;
    std::array<uint64_t, 4> _s;
};

} // namespace Platform
