/*
 * Keeps a table of sources, each with a main voice and a list of one-shots, and drives a backend
 * from it. Play and PlayOneShot go through StartVoice, which hands the voice and its gain to the
 * backend and records the event. Later changes to a source or its mixer group reach sounding
 * voices through ApplyGains. Positions move forward in Update, which also ends finished voices, so
 * without it a sound counts as playing until it is stopped. Ids carry a generation, so one kept
 * after its source is destroyed does not match the slot's next user.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/async/Scheduler.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/base/Exceptions.h"

#include <algorithm>
#include <cmath>

namespace Platform {

// A null backend falls back to a recorder and a null mixer to the default groups, so neither
// pointer is null afterwards.
AudioSystem::AudioSystem(std::unique_ptr<IAudioBackend> backend, std::unique_ptr<AudioMixer> mixer, AudioFormat clipFormat)
    : _backend(backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>()),
      _mixer(mixer ? std::move(mixer) : AudioMixer::CreateDefault()), _clips(clipFormat) {
    _mixer->SetChangeListener([this](AudioMixerGroup& group, bool muteChanged) { OnGroupChanged(group, muteChanged); });
    // A recorder notes what plays and never reads a sample.
    _clips.SetSamplesOnLoad(dynamic_cast<RecordingAudioBackend*>(_backend.get()) == nullptr);
}

AudioSystem::~AudioSystem() {
    // The listener captured this object, so it is removed before anything is torn down. Voices are
    // then stopped in the backend without Stop records.
    _mixer->SetChangeListener(nullptr);
    for (Source& s : _sources) {
        if (s.alive) {
            if (s.main.id) {
                _backend->StopVoice(s.main.id);
            }
            for (const Voice& v : s.oneShots) {
                _backend->StopVoice(v.id);
            }
        }
    }
}

RecordingAudioBackend* AudioSystem::Recorder() noexcept { return dynamic_cast<RecordingAudioBackend*>(_backend.get()); }

// ---- sources ----

AudioSystem::Source& AudioSystem::Get(AudioSourceId id) { return const_cast<Source&>(static_cast<const AudioSystem*>(this)->Get(id)); }

const AudioSystem::Source& AudioSystem::Get(AudioSourceId id) const {
    if (!Contains(id)) {
        throw KeyNotFoundException("No audio source " + std::to_string(id.index) + "/" + std::to_string(id.generation));
    }
    return _sources[id.index];
}

bool AudioSystem::Contains(AudioSourceId id) const {
    // The index is tested first because it guards the two lookups after it. An id with generation
    // 3 stops matching once its slot has moved on to 4.
    return id.index < _sources.size() && _sources[id.index].alive && _sources[id.index].generation == id.generation;
}

AudioSourceId AudioSystem::CreateSource(std::string name) {
    uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<uint32_t>(_sources.size());
        _sources.emplace_back();
    }
    Source& s = _sources[slot];
    // The generation is carried over the reset; starting it afresh could make an old id valid
    // again for the new source.
    uint32_t generation = s.generation;
    s = Source{};
    s.generation = generation;
    s.alive = true;
    s.name = std::move(name);
    ++_liveSources;
    return AudioSourceId{slot, generation};
}

bool AudioSystem::DestroySource(AudioSourceId id) {
    if (!Contains(id)) {
        return false;
    }
    Source& s = _sources[id.index];
    if (s.main.id != 0 || !s.oneShots.empty()) {
        // Recorded before the voices are cleared, because Emit takes the clip's name from them.
        Emit(AudioEventKind::Stop, &s, nullptr, 0.0f, false);
        StopAll(s);
    }
    s.alive = false;
    s.main = Voice{};
    s.clip.reset();
    s.oneShots.clear();
    // Makes outstanding ids stale before the slot is offered for reuse.
    ++s.generation;
    _free.push_back(id.index);
    --_liveSources;
    return true;
}

void AudioSystem::SetName(AudioSourceId id, std::string name) { Get(id).name = std::move(name); }
const std::string& AudioSystem::Name(AudioSourceId id) const { return Get(id).name; }
// Takes effect at the next Play; a voice already sounding holds its own pointer to the old clip.
void AudioSystem::SetClip(AudioSourceId id, std::shared_ptr<const AudioClip> clip) { Get(id).clip = std::move(clip); }
const std::shared_ptr<const AudioClip>& AudioSystem::Clip(AudioSourceId id) const { return Get(id).clip; }
// Read when Play starts a voice. One already playing keeps the loop flag it was started with.
void AudioSystem::SetLoop(AudioSourceId id, bool loop) { Get(id).loop = loop; }
bool AudioSystem::Loop(AudioSourceId id) const { return Get(id).loop; }
bool AudioSystem::Mute(AudioSourceId id) const { return Get(id).mute; }
float AudioSystem::Volume(AudioSourceId id) const { return Get(id).volume; }
AudioMixerGroup* AudioSystem::OutputGroup(AudioSourceId id) const { return Get(id).group; }

void AudioSystem::SetMute(AudioSourceId id, bool mute) {
    Source& s = Get(id);
    if (s.mute == mute) {
        return;
    }
    s.mute = mute;
    // Names the clip assigned to the source, whether or not it is playing.
    Emit(mute ? AudioEventKind::Mute : AudioEventKind::Unmute, &s, s.clip.get(), 0.0f, false);
    ApplyGains(s);
}

void AudioSystem::SetVolume(AudioSourceId id, float volume) {
    Source& s = Get(id);
    s.volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    ApplyGains(s);
}

void AudioSystem::SetOutputGroup(AudioSourceId id, AudioMixerGroup* group) {
    Source& s = Get(id);
    // Gain changes arrive through this mixer's listener only, so a group of another mixer could
    // not keep the voices up to date.
    if (group && &group->Mixer() != _mixer.get()) {
        throw ArgumentException("Mixer group \"" + group->Name() + "\" belongs to another mixer");
    }
    s.group = group;
    ApplyGains(s);
}

// ---- playing ----

bool AudioSystem::MutedOf(const Source& s) const { return s.mute || (s.group && s.group->IsEffectivelyMuted()); }

// Multiplies source volume, voice scale and group volume: 0.5 * 2 * 0.4 gives 0.4. A source
// without a group skips the mixer altogether, root included.
float AudioSystem::GainOf(const Source& s, const Voice& v) const {
    if (MutedOf(s)) {
        return 0.0f;
    }
    return s.volume * v.scale * (s.group ? s.group->EffectiveVolume() : 1.0f);
}

void AudioSystem::Emit(AudioEventKind kind, const Source* s, const AudioClip* clip, float gain, bool loop) {
    AudioRecord r;
    r.kind = kind;
    // With no current scheduler, the record keeps its default frame and time.
    if (Scheduler* scheduler = Scheduler::Current()) {
        r.frame = scheduler->FrameCount();
        r.time = scheduler->UnscaledTime();
    }
    if (s) {
        r.source = s->name;
        r.group = s->group ? s->group->Name() : std::string();
        r.muted = MutedOf(*s);
        if (!clip && kind == AudioEventKind::Stop) {
            // A Stop covers all of the source's voices but carries one clip name: the main
            // voice's, or else that of the oldest one-shot.
            clip = s->main.id ? s->main.clip.get() : (!s->oneShots.empty() ? s->oneShots.front().clip.get() : nullptr);
        }
    }
    if (clip) {
        r.clip = clip->Key();
    }
    r.volume = gain;
    r.loop = loop;
    _backend->Record(r);
}

// Fills a voice slot that already belongs to the source, since the main voice and the one-shots
// are stored in different places. A main voice with id 0 is idle.
void AudioSystem::StartVoice(Source& s, Voice& v, std::shared_ptr<const AudioClip> clip, float scale, bool loop, AudioEventKind kind) {
    v.id = _nextVoice++;
    v.clip = std::move(clip);
    v.position = 0.0;
    v.scale = scale;
    v.loop = loop;
    // Update compares this with the current frame. Without a scheduler it is -1, while Update then
    // uses -2, so the two do not match and the voice advances normally.
    v.startFrame = Scheduler::Current() ? Scheduler::Current()->FrameCount() : -1;
    float gain = GainOf(s, v);
    // Passing the pause state lets a sound started during a pause begin held, in step with the
    // others.
    _backend->StartVoice(v.id, v.clip, loop, gain, _paused);
    Emit(kind, &s, v.clip.get(), gain, loop);
}

void AudioSystem::Play(AudioSourceId id) {
    Source& s = Get(id);
    if (!s.clip) {
        return;
    }
    if (s.main.id) {
        _backend->StopVoice(s.main.id); // a restart, not a stop
        s.main = Voice{};
    }
    StartVoice(s, s.main, s.clip, 1.0f, s.loop, AudioEventKind::Play);
}

void AudioSystem::PlayOneShot(AudioSourceId id, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    Source& s = Get(id);
    if (!clip) {
        return;
    }
    // Bounded below only, so a scale above 1 can make a one-shot louder than the source's own
    // volume.
    float scale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    // Added first so that StartVoice fills it in place; the reference holds because nothing is
    // added to the list during that call.
    s.oneShots.emplace_back();
    StartVoice(s, s.oneShots.back(), std::move(clip), scale, false, AudioEventKind::PlayOneShot);
}

// Silences the backend but leaves the voices in the source; both callers clear them afterwards.
void AudioSystem::StopAll(Source& s) {
    if (s.main.id) {
        _backend->StopVoice(s.main.id);
    }
    for (const Voice& v : s.oneShots) {
        _backend->StopVoice(v.id);
    }
}

void AudioSystem::Stop(AudioSourceId id) {
    Source& s = Get(id);
    // Stopping a silent source leaves no record, so repeated stops add none.
    if (s.main.id == 0 && s.oneShots.empty()) {
        return;
    }
    Emit(AudioEventKind::Stop, &s, nullptr, 0.0f, false);
    StopAll(s);
    s.main = Voice{};
    s.oneShots.clear();
}

bool AudioSystem::IsPlaying(AudioSourceId id) const {
    const Source& s = Get(id);
    return s.main.id != 0 || !s.oneShots.empty();
}

double AudioSystem::PlaybackTime(AudioSourceId id) const {
    const Source& s = Get(id);
    return s.main.id ? s.main.position : 0.0;
}

size_t AudioSystem::PlayingVoiceCount() const noexcept {
    size_t n = 0;
    for (const Source& s : _sources) {
        if (s.alive) {
            n += (s.main.id ? 1 : 0) + s.oneShots.size();
        }
    }
    return n;
}

// Changes the gain of sounding voices without restarting them; muted voices stay alive at gain 0
// and their positions go on advancing.
void AudioSystem::ApplyGains(Source& s) {
    if (s.main.id) {
        _backend->SetVoiceGain(s.main.id, GainOf(s, s.main));
    }
    for (const Voice& v : s.oneShots) {
        _backend->SetVoiceGain(v.id, GainOf(s, v));
    }
}

void AudioSystem::OnGroupChanged(AudioMixerGroup& group, bool muteChanged) {
    if (muteChanged) {
        AudioRecord r;
        r.kind = group.IsMuted() ? AudioEventKind::GroupMute : AudioEventKind::GroupUnmute;
        if (Scheduler* scheduler = Scheduler::Current()) {
            r.frame = scheduler->FrameCount();
            r.time = scheduler->UnscaledTime();
        }
        r.group = group.Name();
        r.muted = group.IsMuted();
        _backend->Record(r);
    }
    for (Source& s : _sources) {
        // Sources in sub-groups are affected too, since their effective volume includes this
        // group's. For a change at the root, that means every source with a group.
        if (s.alive && s.group && s.group->IsUnder(group)) {
            ApplyGains(s);
        }
    }
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == _paused) {
        return;
    }
    _paused = paused;
    _backend->SetPaused(paused);
    // Pausing concerns the whole system, so the record names no source.
    Emit(paused ? AudioEventKind::Pause : AudioEventKind::Resume, nullptr, nullptr, 0.0f, false);
}

void AudioSystem::Update(double deltaSeconds) {
    // Written as a negated test so that a NaN step is refused along with zero and negative ones.
    if (_paused || !(deltaSeconds > 0)) {
        return;
    }
    const int64_t frame = Scheduler::Current() ? Scheduler::Current()->FrameCount() : -2;
    // Advances a voice; true when it has played to its end.
    auto advance = [deltaSeconds, frame](Voice& v) {
        // A voice does not advance in the frame it started in, as that frame's step covers time
        // before it began.
        if (v.startFrame == frame) {
            return false;
        }
        v.position += deltaSeconds;
        double length = v.clip->LengthSeconds();
        if (v.loop) {
            if (length > 0) {
                // Keeps the overshoot instead of going back to zero: in a 2 s loop, 1.95 + 0.1
                // continues at 0.05. An empty clip is left out because fmod by zero gives NaN.
                v.position = std::fmod(v.position, length);
            }
            return false;
        }
        // Frame steps add up with rounding (six steps of 1/60 s fall short of 0.1 s by 1e-17),
        // so a sound within a microsecond of its end has ended.
        return v.position >= length - 1e-6;
    };
    for (Source& s : _sources) {
        if (!s.alive) {
            continue;
        }
        if (s.main.id && advance(s.main)) {
            _backend->StopVoice(s.main.id);
            // Kept in a local so that the clip outlives the reset below and can still be named in
            // the End record.
            std::shared_ptr<const AudioClip> clip = std::move(s.main.clip);
            s.main = Voice{};
            Emit(AudioEventKind::End, &s, clip.get(), 0.0f, false);
        }
        for (size_t i = 0; i < s.oneShots.size();) {
            if (advance(s.oneShots[i])) {
                Voice ended = std::move(s.oneShots[i]);
                // The next one-shot moves into this index, so i goes up only when nothing was
                // erased.
                s.oneShots.erase(s.oneShots.begin() + static_cast<std::ptrdiff_t>(i));
                _backend->StopVoice(ended.id);
                Emit(AudioEventKind::End, &s, ended.clip.get(), 0.0f, false);
            } else {
                ++i;
            }
        }
    }
}

} // namespace Platform
