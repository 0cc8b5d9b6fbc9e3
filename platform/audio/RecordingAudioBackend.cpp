/*
 * Keeps a sound run as data instead of playing it: voice calls edit a map keyed by voice id, while
 * events go to a bounded window that Dump turns into text through AudioRecord::ToLine. The two are
 * independent, so starting a voice adds no record.
 */
#include "platform/audio/RecordingAudioBackend.h"

#include <cstdio>

namespace Platform {

std::string_view ToString(AudioEventKind kind) {
    switch (kind) {
    case AudioEventKind::Play: return "Play";
    case AudioEventKind::PlayOneShot: return "PlayOneShot";
    case AudioEventKind::Stop: return "Stop";
    case AudioEventKind::End: return "End";
    case AudioEventKind::Mute: return "Mute";
    case AudioEventKind::Unmute: return "Unmute";
    case AudioEventKind::GroupMute: return "GroupMute";
    case AudioEventKind::GroupUnmute: return "GroupUnmute";
    case AudioEventKind::Pause: return "Pause";
    case AudioEventKind::Resume: return "Resume";
    case AudioEventKind::Haptic: return "Haptic";
    }
    // Reached only by a value outside the cases above.
    return "?";
}

std::string AudioRecord::ToLine() const {
    // Fixed decimals keep dumps byte-identical between runs (the "C" locale is never changed).
    char numbers[96];
    // Only numbers pass through the fixed buffer; names of any length are appended to the string.
    // Frame 12 at 0.5 s starts the line with "12 0.500 ".
    std::snprintf(numbers, sizeof numbers, "%lld %.3f ", static_cast<long long>(frame), time);
    std::string line = numbers;
    line += ToString(kind);
    line += " clip=" + clip + " group=" + group + " source=" + source;
    std::snprintf(numbers, sizeof numbers, " volume=%.3f loop=%d muted=%d", static_cast<double>(volume), loop ? 1 : 0, muted ? 1 : 0);
    line += numbers;
    return line;
}

void RecordingAudioBackend::StartVoice(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain, bool paused) {
    // Starting an id that is already present replaces its entry.
    _voices[voice] = Voice{std::move(clip), loop, gain, paused};
}

void RecordingAudioBackend::StopVoice(VoiceId voice) { _voices.erase(voice); }

void RecordingAudioBackend::SetVoiceGain(VoiceId voice, float gain) {
    // An unknown or stopped id is ignored, so no entry is created here.
    if (auto it = _voices.find(voice); it != _voices.end()) {
        it->second.gain = gain;
    }
}

std::string RecordingAudioBackend::Dump() const {
    std::string out;
    for (const AudioRecord& r : _records.Recent()) {
        out += r.ToLine();
        out += '\n';
    }
    return out;
}

} // namespace Platform
