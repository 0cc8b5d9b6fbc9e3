// The audio service over a headless run with the recording backend: one-shots, loops and music,
// the per-type limit, the mute rules and the failures that must not reach the caller.
#include "core/audio/AudioConfig.h"
#include "core/audio/AudioServant.h"
#include "core/audio/GeneratedSounds.h"
#include "core/data/AppData.h"
#include "platform/async/Forget.h"

#include "tests/core/support/RunWorld.h"
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Veltrane::Core;
using Platform::AudioEventKind;

namespace {

// The world has to be declared first: members are initialised in declaration order, and the
// initialisers of audioRoot and config use it.
struct AudioServantTest : ::testing::Test {
    CoreUiTests::RunWorld world;
    Platform::GameObject& audioRoot = world.Create("AudioRoot");
    std::shared_ptr<AppData> appData = std::make_shared<AppData>();
    std::shared_ptr<AudioConfig> config = AudioConfig::CreateDefault(&world.Audio());
    std::shared_ptr<AudioServant> audio = std::make_shared<AudioServant>();

    // Kept apart from SetUp so that a derived fixture can replace config before it is handed to
    // Construct. No frame runs after Load, so the service must be Ready by the time that call
    // returns.
    void Start() {
        audio->Construct({Platform::Ref<Platform::Transform>(&audioRoot.GetTransform())}, config, appData, &world.Audio(),
                         Platform::AssetLoader::TryCurrent(), &world.Engine());
        audio->CollectDependencies(std::vector<Servant*>{});
        Platform::Forget(audio->Load());
        ASSERT_EQ(audio->State(), ServantState::Ready);
    }
    void SetUp() override { Start(); }

    // Counts recorded events since the test began, so sounds that have already ended are included.
    int Count(AudioEventKind kind, const std::string& clip) {
        const auto& records = world.AudioRecord().Records();
        return static_cast<int>(std::count_if(records.begin(), records.end(),
                                              [&](const Platform::AudioRecord& r) { return r.kind == kind && r.clip == clip; }));
    }
    // Searches from the newest record back, so a clip played several times gives its latest play.
    // The result is null if it never played, which callers check before using it.
    const Platform::AudioRecord* LastPlay(const std::string& clip) {
        const auto& records = world.AudioRecord().Records();
        for (auto it = records.rbegin(); it != records.rend(); ++it) {
            if (it->kind == AudioEventKind::Play && it->clip == clip) {
                return &*it;
            }
        }
        return nullptr;
    }
    // Counts what the service has registered now, unlike Count, which looks at the backend's
    // history.
    int SoundsOf(SoundsType type) {
        const auto& sounds = audio->Sounds();
        return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [type](const auto& s) { return s.AudioType == type; }));
    }
    // Registers `count` looped Freeze sounds (with a limit high enough to let them all in).
    void HoldFreezeLoops(int count) {
        // The two frames let each clip load and register before the next request. The final check
        // is for an exact count, so no Freeze sound may be left over when this is called.
        for (int i = 0; i < count; ++i) {
            audio->PlaySoundLooped(SoundsType::Freeze, MixerGroup::AbilitySounds, {}, 100);
            world.Frames(2);
        }
        ASSERT_EQ(SoundsOf(SoundsType::Freeze), count);
    }
};

const std::string ClickClip = "Audio/Sounds/ButtonClick";
const std::string FreezeClip = "Audio/Sounds/Freeze";
const std::string MenuThemeClip = "Audio/Musics/MenuTheme";

TEST_F(AudioServantTest, AOneShotPlaysOnItsGroupUnderTheAudioRootAndRemovesItselfWhenItsClipEnds) {
    audio->PlayOneShot(SoundsType::ButtonClick, MixerGroup::UI);
    // The clip is still loading: nothing is registered yet.
    EXPECT_TRUE(audio->Sounds().empty());
    ASSERT_TRUE(world.FramesUntil([&] { return !audio->Sounds().empty(); }, 5));

    const auto& info = audio->Sounds().front();
    ASSERT_TRUE(info.AudioObject.IsAlive());
    EXPECT_EQ(info.AudioObject->Name(), "ButtonClick");
    EXPECT_EQ(info.AudioObject->Parent(), &audioRoot);
    const Platform::AudioRecord* play = LastPlay(ClickClip);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->group, "UI");
    EXPECT_FALSE(play->muted);
    EXPECT_FALSE(play->loop);

    // The entry leaves the list when the clip ends; the extra frame afterwards gives the destroyed
    // object time to leave its parent too.
    ASSERT_TRUE(world.FramesUntil([&] { return audio->Sounds().empty(); }, 60));
    world.Frames(1);
    EXPECT_EQ(audioRoot.ChildCount(), 0u);
}

// Here registered is the number of loops held before the one-shot is requested, and plays tells
// whether that one-shot is let in.
struct LimitCase {
    int limit;
    int registered;
    bool plays;
};

// A play is refused only when the registered count is greater than the limit. With limit 1 and one
// sound registered, 1 > 1 is false, so it plays and two are registered; with two registered, 2 > 1
// refuses it.
TEST_F(AudioServantTest, TheLimitCountsRegisteredSoundsAndLetsOneMoreThanTheLimitPlay) {
    const LimitCase cases[] = {{1, 1, true}, {1, 2, false}, {0, 0, true}, {0, 1, false}, {10, 10, true}, {10, 11, false}};
    for (const LimitCase& c : cases) {
        SCOPED_TRACE("limit " + std::to_string(c.limit) + ", registered " + std::to_string(c.registered));
        HoldFreezeLoops(c.registered);
        // Taken after the loops are in place, so a later difference can only come from the
        // one-shot.
        const size_t roots = world.scene.RootCount();
        audio->PlayOneShot(SoundsType::Freeze, MixerGroup::AbilitySounds, 0, c.limit);
        world.Frames(3);
        EXPECT_EQ(SoundsOf(SoundsType::Freeze), c.registered + (c.plays ? 1 : 0));
        // A played one-shot hangs under the audio root; a refused one leaves no object behind.
        world.Frames(1);
        EXPECT_EQ(world.scene.RootCount(), roots);
        // One stop for each loop and one for a one-shot that was let in. If it was refused, the
        // last stop finds nothing and does nothing. The next case needs a count of zero to start
        // from.
        for (int i = 0; i < c.registered + 1; ++i) {
            audio->StopSound(SoundsType::Freeze);
        }
        world.Frames(1);
        EXPECT_EQ(SoundsOf(SoundsType::Freeze), 0);
    }
}

// Each request sees zero registered sounds, and 0 > 0 does not refuse, so all three get in with a
// limit of 0. Had the first one registered before the second was requested, the second would be
// refused.
TEST_F(AudioServantTest, PlaysStartedInOneFrameAllPassTheLimitBecauseItIsTestedBeforeTheClipLoads) {
    for (int i = 0; i < 3; ++i) {
        audio->PlayOneShot(SoundsType::Freeze, MixerGroup::AbilitySounds, 0, 0);
    }
    world.Frames(3);
    EXPECT_EQ(SoundsOf(SoundsType::Freeze), 3);
    EXPECT_EQ(Count(AudioEventKind::Play, FreezeClip), 3);
}

TEST_F(AudioServantTest, StopSoundStopsTheOlderLoopFirstAndThenTheOther) {
    HoldFreezeLoops(2);
    // The handles are copied out because the stops remove the entries from the list; IsAlive can
    // then still be asked of a source that is gone.
    const auto older = audio->Sounds()[0].Source;
    const auto newer = audio->Sounds()[1].Source;
    ASSERT_TRUE(older->Loop());
    audio->StopSound(SoundsType::Freeze);
    EXPECT_FALSE(older.IsAlive());
    EXPECT_TRUE(newer.IsAlive());
    EXPECT_TRUE(newer->IsPlaying());
    audio->StopSound(SoundsType::Freeze);
    EXPECT_FALSE(newer.IsAlive());
    EXPECT_EQ(Count(AudioEventKind::Stop, FreezeClip), 2);
    // Nothing left: a third stop does nothing.
    audio->StopSound(SoundsType::Freeze);
    EXPECT_TRUE(audio->Sounds().empty());
}

// The stop comes while the one-shot is still waiting for its clip to end. That wait must finish
// without logging a failure when its source disappears.
TEST_F(AudioServantTest, StoppingAOneShotWhilePlayingEndsItQuietly) {
    audio->PlayOneShot(SoundsType::WinSound, MixerGroup::WinSounds);
    world.Frames(2);
    ASSERT_EQ(SoundsOf(SoundsType::WinSound), 1);
    audio->StopSound(SoundsType::WinSound);
    world.Frames(2);
    EXPECT_EQ(SoundsOf(SoundsType::WinSound), 0);
    EXPECT_FALSE(world.run.LogRecord()->Contains(Platform::LogLevel::Error, "failed"));
}

// Pairs a setting with the mute flag expected under it; both the sound and the music test use it.
struct MuteCase {
    AudioState state;
    bool muted;
};

// The sound setting is read when a sound starts and is not applied to sounds already playing, so
// the loop begun under Enabled stays audible whichever state follows.
TEST_F(AudioServantTest, AMutedSettingSilencesNewSoundsButLeavesAPlayingLoopAudible) {
    for (const MuteCase& c :
         {MuteCase{AudioState::Muted, true}, MuteCase{AudioState::TemporaryMuted, true}, MuteCase{AudioState::Enabled, false}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // The previous round may have left a muted state, and a loop started under it would begin
        // muted.
        appData->Sounds.Value(AudioState::Enabled);
        HoldFreezeLoops(1);
        const auto loop = audio->Sounds()[0].Source;
        appData->Sounds.Value(c.state);
        EXPECT_FALSE(loop->Mute());
        audio->PlayOneShot(SoundsType::ButtonClick, MixerGroup::UI);
        world.Frames(2);
        const Platform::AudioRecord* click = LastPlay(ClickClip);
        ASSERT_NE(click, nullptr);
        EXPECT_EQ(click->muted, c.muted);
        audio->StopSound(SoundsType::Freeze);
        // Lets the click play out and leave the list, so that Sounds()[0] in the next round is the
        // new loop and not an old click.
        world.Frames(30);
    }
}

// Unlike sound effects, music that is already playing follows its setting. No frame runs between a
// change and its checks, so the mute has to be applied within the setter call. Each round ends on
// Enabled, which lets the next theme start audible.
TEST_F(AudioServantTest, TheMusicSettingMutesAndUnmutesThePlayingThemeAtOnce) {
    for (const MuteCase& c : {MuteCase{AudioState::Muted, true}, MuteCase{AudioState::TemporaryMuted, true}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        audio->PlayMusicLooped(MusicsType::MenuTheme, MixerGroup::Music);
        world.Frames(2);
        ASSERT_EQ(audio->Musics().size(), 1u);
        const auto theme = audio->Musics()[0].Source;
        EXPECT_TRUE(theme->IsPlaying());
        EXPECT_TRUE(theme->Loop());
        EXPECT_FALSE(theme->Mute());

        appData->Music.Value(c.state);
        EXPECT_TRUE(theme->Mute());
        EXPECT_EQ(world.AudioRecord().Records().back().kind, AudioEventKind::Mute);
        appData->Music.Value(AudioState::Enabled);
        EXPECT_FALSE(theme->Mute());
        EXPECT_EQ(world.AudioRecord().Records().back().kind, AudioEventKind::Unmute);

        audio->StopMusic(MusicsType::MenuTheme, MixerGroup::Music);
        EXPECT_TRUE(audio->Musics().empty());
    }
}

// Covers the other way into the muted state: no change arrives after the theme starts, so the
// setting has to be read at the start.
TEST_F(AudioServantTest, AThemeStartedWhileMusicIsMutedStartsMuted) {
    appData->Music.Value(AudioState::Muted);
    audio->PlayMusicLooped(MusicsType::MainTheme, MixerGroup::Music);
    world.Frames(2);
    ASSERT_EQ(audio->Musics().size(), 1u);
    EXPECT_TRUE(audio->Musics()[0].Source->Mute());
    EXPECT_EQ(audio->Musics()[0].AudioObject->Name(), "MainTheme");
}

// Themes have no check for duplicates: two requests give two entries, oldest first, and a stop
// removes one of them.
TEST_F(AudioServantTest, EveryPlayOfAThemeAddsACopyAndOneStopEndsOnlyTheOldest) {
    audio->PlayMusicLooped(MusicsType::MenuTheme, MixerGroup::Music);
    audio->PlayMusicLooped(MusicsType::MenuTheme, MixerGroup::Music);
    world.Frames(2);
    ASSERT_EQ(audio->Musics().size(), 2u);
    const auto newer = audio->Musics()[1].Source;
    // The third argument does not hold back the removal: the list is down to one entry before
    // another frame runs.
    audio->StopMusic(MusicsType::MenuTheme, MixerGroup::Music, 3.0f);
    ASSERT_EQ(audio->Musics().size(), 1u);
    EXPECT_TRUE(newer.IsAlive());
    EXPECT_TRUE(newer->IsPlaying());
    EXPECT_TRUE(audio->IsMusicPlaying(MusicsType::MenuTheme));
    EXPECT_FALSE(audio->IsMusicPlaying(MusicsType::MainTheme));
    // Stopping a theme that is not playing must leave the copies of other themes alone.
    audio->StopMusic(MusicsType::MainTheme, MixerGroup::Music);
    EXPECT_EQ(audio->Musics().size(), 1u);
}

// Twenty frames must stay below the half second and forty must pass it. At 60 frames a second that
// is about 0.33 and 0.67 seconds; a much longer or shorter frame step would break the test.
TEST_F(AudioServantTest, ADelayedOneShotWaitsGameTimeBeforeItCountsOrPlays) {
    audio->PlayOneShot(SoundsType::WindowOpen, MixerGroup::UI, 0.5f);
    world.Frames(20);
    EXPECT_EQ(Count(AudioEventKind::Play, "Audio/Sounds/WindowOpen"), 0);
    EXPECT_TRUE(audio->Sounds().empty());
    world.Frames(20);
    EXPECT_EQ(Count(AudioEventKind::Play, "Audio/Sounds/WindowOpen"), 1);
}

// The failure shows up only in the log: PlayOneShot returns normally. Both the scene roots and the
// audio root are counted, so an object left behind in either place would be noticed.
TEST_F(AudioServantTest, AGroupTheMixerLacksFailsThePlayAndLeavesNothingBehind) {
    const size_t roots = world.scene.RootCount();
    audio->PlayOneShot(SoundsType::ButtonClick, MixerGroup::None);
    world.Frames(3);
    EXPECT_TRUE(audio->Sounds().empty());
    EXPECT_EQ(Count(AudioEventKind::Play, ClickClip), 0);
    EXPECT_EQ(world.scene.RootCount(), roots);
    EXPECT_EQ(audioRoot.ChildCount(), 0u);
    EXPECT_TRUE(world.run.LogRecord()->Contains(Platform::LogLevel::Error, "Can't find mixer group None"));
}

// Gives the config no mixer but the full default lists, so the clips can still be found and the
// mixer is the one thing lacking. The swap must come before Start, which passes config to the
// service.
struct NoMixer : AudioServantTest {
    void SetUp() override {
        config = std::make_shared<AudioConfig>(nullptr);
        config->Sounds() = AudioConfig::CreateDefault(nullptr)->Sounds();
        config->Musics() = AudioConfig::CreateDefault(nullptr)->Musics();
        Start();
    }
};

// The two paths differ without a mixer: sounds are turned away before they register, while music
// still gets an entry with a source that stays silent. Neither counts as an error.
TEST_F(NoMixer, SoundsAreRefusedSilentlyAndMusicIsRegisteredButNeverPlayed) {
    const size_t roots = world.scene.RootCount();
    audio->PlayOneShot(SoundsType::ButtonClick, MixerGroup::UI);
    audio->PlaySoundLooped(SoundsType::Freeze, MixerGroup::AbilitySounds, {});
    audio->PlayMusicLooped(MusicsType::MainTheme, MixerGroup::Music);
    world.Frames(3);
    EXPECT_TRUE(audio->Sounds().empty());
    ASSERT_EQ(audio->Musics().size(), 1u);
    EXPECT_FALSE(audio->Musics()[0].Source->IsPlaying());
    EXPECT_EQ(world.AudioRecord().Records().size(), 0u);
    EXPECT_EQ(world.scene.RootCount(), roots);
    EXPECT_FALSE(world.run.LogRecord()->Contains(Platform::LogLevel::Error, "failed"));
}

TEST_F(AudioServantTest, ALoadThatGivesNoClipFailsWithItsMessageAndAMissingReferenceFailsTheLoad) {
    // Answers for one key only, and with a string. The reference therefore leads to an existing
    // asset that is not an audio clip, which is a different failure from a key that is not found.
    world.Assets().RegisterKind<std::string>("Text", [](std::string_view key) -> std::shared_ptr<std::string> {
        return key == "Audio/NotAClip" ? std::make_shared<std::string>("text") : nullptr;
    });
    // The default ButtonClick entry has to go, so that the one added below is the entry the
    // service finds.
    config->Sounds().clear();
    config->Sounds().push_back({SoundsType::ButtonClick, Platform::AssetReference("Audio/NotAClip")});
    config->FillLists(); // WindowOpen and the others: entries without a reference
    audio->PlayOneShot(SoundsType::ButtonClick, MixerGroup::UI);
    audio->PlayOneShot(SoundsType::WindowOpen, MixerGroup::UI);
    world.Frames(3);
    EXPECT_TRUE(audio->Sounds().empty());
    EXPECT_EQ(world.AudioRecord().Records().size(), 0u);
    EXPECT_TRUE(world.run.LogRecord()->Contains(Platform::LogLevel::Error, "No sound added for looped"));
    EXPECT_EQ(audioRoot.ChildCount(), 0u);
}

// Entries already present keep their place and order, even when that is not ascending; only the
// appended part is sorted.
TEST(AudioConfigLists, FillListsAppendsTheMissingMembersInAscendingOrder) {
    AudioConfig config;
    config.Sounds().push_back({SoundsType::WinSound, Platform::AssetReference("win")});
    config.Sounds().push_back({SoundsType::ButtonClick, Platform::AssetReference("click")});
    config.Musics().push_back({MusicsType::MenuTheme, Platform::AssetReference("menu")});
    config.FillLists();

    ASSERT_EQ(config.Sounds().size(), Platform::Enums::Count<SoundsType>());
    EXPECT_EQ(config.Sounds()[0].AudioType(), SoundsType::WinSound);
    EXPECT_EQ(config.Sounds()[1].AudioType(), SoundsType::ButtonClick);
    // None is the lowest missing member, so it comes first after the two authored entries.
    // ButtonClick is skipped because it is already at index 1, which puts WindowOpen at index 3.
    EXPECT_EQ(config.Sounds()[2].AudioType(), SoundsType::None);
    EXPECT_EQ(config.Sounds()[3].AudioType(), SoundsType::WindowOpen);
    EXPECT_EQ(config.Sounds().back().AudioType(), SoundsType::WallExplosion02);
    // Writing the bound as i + 1 < size keeps the read of the following entry inside the list.
    for (size_t i = 3; i + 1 < config.Sounds().size(); ++i) {
        EXPECT_LT(config.Sounds()[i].AudioType(), config.Sounds()[i + 1].AudioType());
        EXPECT_FALSE(config.Sounds()[i].AudioAssetRef().RuntimeKeyIsValid());
    }
    EXPECT_EQ(config.Sounds()[1].AudioAssetRef().RuntimeKey, "click");
    ASSERT_EQ(config.Musics().size(), 3u);
    EXPECT_EQ(config.Musics()[1].AudioType(), MusicsType::None);
    EXPECT_EQ(config.Musics()[2].AudioType(), MusicsType::MainTheme);

    // A second fill adds nothing.
    config.FillLists();
    EXPECT_EQ(config.Sounds().size(), Platform::Enums::Count<SoundsType>());
}

// FillLists gives None an entry, but the default configuration does not, hence one fewer sound
// than the enum has members, and two themes instead of three.
TEST(AudioConfigLists, TheShippedConfigurationNamesAGeneratedClipForEveryMemberButNone) {
    Platform::AudioClipLibrary library;
    // The library finds clips by key, so the generated ones must be registered before the lookups
    // below.
    GeneratedSounds::Register(library);
    auto config = AudioConfig::CreateDefault(nullptr);
    EXPECT_EQ(config->Sounds().size(), Platform::Enums::Count<SoundsType>() - 1);
    EXPECT_EQ(config->Musics().size(), 2u);
    for (const auto& info : config->Sounds()) {
        auto clip = library.Find(info.AudioAssetRef().RuntimeKey);
        ASSERT_NE(clip, nullptr) << info.AudioAssetRef().RuntimeKey;
        EXPECT_GT(clip->LengthSeconds(), 0.0);
        EXPECT_LT(clip->LengthSeconds(), 2.0) << "an effect stays short";
    }
    for (const auto& info : config->Musics()) {
        auto clip = library.Find(info.AudioAssetRef().RuntimeKey);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->LengthSeconds(), 5.0) << "a theme is long enough to loop without tiring";
    }
}

// Types are stored as numbers: 701 reads back as LightningBolt, and 1 under "musics" as MainTheme.
// The second sound has no "audioAssetRef", which is accepted and gives a reference without a valid
// key.
TEST(AudioConfigLists, ReadsAndWritesItsAuthoredLists) {
    AudioConfig config;
    nlohmann::json json = nlohmann::json::parse(
        R"({"sounds":[{"audioType":701,"audioAssetRef":"bolt"},{"audioType":2}],"musics":[{"audioType":1,"audioAssetRef":"main"}]})");
    json.get_to(config);
    ASSERT_EQ(config.Sounds().size(), 2u);
    EXPECT_EQ(config.Sounds()[0].AudioType(), SoundsType::LightningBolt);
    EXPECT_EQ(config.Sounds()[0].AudioAssetRef().RuntimeKey, "bolt");
    EXPECT_FALSE(config.Sounds()[1].AudioAssetRef().RuntimeKeyIsValid());
    EXPECT_EQ(config.Musics()[0].AudioType(), MusicsType::MainTheme);
    // The assignment converts through the config's JSON writer, so the last check covers the way
    // back with the same field names.
    nlohmann::json back = config;
    EXPECT_EQ(back["musics"][0]["audioAssetRef"], "main");
}

} // namespace
