/*
 * Exercises whole runs from construction to teardown: the services they install and restore, the
 * data folder, settings, seed, clock, assets, drawing and screenshots. A test fills
 * RuntimeOptions, builds a Runtime, steps it with RunFrames and reads the outcome through the
 * run's accessors. Services are reached through process-wide slots, so many runs live in a block
 * of their own, and the checks after the block look at what teardown left behind. Asset tests
 * share a fixture that owns a resources folder and a run, and turns pending tasks into results by
 * running frames.
 */
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/base/Clock.h"
#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"
#include "platform/base/Random.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/io/AssetLoader.h"
#include "platform/io/DataFolder.h"
#include "platform/io/FileSystemCalls.h"
#include "platform/io/Files.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/Resources.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/TemplateAsset.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/DevOverlay.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <sys/statfs.h>
#include <unistd.h>

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// Quiet runs with a fresh temporary data folder.
RuntimeOptions QuietOptions() {
    RuntimeOptions options;
    options.temporaryDataDir = true;
    options.logToStdout = false;
    // Lets tests search the logged messages through LogRecord.
    options.recordLog = true;
    return options;
}

// A temporary folder removed at the end of the test.
struct TempFolder : Testing::TempFolder {
    // Supplies the name itself, so a test or fixture can declare a folder without arguments.
    TempFolder() : Testing::TempFolder("mossgate-runtime-test") {}
};

// Checks in OnDestroy that the run's services are still installed while scenes are torn down.
class ServiceProbe final : public Component {
public:
    // Static because the component is gone by the time the test looks. The values outlast a test,
    // so they are reset before use.
    static inline int destroyed = 0;
    static inline bool sawServices = false;

protected:
    void OnDestroy() override {
        ++destroyed;
        // Holds only if every one of these services is present at once. Each destroyed probe
        // overwrites the flag, so it is read together with a count of exactly one.
        sawServices = AudioSystem::Current() && PhysicsWorld::Current() && RenderSystem::TryCurrent() && Input::TryCurrent() &&
                      AssetLoader::TryCurrent() && LogService::Current();
    }
};

TEST(Runtime, InstallsEveryServiceAndRestoresWhatWasThereBefore) {
    // A run left over from an earlier test would make the null checks at the end meaningless.
    EXPECT_EQ(Runtime::TryCurrent(), nullptr);
    // Installed before the run so that restoring can be told from clearing: afterwards the current
    // log must be this one again, not null.
    LogService outer;
    LogService::Scope outerScope(outer);
    {
        Runtime run(QuietOptions());
        EXPECT_EQ(Runtime::TryCurrent(), &run);
        // Addresses are compared here and below, because the current service must be the very
        // object that the run hands out.
        EXPECT_EQ(LogService::Current(), &run.Log());
        EXPECT_EQ(&IClock::Current(), &run.Clock());
        EXPECT_EQ(&Random::Current(), &run.GetRandom());
        EXPECT_EQ(Engine::TryCurrent(), &run.GetEngine());
        EXPECT_EQ(Scheduler::Current(), &run.GetScheduler());
        EXPECT_EQ(Input::TryCurrent(), &run.GetInput());
        EXPECT_EQ(PhysicsWorld::Current(), &run.Physics());
        EXPECT_EQ(AnimationSystem::TryCurrent(), &run.Animation());
        EXPECT_EQ(TweenEngine::TryCurrent(), &run.Tweens());
        EXPECT_EQ(RenderSystem::TryCurrent(), &run.Render());
        EXPECT_EQ(UiSystem::TryCurrent(), &run.Ui());
        EXPECT_EQ(EventSystem::TryCurrent(), &run.Ui().Events());
        EXPECT_EQ(DevOverlay::TryCurrent(), &run.Overlay());
        EXPECT_EQ(AudioSystem::Current(), &run.Audio());
        EXPECT_EQ(AssetLoader::TryCurrent(), &run.Assets());
        EXPECT_EQ(ServiceSlot<Settings>::Get(), &run.GetSettings());
        EXPECT_EQ(ServiceSlot<PreferenceStore>::Get(), &run.Preferences());
        EXPECT_EQ(ServiceSlot<DataFolder>::Get(), &run.Data());
        EXPECT_EQ(ServiceSlot<Resources>::Get(), &run.GetResources());
        EXPECT_TRUE(run.IsHeadless());
        EXPECT_TRUE(run.UsesVirtualTime());
        EXPECT_TRUE(run.Render().IsHeadless());
        EXPECT_NE(run.AudioRecord(), nullptr); // headless sound is recorded
        EXPECT_NE(run.Fake(), nullptr);        // virtual time uses the fake device clock
        // Physics queries and camera culling read one layer table.
        EXPECT_EQ(&run.Physics().Layers(), &run.GetEngine().Layers());
        EXPECT_EQ(&run.Render().Layers(), &run.GetEngine().Layers());
    }
    // The run has been destroyed at this point. The log slot goes back to the outer service, and
    // the slots checked for null must be empty again.
    EXPECT_EQ(Runtime::TryCurrent(), nullptr);
    EXPECT_EQ(LogService::Current(), &outer);
    EXPECT_EQ(Engine::TryCurrent(), nullptr);
    EXPECT_EQ(Scheduler::Current(), nullptr);
    EXPECT_EQ(Input::TryCurrent(), nullptr);
    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
    EXPECT_EQ(RenderSystem::TryCurrent(), nullptr);
    EXPECT_EQ(UiSystem::TryCurrent(), nullptr);
    EXPECT_EQ(EventSystem::TryCurrent(), nullptr);
    EXPECT_EQ(DevOverlay::TryCurrent(), nullptr);
    EXPECT_EQ(AudioSystem::Current(), nullptr);
    EXPECT_EQ(AssetLoader::TryCurrent(), nullptr);
    EXPECT_EQ(ServiceSlot<Settings>::Get(), nullptr);
    // Asked through the slot, because Random::Current gives a reference and has no way to say that
    // there is none.
    EXPECT_EQ(ServiceSlot<Random>::Get(), nullptr);
}

TEST(Runtime, TeardownQuitsTheEngineWhileTheServicesAreStillThere) {
    // Both values are static, so whatever an earlier run left must be cleared first.
    ServiceProbe::destroyed = 0;
    ServiceProbe::sawServices = false;
    bool quitHeard = false;
    {
        Runtime run(QuietOptions());
        Scene scene = run.GetEngine().Scenes().CreateScene("Probe");
        // The test never unloads this scene, so the probe's OnDestroy can only come from the run's
        // teardown.
        scene.CreateGameObject("Probe").AddComponent<ServiceProbe>();
        // The flag lives outside the block because this handler is expected to run while the run
        // is being destroyed.
        run.GetInput().OnQuit().Subscribe([&](Unit) { quitHeard = true; }).Detach();
        EXPECT_EQ(run.RunFrames(3), 3);
    }
    EXPECT_TRUE(quitHeard);
    // Exactly one: teardown must reach the object and must not destroy it twice.
    EXPECT_EQ(ServiceProbe::destroyed, 1);
    EXPECT_TRUE(ServiceProbe::sawServices);
}

TEST(Runtime, TemporaryDataFolderHoldsTheLogAndGoesAwayUnlessKept) {
    // The paths are declared outside the blocks so that the disk can be checked after each run has
    // ended.
    fs::path removed;
    fs::path kept;
    {
        Runtime run(QuietOptions());
        removed = run.Data().Root();
        EXPECT_TRUE(run.IsDataFolderTemporary());
        EXPECT_TRUE(fs::is_directory(run.Data().Datas()));
        EXPECT_TRUE(fs::is_directory(run.Data().Levels()));
        Log::Warning("Written to the file");
        // Flushed before the file is read back, so the check does not depend on when the sink
        // writes.
        run.Log().Flush();
        auto text = Files::TryReadText(removed / FileLogSink::FileName);
        ASSERT_TRUE(text.has_value());
        EXPECT_NE(text->find("[Warning] Written to the file"), std::string::npos);
        EXPECT_TRUE(run.LogRecord()->Contains(LogLevel::Warning, "Written to the file"));
    }
    // The log file lay inside this folder and goes with it.
    EXPECT_FALSE(fs::exists(removed));
    {
        Runtime run(QuietOptions());
        kept = run.Data().Root();
        run.KeepDataFolder();
    }
    EXPECT_TRUE(fs::is_directory(kept));
    // A kept folder is no longer removed by the run, so the test does it.
    fs::remove_all(kept);
}

TEST(Runtime, ATemporaryDataFolderLiesInMemoryUnlessTmpdirNamesAPlace) {
    const char* had = std::getenv("TMPDIR");
    // Copied into a string because the pointer from getenv may stop being valid once setenv or
    // unsetenv changes the variable.
    const std::optional<std::string> saved = had != nullptr ? std::optional<std::string>(had) : std::nullopt;
    TempFolder chosen;
    ::setenv("TMPDIR", chosen.Path().c_str(), 1);
    {
        Runtime run(QuietOptions());
        EXPECT_EQ(run.Data().Root().parent_path(), chosen.Path());
    }
    ::unsetenv("TMPDIR");
    {
        struct statfs shm {};
        // The expected place depends on the machine, so the test works out the condition itself:
        // the path must exist, have this file system type, and allow this process to write and
        // search, which creating a folder inside it needs. The check below compares both answers,
        // so it holds with or without such a mount.
        const bool memory = ::statfs("/dev/shm", &shm) == 0 && shm.f_type == 0x01021994 && ::access("/dev/shm", W_OK | X_OK) == 0;
        Runtime run(QuietOptions());
        EXPECT_EQ(run.Data().Root().parent_path() == fs::path("/dev/shm"), memory) << run.Data().Root();
        EXPECT_TRUE(fs::is_directory(run.Data().Datas()));
    }
    // The variable belongs to the whole process, so later tests must find its old value. If it was
    // not set before, the unsetenv above has already restored that.
    if (saved) {
        ::setenv("TMPDIR", saved->c_str(), 1);
    }
}

TEST(Runtime, OnlyATemporaryDataFolderIsWrittenWithoutFlushes) {
    {
        Runtime run(QuietOptions());
        // The cast looks at the kind of calls installed, since the files written through them look
        // the same either way.
        EXPECT_NE(dynamic_cast<UnsyncedFileSystemCalls*>(&FileSystemCalls::Current()), nullptr);
        const std::filesystem::path probe = run.Data().Datas() / "probe.json";
        Files::ReplaceAtomically(probe, "{}");
        EXPECT_EQ(Files::ReadText(probe), "{}");
        // A replacement over an older file.
        Files::ReplaceAtomically(probe, R"({"a":1})");
        EXPECT_EQ(Files::ReadText(probe), R"({"a":1})");
        // A rename whose new file is missing fails and keeps the old one.
        const std::string missing = probe.string() + ".missing";
        EXPECT_NE(FileSystemCalls::Current().Rename(missing.c_str(), probe.c_str()), 0);
        EXPECT_EQ(Files::ReadText(probe), R"({"a":1})");
        // Renaming a file onto itself must not fail or lose the content, which removing the target
        // first would do.
        EXPECT_NE(FileSystemCalls::Current().Rename(probe.c_str(), probe.c_str()), -1);
        EXPECT_EQ(Files::ReadText(probe), R"({"a":1})");
    }
    // The calls without flushes are in place only as long as the run that installed them.
    EXPECT_EQ(dynamic_cast<UnsyncedFileSystemCalls*>(&FileSystemCalls::Current()), nullptr);
    {
        TempFolder folder;
        RuntimeOptions options = QuietOptions();
        // With a folder named by the options, the run must not switch to the calls without
        // flushes.
        options.temporaryDataDir = false;
        options.dataDir = folder.Path();
        Runtime run(options);
        EXPECT_EQ(dynamic_cast<UnsyncedFileSystemCalls*>(&FileSystemCalls::Current()), nullptr);
    }
    {
        // Calls a test installs to watch the flushes stay in place.
        FileSystemCalls watched;
        // Opened before the run, which then finds calls other than the usual ones and must leave
        // them alone, although its data folder is temporary.
        FileSystemCalls::Scope scope(watched);
        Runtime run(QuietOptions());
        EXPECT_EQ(&FileSystemCalls::Current(), &watched);
    }
}

TEST(Runtime, SettingsComeFromDefaultsThenTheFileThenTheCommandLine) {
    TempFolder folder;
    // The keys reach different depths: "from_default" has only its definition, "from_file" is also
    // in the file, and "overridden" is in all three places.
    Files::WriteText(folder.Path() / DataFolder::SettingsFileName, R"({"from_file": "file", "overridden": "file", "count": 5})");
    RuntimeOptions options = QuietOptions();
    // A named folder wins over temporaryDataDir, which QuietOptions leaves switched on; the checks
    // on the data folder below confirm it.
    options.dataDir = folder.Path();
    options.defineSettings = [](Settings& s) {
        s.Define("from_default", std::string("default"));
        s.Define("from_file", std::string("default"));
        s.Define("overridden", std::string("default"));
        // The integer default makes this a number, so the text given on the command line is
        // rejected. The value goes from 1 to 5 with the file and stays there.
        s.Define("count", int64_t{1});
    };
    options.settingsOverrides = {{"overridden", "command line"}, {"count", "not a number"}};
    Runtime run(options);
    EXPECT_FALSE(run.IsDataFolderTemporary());
    EXPECT_EQ(run.Data().Root(), folder.Path());
    Settings& s = run.GetSettings();
    EXPECT_EQ(s.GetString("from_default"), "default");
    EXPECT_EQ(s.GetString("from_file"), "file");
    EXPECT_EQ(s.GetString("overridden"), "command line");
    EXPECT_EQ(s.GetInt("count"), 5); // a bad override keeps the value below it
}

TEST(Runtime, TheSameSeedGivesTheSameDraws) {
    // Each call builds and ends a run of its own, so the draws start from a newly seeded generator
    // and owe nothing to the call before.
    auto draws = [](std::optional<uint64_t> seed) {
        RuntimeOptions options = QuietOptions();
        options.seed = seed;
        Runtime run(options);
        std::vector<int> values;
        for (int i = 0; i < 8; ++i) {
            // Drawn through the process-wide generator, which shows that the seed reaches what
            // other code uses and not just the run's own accessor.
            values.push_back(Random::Current().Next(1000));
        }
        return std::make_pair(run.Seed(), values);
    };
    auto a = draws(42);
    auto b = draws(42);
    auto c = draws(43);
    EXPECT_EQ(a.first, 42u);
    EXPECT_EQ(a.second, b.second);
    // Eight draws are compared because a single one could match by chance under different seeds.
    EXPECT_NE(a.second, c.second);
    // Without a seed, a fake clock gives the same seed every time (deterministic headless runs).
    EXPECT_EQ(draws(std::nullopt).second, draws(std::nullopt).second);
}

TEST(Runtime, TheFakeClockMovesWithTheFramesAndWhileSuspended) {
    RuntimeOptions options = QuietOptions();
    options.startTime = DateTime(2025, 3, 1, 9, 30, 0, DateTimeKind::Utc);
    Runtime run(options);
    ASSERT_NE(run.Fake(), nullptr);
    EXPECT_EQ(run.Clock().UtcNow(), DateTime(2025, 3, 1, 9, 30, 0, DateTimeKind::Utc));
    // Sixty frames of 1/60 second each, so the calendar and the engine time both move by one
    // second.
    run.RunFrames(60);
    EXPECT_NEAR((run.Clock().UtcNow() - DateTime(2025, 3, 1, 9, 30, 0, DateTimeKind::Utc)).TotalSeconds(), 1.0, 1e-6);
    EXPECT_NEAR(run.GetEngine().Time().Time(), 1.0, 1e-9);

    run.GetEngine().SetSuspended(true);
    // While suspended, time moves only through this call: RunFrames runs none of the five frames
    // asked for. The calendar then stands at 1 + 30 = 31 seconds past the start.
    run.PassSuspendedTime(30.0);
    EXPECT_EQ(run.RunFrames(5), 0);
    EXPECT_NEAR((run.Clock().UtcNow() - DateTime(2025, 3, 1, 9, 30, 0, DateTimeKind::Utc)).TotalSeconds(), 31.0, 1e-6);
    EXPECT_NEAR(run.GetEngine().Time().Time(), 1.0, 1e-9); // game time stood still
    run.GetEngine().SetSuspended(false);
    run.RunFrames(1);
    // Real time counts the suspended stretch, unlike game time: 1 + 30 seconds plus the one frame
    // after resuming.
    EXPECT_NEAR(run.GetEngine().Time().RealtimeSinceStartup(), 31.0 + 1.0 / 60.0, 1e-9);
}

TEST(Runtime, SystemClockWhenAskedFor) {
    RuntimeOptions options = QuietOptions();
    options.fakeClock = false;
    Runtime run(options);
    // With the system clock there is no fake one to move, so a caller of Fake has to expect null.
    EXPECT_EQ(run.Fake(), nullptr);
    EXPECT_NE(dynamic_cast<SystemClock*>(&run.Clock()), nullptr);
}

// Gives asset tests a run whose resources folder holds one curve file. Tests register further
// assets in the run's own modules and use Await to get at results.
class RuntimeAssets : public ::testing::Test {
protected:
    RuntimeAssets() {
        Files::CreateFolders(resources.Path() / "Curves");
        Files::WriteText(resources.Path() / "Curves" / "FlyIn.json", R"({"keys":[{"time":0,"value":0},{"time":1,"value":2}]})");
        options.resourcesRoot = resources.Path();
        // Built last, after the file is written and the options name its folder.
        run = std::make_unique<Runtime>(options);
        // With a frame of latency, a load is still pending when the call returns, so tests see the
        // asynchronous path and can act in between.
        run->Assets().SetLoadLatencyFrames(1);
    }
    // Runs frames until the task completes.
    template <class T>
    T Await(Task<T> task) {
        // Bounded at ten frames so that a stuck task cannot loop forever. A task that is already
        // complete costs no frame.
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) {
            run->RunFrames(1);
        }
        return task.Result();
    }

    // Declared before the run and therefore destroyed after it, so the folder still exists while
    // the run shuts down.
    TempFolder resources;
    RuntimeOptions options = QuietOptions();
    // A pointer, because the run can be built only after the constructor has prepared the files
    // and options.
    std::unique_ptr<Runtime> run;
};

TEST_F(RuntimeAssets, EveryModuleKindLoadsByKey) {
    // Four of the assets come from registries of different modules; the fifth, the curve, comes
    // from the file that the fixture wrote.
    run->Render().Sprites().Register("Icons/Coin", SpriteDescription{});
    run->Audio().Clips().Register(SoundDescription::Tone("Click", Waveform::Sine, 440.0, 0.05));
    run->Render().Materials().Register("Materials/Glow", Material::Create("Glow"));
    run->GetEngine().Prefabs().Register("Panel", [](GameObject&) {});

    // One request covers all the kinds. Results are indexed in the order of the keys, so the curve
    // is number 4.
    AssetHandle handle = Await(run->Assets().LoadManyAsync({"Icons/Coin", "Click", "Materials/Glow", "Panel", "Curves/FlyIn"}));
    ASSERT_EQ(handle.Count(), 5u);
    // Compared by address: loading must give the registered object itself, not a copy.
    EXPECT_EQ(handle.Get<Sprite>(0), run->Render().Sprites().Find("Icons/Coin"));
    EXPECT_EQ(handle.Get<AudioClip>(1), run->Audio().Clips().Find("Click"));
    EXPECT_EQ(handle.Get<Material>(2), run->Render().Materials().Find("Materials/Glow"));
    ASSERT_NE(handle.Get<TemplateAsset>(3), nullptr);
    // A prefab is a build function, so it loads as a small asset that carries its key.
    EXPECT_EQ(handle.Get<TemplateAsset>(3)->key, "Panel");
    ASSERT_NE(handle.Get<AnimationCurve>(4), nullptr);
    // The file's second key is value 2 at time 1, so this shows that the content was parsed.
    EXPECT_FLOAT_EQ(handle.Get<AnimationCurve>(4)->Evaluate(1.0f), 2.0f);
    // One release gives back all five assets, since the live count is of handles.
    EXPECT_TRUE(handle.Release());
    EXPECT_EQ(run->Assets().LiveHandleCount(), 0u);
}

TEST_F(RuntimeAssets, AnInstanceHoldsItsTemplateUntilItIsDestroyed) {
    int built = 0;
    run->GetEngine().Prefabs().Register("FailWindow", [&](GameObject& root) {
        // Counts how often the template is built: once for each instance, not once for the key.
        ++built;
        root.CreateChild("Title");
    });
    Scene scene = run->GetEngine().Scenes().CreateScene("Menu");
    GameObject& parent = scene.CreateGameObject("Panels");

    GameObject* first = Await(InstantiateAsync("FailWindow", &parent));
    GameObject* second = Await(InstantiateAsync("FailWindow", &parent));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(first->Parent(), &parent);
    EXPECT_NE(second, first);
    EXPECT_NE(first->FindChild("Title"), nullptr);
    // Each instance has a handle of its own, so two instances mean two handles and two references
    // to the one key.
    EXPECT_EQ(run->Assets().LiveHandleCount(), 2u);
    EXPECT_EQ(run->Assets().ReferenceCount("FailWindow"), 2);

    EXPECT_TRUE(ReleaseInstance(*first));
    // A repeated release must say no and leave the other instance's reference alone; the count
    // below stays at 1.
    EXPECT_FALSE(ReleaseInstance(*first));
    EXPECT_FALSE(ReleaseInstance(parent)); // not an instance
    EXPECT_EQ(run->Assets().LiveHandleCount(), 1u);
    // The second instance is a child of this object and goes with it, so its handle comes back
    // without a call to ReleaseInstance.
    parent.Destroy(); // any destroy releases
    EXPECT_EQ(run->Assets().LiveHandleCount(), 0u);
}

TEST_F(RuntimeAssets, InstantiatingFailsCleanly) {
    run->GetEngine().Prefabs().Register("Throws", [](GameObject&) { throw InvalidOperationException("bad template"); });
    run->Render().Sprites().Register("Icons/Coin", SpriteDescription{});
    Scene scene = run->GetEngine().Scenes().CreateScene("Menu");

    struct Case {
        const char* key;
        bool destroyParent;
    };
    // In turn: a key nobody registered, a key that names a sprite and not a template, a template
    // that throws, and a parent destroyed during the load. The last uses the throwing template
    // too, but must end as cancelled.
    for (const Case& c : {Case{"Unknown", false}, Case{"Icons/Coin", false}, Case{"Throws", false}, Case{"Throws", true}}) {
        SCOPED_TRACE(c.key);
        GameObject& parent = scene.CreateGameObject("Parent");
        Task<GameObject*> task = InstantiateAsync(c.key, &parent);
        if (c.destroyParent) {
            // The load latency set by the fixture leaves the task pending here, so the parent
            // disappears in the middle of it.
            parent.Destroy();
        }
        // Await is not used because it ends by asking for a result, which a failed task does not
        // have.
        for (int i = 0; i < 5 && !task.IsCompleted(); ++i) {
            run->RunFrames(1);
        }
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_FALSE(task.IsCompletedSuccessfully());
        if (c.destroyParent) {
            EXPECT_TRUE(task.IsCanceled());
        }
        task.Exception();
        // However it fails, an instantiation must give back any handle it took for the template.
        EXPECT_EQ(run->Assets().LiveHandleCount(), 0u);
    }
}

TEST_F(RuntimeAssets, UnreferencedAssetsGoAfterASceneUnload) {
    run->Render().Sprites().Register("Icons/Coin", SpriteDescription{});
    run->Render().Sprites().Register("Icons/Gem", SpriteDescription{});
    int built = 0;
    run->GetEngine().Scenes().Register("Menu", [&](Scene) { ++built; });
    Task<Scene> load = run->GetEngine().Scenes().LoadSceneAsync("Menu");
    Scene menu = Await(load);
    ASSERT_TRUE(menu.IsValid());

    AssetHandle kept = Await(run->Assets().LoadAsync("Icons/Gem"));
    // Loaded into the cache with nothing to hold it, while "Icons/Gem" is held by the handle
    // above; the two differ only in that.
    ASSERT_NE(run->Assets().Load<Sprite>("Icons/Coin"), nullptr); // no handle
    run->RunFrames(2);
    EXPECT_TRUE(run->Assets().IsCached("Icons/Coin")); // nothing was unloaded yet

    EXPECT_TRUE(Await(run->GetEngine().Scenes().UnloadSceneAsync(menu)));
    // Gives the cleanup a frame to happen in before the cache is looked at.
    run->RunFrames(1);
    EXPECT_FALSE(run->Assets().IsCached("Icons/Coin"));
    EXPECT_TRUE(run->Assets().IsCached("Icons/Gem")); // still held
    // Given back here so that no handle is left when the fixture ends the run.
    kept.Release();
}

// A handle given back while the engine goes (held by a scene builder here) is not a leak; one
// still held when the run ends (it outlives the run) is reported (debug builds).
TEST(RuntimeTeardown, OnlyHandlesNeverReleasedAreReported) {
    TempFolder folder;
    {
        AssetHandle leaked; // outlives the run
        RuntimeOptions options = QuietOptions();
        // The log is read after the run has ended, so it must lie in a folder that the test owns
        // and not in the run's temporary one.
        options.dataDir = folder.Path();
        Runtime run(options);
        run.Render().Sprites().Register("Icons/Coin", SpriteDescription{});
        run.Render().Sprites().Register("Icons/Gem", SpriteDescription{});
        // Without latency a load is complete when the call returns, so its result can be read
        // without running a frame.
        run.Assets().SetLoadLatencyFrames(0);
        auto held = std::make_shared<AssetHandle>(run.Assets().LoadAsync("Icons/Coin").Result());
        // The builder shares ownership of the handle. The local pointer is destroyed before the
        // run, as it was declared later, so the last owner is the builder inside the engine.
        run.GetEngine().Scenes().Register("Holder", [held](Scene) {});
        leaked = run.Assets().LoadAsync("Icons/Gem").Result();
        EXPECT_EQ(run.Assets().LiveHandleCount(), 2u);
    }
    const std::string log = Files::ReadText(folder.Path() / FileLogSink::FileName);
    EXPECT_EQ(log.find("Icons/Coin: Icons/Coin"), std::string::npos);
#ifndef NDEBUG
    // Two handles were live at the end of the block, but the report counts one: the builder's came
    // back during teardown.
    EXPECT_NE(log.find("[Warning] Asset handles not released at exit: 1"), std::string::npos);
    EXPECT_NE(log.find("Icons/Gem: Icons/Gem"), std::string::npos);
#endif
}

TEST(RuntimeWindowed, OffscreenWindowDrawsAndRecordsSound) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // SDL reads the two variables above when it starts, so they are set before the run is built.
    // The video driver is forced, while a sound driver already chosen in the environment is kept.
    RuntimeOptions options = QuietOptions();
    options.headless = false;
    options.virtualTime = true;
    options.recordAudio = true;
    TempFolder out;
    options.screenshotPath = (out.Path() / "shots" / "frame.png").string();
    Runtime run(options);
    EXPECT_FALSE(run.IsHeadless());
    EXPECT_TRUE(run.UsesVirtualTime());
    EXPECT_FALSE(run.Render().IsHeadless());
    ASSERT_NE(run.AudioRecord(), nullptr);

    run.Render().SetClearColor({0.0f, 0.5f, 0.0f, 1.0f});
    run.Audio().Clips().Register(SoundDescription::Tone("Click", Waveform::Sine, 440.0, 0.05));
    AudioSourceId source = run.Audio().CreateSource("Button");
    run.Audio().SetClip(source, run.Audio().Clips().Get("Click"));
    run.Audio().Play(source);
    EXPECT_EQ(run.RunFrames(2), 2);
    EXPECT_NEAR(run.GetEngine().Time().Time(), 2.0 / 60.0, 1e-9); // fixed steps with a window too

    // A missing folder is never made: the shot fails until the folder exists.
    EXPECT_FALSE(run.Screenshot());
    EXPECT_FALSE(std::filesystem::exists(out.Path() / "shots"));
    std::filesystem::create_directory(out.Path() / "shots");
    // Called without a path, Screenshot writes to the one in the options, which is where the
    // picture is read back from.
    ASSERT_TRUE(run.Screenshot());
    auto picture = ReadPng(*options.screenshotPath);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 540);
    EXPECT_EQ(picture->Height(), 960);
    // The clear colour's green of 0.5 is 127.5 on a scale of 255 and is stored as 128.
    EXPECT_EQ(picture->GetPixel32(10, 10).g, 128);
    ASSERT_FALSE(run.AudioRecord()->Records().empty());
    // The sound played above must be the first one recorded, which shows that recording works with
    // a window too.
    EXPECT_EQ(run.AudioRecord()->Records().front().clip, "Click");
}

TEST(RuntimeHeadless, ScreenshotsNeedRasterising) {
    TempFolder out;
    {
        Runtime run(QuietOptions());
        run.RunFrames(1);
        // Without rasterising there is no picture to save. With or without a path the call returns
        // false and leaves a warning in the log.
        EXPECT_FALSE(run.Screenshot((out.Path() / "none.png").string()));
        EXPECT_FALSE(run.Screenshot());
        EXPECT_TRUE(run.LogRecord()->Contains(LogLevel::Warning, "Screenshot"));
    }
    RuntimeOptions options = QuietOptions();
    // Still no window, but frames are now drawn, so a screenshot has pixels to write.
    options.rasterizeHeadless = true;
    Runtime run(options);
    run.Render().SetClearColor({0.0f, 0.0f, 1.0f, 1.0f});
    run.RunFrames(1);
    ASSERT_TRUE(run.Screenshot((out.Path() / "frame.png").string()));
    auto picture = ReadPng((out.Path() / "frame.png").string());
    ASSERT_NE(picture, nullptr);
    // A point well inside the picture, where nothing but the clear colour was drawn; full blue of
    // 1.0 is stored as 255.
    EXPECT_EQ(picture->GetPixel32(270, 480).b, 255);
}

TEST(RuntimeResources, FoundFromTheSourceFolder) {
    TempFolder folder;
    // A folder given explicitly is returned as it is, even though this one is empty.
    EXPECT_EQ(Runtime::FindResourcesRoot(folder.Path()), folder.Path());
    // The default location is checked only when the environment names the source folder; if the
    // variable is unset or empty, the test ends with the check above.
    const char* source = std::getenv("MOSSGATE_SOURCE_DIR");
    if (source && *source) {
        EXPECT_EQ(Runtime::FindResourcesRoot(std::nullopt), fs::path(source) / "content" / "resources");
    }
}

} // namespace
