// The board's enemy voices: one every 2 s of battle time while the hero has a target.
#include "tests/battle/hero/HeroFixture.h"

#include "battle/time/TimeScaleManager.h"
#include "battle/units/BoardSoundsController.h"
#include "core/audio/AudioConfig.h"
#include "core/audio/AudioServant.h"
#include "core/data/AppData.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Forget.h"
#include "platform/audio/RecordingAudioBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace BattleTest;

namespace {

// Not owned: the board keeps them.
template <typename T>
std::shared_ptr<T> Borrowed(T& object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

struct VoicedBoard {
    HeroBoard board;
    Platform::GameObject& audioRoot = board.scene.CreateGameObject("AudioRoot");
    std::shared_ptr<Veltrane::Core::AudioServant> audio = std::make_shared<Veltrane::Core::AudioServant>();
    Platform::CancellationTokenSource scene;
    BoardSoundsController sounds;

    VoicedBoard() {
        audio->Construct({Platform::Ref<Platform::Transform>(&audioRoot.GetTransform())},
                         Veltrane::Core::AudioConfig::CreateDefault(&board.run.Audio()), std::make_shared<Veltrane::Core::AppData>(),
                         &board.run.Audio(), Platform::AssetLoader::TryCurrent(), &board.run.GetEngine());
        audio->CollectDependencies(std::vector<Veltrane::Core::Servant*>{});
        Platform::Forget(audio->Load());
        sounds.Construct(Borrowed(board.world->Clock()), audio, Borrowed(board.world->Units()), scene.Token(), board.run.GetRandom());
        sounds.Initialize();
    }
    ~VoicedBoard() { scene.Cancel(); }

    int Voices() {
        int count = 0;
        for (const auto& record : board.run.AudioRecord()->Records()) {
            const bool voice = record.clip.find("Zombie") != std::string::npos;
            count += record.kind == Platform::AudioEventKind::Play && voice && record.group == "ZombieSounds" ? 1 : 0;
        }
        return count;
    }
};

TEST(BoardSounds, AVoiceEveryTwoSecondsOfBattleTimeWhileATargetIsInRange) {
    VoicedBoard v;
    ASSERT_NE(v.board.run.AudioRecord(), nullptr);
    // Nobody in range: silence.
    v.board.Seconds(3.0);
    EXPECT_EQ(v.Voices(), 0);

    // The first voice comes with the target (its clip loads in a frame or two), the next two
    // 2 and 4 s later.
    FakeUnit& unit = v.board.Dummy(0.0f, 4.0f);
    v.board.Frames(3);
    EXPECT_EQ(v.Voices(), 1);
    v.board.Seconds(1.9);
    EXPECT_EQ(v.Voices(), 1);
    v.board.Seconds(0.2);
    EXPECT_EQ(v.Voices(), 2);

    // A second of pause stretches the gap by that second.
    {
        PauseHandle pause = v.board.world->Clock().RequestPause();
        v.board.Seconds(1.0);
    }
    v.board.Seconds(1.8);
    EXPECT_EQ(v.Voices(), 2);
    v.board.Seconds(0.3);
    EXPECT_EQ(v.Voices(), 3);

    // The target gone: no voice after the gap that was running.
    v.board.Kill(unit);
    v.board.Seconds(6.0);
    EXPECT_EQ(v.Voices(), 3);
}

} // namespace
