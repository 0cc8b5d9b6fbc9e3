/*
 * Turns a sound or music number into a recipe of synthesised segments or notes, and fills a clip
 * library with those recipes. Register walks both enums, skips None and the keys the library
 * already holds, and calls Describe for the rest. Describe takes the clip key from AudioConfig and
 * picks the recipe in a switch; the small helpers above it only fill in structures. No state is
 * kept between calls, so the same number gives the same recipe. Offsets and durations are in
 * seconds, and segments with overlapping times sound together.
 */
#include "core/audio/GeneratedSounds.h"

#include "core/audio/AudioConfig.h"
#include "platform/base/EnumInfo.h"

#include <utility>
#include <vector>

namespace Veltrane::Core {

namespace {

using Platform::Envelope;
using Platform::Note;
using Platform::SoundDescription;
using Platform::SynthSegment;
using Platform::Waveform;

// A start frequency different from the end frequency gives a sweep, and equal ones hold a steady
// pitch. The offset counts from the start of the clip, which is how one clip holds several notes
// in a row.
SynthSegment Segment(Waveform wave, double from, double to, double offset, double duration, double volume, Envelope envelope = {},
                     double lowpass = 0.0, uint32_t seed = 1) {
    SynthSegment s;
    s.waveform = wave;
    s.startFrequency = from;
    s.endFrequency = to;
    s.offset = offset;
    s.duration = duration;
    s.volume = volume;
    s.envelope = envelope;
    s.lowpass = lowpass;
    s.seed = seed;
    return s;
}

// Noise has no pitch, so both frequencies are 0 and the lowpass value sets its colour. The lowpass
// and seed come before the envelope here but after it in Segment; both are plain numbers, so
// swapping the two still compiles.
SynthSegment Noise(double offset, double duration, double volume, double lowpass, uint32_t seed,
                   Envelope envelope = {0.002, 0.0, 1.0, 0.08}) {
    return Segment(Waveform::Noise, 0.0, 0.0, offset, duration, volume, envelope, lowpass, seed);
}

SoundDescription Make(std::string key, std::vector<SynthSegment> segments) {
    SoundDescription d;
    d.key = std::move(key);
    d.segments = std::move(segments);
    return d;
}

// Percussive envelope: a quick attack and a long fall.
constexpr Envelope Hit{0.002, 0.05, 0.3, 0.1};
// The first value is ten times that of Hit and the third is higher, so a tone swells in and holds
// where Hit strikes and drops.
constexpr Envelope Soft{0.02, 0.05, 0.7, 0.1};
// Loops need no fade at their seams.
constexpr Envelope Seamless{0.0, 0.0, 1.0, 0.0};

// Variants of one family differ in pitch and colour, so that a random pick sounds varied.
double Variant(int index, double base, double step) { return base + step * index; }

} // namespace

// Each family of variants shares one case, where the number less the family's first number gives
// an index from 0. That index shifts pitch, lowpass and seed, so the numbers within a family must
// stay consecutive.
SoundDescription GeneratedSounds::Describe(SoundsType type) {
    // Built before the switch because every branch needs it. Each branch moves it away and returns
    // at once, so it is moved only once per call.
    std::string key = AudioConfig::SoundClipKey(type);
    const int value = static_cast<int>(type);
    switch (type) {
    case SoundsType::None: return Make(std::move(key), {});
    case SoundsType::ButtonClick:
        // A 35 ms falling blip with a 15 ms noise tick at its front.
        return Make(std::move(key), {Segment(Waveform::Square, 1800, 1200, 0.0, 0.035, 0.25, Hit), Noise(0.0, 0.015, 0.15, 6000, 11)});
    case SoundsType::WindowOpen:
        // A rising sweep of about an octave. The triangle runs an octave higher, starts 20 ms late
        // and ends at 0.14 s, inside the 0.16 s of the sine.
        return Make(std::move(key), {Segment(Waveform::Sine, 420, 880, 0.0, 0.16, 0.35, Soft),
                                     Segment(Waveform::Triangle, 840, 1760, 0.02, 0.12, 0.12, Soft)});
    case SoundsType::WindowHide:
        // The falling counterpart of WindowOpen, so opening and closing can be told apart by
        // direction.
        return Make(std::move(key), {Segment(Waveform::Sine, 880, 400, 0.0, 0.14, 0.35, Soft),
                                     Segment(Waveform::Triangle, 1760, 800, 0.0, 0.1, 0.1, Soft)});
    case SoundsType::LoseSound:
        // Three falling notes laid end to end: 0.3 + 0.3 + 0.7 gives 1.3 seconds. Each offset is
        // the sum of the durations before it, so changing one length means moving the later notes.
        // Each note also sags in pitch while it sounds.
        return Make(std::move(key), {Segment(Waveform::Sawtooth, 392, 370, 0.0, 0.3, 0.25, Soft),
                                     Segment(Waveform::Sawtooth, 330, 311, 0.3, 0.3, 0.25, Soft),
                                     Segment(Waveform::Sawtooth, 262, 196, 0.6, 0.7, 0.25, Soft)});
    case SoundsType::WinSound:
        // A rising C major arpeggio. Notes start 0.12 s apart but last 0.14 s, so neighbours
        // overlap by 20 ms and no gap is heard. The last note is held for 0.5 s over a triangle
        // two octaves lower.
        return Make(std::move(key),
                    {Segment(Waveform::Square, 523, 523, 0.0, 0.14, 0.2, Soft), Segment(Waveform::Square, 659, 659, 0.12, 0.14, 0.2, Soft),
                     Segment(Waveform::Square, 784, 784, 0.24, 0.14, 0.2, Soft),
                     Segment(Waveform::Square, 1047, 1047, 0.36, 0.5, 0.22, Soft),
                     Segment(Waveform::Triangle, 262, 262, 0.36, 0.5, 0.2, Soft)});
    case SoundsType::GunStrike01:
    case SoundsType::GunStrike02:
    case SoundsType::GunStrike03:
    case SoundsType::GunStrike04: {
        // GunStrike03 is 202, so i is 2: the noise gets lowpass 3500 + 2 * 700 = 4900 and seed
        // 202, and the square falls from 180 + 2 * 25 = 230 to 60.
        const int i = value - 200;
        return Make(std::move(key), {Noise(0.0, 0.09, 0.45, Variant(i, 3500, 700), 200 + i),
                                     Segment(Waveform::Square, Variant(i, 180, 25), 60, 0.0, 0.07, 0.3, Hit)});
    }
    case SoundsType::BloodDamage01:
    case SoundsType::BloodDamage02:
    case SoundsType::BloodDamage03:
    case SoundsType::BloodDamage04: {
        // BloodDamage04 is 303, so i is 3: lowpass 700 + 3 * 150 = 1150 and a sine falling from
        // 185 to 70. The much lower lowpass makes these duller than the gun strikes.
        const int i = value - 300;
        return Make(std::move(key), {Noise(0.0, 0.12, 0.4, Variant(i, 700, 150), 300 + i),
                                     Segment(Waveform::Sine, Variant(i, 140, 15), 70, 0.0, 0.12, 0.3, Hit)});
    }
    case SoundsType::ZombieDamage01:
    case SoundsType::ZombieDamage02:
    case SoundsType::ZombieDamage03:
    case SoundsType::ZombieDamage04: {
        // The four variants start at 240, 260, 280 and 300 and all fall to 120, so a higher
        // variant also drops further in the same 0.22 s.
        const int i = value - 400;
        return Make(std::move(key),
                    {Segment(Waveform::Sawtooth, Variant(i, 240, 20), 120, 0.0, 0.22, 0.25, Hit), Noise(0.0, 0.08, 0.2, 1500, 400 + i)});
    }
    case SoundsType::ZombieIdle01:
    case SoundsType::ZombieIdle02:
    case SoundsType::ZombieIdle03:
    case SoundsType::ZombieIdle04: {
        // The triangle's bases and steps are half those of the sawtooth, which keeps it exactly an
        // octave below in every variant. For i = 3 the sawtooth goes from 114 to 128 and the
        // triangle from 57 to 64.
        const int i = value - 500;
        return Make(std::move(key), {Segment(Waveform::Sawtooth, Variant(i, 90, 8), Variant(i, 110, 6), 0.0, 0.6, 0.2, Soft),
                                     Segment(Waveform::Triangle, Variant(i, 45, 4), Variant(i, 55, 3), 0.0, 0.6, 0.2, Soft)});
    }
    case SoundsType::ZombieFunny01:
    case SoundsType::ZombieFunny02:
    case SoundsType::ZombieFunny03:
    case SoundsType::ZombieFunny04: {
        // The second segment starts when and where the first ends, so the pitch rises and falls
        // without a jump. For i = 1 it goes 340, 660, 280. The two middle values and the 0.12 must
        // be changed together.
        const int i = value - 600;
        return Make(std::move(key), {Segment(Waveform::Square, Variant(i, 300, 40), Variant(i, 600, 60), 0.0, 0.12, 0.18, Soft),
                                     Segment(Waveform::Square, Variant(i, 600, 60), Variant(i, 250, 30), 0.12, 0.18, 0.18, Soft)});
    }
    case SoundsType::LightningBolt:
        // As in the families above, the noise seed is the sound's own number, here 701. This keeps
        // the seeds of the noise segments distinct; ButtonClick, with 11, is the one that does not
        // follow the numbering.
        return Make(std::move(key),
                    {Noise(0.0, 0.45, 0.5, 9000, 701, {0.001, 0.05, 0.5, 0.3}), Segment(Waveform::Square, 70, 40, 0.0, 0.4, 0.3, Hit)});
    case SoundsType::FireBallExplosion:
        return Make(std::move(key),
                    {Noise(0.0, 0.6, 0.55, 1200, 702, {0.002, 0.1, 0.5, 0.35}), Segment(Waveform::Sine, 90, 40, 0.0, 0.5, 0.35, Hit)});
    case SoundsType::FireBallProjectile:
        return Make(std::move(key), {Noise(0.0, 0.3, 0.25, 2500, 703, Soft), Segment(Waveform::Sine, 300, 600, 0.0, 0.3, 0.2, Soft)});
    case SoundsType::IceBallExplosion:
        return Make(std::move(key),
                    {Noise(0.0, 0.4, 0.4, 7000, 704, {0.002, 0.05, 0.4, 0.25}), Segment(Waveform::Sine, 2200, 1400, 0.0, 0.35, 0.2, Hit)});
    case SoundsType::IceBallProjectile:
        return Make(std::move(key), {Segment(Waveform::Sine, 800, 1300, 0.0, 0.3, 0.25, Soft),
                                     Segment(Waveform::Triangle, 1600, 2600, 0.0, 0.3, 0.08, Soft)});
    case SoundsType::ToxicBallExplosion:
        // Three short sines follow one another every 0.15 s, each lower and quieter than the last,
        // over one noise burst that lasts slightly longer than all three.
        return Make(std::move(key),
                    {Noise(0.0, 0.5, 0.45, 600, 706, {0.002, 0.1, 0.5, 0.3}), Segment(Waveform::Sine, 200, 90, 0.0, 0.15, 0.25, Hit),
                     Segment(Waveform::Sine, 180, 80, 0.15, 0.15, 0.2, Hit), Segment(Waveform::Sine, 160, 70, 0.3, 0.15, 0.15, Hit)});
    case SoundsType::ToxicBallProjectile:
        return Make(std::move(key), {Segment(Waveform::Triangle, 250, 500, 0.0, 0.3, 0.25, Soft), Noise(0.0, 0.3, 0.12, 900, 707, Soft)});
    case SoundsType::BlastWaveMove:
        return Make(std::move(key),
                    {Noise(0.0, 0.5, 0.4, 2000, 708, {0.1, 0.1, 0.7, 0.25}), Segment(Waveform::Sine, 120, 60, 0.0, 0.5, 0.25, Soft)});
    case SoundsType::Freeze:
        // A loop must end where it begins. Over 1.0 s the tones complete 1040 and 1560 whole
        // cycles, so the wave meets itself at the seam; a frequency or length that leaves a
        // fraction of a cycle would click there.
        return Make(std::move(key),
                    {Segment(Waveform::Sine, 1040, 1040, 0.0, 1.0, 0.15, Seamless),
                     Segment(Waveform::Sine, 1560, 1560, 0.0, 1.0, 0.08, Seamless), Noise(0.0, 1.0, 0.06, 8000, 709, Seamless)});
    case SoundsType::SawIdle:
        // The same rule at half a second: 120 * 0.5 = 60 cycles and 240 * 0.5 = 120 cycles.
        return Make(std::move(key), {Segment(Waveform::Sawtooth, 120, 120, 0.0, 0.5, 0.18, Seamless),
                                     Segment(Waveform::Square, 240, 240, 0.0, 0.5, 0.06, Seamless)});
    case SoundsType::RocketsExplosion01:
    case SoundsType::RocketsExplosion02:
    case SoundsType::RocketsExplosion03: {
        // This family starts in the middle of its block, so the base is 711 and not a round
        // hundred. RocketsExplosion03 (713) gives i = 2, hence lowpass 2300 and a sine from 124 to
        // 45.
        const int i = value - 711;
        return Make(std::move(key), {Noise(0.0, 0.55, 0.55, Variant(i, 1500, 400), 711 + i, {0.002, 0.08, 0.5, 0.3}),
                                     Segment(Waveform::Sine, Variant(i, 100, 12), 45, 0.0, 0.45, 0.35, Hit)});
    }
    case SoundsType::WallExplosion01:
    case SoundsType::WallExplosion02: {
        // WallExplosion02 gives i = 1: lowpass 700 and a sine from 70 to 30. At 0.9 s the noise
        // outlasts that of the other explosions.
        const int i = value - 800;
        return Make(std::move(key), {Noise(0.0, 0.9, 0.6, Variant(i, 500, 200), 800 + i, {0.002, 0.15, 0.5, 0.5}),
                                     Segment(Waveform::Sine, Variant(i, 60, 10), 30, 0.0, 0.8, 0.4, Hit)});
    }
    }
    // Every listed member has returned by now, so only a number outside the enum gets here. It
    // yields a clip without segments.
    return Make(std::move(key), {});
}

SoundDescription GeneratedSounds::Describe(MusicsType type) {
    std::string key = AudioConfig::MusicClipKey(type);
    switch (type) {
    case MusicsType::MainTheme: {
        // The battle: driving, in A minor, 140 beats a minute; two 4-bar parts.
        const std::vector<Note> melodyA{{69, 0.5}, {72, 0.5}, {76, 1},   {74, 0.5}, {72, 0.5}, {71, 1},   {69, 0.5}, {71, 0.5},
                                        {72, 1},   {71, 0.5}, {67, 0.5}, {69, 1},   {69, 0.5}, {72, 0.5}, {76, 1},   {79, 0.5},
                                        {77, 0.5}, {76, 1},   {74, 0.5}, {72, 0.5}, {71, 1},   {69, 2}};
        // Notes are MIDI numbers (69 is the A at 440 Hz) with lengths in beats. Melody and bass
        // must add up to the same length, here 16 beats, or the two voices drift apart.
        const std::vector<Note> bassA{{45, 1}, {45, 1}, {45, 1}, {45, 1}, {41, 1}, {41, 1}, {43, 1}, {43, 1},
                                      {45, 1}, {45, 1}, {45, 1}, {45, 1}, {38, 1}, {40, 1}, {45, 2}};
        const std::vector<Note> melodyB{{76, 1},   {74, 0.5}, {72, 0.5}, {74, 1}, {72, 0.5}, {71, 0.5}, {72, 1},
                                        {71, 0.5}, {69, 0.5}, {71, 1},   {64, 1}, {72, 1},   {74, 0.5}, {76, 0.5},
                                        {77, 1},   {76, 0.5}, {74, 0.5}, {72, 1}, {71, 1},   {69, 2}};
        const std::vector<Note> bassB{{41, 1}, {41, 1}, {43, 1}, {43, 1}, {45, 1}, {45, 1}, {40, 1}, {40, 1},
                                      {41, 1}, {41, 1}, {43, 1}, {43, 1}, {40, 1}, {40, 1}, {45, 2}};
        // Two parts of 16 beats at 140 beats a minute make a loop of about 13.7 seconds.
        return SoundDescription::Theme(std::move(key), 140, melodyA, bassA, melodyB, bassB, Waveform::Square, Waveform::Triangle, 0.22);
    }
    case MusicsType::MenuTheme: {
        // The menu: calm, in C major, 96 beats a minute.
        const std::vector<Note> melodyA{{72, 1}, {76, 1}, {79, 2}, {77, 1}, {76, 1}, {74, 2}, {72, 1}, {74, 1}, {76, 1}, {79, 1}, {74, 4}};
        // Again 16 beats: six notes of 2 and one of 4. The part ends on G under a held D, which
        // leaves it open and leads into the second part.
        const std::vector<Note> bassA{{48, 2}, {55, 2}, {53, 2}, {55, 2}, {48, 2}, {57, 2}, {55, 4}};
        const std::vector<Note> melodyB{{76, 1}, {77, 1}, {79, 2}, {81, 1}, {79, 1}, {77, 2}, {76, 1}, {74, 1}, {72, 1}, {71, 1}, {72, 4}};
        // Ends on C under the melody's C, so the theme comes to rest before it starts again.
        const std::vector<Note> bassB{{53, 2}, {48, 2}, {50, 2}, {55, 2}, {45, 2}, {43, 2}, {48, 4}};
        // 32 beats at 96 beats a minute last 20 seconds.
        return SoundDescription::Theme(std::move(key), 96, melodyA, bassA, melodyB, bassB, Waveform::Triangle, Waveform::Sine, 0.25);
    }
    case MusicsType::None: break;
    }
    return Make(std::move(key), {});
}

// A clip already stored under a key wins, so clips that should replace a generated one must be
// registered before this runs. The key is tested before Describe is called, so no recipe is built
// for a clip that would be dropped.
void GeneratedSounds::Register(Platform::AudioClipLibrary& library) {
    for (const auto& member : Platform::Enums::Members<SoundsType>()) {
        if (member.value != SoundsType::None && !library.Contains(AudioConfig::SoundClipKey(member.value))) {
            library.Register(Describe(member.value));
        }
    }
    for (const auto& member : Platform::Enums::Members<MusicsType>()) {
        if (member.value != MusicsType::None && !library.Contains(AudioConfig::MusicClipKey(member.value))) {
            library.Register(Describe(member.value));
        }
    }
}

} // namespace Veltrane::Core
