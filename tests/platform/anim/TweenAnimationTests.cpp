/*
 * Drives the tween component the way a panel would: create a tween, show, hide, kill and show
 * again. The component keeps its settings and callbacks, while the tween it makes can end and be
 * replaced. Tests run whole frames at 60 per second and compare the scale of the object with the
 * expected stage. Settings are also read from JSON, written back and read again.
 */
#include "AnimSceneSupport.h"

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/SceneTweens.h"
#include "platform/anim/TweenAnimation.h"
#include "platform/base/Exceptions.h"

#include <nlohmann/json.hpp>

namespace Platform {
namespace {

using Testing::AnimSceneTest;
using Testing::ExpectNear;

class TweenAnimations : public AnimSceneTest {
protected:
    TweenAnimation& Make(TweenAnimationSettings settings) {
        GameObject& object = scene.CreateGameObject("Panel");
        return object.AddComponent<TweenAnimation>(std::move(settings));
    }
    // The objects start at scale 1, and linear motion keeps the frame counts simple: 0.5 s is 30
    // frames.
    static TweenAnimationSettings ScaleTo(float scale, float duration, float delay = 0.0f) {
        TweenAnimationSettings s;
        s.type = TweenAnimationType::Scale;
        s.endValue = glm::vec3(scale);
        s.duration = duration;
        s.delay = delay;
        s.ease = Ease::Linear;
        return s;
    }
};

TEST_F(TweenAnimations, SeparateModeCreatesOnceAndPlaysForward) {
    auto& show = Make(ScaleTo(2.0f, 0.5f));
    // Having the component is not enough; a tween exists after it is asked for, unless
    // createOnStart is set.
    EXPECT_FALSE(show.HasCreatedTween());
    show.CreateTween();
    show.PlayForward();
    EXPECT_TRUE(show.HasCreatedTween());
    Frames(30);
    ExpectNear(show.GetTransform().LocalScale(), glm::vec3(2.0f));
    EXPECT_FALSE(show.GetTween().IsActive()) << "auto-killed at its end";

    show.GetTransform().SetLocalScale(glm::vec3(1.0f));
    show.PlayForward(); // a later show tells the dead tween to play: nothing moves
    Frames(30);
    ExpectNear(show.GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(TweenAnimations, ReversibleModeRestartsAndRewinds) {
    auto& animation = Make(ScaleTo(2.0f, 0.5f, 0.25f));
    // Counts shows and hides under way. Each start adds one, and its complete or rewind callback
    // takes it off again, so zero means nothing is pending.
    int inProgress = 0;
    auto done = [&] { --inProgress; };

    // Show: count, create (keeping a live one), restart with delay, keep alive, on complete.
    ++inProgress;
    animation.CreateTween();
    // True keeps the delay: 0.25 s, or 15 frames, pass before the scale starts to move.
    animation.Restart(true);
    // Has to happen before the show ends. An auto-killed tween could not be played backwards for
    // the hide.
    animation.SetAutoKill(false);
    animation.SetOnComplete(done);
    animation.PlayForward();
    Frames(15);
    ExpectNear(animation.GetTransform().LocalScale(), glm::vec3(1.0f)); // still in its delay
    Frames(30);
    EXPECT_EQ(inProgress, 0);
    ExpectNear(animation.GetTransform().LocalScale(), glm::vec3(2.0f));

    // Hide: count, on rewind, backwards; then kill.
    ++inProgress;
    animation.SetOnRewind(done);
    // The way back takes 30 frames, the duration without the delay.
    animation.PlayBackwards();
    Frames(30);
    EXPECT_EQ(inProgress, 0);
    ExpectNear(animation.GetTransform().LocalScale(), glm::vec3(1.0f));
    // Needed because auto-kill is off; a tween left alive would be handed out again by the next
    // CreateTween.
    animation.Kill();
    EXPECT_FALSE(animation.GetTween().IsActive());

    // The next show makes a new tween, from the scale the object has now.
    ++inProgress;
    EXPECT_TRUE(animation.CreateTween().IsActive());
    animation.Restart(true);
    // 15 frames of delay and 30 of motion. The callback was set on the earlier tween's component
    // and not again for this one.
    Frames(45);
    EXPECT_EQ(inProgress, 0) << "callbacks set on the component carry over to new tweens";
}

TEST_F(TweenAnimations, HideBeforeTheShowPlayedStillRewinds) {
    auto& animation = Make(ScaleTo(2.0f, 0.5f, 0.25f));
    int inProgress = 0;
    animation.SetOnComplete([&] { --inProgress; });
    animation.SetOnRewind([&] { --inProgress; });
    ++inProgress;
    animation.CreateTween();
    animation.Restart(true);
    animation.SetAutoKill(false);
    ++inProgress; // the hide, in the same frame
    // The tween has not moved yet, but the rewind is still reported in the next frame. Of the two
    // counts one is therefore left, which callers have to allow for.
    animation.PlayBackwards();
    Frames(1);
    EXPECT_EQ(inProgress, 1) << "the rewind counts down; the show never completes";
}

TEST_F(TweenAnimations, CreateKeepsALiveTween) {
    auto& animation = Make(ScaleTo(2.0f, 1.0f));
    const Tween first = animation.CreateTween();
    // A second call returns the same live tween, so calling it twice does not run two tweens on
    // one scale.
    EXPECT_EQ(animation.CreateTween(), first);
    EXPECT_EQ(Tweens().ActiveCount(), 1);
}

TEST_F(TweenAnimations, SettingsApplyToTheTween) {
    auto settings = ScaleTo(3.0f, 0.5f);
    settings.loops = 2;
    settings.loopType = LoopType::Yoyo;
    settings.id = "Panels";
    // The tween is created but stands still until Play is called.
    settings.autoPlay = false;
    auto& animation = Make(settings);
    const Tween tween = animation.CreateTween();
    EXPECT_EQ(tween.Loops(), 2);
    EXPECT_EQ(tween.Id(), TweenId("Panels"));
    EXPECT_FALSE(tween.IsPlaying());
    animation.Play();
    // Two loops of 0.5 s are 60 frames, and the yoyo loop ends at the start scale.
    Frames(60);
    ExpectNear(animation.GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(TweenAnimations, CustomAnimationsUseTheirBuilder) {
    struct Fader : Component {
        float alpha = 0.0f;
    };
    TweenAnimationSettings settings;
    settings.type = TweenAnimationType::Custom;
    settings.duration = 0.5f;
    auto& animation = Make(settings);
    Fader& fader = animation.GetGameObject().AddComponent<Fader>();
    // The custom type has no motion of its own, so creating a tween without a builder throws.
    EXPECT_THROW(animation.CreateTween(), InvalidOperationException);
    // The builder gets the component, so the duration comes from the settings and is not repeated
    // here. It holds fader by reference, so fader must outlive the calls.
    animation.SetBuilder([&fader](TweenAnimation& a) {
        return TweenOf<float, Fader>(
            fader, [](Fader& f) { return f.alpha; }, [](Fader& f, float v) { f.alpha = v; }, 1.0f, a.Duration());
    });
    animation.CreateTween();
    Frames(30);
    EXPECT_FLOAT_EQ(fader.alpha, 1.0f);
}

TEST_F(TweenAnimations, CreateOnStartAndDestruction) {
    auto settings = ScaleTo(2.0f, 1.0f);
    settings.createOnStart = true;
    auto& animation = Make(settings);
    // The first frame starts the component, and that makes the tween without a CreateTween call.
    Frames(1);
    const Tween tween = animation.GetTween();
    EXPECT_TRUE(tween.IsActive());
    animation.GetGameObject().Destroy();
    // Checked without another frame: destroying the object kills the tween within the call.
    EXPECT_FALSE(tween.IsActive());
}

TEST(TweenAnimationSettings, JsonRoundTrip) {
    // A key that is left out, such as autoKill here, keeps its default.
    const auto json = nlohmann::json::parse(R"({"type":"Rotate","endValue":[0,90,0],"duration":0.3,"delay":0.1,
        "ease":"OutBack","loops":-1,"loopType":"Yoyo","relative":true,"id":"TimersID"})");
    const auto settings = json.get<TweenAnimationSettings>();
    EXPECT_EQ(settings.type, TweenAnimationType::Rotate);
    EXPECT_EQ(settings.endValue, glm::vec3(0, 90, 0));
    EXPECT_FLOAT_EQ(settings.duration, 0.3f);
    EXPECT_EQ(settings.ease.ease, Ease::OutBack);
    EXPECT_EQ(settings.loops, -1);
    EXPECT_EQ(settings.loopType, LoopType::Yoyo);
    EXPECT_TRUE(settings.relative);
    EXPECT_TRUE(settings.autoKill) << "left out: the default";
    EXPECT_EQ(settings.id, TweenId("TimersID"));

    const nlohmann::json back = settings;
    const auto again = back.get<TweenAnimationSettings>();
    EXPECT_EQ(again.type, settings.type);
    EXPECT_EQ(again.ease.ease, settings.ease.ease);
    EXPECT_EQ(again.id, settings.id);

    // Instead of a name the ease can be an object with curve keys. A curve need not end at 1; this
    // one reaches 2.
    const auto curved =
        nlohmann::json::parse(R"({"ease":{"keys":[{"time":0,"value":0},{"time":1,"value":2}]}})").get<TweenAnimationSettings>();
    ASSERT_TRUE(curved.ease.curve);
    EXPECT_FLOAT_EQ(curved.ease.Evaluate(1.0f), 2.0f);

    // Unknown names throw and do not fall back to a default, so a misspelt setting shows up on
    // loading.
    EXPECT_THROW(nlohmann::json::parse(R"({"type":"Spin"})").get<TweenAnimationSettings>(), FormatException);
    EXPECT_THROW(nlohmann::json::parse(R"({"ease":"Wobbly"})").get<TweenAnimationSettings>(), FormatException);
}

} // namespace
} // namespace Platform
