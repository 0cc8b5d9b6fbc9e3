#pragma once

#include "platform/async/Disposable.h"
#include "platform/base/DateTime.h"
#include "platform/base/Log.h"
#include "platform/base/ServiceSlot.h"
#include "platform/io/FileSystemCalls.h"
#include "platform/io/Settings.h"
#include "platform/scene/Scene.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class AnimationSystem;
class AssetLoader;
class AudioSystem;
class DevOverlay;
class DataFolder;
class DataFolderLock;
class Engine;
class FakeClock;
class HttpClient;
class IClock;
class Input;
class LogService;
class PhysicsWorld;
class PreferenceStore;
class Random;
class RecordingAudioBackend;
class RecordingLogSink;
class RenderSystem;
class Resources;
class Scheduler;
class ScriptedInput;
class SdkServices;
class SdlEventPump;
class Texture;
class TweenEngine;
class UiSystem;

struct RuntimeOptions {
    // No window and no sound device. Frames then run on a fixed step of virtual time.
    bool headless = true;
    // Fixed virtual steps also with a window (scenario runs, so that both give the same result).
    bool virtualTime = false;
    double frameStep = 1.0 / 60.0;

    // The random seed (--seed); none: one made from the clock.
    std::optional<uint64_t> seed;

    // The data folder (--data-dir); else a fresh temporary folder when `temporaryDataDir` (removed
    // at teardown unless kept), else $XDG_DATA_HOME/mossgate.
    std::optional<std::filesystem::path> dataDir;
    bool temporaryDataDir = false;
    // `dataDir` is the temporary folder of an earlier run of this process (a scenario's
    // restart): removed at teardown unless kept.
    bool dataDirHandedOver = false;
    // The program's folder name under the user's data folder.
    std::string appFolder = "mossgate";

    // Compiled defaults of the game's settings (Settings::Define), read before settings.json.
    std::function<void(Settings&)> defineSettings;
    // Command-line settings ("key" -> "value"), applied after settings.json.
    std::map<std::string, std::string> settingsOverrides;

    // content/resources of the repository; none: found from MOSSGATE_SOURCE_DIR, then from the
    // executable's folder upwards, then the working folder.
    std::optional<std::filesystem::path> resourcesRoot;

    // The device clock: a fake one that moves with the frames (default: with virtual time), or
    // the system clock.
    std::optional<bool> fakeClock;
    // Where a fake clock starts (UTC). None: the setting "calendar_start" when it is set, else the
    // real current time (and zone offset) with `realCalendar`, else 2024-01-01 12:00:00 with
    // offset 0. Frame time stays virtual either way.
    std::optional<DateTime> startTime;
    // The fake clock's zone offset with `startTime`.
    TimeSpan startOffset = TimeSpan::Zero();
    bool realCalendar = false;

    // Log sinks: the console (standard error), log.txt in the data folder, and an in-memory record (scenarios).
    bool logToStdout = true;
    bool logToFile = true;
    bool recordLog = false;
    // What the console and log.txt show (--log-level); the in-memory record keeps every level.
    LogLevel minimumLogLevel = LogLevel::Info;

    // The window (or the virtual screen) in pixels.
    int width = 540;
    int height = 960;
    std::string title = "Mossgate";
    bool softwareRenderer = false;
    // Headless: also paint frames on the CPU, so screenshots work.
    bool rasterizeHeadless = false;
    // Where Screenshot() writes by default (--screenshot).
    std::optional<std::string> screenshotPath;

    // Windowed: play through SDL_mixer (the recording backend when no device opens).
    bool audioDevice = true;
    // Keep audio records also when playing through a device (scenario runs).
    bool recordAudio = false;
};

// One run of the game: makes, installs (as the current ones) and wires every platform service
// in order, and tears them down in the reverse order.
//
//   log (stderr, log.txt in the data folder) -> data folder, settings, resources -> asset loader
//   -> clock (system or fake) -> preference store -> random (seeded) -> engine and scheduler -> web
//   client -> input
//   (scripted input, SDL events when windowed) -> physics world and its bookkeeping -> animation
//   (tweens, animators) -> render system (SDL window or headless) -> UI (canvases, pointer
//   events) -> audio (SDL_mixer windowed, recording headless) -> the asset kinds (sprites, clips,
//   templates, materials, curves).
//
// Teardown quits the engine first if it has not quit (quit notification, scheduler shutdown, scene
// teardown), so every component still finds its services while it is destroyed. One Runtime at a
// time per thread of control; Runtime::Current() is the live one.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The setting that fixes where a fake clock starts: an ISO 8601 UTC time such as
    // "2024-01-01T12:00:00Z"; empty: not fixed.
    static constexpr const char* CalendarStartSetting = "calendar_start";
    // Defines the settings the run itself reads (the calendar, the SDK stand-ins, the web client),
    // before the game's own.
    static void DefineSettings(Settings& settings);

    static Runtime* TryCurrent() noexcept { return ServiceSlot<Runtime>::Get(); }
    static Runtime& Current() { return ServiceSlot<Runtime>::Require("runtime"); }

    const RuntimeOptions& Options() const noexcept { return _options; }
    bool IsHeadless() const noexcept { return _options.headless; }
    // Frames run on the fixed virtual step.
    bool UsesVirtualTime() const noexcept { return _options.headless || _options.virtualTime; }
    uint64_t Seed() const noexcept { return _seed; }

    LogService& Log() noexcept { return *_log; }
    // The in-memory log record (RuntimeOptions::recordLog), else null.
    RecordingLogSink* LogRecord() noexcept { return _logRecord.get(); }
    DataFolder& Data() noexcept { return *_data; }
    Settings& GetSettings() noexcept { return *_settings; }
    PreferenceStore& Preferences() noexcept { return *_preferences; }
    Resources& GetResources() noexcept { return *_resources; }
    IClock& Clock() noexcept { return *_clock; }
    // The fake clock when one is used, else null.
    FakeClock* Fake() noexcept { return _fakeClock; }
    Random& GetRandom() noexcept { return *_random; }
    Engine& GetEngine() noexcept { return *_engine; }
    Scheduler& GetScheduler() noexcept;
    Input& GetInput() noexcept { return *_input; }
    ScriptedInput& Scripted() noexcept { return *_scripted; }
    PhysicsWorld& Physics() noexcept { return *_physics; }
    AnimationSystem& Animation() noexcept { return *_animation; }
    TweenEngine& Tweens() noexcept;
    RenderSystem& Render() noexcept { return *_render; }
    // Canvases, layouts and the pointer event system.
    UiSystem& Ui() noexcept { return *_ui; }
    // Frame-rate monitor, debug commands (scenario `debug` steps), log console; shown in
    // development builds.
    DevOverlay& Overlay() noexcept { return *_overlay; }
    AudioSystem& Audio() noexcept { return *_audio; }
    // What the audio system did (the recording backend, or the record kept beside the device);
    // null when audio plays through a device without records.
    RecordingAudioBackend* AudioRecord() noexcept { return _audioRecord; }
    AssetLoader& Assets() noexcept { return *_assets; }
    // The SDK stand-ins (ads, store, analytics, remote values, alert, ...).
    SdkServices& Sdk() noexcept { return *_sdk; }
    // GET over HTTP(S) on worker threads (settings net.*; virtual latency on virtual time).
    HttpClient& Http() noexcept { return *_http; }

    // --- running
    // Runs up to `count` frames (fewer once the app quits or is suspended); returns how many ran.
    int RunFrames(int count);
    // Runs until the app quits.
    void Run();
    void Quit();
    bool HasQuit() const noexcept;
    // Lets `seconds` of real and device time pass with no frames (the app is in the background).
    void PassSuspendedTime(double seconds);

    // PNG of the last frame at `path` (default: RuntimeOptions::screenshotPath). Headless it needs
    // rasterizeHeadless. False (logged) when nothing could be written, also when the file's folder
    // does not exist (it is never made).
    bool Screenshot(const std::optional<std::string>& path = std::nullopt);
    // The pixels of the last frame (a copy; rows from the bottom), or null when nothing was painted
    // (headless without rasterizeHeadless, or before the first frame).
    std::shared_ptr<Texture> LastPicture();

    // A temporary data folder is removed at teardown unless kept (to look at after a failure).
    // The folder's lock (one game per data folder) is held from its creation to teardown.
    void KeepDataFolder() noexcept { _keepDataFolder = true; }
    bool IsDataFolderTemporary() const noexcept { return _temporaryData; }

    // The repository's content/resources as found for `options` (see RuntimeOptions).
    static std::filesystem::path FindResourcesRoot(const std::optional<std::filesystem::path>& given);

private:
    void Build();
    // The first line of the run: version and build type, the drivers, the seed and the data folder.
    std::string StartLine() const;
    void TearDown() noexcept;
    void RegisterAssetKinds();
    void AdvanceFakeClock();
    std::unique_ptr<FakeClock> MakeFakeClock() const;
    void SweepAssetsAfterUnload();

    RuntimeOptions _options;
    uint64_t _seed = 0;
    bool _temporaryData = false;
    bool _keepDataFolder = false;
    bool _tornDown = false;
    bool _leakCheckPaused = false;
    int64_t _clockTicks = 0;

    // Services, made in this order and destroyed in the reverse one (each followed by the scope
    // that installs it).
    std::unique_ptr<LogService> _log;
    std::shared_ptr<RecordingLogSink> _logRecord;
    std::unique_ptr<DataFolder> _data;
    std::unique_ptr<DataFolderLock> _dataLock;
    UnsyncedFileSystemCalls _unsynced;
    std::unique_ptr<Settings> _settings;
    std::unique_ptr<PreferenceStore> _preferences;
    std::unique_ptr<Resources> _resources;
    std::unique_ptr<IClock> _clock;
    FakeClock* _fakeClock = nullptr;
    std::unique_ptr<Random> _random;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<HttpClient> _http;
    std::unique_ptr<Input> _input;
    std::unique_ptr<ScriptedInput> _scripted;
    std::unique_ptr<SdlEventPump> _pump;
    std::unique_ptr<PhysicsWorld> _physics;
    std::unique_ptr<AnimationSystem> _animation;
    std::unique_ptr<RenderSystem> _render;
    std::unique_ptr<UiSystem> _ui;
    std::unique_ptr<DevOverlay> _overlay;
    std::unique_ptr<AudioSystem> _audio;
    RecordingAudioBackend* _audioRecord = nullptr;
    std::unique_ptr<SdkServices> _sdk;
    std::unique_ptr<AssetLoader> _assets;

    // What Build did, undone last to first: scopes, frame hooks, services.
    std::vector<std::function<void()>> _undo;
    std::vector<Scene> _loadedScenes;
};

} // namespace Platform
