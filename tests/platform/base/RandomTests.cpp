/*
 * Holds the random generator, the ids drawn from it and the string hashes to repeatable results.
 * Several tests run two generators from the same seed in step, so both the values and the number
 * of draws each call consumes are part of what is fixed. Random::Current works only while a
 * Random::Scope is alive, so the id test opens one before it calls NewGuid without a generator.
 * Seeds are constants, which makes even the statistical checks give the same outcome on each run.
 */
#include "platform/base/Clock.h"
#include "platform/base/Guid.h"
#include "platform/base/Hash.h"
#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

using namespace Platform;

namespace {

// Known answers of the published algorithms (checked against an independent implementation):
// a saved seed must give these draws on every build.
TEST(Random, ReplaysTheWrittenOutAlgorithm) {
    SplitMix64 mix(1234567);
    EXPECT_EQ(mix.Next(), 6457827717110365317ull);
    EXPECT_EQ(mix.Next(), 3203168211198807973ull);
    EXPECT_EQ(mix.Next(), 9817491932198370423ull);

    Random random(42);
    const uint64_t expected[] = {1546998764402558742ull, 6990951692964543102ull, 12544586762248559009ull, 17057574109182124193ull};
    for (const uint64_t value : expected) {
        EXPECT_EQ(random.NextUInt64(), value);
    }
    Random zero(0);
    EXPECT_EQ(zero.NextUInt64(), 11091344671253066420ull);

    Random bounded(42);
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i) {
        draws.push_back(bounded.Next(10));
    }
    // The first four follow from the raw draws listed above for the same seed: scaled by 10 / 2^64
    // they are 0.84, 3.79, 6.80 and 9.25, whose whole parts are 0, 3, 6, 9. Taking the remainder
    // by 10 instead would give 2, 2, 9, 3.
    EXPECT_EQ(draws, (std::vector<int>{0, 3, 6, 9, 9, 7}));

    EXPECT_DOUBLE_EQ(Random(7).NextDouble(), 0.7005764821796896);
}

TEST(Random, SameSeedSameSequenceAndSeparateGenerators) {
    Random a(99);
    Random b(99);
    Random other(100);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const uint64_t x = a.NextUInt64();
        EXPECT_EQ(x, b.NextUInt64());
        // Counts the draws where a neighbouring seed differs; a chance match or two would be
        // tolerated.
        differences += x != other.NextUInt64() ? 1 : 0;
    }
    EXPECT_GT(differences, 90);
    // Saving and restoring the state resumes the sequence.
    const auto state = a.State();
    // Draws once past the saved state, then rewinds, so the same value must come out again.
    const uint64_t next = a.NextUInt64();
    a.SetState(state);
    EXPECT_EQ(a.NextUInt64(), next);
    // Seed 0 is valid, as shown above, but a raw state of all zeros is refused.
    EXPECT_THROW(a.SetState({0, 0, 0, 0}), ArgumentException);
}

TEST(Random, BoundsAreRespected) {
    Random random(5);
    struct Case {
        int32_t min, max;
    };
    // The upper bound is exclusive, so {0, 1} can only give 0. The full-range case is 2^32 - 1
    // wide, which overflows 32-bit signed arithmetic, so the width has to be computed in a wider
    // or unsigned type.
    const Case cases[] = {{0, 1}, {0, 3}, {-5, 5}, {INT32_MIN, INT32_MAX}, {7, 8}, {-3, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.min);
        std::set<int32_t> seen;
        for (int i = 0; i < 2000; ++i) {
            const int32_t value = random.Next(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            seen.insert(value);
        }
        // Only narrow ranges can be covered in full: with ten values, the chance that 2000 draws
        // miss one is negligible.
        if (static_cast<int64_t>(c.max) - c.min <= 10) {
            EXPECT_EQ(seen.size(), static_cast<size_t>(static_cast<int64_t>(c.max) - c.min)); // every value hit
        }
    }
    // An empty range returns its lower bound, while a reversed one throws.
    EXPECT_EQ(random.Next(4, 4), 4);
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_THROW(random.Next(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(random.Next(3, 2), ArgumentOutOfRangeException);
    for (int i = 0; i < 2000; ++i) {
        const double d = random.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        const float f = random.Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        // The upper bound is inclusive here, unlike NextDouble, because scaling a float just below
        // 1 into this range can round up to 3.
        ASSERT_LE(f, 3.0f);
        const int64_t big = random.NextInt64(-10'000'000'000LL, 10'000'000'000LL);
        ASSERT_GE(big, -10'000'000'000LL);
        ASSERT_LT(big, 10'000'000'000LL);
    }
}

TEST(Random, NextDoubleUsesTheTop53Bits) {
    Random a(11);
    Random b(11);
    // Shifting by 11 leaves 53 bits, as many as a double holds exactly, and the divisor is 2^53,
    // so the largest result stays below 1. The float form does the same with 24 bits and 2^24.
    // Each call takes one whole draw, which keeps the two generators aligned.
    EXPECT_EQ(a.NextDouble(), static_cast<double>(b.NextUInt64() >> 11) / 9007199254740992.0);
    EXPECT_EQ(a.NextFloat(), static_cast<float>(b.NextUInt64() >> 40) / 16777216.0f);
}

// Checked against a hand-run Fisher-Yates on a twin generator: upper bounds size, size-1, ..., 2.
TEST(Random, ShuffleIsFisherYatesFromTheEnd) {
    for (size_t size : {0u, 1u, 2u, 3u, 10u}) {
        SCOPED_TRACE(size);
        std::vector<int> items(size);
        std::iota(items.begin(), items.end(), 0);
        std::vector<int> expected = items;
        Random random(2024);
        Random twin(2024);
        random.Shuffle(items);
        // For three items: Next(3) picks the partner for the last slot, then Next(2) the one for
        // the middle slot. An index may pick its own slot; leaving that out would make some orders
        // impossible.
        for (size_t n = expected.size(); n >= 2; --n) {
            std::swap(expected[static_cast<size_t>(twin.Next(static_cast<int32_t>(n)))], expected[n - 1]);
        }
        EXPECT_EQ(items, expected);
        // Exactly size - 1 draws (none for 0 or 1): both generators are in step afterwards.
        EXPECT_EQ(random.NextUInt64(), twin.NextUInt64());
    }
}

TEST(Random, ShuffleIsAPermutationAndVaries) {
    Random random(3);
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 600; ++i) {
        std::vector<int> items{1, 2, 3};
        random.Shuffle(items);
        std::vector<int> sorted = items;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        ++orders[items];
    }
    // Three items have 3! = 6 orders, and all must turn up.
    EXPECT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) {
        // The spread around 100 is about 9, so 50 lies more than five deviations below and only a
        // biased shuffle should get there.
        EXPECT_GT(count, 50); // roughly 100 each
    }
}

TEST(Random, PointsInTheUnitSphere) {
    Random random(8);
    glm::vec3 sum(0.0f);
    for (int i = 0; i < 2000; ++i) {
        const glm::vec3 p = random.InsideUnitSphere();
        // Compares the squared length, which needs no root, as the limit is 1 either way.
        ASSERT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f);
        sum += p;
        const glm::vec2 q = random.InsideUnitCircle();
        ASSERT_LE(q.x * q.x + q.y * q.y, 1.0f);
        const glm::vec3 d = random.OnUnitSphere();
        ASSERT_NEAR(d.x * d.x + d.y * d.y + d.z * d.z, 1.0f, 1e-5f);
    }
    // One coordinate of a uniform point in the ball has a deviation of about 0.45, so the mean of
    // 2000 has about 0.01, and 0.05 leaves ample room.
    EXPECT_LT(std::abs(sum.x / 2000), 0.05f); // centred
}

TEST(Random, RunSeedAndCurrent) {
    FakeClock clock;
    // A given seed is used as it is and the clock is ignored.
    EXPECT_EQ(Random::SeedForRun(12345u, clock), 12345u);
    const uint64_t fromClock = Random::SeedForRun(std::nullopt, clock);
    // The fake clock stands still until advanced, so asking again gives the same seed, and a
    // single tick is enough to change it.
    EXPECT_EQ(Random::SeedForRun(std::nullopt, clock), fromClock);
    clock.Advance(TimeSpan(1));
    EXPECT_NE(Random::SeedForRun(std::nullopt, clock), fromClock);

    EXPECT_THROW(Random::Current(), InvalidOperationException);
    Random run(1);
    {
        // The scope makes this generator the current one until the block ends; after that Current
        // throws again.
        Random::Scope scope(run);
        EXPECT_EQ(&Random::Current(), &run);
    }
    EXPECT_THROW(Random::Current(), InvalidOperationException);
}

TEST(Guid, Version4FromTheRandomService) {
    Random random(77);
    Random::Scope scope(random);
    std::set<Guid> seen;
    for (int i = 0; i < 100; ++i) {
        const Guid guid = Guid::NewGuid();
        const std::string text = guid.ToString();
        ASSERT_EQ(text.size(), 36u);
        // In the 8-4-4-4-12 layout, index 14 is the version digit and index 19 holds the variant,
        // whose top two bits are 10, leaving 8, 9, a or b.
        EXPECT_EQ(text[14], '4');
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos);
        EXPECT_EQ(Guid::TryParse(text), guid);
        // The "N" form has no hyphens and must parse as well.
        EXPECT_EQ(Guid::TryParse(guid.ToString("N")), guid);
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 100u);
    Random a(5);
    Random b(5);
    EXPECT_EQ(Guid::NewGuid(a), Guid::NewGuid(b)); // seeded runs repeat their ids
    EXPECT_TRUE(Guid().IsEmpty());
    EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
    // Braces and mixed case are accepted on input, while the output is lower case without braces.
    const auto parsed = Guid::TryParse("{0123ABCD-4567-89ab-cdef-0123456789AB}");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->ToString(), "0123abcd-4567-89ab-cdef-0123456789ab");
    // One digit short, a wrong separator and a letter beyond f each make the whole text invalid.
    for (const char* bad :
         {"", "0123abcd-4567-89ab-cdef-0123456789a", "0123abcd_4567-89ab-cdef-0123456789ab", "0123abcg-4567-89ab-cdef-0123456789ab"}) {
        EXPECT_FALSE(Guid::TryParse(bad).has_value()) << bad;
    }
}

TEST(Hash, Fnv1aKnownValues) {
    struct Case {
        const char* text;
        uint32_t expected;
    };
    // Published FNV-1a 32-bit test values.
    const Case cases[] = {{"", 0x811C9DC5u}, {"a", 0xE40C292Cu}, {"foobar", 0xBF9CF968u}};
    for (const auto& c : cases) {
        EXPECT_EQ(Fnv1a32(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(Fnv1a64("a"), 0xAF63DC4C8601EC8Cull);
    // The two words differ only in their last letter, so the hash must take in the trailing bytes
    // of multi-byte text.
    EXPECT_NE(Fnv1a32("монета"), Fnv1a32("монеты")); // over UTF-8 bytes
    // Requires the hash to work at compile time; a wrong value here stops the build instead of
    // failing a test.
    static_assert(Fnv1a32("a") == 0xE40C292Cu);
}

} // namespace
