#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The clips of a run by key. Descriptions are registered at start; a clip is rendered the first
// time it is asked for (or all at once with RenderAll) and kept for the rest of the run.
class AudioClipLibrary {
public:
    explicit AudioClipLibrary(AudioFormat format = {});

    const AudioFormat& Format() const noexcept { return _format; }

    // Registers (or replaces, dropping its rendered clip) a description under its key. The
    // description is checked when it is rendered.
    void Register(SoundDescription description);
    bool Contains(std::string_view key) const;
    std::vector<std::string> Keys() const;

    // Renders every registered clip that is not rendered yet.
    void RenderAll();

    // The clip, rendered now if needed; nullptr for an unknown key.
    std::shared_ptr<const AudioClip> Find(std::string_view key);
    // The clip; an unknown key throws KeyNotFoundException.
    std::shared_ptr<const AudioClip> Get(std::string_view key);

    // Whether a clip's samples are synthesised when it is first asked for (a device plays them
    // without a hitch) or only when something reads them (a run that records what plays never
    // does). On by default.
    void SetSamplesOnLoad(bool onLoad) noexcept { _samplesOnLoad = onLoad; }

    // Frames a load waits before it completes (default 1, as an asset loader would take);
    // 0 completes inside the call. Waiting needs a current Scheduler.
    void SetLoadLatencyFrames(int frames) noexcept { _latencyFrames = frames < 0 ? 0 : frames; }
    int LoadLatencyFrames() const noexcept { return _latencyFrames; }

    // Loads a clip: ends with the clip; with KeyNotFoundException for an unknown key; with
    // OperationCanceledException when `token` is (or gets) cancelled before it completes.
    // The library must outlive the load.
    Task<std::shared_ptr<const AudioClip>> LoadAsync(std::string key, CancellationToken token = {});

private:
    struct Entry {
        SoundDescription description;
        std::shared_ptr<const AudioClip> clip;
    };

    AudioFormat _format;
    std::map<std::string, Entry, std::less<>> _entries;
    bool _samplesOnLoad = true;
    int _latencyFrames = 1;
};

} // namespace Platform
