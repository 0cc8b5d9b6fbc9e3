/*
 * Builds a tree of named groups and works out the volume and mute that result from a group and its
 * ancestors. Groups store just their own settings; the effective values are computed on each call
 * by walking the parent pointers up to the root. A setter that really changes something reports
 * through the mixer to its single listener.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/base/Exceptions.h"

#include <algorithm>
#include <cmath>

namespace Platform {

std::string AudioMixerGroup::Path() const { return _parent ? _parent->Path() + "/" + _name : _name; }

void AudioMixerGroup::SetVolume(float volume) {
    float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    // Compared after clamping, so setting 1.5 on a group already at 1 tells the listener nothing.
    if (v == _volume) {
        return;
    }
    // Stored before the listener is told, because it may read the group's new state back.
    _volume = v;
    _mixer->Changed(*this, false);
}

void AudioMixerGroup::SetMuted(bool muted) {
    if (muted == _muted) {
        return;
    }
    _muted = muted;
    _mixer->Changed(*this, true);
}

float AudioMixerGroup::EffectiveVolume() const noexcept {
    float v = 1.0f;
    for (const AudioMixerGroup* g = this; g; g = g->_parent) {
        if (g->_muted) {
            return 0.0f;
        }
        // A group at 0.5 under a root at 0.8 gives 0.4.
        v *= g->_volume;
    }
    return v;
}

bool AudioMixerGroup::IsEffectivelyMuted() const noexcept {
    for (const AudioMixerGroup* g = this; g; g = g->_parent) {
        if (g->_muted) {
            return true;
        }
    }
    return false;
}

bool AudioMixerGroup::IsUnder(const AudioMixerGroup& group) const noexcept {
    for (const AudioMixerGroup* g = this; g; g = g->_parent) {
        if (g == &group) {
            return true;
        }
    }
    return false;
}

AudioMixer::AudioMixer(std::string rootName) {
    if (rootName.empty()) {
        throw ArgumentException("A mixer's root group needs a name");
    }
    // The group's constructor is private to the mixer, which make_unique could not call. Holding
    // groups by pointer keeps their addresses fixed while the vector grows.
    _groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, std::move(rootName), nullptr)));
}

std::unique_ptr<AudioMixer> AudioMixer::CreateDefault() {
    auto mixer = std::make_unique<AudioMixer>("Master");
    for (std::string_view name : GameGroups) {
        mixer->AddGroup(std::string(name));
    }
    return mixer;
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    if (name.empty() || name.find('/') != std::string::npos) {
        throw ArgumentException("A mixer group needs a name without '/'");
    }
    if (parent && &parent->Mixer() != this) {
        throw ArgumentException("Mixer group \"" + name + "\" must go under a group of the same mixer");
    }
    // Names are unique in the whole tree, not just among siblings, because FindGroup can look a
    // group up by its name alone.
    for (const auto& g : _groups) {
        if (g->Name() == name) {
            throw ArgumentException("Mixer group \"" + name + "\" already exists");
        }
    }
    _groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, std::move(name), parent ? parent : &Root())));
    return *_groups.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) {
        return nullptr;
    }
    // A slash selects the path lookup, which is why AddGroup refuses one in a name: "Music"
    // matches by name, "Master/Music" by path.
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (const auto& g : _groups) {
        if (isPath ? g->Path() == nameOrPath : g->Name() == nameOrPath) {
            return g.get();
        }
    }
    return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::Groups() const {
    std::vector<AudioMixerGroup*> out;
    out.reserve(_groups.size());
    for (const auto& g : _groups) {
        out.push_back(g.get());
    }
    return out;
}

void AudioMixer::Changed(AudioMixerGroup& group, bool muteChanged) {
    if (_listener) {
        _listener(group, muteChanged);
    }
}

} // namespace Platform
