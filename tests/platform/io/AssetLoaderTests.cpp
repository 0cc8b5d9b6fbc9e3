/*
 * Exercises AssetLoader with fake sprites and clips: loading by key, by list and by label, sharing
 * through the cache, and counting who still holds what. A load waits a set number of scheduler
 * frames, then asks the registered finders for the asset and returns an AssetHandle. The handle
 * keeps a reference on each of its keys until it is released, dropped or assigned over.
 * Unreferenced assets stay cached until ReleaseUnused sweeps them, so the tests watch live
 * handles, references per key and finder calls separately.
 */
#include "platform/async/Async.h"
#include "platform/base/LogService.h"
#include "platform/io/AssetLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using namespace Platform;
using ::testing::ElementsAre;

namespace {

struct FakeSprite {
    std::string key;
    // Tells apart two assets made for the same key, which shows whether a load used the cache or
    // the finder.
    int serial = 0;
};
struct FakeClip {
    std::string key;
};

// A loader with two kinds whose finders count their calls, a scheduler to step frames and a
// recording log.
class AssetLoaderTest : public ::testing::Test {
protected:
    // The finders decide by key alone. "Both" is known to both kinds, "Broken" makes the sprite
    // finder throw, and a null result means that the kind doesn't know the key.
    AssetLoaderTest() {
        logService.AddSink(log);
        loader.RegisterKind<FakeSprite>("Sprite", [this](std::string_view key) -> std::shared_ptr<FakeSprite> {
            // Counted before the key is examined, so failed lookups count as well.
            ++spriteFinds[std::string(key)];
            if (key.starts_with("Icons/") || key == "Both") {
                return std::make_shared<FakeSprite>(FakeSprite{std::string(key), ++serial});
            }
            if (key == "Broken") {
                throw InvalidOperationException("damaged sprite");
            }
            return nullptr;
        });
        loader.RegisterKind<FakeClip>("AudioClip", [](std::string_view key) -> std::shared_ptr<FakeClip> {
            if (key.starts_with("Sounds/") || key == "Both") {
                return std::make_shared<FakeClip>(FakeClip{std::string(key)});
            }
            return nullptr;
        });
    }

    void StepFrame() {
        // Runs the scheduler's phases in the order of one 60 Hz frame. A waiting load moves
        // forward only when this is called.
        scheduler.BeginFrame(1.0 / 60.0);
        scheduler.RunUpdate();
        scheduler.RunContinuations();
        scheduler.RunLateUpdate();
        scheduler.RunEndOfFrame();
    }
    // Completes a load (stepping frames as needed) and returns its handle.
    AssetHandle Finish(Task<AssetHandle> task) {
        // The limit of ten frames keeps a load that never completes from looping forever.
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) {
            StepFrame();
        }
        // Throws the load's own exception if it failed.
        return task.Result();
    }

    // Members are destroyed in reverse order, so the loader goes while the scheduler and the log
    // are still there. That matters because a loader may log warnings as it is destroyed.
    LogService logService;
    std::shared_ptr<RecordingLogSink> log = std::make_shared<RecordingLogSink>();
    LogService::Scope logScope{logService};
    Scheduler scheduler;
    Scheduler::Scope schedulerScope{scheduler};
    AssetLoader loader;
    std::map<std::string, int> spriteFinds;
    int serial = 0;
};

TEST_F(AssetLoaderTest, LoadCompletesAfterTheLatencyAndHoldsTheAsset) {
    // The default latency is one frame, so the task is still open when the call returns.
    Task<AssetHandle> task = loader.LoadAsync("Icons/Coin");
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(spriteFinds["Icons/Coin"], 0); // nothing is looked up before the load completes
    StepFrame();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    AssetHandle handle = task.Result();

    EXPECT_TRUE(handle.IsValid());
    EXPECT_EQ(handle.Key(), "Icons/Coin");
    EXPECT_EQ(handle.Count(), 1u);
    ASSERT_NE(handle.Get<FakeSprite>(), nullptr);
    EXPECT_EQ(handle.Get<FakeSprite>()->key, "Icons/Coin");
    // Get returns null for a wrong type or an index past the end, it doesn't throw. Adding const
    // to the right type still matches.
    EXPECT_EQ(handle.Get<FakeClip>(), nullptr); // not that type
    EXPECT_EQ(handle.Get<const FakeSprite>(), handle.Get<FakeSprite>());
    EXPECT_EQ(handle.Get<FakeSprite>(1), nullptr);
    // These counters differ: one counts handles, the other how many handles hold a given key.
    EXPECT_EQ(loader.LiveHandleCount(), 1u);
    EXPECT_EQ(loader.ReferenceCount("Icons/Coin"), 1);
}

TEST_F(AssetLoaderTest, ReleaseEndsAHandleOnce) {
    AssetHandle handle = Finish(loader.LoadAsync("Icons/Coin"));

    EXPECT_TRUE(loader.Release(handle));
    // Releasing through the loader also changes the handle passed in, which from then on reads as
    // released and empty.
    EXPECT_TRUE(handle.IsReleased());
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(handle.Get<FakeSprite>(), nullptr);
    EXPECT_EQ(handle.Count(), 0u);
    EXPECT_EQ(loader.LiveHandleCount(), 0u);
    EXPECT_EQ(loader.ReferenceCount("Icons/Coin"), 0);

    EXPECT_FALSE(loader.Release(handle)); // second release: nothing changes
    EXPECT_FALSE(handle.Release());
    // A handle that never held anything is refused with false, not with an exception.
    AssetHandle empty;
    EXPECT_FALSE(loader.Release(empty));
    EXPECT_EQ(loader.LiveHandleCount(), 0u);
}

TEST_F(AssetLoaderTest, AHandleReleasesItselfThroughItsLoader) {
    AssetHandle handle = Finish(loader.LoadAsync("Sounds/Click"));
    EXPECT_TRUE(handle.Release());
    EXPECT_TRUE(handle.IsReleased());
    EXPECT_FALSE(handle.Release());
    // A default-made handle has no loader to go to, and its Release returns false as well.
    EXPECT_FALSE(AssetHandle().Release());
    EXPECT_EQ(loader.LiveHandleCount(), 0u);
}

TEST_F(AssetLoaderTest, DroppingAHandleReleasesWhatItHolds) {
    {
        // One handle covers both keys: the live count rises by one, while each key gets its own
        // reference.
        AssetHandle handle = Finish(loader.LoadManyAsync({"Icons/Coin", "Sounds/Click"}));
        EXPECT_EQ(loader.LiveHandleCount(), 1u);
        EXPECT_EQ(loader.ReferenceCount("Icons/Coin"), 1);
    }
    EXPECT_EQ(loader.LiveHandleCount(), 0u);
    EXPECT_EQ(loader.ReferenceCount("Icons/Coin"), 0);
    EXPECT_EQ(loader.ReferenceCount("Sounds/Click"), 0);

    // Moving passes the hold on (released once, by the last owner); assigning over releases.
    AssetHandle first = Finish(loader.LoadAsync("Icons/Coin"));
    // A move transfers the hold without adding one, so the count stays at 1 and the source turns
    // invalid.
    AssetHandle moved = std::move(first);
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(loader.LiveHandleCount(), 1u);
    // The old hold on Icons/Coin ends as the new one on Icons/Gem takes its place, so there is
    // still one live handle.
    moved = Finish(loader.LoadAsync("Icons/Gem"));
    EXPECT_EQ(loader.LiveHandleCount(), 1u);
    EXPECT_EQ(loader.ReferenceCount("Icons/Coin"), 0);
    EXPECT_EQ(loader.ReferenceCount("Icons/Gem"), 1);

    // A load nobody took: the handle goes with its task.
    {
        // Result is never called, so the finished task itself keeps the handle. With the one in
        // moved that makes two, until the task leaves the scope.
        Task<AssetHandle> unread = loader.LoadAsync("Icons/Star");
        StepFrame();
        ASSERT_TRUE(unread.IsCompletedSuccessfully());
        EXPECT_EQ(loader.LiveHandleCount(), 2u);
    }
    EXPECT_EQ(loader.LiveHandleCount(), 1u);
    moved.Release();
    EXPECT_EQ(loader.LiveHandleCount(), 0u);
}

TEST_F(AssetLoaderTest, HandlesShareTheCachedAssetUntilUnusedAssetsAreReleased) {
    AssetHandle first = Finish(loader.LoadAsync("Icons/Coin"));
    AssetHandle second = Finish(loader.LoadAsync("Icons/Coin"));
    // Handles compare by their own identity, not by asset: these two are unequal yet point to the
    // same sprite, found once.
    EXPECT_NE(first, second);
    EXPECT_EQ(first.Get<FakeSprite>(), second.Get<FakeSprite>());
    EXPECT_EQ(spriteFinds["Icons/Coin"], 1);
    EXPECT_EQ(loader.ReferenceCount("Icons/Coin"), 2);

    loader.Release(first);
    // Returns the number of assets dropped from the cache.
    EXPECT_EQ(loader.ReleaseUnused(), 0u); // still held by the second handle
    EXPECT_TRUE(loader.IsCached("Icons/Coin"));

    loader.Release(second);
    EXPECT_TRUE(loader.IsCached("Icons/Coin")); // unreferenced, cached until the sweep
    EXPECT_EQ(loader.ReleaseUnused(), 1u);
    EXPECT_FALSE(loader.IsCached("Icons/Coin"));

    // The sweep emptied the cache, so the finder runs a second time and makes the sprite with
    // serial 2.
    AssetHandle again = Finish(loader.LoadAsync("Icons/Coin"));
    EXPECT_EQ(spriteFinds["Icons/Coin"], 2);
    EXPECT_EQ(again.Get<FakeSprite>()->serial, 2); // a fresh asset
    loader.Release(again);
}

TEST_F(AssetLoaderTest, FailedLoadsHoldNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        // Selects the expected exception: KeyNotFoundException for a missing key, otherwise the
        // finder's own exception passed on unchanged.
        bool keyNotFound;
    };
    // In the last two rows the good keys come before the bad one. They are found first, so the
    // zero reference count on Icons/Coin shows that a failed load keeps nothing of what it had
    // gathered.
    const Case cases[] = {
        {"unknown key", {"nowhere"}, true},
        {"one missing among found", {"Icons/Coin", "Sounds/Click", "nowhere"}, true},
        {"finder throws", {"Icons/Coin", "Broken"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Task<AssetHandle> task = loader.LoadManyAsync(c.keys);
        while (!task.IsCompleted()) {
            StepFrame();
        }
        ASSERT_TRUE(task.IsFaulted());
        if (c.keyNotFound) {
            EXPECT_THROW(task.Result(), KeyNotFoundException);
        } else {
            EXPECT_THROW(task.Result(), InvalidOperationException);
        }
        EXPECT_EQ(loader.LiveHandleCount(), 0u);
        EXPECT_EQ(loader.ReferenceCount("Icons/Coin"), 0);
    }
    // The single-key load must fail in the same way as the list.
    Task<AssetHandle> single = loader.LoadAsync("nowhere");
    StepFrame();
    EXPECT_THROW(single.Result(), KeyNotFoundException);
    EXPECT_EQ(loader.LiveHandleCount(), 0u);
}

TEST_F(AssetLoaderTest, LoadManyIsOneHandleOverEveryKeyOnce) {
    AssetHandle handle = Finish(loader.LoadManyAsync({"Icons/Coin", "Sounds/Click", "Icons/Coin", "Icons/Gem"}));
    // The description counts the keys asked for, 4, while Count covers distinct keys, 3. The
    // repeated Icons/Coin keeps its first place.
    EXPECT_EQ(handle.Description(), "many:4");
    ASSERT_EQ(handle.Count(), 3u);
    EXPECT_EQ(handle.KeyAt(0), "Icons/Coin");
    EXPECT_EQ(handle.KeyAt(1), "Sounds/Click");
    EXPECT_EQ(handle.KeyAt(2), "Icons/Gem");
    EXPECT_THROW(handle.KeyAt(3), ArgumentOutOfRangeException);
    // All picks out the assets of one type: two sprites and one clip of the three.
    EXPECT_EQ(handle.All<FakeSprite>().size(), 2u);
    ASSERT_EQ(handle.All<FakeClip>().size(), 1u);
    // The index runs over all assets of the handle, not over those of the type, so the only clip
    // is at 1.
    EXPECT_EQ(handle.Get<FakeClip>(1)->key, "Sounds/Click");
    EXPECT_EQ(loader.ReferenceCount("Icons/Coin"), 1); // counted once per handle
    EXPECT_EQ(loader.LiveHandleCount(), 1u);

    loader.Release(handle);
    for (const char* key : {"Icons/Coin", "Sounds/Click", "Icons/Gem"}) {
        EXPECT_EQ(loader.ReferenceCount(key), 0) << key;
    }
    // All three assets were still cached, though nothing referred to them any more.
    EXPECT_EQ(loader.ReleaseUnused(), 3u);
}

TEST_F(AssetLoaderTest, LoadAllByLabelFollowsTheCatalogOrder) {
    // Keys come back in the order the entries were added, whatever the alphabet or the order of
    // labels inside an entry. Icons/Star lacks the Shop label and is left out.
    loader.AddEntry("Icons/Gem", {.labels = {"Shop", "Icons"}});
    loader.AddEntry("Sounds/Buy", {.labels = {"Shop"}});
    loader.AddEntry("Icons/Coin", {.labels = {"Icons", "Shop"}});
    loader.AddEntry("Icons/Star", {.labels = {"Icons"}});
    EXPECT_THAT(loader.KeysWithLabel("Shop"), ElementsAre("Icons/Gem", "Sounds/Buy", "Icons/Coin"));

    AssetHandle shop = Finish(loader.LoadAllByLabelAsync("Shop"));
    EXPECT_EQ(shop.Description(), "label:Shop");
    ASSERT_EQ(shop.Count(), 3u);
    EXPECT_EQ(shop.KeyAt(1), "Sounds/Buy");

    // A label without keys is no failure: the load succeeds with an empty handle, which counts as
    // live until it is released.
    AssetHandle none = Finish(loader.LoadAllByLabelAsync("Nothing"));
    EXPECT_TRUE(none.IsValid());
    EXPECT_EQ(none.Count(), 0u);
    EXPECT_EQ(loader.LiveHandleCount(), 2u); // an empty handle is a handle too

    loader.Release(shop);
    loader.Release(none);
    EXPECT_EQ(loader.LiveHandleCount(), 0u);
}

TEST_F(AssetLoaderTest, CancelledLoadsEndCancelledAndLookNothingUp) {
    CancellationTokenSource source;
    Task<AssetHandle> pending = loader.LoadAsync("Icons/Coin", source.Token());
    source.Cancel();
    EXPECT_TRUE(pending.IsCanceled()); // at once, not at the next frame
    // Runs the frame in which the load would have completed, to show that a cancelled one doesn't
    // come back and look its key up.
    StepFrame();

    CancellationTokenSource early;
    early.Cancel();
    // With a token cancelled beforehand the task is already cancelled on return, and no frame is
    // needed.
    Task<AssetHandle> already = loader.LoadManyAsync({"Icons/Coin"}, early.Token());
    EXPECT_TRUE(already.IsCanceled());

    EXPECT_THROW(pending.Result(), OperationCanceledException);
    EXPECT_EQ(loader.LiveHandleCount(), 0u);
    EXPECT_FALSE(loader.IsCached("Icons/Coin"));
    EXPECT_EQ(spriteFinds["Icons/Coin"], 0);
}

TEST_F(AssetLoaderTest, LatencyFramesDecideWhenALoadCompletes) {
    struct Case {
        int latency;
        int framesUntilDone;
    };
    // Latency 0 completes inside the call, so the loop below doesn't run at all. Latency 3 takes
    // exactly three frames.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 3}}) {
        SCOPED_TRACE(c.latency);
        loader.SetLoadLatencyFrames(c.latency);
        Task<AssetHandle> task = loader.LoadAsync("Icons/Coin");
        int frames = 0;
        // The cap turns a load that hangs into a failed comparison instead of an endless loop.
        while (!task.IsCompleted() && frames < 10) {
            StepFrame();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilDone);
        AssetHandle handle = task.Result();
        loader.Release(handle);
    }
}

TEST_F(AssetLoaderTest, KindOfAKeyComesFromTheCatalogElseTheFirstKindThatKnowsIt) {
    AssetHandle byOrder = Finish(loader.LoadAsync("Both"));
    EXPECT_NE(byOrder.Get<FakeSprite>(), nullptr); // "Sprite" was registered first
    loader.Release(byOrder);
    // Drops the cached sprite, so the next load of "Both" has to look the key up again under the
    // new entry.
    loader.ReleaseUnused();

    // A kind named in the catalog takes precedence over the order of registration.
    loader.AddEntry("Both", {.kind = "AudioClip"});
    AssetHandle byCatalog = Finish(loader.LoadAsync("Both"));
    EXPECT_EQ(byCatalog.Get<FakeSprite>(), nullptr);
    EXPECT_NE(byCatalog.Get<FakeClip>(), nullptr);
    loader.Release(byCatalog);

    // With a kind named, the others aren't asked: the sprite finder knows this key, yet it doesn't
    // exist until the entry is replaced below.
    loader.AddEntry("Icons/Coin", {.kind = "AudioClip"}); // the named kind doesn't have it
    EXPECT_FALSE(loader.Exists("Icons/Coin"));
    loader.AddEntry("Icons/Coin", {.kind = "Sprite"});
    EXPECT_TRUE(loader.Exists("Icons/Coin"));
    // This key has no entry, so the kinds themselves are asked, and the clip finder accepts its
    // prefix. Once that kind is unregistered, the key no longer exists.
    EXPECT_TRUE(loader.Exists("Sounds/Any"));
    EXPECT_FALSE(loader.Exists("nowhere"));

    EXPECT_TRUE(loader.UnregisterKind("AudioClip"));
    EXPECT_FALSE(loader.UnregisterKind("AudioClip"));
    EXPECT_FALSE(loader.Exists("Sounds/Any"));
    EXPECT_THAT(loader.Kinds(), ElementsAre("Sprite"));
}

TEST_F(AssetLoaderTest, AssetNames) {
    // A name given in the catalog wins over the one taken from the key, which would be "Fail".
    loader.AddEntry("UI/Panels/Fail", {.name = "FailWindow"});
    // Without a catalog name, the result is the part after the last slash, minus its last
    // extension. "menu.theme.wav" loses only ".wav", and a dot at the very start, as in ".hidden",
    // doesn't begin an extension.
    const std::pair<const char*, const char*> table[] = {
        {"UI/Panels/Fail", "FailWindow"},
        {"UI/Panels/ShopWindow.prefab", "ShopWindow"},
        {"Icons/Coin", "Coin"},
        {"Coin", "Coin"},
        {"Sounds/menu.theme.wav", "menu.theme"},
        {"Folder/.hidden", ".hidden"},
    };
    for (const auto& [key, name] : table) {
        EXPECT_EQ(loader.AssetName(key), name) << key;
    }
}

TEST_F(AssetLoaderTest, LoadWithoutHandleIsCachedButNotCounted) {
    // Returns the asset at once, without a task or a frame. A missing key or a wrong type gives
    // null here, where LoadAsync ends in an exception for the missing key.
    std::shared_ptr<FakeSprite> coin = loader.Load<FakeSprite>("Icons/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(loader.Load<FakeSprite>("Icons/Coin"), coin);
    EXPECT_EQ(loader.Load<FakeClip>("Icons/Coin"), nullptr);
    EXPECT_EQ(loader.Load<FakeSprite>("nowhere"), nullptr);
    EXPECT_EQ(loader.LiveHandleCount(), 0u);
    EXPECT_EQ(loader.ReferenceCount("Icons/Coin"), 0);

    AssetHandle handle = Finish(loader.LoadAsync("Icons/Coin"));
    EXPECT_EQ(handle.Get<FakeSprite>(), coin); // the cached one
    loader.Release(handle);

    // The sweep looks only at references from handles, so the asset leaves the cache although coin
    // still points to it.
    EXPECT_EQ(loader.ReleaseUnused(), 1u);
    EXPECT_EQ(coin->key, "Icons/Coin"); // the holder's pointer keeps it alive
}

TEST_F(AssetLoaderTest, ReportsTheHandlesStillLive) {
    AssetHandle coin = Finish(loader.LoadAsync("Icons/Coin"));
    AssetHandle many = Finish(loader.LoadManyAsync({"Icons/Gem", "Sounds/Click"}));
    AssetHandle released = Finish(loader.LoadAsync("Icons/Star"));
    loader.Release(released);
    // A line holds the handle's number in order of loading, its description and its keys. For a
    // single load the description is the key, which therefore appears twice. The third handle was
    // released and is absent.
    EXPECT_THAT(loader.UnreleasedReport(), ElementsAre("#1 Icons/Coin: Icons/Coin", "#2 many:2: Icons/Gem, Sounds/Click"));
    loader.Release(coin);
    loader.Release(many);
    EXPECT_TRUE(loader.UnreleasedReport().empty());
}

TEST_F(AssetLoaderTest, HandlesOutlivingTheirLoaderReadReleased) {
    AssetHandle leaked;
    {
        AssetLoader other;
        // Without latency, Result can be read right after the call, with no frames stepped.
        other.SetLoadLatencyFrames(0);
        other.RegisterKind<FakeClip>("AudioClip",
                                     [](std::string_view key) { return std::make_shared<FakeClip>(FakeClip{std::string(key)}); });
        leaked = other.LoadAsync("Sounds/Click").Result();
        // A loader refuses a handle made by another one, and the handle stays valid.
        EXPECT_FALSE(loader.Release(leaked)); // not this loader's
        EXPECT_TRUE(leaked.IsValid());
        // The second loader is destroyed at the closing brace below. Clearing here leaves only
        // what its destruction logs.
        log->Clear();
    }
#ifndef NDEBUG
    // These warnings are expected only in builds where NDEBUG isn't defined, but the handle reads
    // as released in every build.
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "Asset handles not released at exit: 1"));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "#1 Sounds/Click: Sounds/Click"));
#endif
    EXPECT_TRUE(leaked.IsReleased());
    EXPECT_EQ(leaked.Get<FakeClip>(), nullptr);
    EXPECT_FALSE(loader.Release(leaked));
    EXPECT_FALSE(leaked.Release());
}

TEST_F(AssetLoaderTest, LoadsPendingWhenTheLoaderGoesEndCancelled) {
    auto other = std::make_unique<AssetLoader>();
    other->RegisterKind<FakeClip>("AudioClip", [](std::string_view key) { return std::make_shared<FakeClip>(FakeClip{std::string(key)}); });
    Task<AssetHandle> task = other->LoadAsync("Sounds/Click");
    // The load is still waiting for its frame when its loader goes. The task outlives the loader
    // and must end cancelled, without running the finder on a loader that is gone.
    other.reset();
    StepFrame();
    EXPECT_TRUE(task.IsCanceled());
}

TEST(AssetLoaderWithoutScheduler, CompletesInsideTheCall) {
    AssetLoader loader;
    loader.RegisterKind<FakeClip>("AudioClip", [](std::string_view key) { return std::make_shared<FakeClip>(FakeClip{std::string(key)}); });
    // No scheduler is in scope, so there are no frames to wait for and the load completes before
    // the call returns, whatever the default latency.
    Task<AssetHandle> task = loader.LoadAsync("Sounds/Click");
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    AssetHandle handle = task.Result();
    EXPECT_EQ(loader.LiveHandleCount(), 1u);
    loader.Release(handle);
    EXPECT_EQ(loader.LiveHandleCount(), 0u);
}

TEST(AssetLoaderKinds, RegistrationIsChecked) {
    AssetLoader loader;
    // An empty kind name and an empty key raise ArgumentException, while a missing finder raises
    // ArgumentNullException.
    EXPECT_THROW(loader.RegisterKind<FakeClip>("", [](std::string_view) { return std::shared_ptr<FakeClip>(); }), ArgumentException);
    EXPECT_THROW(loader.RegisterKind<FakeClip>("AudioClip", nullptr), ArgumentNullException);
    EXPECT_THROW(loader.AddEntry("", {}), ArgumentException);
}

} // namespace
