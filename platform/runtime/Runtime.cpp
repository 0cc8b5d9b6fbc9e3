#include "platform/runtime/Runtime.h"

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/base/Clock.h"
#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"
#include "platform/base/Random.h"
#include "platform/base/Version.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlEventPump.h"
#include "platform/io/AssetLoader.h"
#include "platform/io/DataFolder.h"
#include "platform/io/DataFolderLock.h"
#include "platform/io/Files.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/Resources.h"
#include "platform/net/HttpClient.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/Texture.h"
#include "platform/runtime/TeeAudioBackend.h"
#include "platform/runtime/TemplateAsset.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/SdkServices.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/ui/DevOverlay.h"
#include "platform/ui/UiSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sys/statfs.h>
#include <system_error>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Platform {
namespace {

#ifdef MOSSGATE_BUILD_TYPE
constexpr const char* BuildType = MOSSGATE_BUILD_TYPE;
#else
constexpr const char* BuildType = "unnamed";
#endif

// Scopes are not movable; the undo stack holds them on the heap.
template <class Scope, class Service>
std::function<void()> HoldScope(Service& service) {
    auto scope = std::make_shared<Scope>(service);
    return [scope]() mutable { scope.reset(); };
}

std::function<void()> HoldHook(Disposable hook) {
    auto held = std::make_shared<Disposable>(std::move(hook));
    return [held] { held->Dispose(); };
}

// The system's memory-backed folder, when it has one we may write: a save there costs no
// file-system journal, and a throwaway folder need not reach a disk.
bool IsMemoryFolder(const char* path) {
    constexpr decltype(statfs::f_type) TmpfsMagic = 0x01021994;
    struct statfs info {};
    return ::statfs(path, &info) == 0 && info.f_type == TmpfsMagic && ::access(path, W_OK | X_OK) == 0;
}

std::filesystem::path MakeTemporaryFolder() {
    // A TMPDIR the user set decides; otherwise memory, where there is some.
    const char* chosen = std::getenv("TMPDIR");
    if ((chosen == nullptr || *chosen == '\0') && IsMemoryFolder("/dev/shm")) {
        std::string pattern = "/dev/shm/mossgate-run-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) {
            return pattern;
        }
    }
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        base = "/tmp";
    }
    std::string pattern = (base / "mossgate-run-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw InvalidOperationException("Can't make a temporary data folder under " + base.string());
    }
    return pattern;
}

// The system's GL driver (behind SDL's window, also the offscreen one) keeps allocations of its
// own for the life of the process; they are not ours to free, so the leak checker skips them.
// It also allocates for good on draws (first uses of a texture size, a shader, a text), so a
// window's drawing is kept out of the check too; the same drawing code is leak-checked in
// headless runs, which paint with SDL's software renderer into memory.
void PauseLeakCheck() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
}
void ResumeLeakCheck() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
}
class DriverAllocations {
public:
    explicit DriverAllocations(bool active = true) : _active(active) {
        if (_active) {
            PauseLeakCheck();
        }
    }
    ~DriverAllocations() {
        if (_active) {
            ResumeLeakCheck();
        }
    }
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;

private:
    bool _active;
};

bool IsResourcesFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_directory(folder, ec);
}

} // namespace

std::filesystem::path Runtime::FindResourcesRoot(const std::optional<std::filesystem::path>& given) {
    if (given) {
        return *given;
    }
    if (const char* source = std::getenv("MOSSGATE_SOURCE_DIR"); source && *source) {
        auto candidate = std::filesystem::path(source) / "content" / "resources";
        if (IsResourcesFolder(candidate)) {
            return candidate;
        }
    }
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (auto folder = exe.parent_path(); !folder.empty(); folder = folder.parent_path()) {
            auto candidate = folder / "content" / "resources";
            if (IsResourcesFolder(candidate)) {
                return candidate;
            }
            if (folder == folder.root_path()) {
                break;
            }
        }
    }
    return std::filesystem::path("content") / "resources";
}

Runtime::Runtime(RuntimeOptions options) : _options(std::move(options)) {
    if (!(_options.frameStep > 0)) {
        throw ArgumentOutOfRangeException("The frame step must be positive");
    }
    try {
        Build();
    } catch (...) {
        TearDown();
        throw;
    }
}

Runtime::~Runtime() { TearDown(); }

Scheduler& Runtime::GetScheduler() noexcept { return _engine->GetScheduler(); }
TweenEngine& Runtime::Tweens() noexcept { return _animation->Tweens(); }

void Runtime::DefineSettings(Settings& settings) {
    settings.Define(CalendarStartSetting, std::string());
    SdkSettings::Define(settings);
    HttpClient::DefineSettings(settings);
}

void Runtime::Build() {
    _undo.push_back(HoldScope<ServiceSlot<Runtime>::Scope>(*this));

    // Log first, so everything after it can report. The file sink joins once the folder is known.
    // The console and log.txt show the chosen level; a record (scenario expectations) keeps
    // everything.
    _log = std::make_unique<LogService>();
    _log->SetMinimumLevel(_options.recordLog ? LogLevel::Debug : _options.minimumLogLevel);
    if (_options.logToStdout) {
        _log->AddSink(std::make_shared<ConsoleLogSink>(), _options.minimumLogLevel);
    }
    if (_options.recordLog) {
        _logRecord = std::make_shared<RecordingLogSink>();
        _log->AddSink(_logRecord);
    }
    _undo.push_back([this] {
        _log->Flush();
        _log.reset();
        _logRecord.reset();
    });
    _undo.push_back(HoldScope<LogService::Scope>(*_log));

    // Data folder, settings, preferences, resources.
    if (_options.dataDir) {
        _data = std::make_unique<DataFolder>(*_options.dataDir);
        _temporaryData = _options.dataDirHandedOver;
    } else if (_options.temporaryDataDir) {
        _data = std::make_unique<DataFolder>(MakeTemporaryFolder());
        _temporaryData = true;
    } else {
        _data = std::make_unique<DataFolder>(DataFolder::Resolve(std::nullopt, _options.appFolder));
    }
    _undo.push_back([this] {
        if (_temporaryData && !_keepDataFolder) {
            std::error_code ec;
            std::filesystem::remove_all(_data->Root(), ec);
        }
        _data.reset();
    });
    _data->EnsureCreated();
    // Before anything is read or written there: a second game on the folder stops here.
    _dataLock = std::make_unique<DataFolderLock>(_data->Root());
    _undo.push_back([this] { _dataLock.reset(); });
    // A temporary folder goes with the run, so its saves skip the flushes a player's need (unless
    // a test watches the calls with its own).
    if (_temporaryData && !ServiceSlot<FileSystemCalls>::Get()) {
        _undo.push_back(HoldScope<FileSystemCalls::Scope>(_unsynced));
    }
    if (_options.logToFile) {
        Files::ClaimOwned(_data->Root() / FileLogSink::FileName);
        auto file = std::make_shared<FileLogSink>(_data->Root());
        _log->AddSink(file, _options.minimumLogLevel);
    }
    _undo.push_back(HoldScope<ServiceSlot<DataFolder>::Scope>(*_data));

    _settings = std::make_unique<Settings>();
    DefineSettings(*_settings);
    if (_options.defineSettings) {
        _options.defineSettings(*_settings);
    }
    _settings->LoadFile(_data->SettingsFile());
    _settings->ApplyOverrides(_options.settingsOverrides);
    _undo.push_back([this] { _settings.reset(); });
    _undo.push_back(HoldScope<ServiceSlot<Settings>::Scope>(*_settings));

    _resources = std::make_unique<Resources>(FindResourcesRoot(_options.resourcesRoot));
    _undo.push_back([this] { _resources.reset(); });
    _undo.push_back(HoldScope<ServiceSlot<Resources>::Scope>(*_resources));

    // Assets by key. The loader outlives the engine and the modules, so that handles given back
    // while they are torn down count, and what is still held at the very end is what leaked.
    _assets = std::make_unique<AssetLoader>();
    _undo.push_back([this] { _assets.reset(); });
    _undo.push_back(HoldScope<AssetLoader::Scope>(*_assets));

    // The device clock, then the preference store (it stamps moved-aside files with it).
    const bool fake = _options.fakeClock.value_or(UsesVirtualTime());
    if (fake) {
        auto clock = MakeFakeClock();
        _fakeClock = clock.get();
        _clock = std::move(clock);
    } else {
        _clock = std::make_unique<SystemClock>();
    }
    _undo.push_back([this] {
        _fakeClock = nullptr;
        _clock.reset();
    });
    _undo.push_back(HoldScope<IClock::Scope>(*_clock));

    _preferences = std::make_unique<PreferenceStore>(_data->PreferencesFile());
    _preferences->Load();
    _undo.push_back([this] { _preferences.reset(); });
    _undo.push_back(HoldScope<ServiceSlot<PreferenceStore>::Scope>(*_preferences));

    _seed = Random::SeedForRun(_options.seed, *_clock);
    _random = std::make_unique<Random>(_seed);
    _undo.push_back([this] { _random.reset(); });
    _undo.push_back(HoldScope<Random::Scope>(*_random));

    // The frame loop and its scheduler.
    EngineOptions engineOptions;
    engineOptions.headless = UsesVirtualTime();
    engineOptions.headlessStep = _options.frameStep;
    _engine = std::make_unique<Engine>(engineOptions);
    _undo.push_back([this] { _engine.reset(); });
    _undo.push_back(HoldScope<Engine::Scope>(*_engine));
    if (_fakeClock) {
        _undo.push_back(HoldHook(_engine->AddHook(
            FramePhase::Input, [this] { AdvanceFakeClock(); }, INT_MIN)));
    }

    // The web client: its transfers end when the scheduler shuts down (quit), before scene teardown.
    _http = std::make_unique<HttpClient>(HttpClient::OptionsFrom(*_settings, UsesVirtualTime()));
    _undo.push_back([this] { _http.reset(); });

    // Input: scripted input always (the runner drives it), the window's events when windowed.
    _input = std::make_unique<Input>();
    _input->Attach(*_engine);
    _undo.push_back([this] { _input.reset(); });
    _undo.push_back(HoldScope<Input::Scope>(*_input));
    _scripted = std::make_unique<ScriptedInput>(*_input);
    _undo.push_back([this] { _scripted.reset(); });

    // Physics, animation.
    _physics = std::make_unique<PhysicsWorld>();
    _physics->ShareLayers(_engine->Layers());
    _undo.push_back([this] { _physics.reset(); });
    _undo.push_back(HoldScope<PhysicsWorld::Scope>(*_physics));
    _undo.push_back(HoldHook(AttachPhysicsBookkeeping(*_engine, *_physics)));

    _animation = std::make_unique<AnimationSystem>(*_engine);
    _undo.push_back([this] { _animation.reset(); });
    _undo.push_back(HoldScope<AnimationSystem::Scope>(*_animation));

    // Rendering: the SDL window, or the headless backend.
    RenderOptions renderOptions;
    renderOptions.headless = _options.headless;
    renderOptions.width = _options.width;
    renderOptions.height = _options.height;
    renderOptions.title = _options.title;
    renderOptions.softwareRenderer = _options.softwareRenderer;
    renderOptions.rasterizeHeadless = _options.rasterizeHeadless;
    {
        DriverAllocations driver;
        _render = std::make_unique<RenderSystem>(renderOptions);
    }
    _render->ShareLayers(_engine->Layers());
    _undo.push_back([this] { _render.reset(); });
    _undo.push_back(HoldScope<RenderSystem::Scope>(*_render));
    _render->Attach(*_engine);
    _undo.push_back([this] { _render->Detach(); });
    if (!_options.headless) {
        // Around the render system's frame (the last hook of its phase), up to the end of the frame.
        const FramePhase drawPhase = UsesVirtualTime() ? FramePhase::Physics : FramePhase::Render;
        _undo.push_back(HoldHook(_engine->AddHook(
            drawPhase,
            [this] {
                PauseLeakCheck();
                _leakCheckPaused = true;
            },
            INT_MAX - 1)));
        _undo.push_back(HoldHook(_engine->AddHook(
            FramePhase::EndOfFrame,
            [this] {
                if (_leakCheckPaused) {
                    _leakCheckPaused = false;
                    ResumeLeakCheck();
                }
            },
            INT_MIN)));
    }

    // The UI: pointer events after the input phase, canvases drawn over the cameras.
    _ui = std::make_unique<UiSystem>(*_engine);
    _undo.push_back([this] { _ui.reset(); });
    _undo.push_back(HoldScope<UiSystem::Scope>(*_ui));
    _overlay = std::make_unique<DevOverlay>();
    _overlay->SetVisible(BuildInfo::IsDevelopment && !_options.headless);
    _overlay->Attach(*_engine);
    _overlay->SetVoicesProbe([this] { return _audio ? _audio->PlayingVoiceCount() : size_t{0}; });
    _log->AddSink(_overlay->Console());
    _undo.push_back([this] {
        _log->RemoveSink(_overlay->Console());
        _overlay.reset();
    });
    _undo.push_back(HoldScope<DevOverlay::Scope>(*_overlay));

    if (!_options.headless) {
        // After the window exists: the pump needs SDL's video subsystem.
        _pump = std::make_unique<SdlEventPump>(*_input);
        _pump->Attach(*_engine);
        _undo.push_back([this] { _pump.reset(); });
    }

    // Sound.
    std::unique_ptr<IAudioBackend> backend = OpenAudioBackend(!_options.headless && _options.audioDevice);
    if (auto* recorder = dynamic_cast<RecordingAudioBackend*>(backend.get())) {
        _audioRecord = recorder;
    } else if (_options.recordAudio) {
        auto tee = std::make_unique<TeeAudioBackend>(std::move(backend));
        _audioRecord = &tee->Recorder();
        backend = std::move(tee);
    }
    _audio = std::make_unique<AudioSystem>(std::move(backend));
    _undo.push_back([this] {
        _audioRecord = nullptr;
        _audio.reset();
    });
    _undo.push_back(HoldScope<AudioSystem::Scope>(*_audio));
    _undo.push_back(HoldHook(AttachAudioUpdates(*_engine, *_audio)));

    // The SDK stand-ins; they answer in the frames' Update phase and keep their files in the data
    // folder.
    SdkServicesOptions sdk;
    sdk.dataFolder = _data->Root();
    sdk.contentFolder = _resources->Root().parent_path() / "sdk";
    sdk.headless = _options.headless;
    sdk.http = _http.get();
    _sdk = std::make_unique<SdkServices>(*_engine, _settings.get(), std::move(sdk));
    _undo.push_back([this] { _sdk.reset(); });
    _undo.push_back(HoldScope<SdkServices::Scope>(*_sdk));

    // The kinds of assets the modules above know; they go before the modules do.
    RegisterAssetKinds();
    _undo.push_back([this] {
        for (const std::string& kind : _assets->Kinds()) {
            _assets->UnregisterKind(kind);
        }
    });
    _undo.push_back(HoldHook(_engine->AddHook(
        FramePhase::Update, [this] { SweepAssetsAfterUnload(); }, INT_MIN)));

    Log::Info(StartLine());
}

std::string Runtime::StartLine() const {
    std::string renderer = "none";
    if (auto* sdl = dynamic_cast<SdlBackend*>(&_render->Backend())) {
        renderer = sdl->RendererName();
    } else if (_options.rasterizeHeadless) {
        renderer = "in memory";
    }
    const char* video = _options.headless || !SdlLibrary::IsOpen() ? nullptr : Sdl().GetCurrentVideoDriver();
    const char* audio = SdlLibrary::WasInit(SDL_INIT_AUDIO) != 0 ? Sdl().GetCurrentAudioDriver() : nullptr;
    return "Mossgate " + std::string(BuildInfo::AppVersionText) + " (" + BuildType + " build), " +
           (_options.headless ? "headless" : "windowed") + (UsesVirtualTime() ? ", virtual time" : "") + "; renderer " + renderer +
           ", video " + (video ? video : "none") + ", audio " + (audio ? audio : "none (sounds recorded)") + "; seed " +
           std::to_string(_seed) + "; data folder " + _data->Root().string();
}

void Runtime::RegisterAssetKinds() {
    RenderSystem* render = _render.get();
    AudioSystem* audio = _audio.get();
    Engine* engine = _engine.get();
    Resources* resources = _resources.get();
    _assets->RegisterKind<Sprite>(std::string(AssetLoader::SpriteKind),
                                  [render](std::string_view key) { return render->Sprites().Find(key); });
    _assets->RegisterKind<AudioClip>(std::string(AssetLoader::ClipKind), [audio](std::string_view key) {
        return std::const_pointer_cast<AudioClip>(audio->Clips().Find(key));
    });
    _assets->RegisterKind<TemplateAsset>(std::string(AssetLoader::TemplateKind),
                                         [engine](std::string_view key) -> std::shared_ptr<TemplateAsset> {
                                             if (!engine->Prefabs().IsRegistered(key)) {
                                                 return nullptr;
                                             }
                                             return std::make_shared<TemplateAsset>(TemplateAsset{std::string(key)});
                                         });
    _assets->RegisterKind<Material>(std::string(AssetLoader::MaterialKind),
                                    [render](std::string_view key) { return render->Materials().Find(key); });
    // Curves are authored as JSON under content/resources/Curves/.
    _assets->RegisterKind<AnimationCurve>(std::string(AssetLoader::CurveKind),
                                          [resources](std::string_view key) -> std::shared_ptr<AnimationCurve> {
                                              if (!key.starts_with("Curves/")) {
                                                  return nullptr;
                                              }
                                              auto text = resources->LoadText(key);
                                              if (!text) {
                                                  return nullptr;
                                              }
                                              auto curve = std::make_shared<AnimationCurve>();
                                              from_json(nlohmann::json::parse(*text), *curve);
                                              return curve;
                                          });
}

std::unique_ptr<FakeClock> Runtime::MakeFakeClock() const {
    if (_options.startTime) {
        return std::make_unique<FakeClock>(*_options.startTime, _options.startOffset);
    }
    if (const std::string fixed = _settings->GetString(CalendarStartSetting); !fixed.empty()) {
        if (auto start = DateTime::TryParseIso(fixed)) {
            // A time without "Z" or an offset is taken as UTC too.
            return std::make_unique<FakeClock>(DateTime::SpecifyKind(*start, DateTimeKind::Utc));
        }
        Log::Error(std::string("The setting \"") + CalendarStartSetting +
                   "\" is not a date and time such as 2024-01-01T12:00:00Z; it is ignored.");
    }
    if (_options.realCalendar) {
        const SystemClock system;
        const DateTime now = system.UtcNow();
        return std::make_unique<FakeClock>(now, system.LocalOffsetAt(now));
    }
    return std::make_unique<FakeClock>();
}

void Runtime::AdvanceFakeClock() {
    // By whole ticks of the total, so that rounding never adds up over many frames.
    const int64_t target = TimeSpan::FromSeconds(_engine->Time().RealtimeSinceStartup()).Ticks();
    if (target > _clockTicks) {
        _fakeClock->Advance(TimeSpan::FromTicks(target - _clockTicks));
        _clockTicks = target;
    }
}

void Runtime::SweepAssetsAfterUnload() {
    // Loads and unloads complete right after the input phase; a scene gone since the last frame
    // leaves its unreferenced assets to drop.
    SceneManager& scenes = _engine->Scenes();
    const int count = scenes.SceneCount();
    bool changed = count != static_cast<int>(_loadedScenes.size());
    for (int i = 0; !changed && i < count; ++i) {
        changed = !(scenes.GetSceneAt(i) == _loadedScenes[static_cast<size_t>(i)]);
    }
    if (!changed) {
        return;
    }
    bool unloaded = false;
    for (const Scene& scene : _loadedScenes) {
        unloaded = unloaded || !scene.IsValid();
    }
    _loadedScenes.clear();
    for (int i = 0; i < count; ++i) {
        _loadedScenes.push_back(scenes.GetSceneAt(i));
    }
    if (unloaded) {
        _assets->ReleaseUnused();
    }
}

int Runtime::RunFrames(int count) { return _engine->RunFrames(count); }
void Runtime::Run() { _engine->Run(); }
void Runtime::Quit() { _engine->Quit(); }
bool Runtime::HasQuit() const noexcept { return _engine && _engine->HasQuit(); }

void Runtime::PassSuspendedTime(double seconds) {
    if (!(seconds > 0)) {
        return;
    }
    _engine->AdvanceSuspended(seconds);
    if (_fakeClock) {
        AdvanceFakeClock();
    }
}

bool Runtime::Screenshot(const std::optional<std::string>& path) {
    const std::optional<std::string>& target = path ? path : _options.screenshotPath;
    if (!target || target->empty()) {
        Log::Warning("Screenshot: no file given");
        return false;
    }
    if (_render->IsHeadless() && !_options.rasterizeHeadless) {
        Log::Warning("Screenshot: the headless run does not paint frames (" + *target + " not written)");
        return false;
    }
    // Never makes folders: a mistyped path must not grow a tree anywhere.
    const auto parent = std::filesystem::path(*target).parent_path();
    if (!parent.empty() && !std::filesystem::is_directory(parent)) {
        Log::Warning("Screenshot: the folder " + parent.string() + " does not exist (" + *target + " not written)");
        return false;
    }
    DriverAllocations driver(!_options.headless);
    return _render->Screenshot(*target);
}

std::shared_ptr<Texture> Runtime::LastPicture() {
    IRenderBackend& backend = _render->Backend();
    if (auto* sdl = dynamic_cast<SdlBackend*>(&backend)) {
        DriverAllocations driver;
        return sdl->LastPicture();
    }
    if (auto* headless = dynamic_cast<HeadlessBackend*>(&backend)) {
        return headless->Picture();
    }
    return nullptr;
}

void Runtime::TearDown() noexcept {
    if (_tornDown) {
        return;
    }
    _tornDown = true;
    try {
        if (_engine && !_engine->HasQuit() && !_engine->IsInFrame()) {
            _engine->Quit();
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Quitting the run failed: ") + e.what());
    }
    while (!_undo.empty()) {
        auto undo = std::move(_undo.back());
        _undo.pop_back();
        try {
            undo();
        } catch (const std::exception& e) {
            Log::Error(std::string("Tearing down the run: ") + e.what());
        }
    }
}

} // namespace Platform
