// The field mask's fade in and out over the field, on engine time.
#include "battle/board/FieldMask.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "tests/battle/units/UnitsFixture.h"

#include <gtest/gtest.h>

using namespace BattleTest;

namespace {

// The two colours differ in every channel, so a channel left out of the fade shows up in the
// checks.
const glm::vec4 Start{0.0f, 0.0f, 0.0f, 0.0f};
const glm::vec4 Finish{0.1f, 0.2f, 0.3f, 1.0f};

// A field mask on its own in a headless run, with no battle board around it. The task helper steps
// the engine one frame at a time.
struct MaskRun {
    Platform::Runtime run{HeadlessRun()};
    Platform::Scene scene = run.GetEngine().Scenes().CreateScene("Battle");
    Platform::GameObject* object = nullptr;
    Platform::SpriteRenderer* sprite = nullptr;
    FieldMask* mask = nullptr;

    MaskRun() {
        object = &scene.CreateGameObject("FieldMask");
        sprite = &object->AddComponent<Platform::SpriteRenderer>();
        mask = &object->AddComponent<FieldMask>();
        mask->Construct(run.Tweens());
        mask->_spriteRenderer = Platform::Ref<Platform::SpriteRenderer>(*sprite);
        mask->_startColor = Platform::Color(Start.r, Start.g, Start.b, Start.a);
        mask->_finishColor = Platform::Color(Finish.r, Finish.g, Finish.b, Finish.a);
        mask->_startFade = 0.0f;
        mask->_endFade = 0.6f;
        mask->_duration = 0.3f;
        // A stray tint the show must overwrite at once.
        sprite->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        // The mask starts inactive, so the test can see that showing it is what switches it on.
        object->SetActive(false);
    }

    // Returns the number of frames run, or the limit if the task does not finish, which then fails
    // the caller's check on the count.
    int FramesUntilDone(const Platform::Task<>& task, int limit = 600) {
        int frames = 0;
        while (!task.IsCompleted() && frames < limit) {
            run.GetEngine().RunFrames(1);
            ++frames;
        }
        return frames;
    }
};

// Alpha is passed apart from the colour because it ends on the fade value: the finish colour has
// alpha 1, but the shown mask ends at 0.6.
void ExpectColour(const glm::vec4& actual, const glm::vec3& rgb, float alpha) {
    EXPECT_NEAR(actual.r, rgb.r, 1e-4f);
    EXPECT_NEAR(actual.g, rgb.g, 1e-4f);
    EXPECT_NEAR(actual.b, rgb.b, 1e-4f);
    EXPECT_NEAR(actual.a, alpha, 1e-4f);
}

} // namespace

TEST(FieldMask, ShowThenHideEndsOnTheStartColourAndFadeWithTheObjectInactiveEachInTwiceTheDuration) {
    MaskRun m;
    Platform::Task<> show = m.mask->Show();
    // Active at once, from the start colour and the start fade.
    EXPECT_TRUE(m.object->ActiveSelf());
    ExpectColour(m.sprite->Color(), glm::vec3(Start), 0.0f);
    // The colour first (its alpha with it), then the fade: 0.3 s each at 60 frames a second.
    m.run.GetEngine().RunFrames(18);
    EXPECT_FALSE(show.IsCompleted());
    // 18 frames are 0.3 s, the end of the colour part, so the colour has arrived while the task
    // still has its fade to run.
    EXPECT_NEAR(m.sprite->Color().g, Finish.g, 0.02f);
    const int showFrames = 18 + m.FramesUntilDone(show);
    EXPECT_TRUE(show.IsCompletedSuccessfully());
    // Two parts of 0.3 s are 0.6 s, or 36 frames, with two frames of tolerance for the steps
    // between them.
    EXPECT_NEAR(showFrames, 36, 2);
    EXPECT_TRUE(m.object->ActiveSelf());
    ExpectColour(m.sprite->Color(), glm::vec3(Finish), 0.6f);

    Platform::Task<> hide = m.mask->Hide();
    // The object has to stay active while it fades out; it is switched off once the hide has
    // finished.
    EXPECT_TRUE(m.object->ActiveSelf());
    const int hideFrames = m.FramesUntilDone(hide);
    EXPECT_TRUE(hide.IsCompletedSuccessfully());
    EXPECT_NEAR(hideFrames, 36, 2);
    EXPECT_FALSE(m.object->ActiveSelf());
    ExpectColour(m.sprite->Color(), glm::vec3(Start), 0.0f);
}

TEST(FieldMask, RunsOnEngineTimeWhileTheBattleClockIsPaused) {
    MaskRun m;
    TimeScaleManager clock;
    // The clock is built on the same engine and tweens as the mask, so its pause could reach the
    // mask if the mask followed battle time.
    clock.Construct(m.run.GetEngine(), m.run.Tweens());
    clock.Pause(true);
    Platform::Task<> show = m.mask->Show();
    EXPECT_NEAR(m.FramesUntilDone(show), 36, 2);
    ExpectColour(m.sprite->Color(), glm::vec3(Finish), 0.6f);
    clock.Pause(false);
    // The clock is resumed and disposed while the engine it was constructed with still exists.
    clock.Dispose();
}
