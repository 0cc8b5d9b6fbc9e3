/*
 * Turns one 64-bit random stream into bounded integers, fractions, points and GUIDs, and reads and
 * writes GUID text. The numeric methods scale or shift the output of NextUInt64, which is the step
 * that advances the state. A replay therefore needs the same calls in the same order. NewGuid
 * takes two draws from the generator it is given, so creating an id shifts the values drawn after
 * it.
 */
#include "platform/base/Random.h"

#include "platform/base/Clock.h"
#include "platform/base/Guid.h"
#include "platform/base/Hex.h"

#include <cmath>

namespace Platform {

namespace {

// Needs k from 1 to 63, since k = 0 would shift right by the full 64 bits, which is undefined.
constexpr uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Maps a 64-bit draw onto [0, range) with one multiplication (bias below range / 2^64).
constexpr uint64_t Scale(uint64_t draw, uint64_t range) {
    // The product needs 128 bits because its upper half is the answer: draw 2^63 with range 10
    // gives 5, and range 0 gives 0.
    return static_cast<uint64_t>((static_cast<unsigned __int128>(draw) * range) >> 64);
}

} // namespace

Random::Random(uint64_t seed) : _seed(seed) {
    SplitMix64 mix(seed);
    // Successive splitmix64 outputs differ from each other, so at most one word is zero and even
    // seed 0 avoids the all-zero state that SetState refuses.
    for (auto& word : _s) {
        word = mix.Next();
    }
}

uint64_t Random::NextUInt64() {
    const uint64_t result = RotateLeft(_s[1] * 5, 7) * 9;
    // Taken now because _s[1] is overwritten before t is used. The updates below also build on
    // each other, so reordering them changes the sequence.
    const uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = RotateLeft(_s[3], 45);
    return result;
}

int32_t Random::Next() { return static_cast<int32_t>(Scale(NextUInt64(), INT32_MAX)); }

int32_t Random::Next(int32_t maxExclusive) {
    // Without this check a negative bound would become a huge unsigned range in the cast below.
    if (maxExclusive < 0) {
        throw ArgumentOutOfRangeException("'maxValue' must be greater than or equal to zero.");
    }
    return static_cast<int32_t>(Scale(NextUInt64(), static_cast<uint64_t>(maxExclusive)));
}

int32_t Random::Next(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive < minInclusive) {
        throw ArgumentOutOfRangeException("'minValue' cannot be greater than maxValue.");
    }
    // Widened before subtracting: INT32_MIN to INT32_MAX spans 4294967295, which does not fit in
    // int32_t.
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(Scale(NextUInt64(), range)));
}

int64_t Random::NextInt64(int64_t minInclusive, int64_t maxExclusive) {
    if (maxExclusive < minInclusive) {
        throw ArgumentOutOfRangeException("'minValue' cannot be greater than maxValue.");
    }
    // Unsigned arithmetic wraps modulo 2^64, so bounds -5 and 5 give 10 and even the full int64_t
    // span fits. The addition below wraps back the same way.
    const uint64_t range = static_cast<uint64_t>(maxExclusive) - static_cast<uint64_t>(minInclusive);
    return static_cast<int64_t>(static_cast<uint64_t>(minInclusive) + Scale(NextUInt64(), range));
}

// A double holds 53 bits exactly, so the largest result is 1 - 2^-53 and rounding cannot reach 1.
double Random::NextDouble() { return static_cast<double>(NextUInt64() >> 11) * 0x1.0p-53; }

float Random::NextFloat() { return static_cast<float>(NextUInt64() >> 40) * 0x1.0p-24f; }

float Random::Range(float min, float max) { return min + (max - min) * NextFloat(); }

bool Random::NextBool() { return (NextUInt64() >> 63) != 0; }

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Rejects points in the corners of the cube; scaling them inward instead would crowd the
        // sphere unevenly.
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) {
            return p;
        }
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) {
            return p;
        }
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        const glm::vec3 p = InsideUnitSphere();
        const float lengthSquared = p.x * p.x + p.y * p.y + p.z * p.z;
        // Points within about 0.001 of the centre are drawn again, which keeps the division away
        // from zero length.
        if (lengthSquared > 1e-6f) {
            return p / std::sqrt(lengthSquared);
        }
    }
}

void Random::SetState(const std::array<uint64_t, 4>& state) {
    if (state[0] == 0 && state[1] == 0 && state[2] == 0 && state[3] == 0) {
        throw ArgumentException("An all-zero state would make the generator return zeros forever.");
    }
    // Seed() keeps reporting the constructor's seed after this.
    _s = state;
}

uint64_t Random::SeedForRun(std::optional<uint64_t> seedOption, const IClock& clock) {
    if (seedOption) {
        return *seedOption;
    }
    SplitMix64 mix(static_cast<uint64_t>(clock.UtcNow().Ticks()) ^ (static_cast<uint64_t>(clock.Uptime().Ticks()) << 32));
    return mix.Next();
}

Guid Guid::NewGuid() { return NewGuid(Random::Current()); }

Guid Guid::NewGuid(Random& random) {
    std::array<uint8_t, 16> bytes{};
    const uint64_t high = random.NextUInt64();
    const uint64_t low = random.NextUInt64();
    for (int i = 0; i < 8; ++i) {
        // Most significant byte first: i = 0 shifts by 56 and i = 7 by 0.
        bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(high >> (56 - 8 * i));
        bytes[static_cast<size_t>(8 + i)] = static_cast<uint8_t>(low >> (56 - 8 * i));
    }
    // Keeps the low four bits, so 0xAB becomes 0x4B.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // variant 10xx
    return Guid(bytes);
}

std::string Guid::ToString(std::string_view format) const {
    // Any format other than "N" or "n" gives the hyphenated 8-4-4-4-12 form.
    const bool hyphens = format != "N" && format != "n";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < 16; ++i) {
        if (hyphens && (i == 4 || i == 6 || i == 8 || i == 10)) {
            text += '-';
        }
        Hex::AppendByte(text, _bytes[i]);
    }
    return text;
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') {
        text = text.substr(1, 36);
    }
    // The length alone selects the layout: 36 is 32 digits plus four hyphens. Having exactly 36 or
    // 32 characters also keeps every text[pos + 1] below in bounds.
    const bool hyphens = text.size() == 36;
    if (!hyphens && text.size() != 32) {
        return std::nullopt;
    }
    std::array<uint8_t, 16> bytes{};
    size_t pos = 0;
    for (size_t i = 0; i < 16; ++i) {
        if (hyphens && (i == 4 || i == 6 || i == 8 || i == 10)) {
            if (text[pos++] != '-') {
                return std::nullopt;
            }
        }
        const int value = Hex::ByteValue(text[pos], text[pos + 1]);
        pos += 2;
        if (value < 0) {
            return std::nullopt;
        }
        bytes[i] = static_cast<uint8_t>(value);
    }
    return Guid(bytes);
}

} // namespace Platform
