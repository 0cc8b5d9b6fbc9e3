#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class AudioMixer;

// A group of the mixer: a volume in [0, 1] and a mute switch, applied to everything routed to
// it and to its sub-groups. Owned by its mixer; pointers stay valid as long as the mixer.
class AudioMixerGroup {
public:
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& Name() const noexcept { return _name; }
    // "Master/Music" style path from the root group.
    std::string Path() const;
    AudioMixerGroup* Parent() const noexcept { return _parent; }
    AudioMixer& Mixer() const noexcept { return *_mixer; }

    float Volume() const noexcept { return _volume; }
    // Clamped to [0, 1] (NaN counts as 0).
    void SetVolume(float volume);
    bool IsMuted() const noexcept { return _muted; }
    void SetMuted(bool muted);

    // The product of the volumes from here up to the root; 0 when this group or one above it is muted.
    float EffectiveVolume() const noexcept;
    bool IsEffectivelyMuted() const noexcept;
    // This group or one of its ancestors is `group`.
    bool IsUnder(const AudioMixerGroup& group) const noexcept;

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
        : _mixer(&mixer), _parent(parent), _name(std::move(name)) {}

    AudioMixer* _mixer;
    AudioMixerGroup* _parent;
    std::string _name;
    float _volume = 1.0f;
    bool _muted = false;
};

// A tree of mixer groups under a root ("Master"). Changes of a group's volume or mute are told
// to the listener (the audio system, which re-applies the gains and records mutes).
class AudioMixer {
public:
    // The groups the game routes to, in this order, all under "Master".
    static constexpr std::string_view GameGroups[] = {
        "Music", "Sounds", "UI", "AbilitySounds", "GunSounds", "ZombieSounds", "DamageSounds", "BarkingSounds", "WinSounds"};

    // A mixer with only the root group.
    explicit AudioMixer(std::string rootName = "Master");
    // "Master" with the game's groups below it.
    static std::unique_ptr<AudioMixer> CreateDefault();

    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    AudioMixerGroup& Root() noexcept { return *_groups.front(); }
    // Adds a group under `parent` (the root when null). An empty name, a name already used or a
    // parent of another mixer throws ArgumentException.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    // The group whose name or path ("Master/Music") is `nameOrPath`; nullptr if none.
    AudioMixerGroup* FindGroup(std::string_view nameOrPath) const;
    // Every group, the root first, in creation order.
    std::vector<AudioMixerGroup*> Groups() const;

    using ChangeListener = std::function<void(AudioMixerGroup&, bool muteChanged)>;
    void SetChangeListener(ChangeListener listener) { _listener = std::move(listener); }

private:
    friend class AudioMixerGroup;
    void Changed(AudioMixerGroup& group, bool muteChanged);

    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    ChangeListener _listener;
};

} // namespace Platform
