/*
 * Plays particle systems and the UI emitter through direct ticks of the animation phase, so that
 * particle counts, positions and callbacks can be predicted from the elapsed time. The first
 * fixture builds a system from settings and steps it; the second wires a spawner to a target and
 * records callbacks as strings in a shared event list. Public controls change the state between
 * steps, and the effects are read either at once or after the next tick. That difference is part
 * of what is tested.
 */
#include "AnimSceneSupport.h"

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/UiParticleEmitter.h"
#include "platform/scene/Transform.h"

namespace Platform {
namespace {

using Testing::ExpectNear;

// Particle systems played by hand in steps of a quarter second (exact in binary).
class Particles : public Testing::AnimSceneTest {
protected:
    // With a parent given, the new object becomes its child, which is what lets the controls of
    // one system reach another.
    ParticleSystem& Make(ParticleSystemSettings settings, GameObject* parent = nullptr) {
        GameObject& object = parent ? parent->CreateChild("Fx") : scene.CreateGameObject("Fx");
        return object.AddComponent<ParticleSystem>(settings);
    }
    // Both arguments of Tick get the same step, so two quarter steps advance the animation by half
    // a second without running a whole engine frame.
    void Step(int count = 1, float dt = 0.25f) {
        for (int i = 0; i < count; ++i) {
            animation.Tick(dt, dt);
        }
    }
    // At 4 per second a quarter step brings one particle, and a lifetime of 0.5 s is two steps.
    // Many of the counts below follow from these two numbers.
    static ParticleSystemSettings OneShot() {
        ParticleSystemSettings s;
        s.duration = 1.0f;
        s.looping = false;
        s.emissionRate = 4.0f;
        s.startLifetime = 0.5f;
        return s;
    }
};

TEST_F(Particles, ANonLoopingCycleEndsWhenItsLastParticleDies) {
    auto& fx = Make(OneShot());
    int stops = 0;
    fx.SetStopCallback([&] { ++stops; });
    EXPECT_TRUE(fx.IsPlaying()) << "plays on awake";
    Step(4); // the 1 s cycle: one particle per step
    EXPECT_FALSE(fx.IsEmitting());
    EXPECT_TRUE(fx.IsPlaying()) << "still playing while particles live";
    // Four particles have gone out by now, and those from the first two steps have outlived their
    // 0.5 s.
    EXPECT_EQ(fx.ParticleCount(), 2);
    Step(2);
    EXPECT_EQ(fx.ParticleCount(), 0);
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_TRUE(fx.IsStopped());
    EXPECT_EQ(stops, 1);
    // More steps after the end show that the callback is given once per play.
    Step(4);
    EXPECT_EQ(stops, 1);
}

TEST_F(Particles, StartDelayHoldsTheEmission) {
    auto settings = OneShot();
    settings.startDelay = 0.5f;
    auto& fx = Make(settings);
    // Two steps use up the delay exactly. The clock of the system stays at zero meanwhile, so the
    // cycle keeps its full length after the delay.
    Step(2);
    EXPECT_EQ(fx.ParticleCount(), 0);
    EXPECT_LT(fx.Time(), 0.0001f);
    Step(1);
    EXPECT_EQ(fx.ParticleCount(), 1);
}

TEST_F(Particles, StopLetsParticlesLiveOrClearsThem) {
    auto& fx = Make(OneShot());
    int stops = 0;
    fx.SetStopCallback([&] { ++stops; });
    Step(2);
    // An explicit stop ends IsPlaying at once, even with particles alive. In a cycle that runs out
    // by itself IsPlaying stays true until the last one dies.
    fx.Stop();
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_FALSE(fx.IsEmitting());
    EXPECT_GT(fx.ParticleCount(), 0);
    Step(1);
    // The younger particle is still alive after one step, so the callback has to wait for the
    // second.
    EXPECT_EQ(stops, 0);
    Step(1);
    EXPECT_EQ(fx.ParticleCount(), 0);
    EXPECT_EQ(stops, 1);

    fx.Play();
    Step(1);
    // Clearing empties the system inside the call, but the callback still waits for the next tick.
    // Code that calls Stop is therefore not re-entered by its own listener.
    fx.Stop(true, ParticleStopBehaviour::StopEmittingAndClear);
    EXPECT_EQ(fx.ParticleCount(), 0);
    EXPECT_EQ(stops, 1) << "the callback comes in the animation phase, not inside Stop";
    Step(1);
    EXPECT_EQ(stops, 2);
}

TEST_F(Particles, DurationChangesOnlyWhileStopped) {
    auto& fx = Make(OneShot());
    // On a playing system the call leaves the duration alone and logs a warning.
    fx.SetDuration(3.0f);
    EXPECT_FLOAT_EQ(fx.Duration(), 1.0f);
    EXPECT_TRUE(logSink->Contains(LogLevel::Warning, "duration"));
    // A stun effect: stop, set the duration to its share of the stun, play again.
    fx.Stop();
    fx.SetDuration(1.5f);
    fx.Play();
    EXPECT_FLOAT_EQ(fx.Duration(), 1.5f);
    // Six steps are 1.5 s, the new duration; with the old one the emission would have ended after
    // four.
    Step(6);
    EXPECT_FALSE(fx.IsEmitting());
}

TEST_F(Particles, PauseFreezesAndPlayResumes) {
    auto& fx = Make(OneShot());
    Step(1);
    // Taken before the pause, to compare count and position after three frozen steps.
    const auto before = fx.Particles();
    fx.Pause();
    EXPECT_TRUE(fx.IsPaused());
    EXPECT_FALSE(fx.IsPlaying());
    Step(3);
    ASSERT_EQ(fx.Particles().size(), before.size());
    ExpectNear(fx.Particles()[0].position, before[0].position);
    // Play after a pause goes on with the same cycle. The first particle is 0.25 s into its 0.5 s
    // of life, so one more step makes two; starting over with an empty system would give one.
    fx.Play();
    EXPECT_TRUE(fx.IsPlaying());
    Step(1);
    EXPECT_EQ(fx.ParticleCount(), 2);
}

TEST_F(Particles, SimulationSpeedAndGravity) {
    auto settings = OneShot();
    settings.gravityModifier = 1.0f;
    // Without a start speed, a downward velocity can come from gravity alone. The long lifetime
    // keeps the first particles alive while they fall.
    settings.startSpeed = 0.0f;
    settings.startLifetime = 5.0f;
    auto& fx = Make(settings);
    fx.SetSimulationSpeed(0.0f);
    Step(4);
    EXPECT_EQ(fx.ParticleCount(), 0) << "speed 0 stops the clock of the system";
    fx.SetSimulationSpeed(2.0f);
    // The speed scales the step: 0.25 s * 2 = 0.5 s, and at 4 per second that is two particles.
    Step(1); // 0.5 s of system time
    ASSERT_EQ(fx.ParticleCount(), 2);
    Step(1);
    ASSERT_GT(fx.ParticleCount(), 0);
    EXPECT_LT(fx.Particles()[0].velocity.y, 0.0f) << "gravity pulls particles down";
    EXPECT_LT(fx.Particles()[0].position.y, 0.0f);
    // The setters work on a playing system and their values can be read back without a step.
    fx.SetGravityModifier(14.0f);
    EXPECT_FLOAT_EQ(fx.GravityModifier(), 14.0f);
    fx.SetStartLifetimeMultiplier(2.0f);
    EXPECT_FLOAT_EQ(fx.StartLifetime(), 2.0f);
}

TEST_F(Particles, LoopingSystemsKeepEmittingWithABurstPerCycle) {
    ParticleSystemSettings settings;
    // Eight steps are 2 s, or four cycles of 0.5 s with a burst of 3 each: 12 particles. The rate
    // is zero so that bursts are the single source, and the 10 s lifetime outlasts the test.
    // Looping is left at its default.
    settings.duration = 0.5f;
    settings.emissionRate = 0.0f;
    settings.burst = 3;
    settings.startLifetime = 10.0f;
    auto& fx = Make(settings);
    Step(8);
    EXPECT_EQ(fx.ParticleCount(), 12);
    EXPECT_TRUE(fx.IsPlaying());
}

TEST_F(Particles, ControlsReachChildSystemsUnlessAskedNot) {
    auto& parent = Make(OneShot());
    auto& child = Make(OneShot(), &parent.GetGameObject());
    // Stop, Play and Clear called on the parent act on the child system as well; passing false to
    // Play leaves the child as it was.
    parent.Stop();
    EXPECT_FALSE(child.IsPlaying());
    parent.Play(false);
    EXPECT_TRUE(parent.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    Step(1);
    parent.Clear();
    EXPECT_EQ(child.ParticleCount(), 0);
}

TEST_F(Particles, DisablingClearsAndPlayOnAwakeCanBeOff) {
    auto settings = OneShot();
    settings.playOnAwake = false;
    auto& idle = Make(settings);
    EXPECT_FALSE(idle.IsPlaying());
    auto& fx = Make(OneShot());
    Step(1);
    // Deactivating the object stops and clears the system within the call, with no tick in
    // between. Activating it again counts as an awake and starts a new play, since playOnAwake is
    // left on here.
    fx.GetGameObject().SetActive(false);
    EXPECT_EQ(fx.ParticleCount(), 0);
    EXPECT_FALSE(fx.IsPlaying());
    fx.GetGameObject().SetActive(true);
    EXPECT_TRUE(fx.IsPlaying()) << "plays again when enabled";
}

TEST_F(Particles, RunsRepeatExactly) {
    auto& a = Make(OneShot());
    auto& b = Make(OneShot());
    Step(3);
    ASSERT_EQ(a.ParticleCount(), b.ParticleCount());
    // Compared for exact equality, without a tolerance: two systems with equal settings and equal
    // steps must give the same particles, whichever was made first.
    for (int i = 0; i < a.ParticleCount(); ++i) {
        EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
    }
}

// --- UI emitter

class FlyIn : public Testing::AnimSceneTest {
protected:
    // Two particles, due at 0 and 0.5 s, fly for 1 s each from (100, 100) to the target at (500,
    // 900). The callbacks write "particle" and "last" into the event list, so its order shows the
    // order of the calls.
    FlyIn() {
        GameObject& counter = scene.CreateGameObject("Counter");
        target = &counter.GetTransform();
        target->SetPosition(glm::vec3(500, 900, 0));
        GameObject& spawner = scene.CreateGameObject("Spawner");
        spawner.GetTransform().SetPosition(glm::vec3(100, 100, 0));
        UiParticleEmitterSettings settings;
        settings.sprite = "Coin";
        settings.duration = 1.0f;
        settings.lifetime = 1.0f;
        settings.emissionRate = 2.0f;
        emitter = &spawner.AddComponent<UiParticleEmitter>(settings);
        emitter->SetAttractionTarget(*target);
        emitter->SetOnParticleFinished(Record("particle"));
        emitter->SetOnLastParticleFinished(Record("last"));
    }
    void Step(int count = 1, float dt = 0.25f) {
        for (int i = 0; i < count; ++i) {
            animation.Tick(dt, dt);
        }
    }

    // Both point at components held by scene objects. After a test destroys the spawner, emitter
    // must not be used.
    Transform* target = nullptr;
    UiParticleEmitter* emitter = nullptr;
};

TEST_F(FlyIn, ParticlesArriveOnAFixedSchedule) {
    emitter->Play();
    // The number is fixed when Play is called, before the first step.
    EXPECT_EQ(emitter->ScheduledCount(), 2);
    Step(3); // 0.75 s: both out (at 0 and 0.5 s), none arrived
    EXPECT_EQ(emitter->EmittedCount(), 2);
    EXPECT_TRUE(events.empty());
    Step(1); // 1.0 s: the first arrives
    EXPECT_EQ(events, std::vector<std::string>{"particle"});
    Step(2); // 1.5 s: the second arrives, and it was the last
    // The arrival of the final particle is reported before the end of the whole play.
    EXPECT_EQ(events, (std::vector<std::string>{"particle", "particle", "last"}));
    EXPECT_FALSE(emitter->IsPlaying());
    Step(4);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(FlyIn, CountFollowsRateAndDuration) {
    struct Case {
        float rate;
        float duration;
        int scheduled;
    } cases[] = {{2, 1, 2}, {14, 1, 14}, {40, 1, 40}, {40, 1.5f, 60}, {2, 0.1f, 1}, {3, 1, 3}};
    for (const auto& c : cases) {
        emitter->SetEmissionRate(c.rate);
        emitter->SetDuration(c.duration);
        // Called again while the former play is running; it starts over with the new numbers and
        // needs no Stop first.
        emitter->Play();
        EXPECT_EQ(emitter->ScheduledCount(), c.scheduled) << c.rate << " per second for " << c.duration << " s";
    }
}

TEST_F(FlyIn, ParticlesBurstOutThenFlyToTheTarget) {
    emitter->Play();
    Step(1);
    ASSERT_EQ(emitter->Particles().size(), 1u);
    ExpectNear(emitter->Particles()[0].origin, glm::vec3(100, 100, 0));
    Step(1);
    ASSERT_EQ(emitter->Particles().size(), 2u);
    EXPECT_GT(glm::length(emitter->Particles()[1].offset), 0.0f) << "later particles are thrown aside";
    // Where the second particle lands after being thrown aside, kept as the yardstick for the pull
    // towards the target.
    const glm::vec3 thrown = emitter->Particles()[1].origin + emitter->Particles()[1].offset;
    target->SetPosition(glm::vec3(700, 1200, 0)); // the counter moves while they fly
    Step(3);                                      // 1.25 s: the first has arrived; the second, 0.75 s old, is being pulled
    // The finished particle has left the list, so the second one now sits at position 0. Its index
    // field still tells which one it is.
    ASSERT_EQ(emitter->Particles().size(), 1u);
    EXPECT_EQ(emitter->Particles()[0].index, 1);
    const glm::vec3 flying = emitter->Particles()[0].position;
    EXPECT_LT(glm::distance(flying, glm::vec3(700, 1200, 0)), glm::distance(thrown, glm::vec3(700, 1200, 0)));

    // With the pull from the start and linear, a particle is where its age says.
    auto settings = emitter->Settings();
    // At 0.75 of its life the particle is three quarters along the line from (100, 100) to the
    // moved target (700, 1200), which is (550, 925).
    settings.attractionStart = 0.0f;
    settings.attractionEase = Ease::Linear;
    emitter->SetSettings(settings);
    emitter->Play();
    Step(3); // particle 0 (thrown nowhere) is 0.75 s old
    ExpectNear(emitter->Particles()[0].position, glm::vec3(100, 100, 0) + glm::vec3(600, 1100, 0) * 0.75f, 1e-2f);
}

TEST_F(FlyIn, SizesComeFromTheStartSizeCurves) {
    // The spawner keeps the icon's proportions: height = width constant x (h / w).
    emitter->SetStartSizeWidth(ParticleCurve::Constant(80.0f));
    emitter->SetStartSizeHeight(ParticleCurve::Constant(emitter->StartSizeWidth().constant * (50.0f / 100.0f)));
    emitter->Play();
    Step(1);
    EXPECT_EQ(emitter->Particles()[0].size, glm::vec2(80.0f, 40.0f));
    // The curve runs from 10 to 30 over the emission. The second particle leaves at 0.5 of it,
    // where the value is 20, and the multiplier 2 makes 40.
    emitter->SetStartSizeWidth(ParticleCurve::Curve(AnimationCurve::Linear(0, 10, 1, 30), 2.0f));
    emitter->Play();
    // After 0.75 s the second particle is out and the first has not arrived yet, so entry 1 is the
    // second.
    Step(3);
    EXPECT_FLOAT_EQ(emitter->Particles()[1].size.x, 40.0f) << "the second leaves halfway through the emission";
    EXPECT_EQ(emitter->Sprite(), "Coin");
}

TEST_F(FlyIn, StopEndsEmissionButParticlesInFlightStillReport) {
    // Four would go out, at 0, 0.25, 0.5 and 0.75 s; the stop cuts off the last two. The end is
    // then reported after the two that did leave.
    emitter->SetEmissionRate(4.0f);
    emitter->Play();
    Step(1); // two out, at 0 and 0.25 s
    emitter->Stop();
    Step(8);
    EXPECT_EQ(emitter->EmittedCount(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"particle", "particle", "last"}));

    events.clear();
    emitter->Play();
    // A stop before the first step reports nothing, not even "last". Listeners that count plays
    // get no call in this case.
    emitter->Stop(); // nothing out yet: the play just ends
    Step(8);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(emitter->IsPlaying());
}

TEST_F(FlyIn, ANothingToEmitPlayStillEnds) {
    // With nothing scheduled the end is reported on the first step, so code waiting for "last"
    // does not hang.
    emitter->SetEmissionRate(0.0f);
    emitter->Play();
    Step(1);
    EXPECT_EQ(events, std::vector<std::string>{"last"});
}

TEST_F(FlyIn, TheLastCallbackMayDestroyTheSpawner) {
    // The object is destroyed from inside the emitter's own callback, so the emitter must not rely
    // on itself still being there once the callback returns.
    emitter->SetOnLastParticleFinished([this] {
        events.push_back("last");
        emitter->GetGameObject().Destroy();
    });
    emitter->Play();
    // Whole engine frames are run here instead of bare ticks. 120 of them are 2 s, past the
    // arrival of the second particle at 1.5 s. The count below shows that nothing is left
    // registered for animation.
    Frames(120);
    EXPECT_EQ(events, (std::vector<std::string>{"particle", "particle", "last"}));
    EXPECT_EQ(animation.AnimatedCount(), 0u);
}

TEST_F(FlyIn, ListenersCanBeRemovedAndPlayStartsOver) {
    emitter->Play();
    Step(4);
    EXPECT_EQ(emitter->FinishedCount(), 1);
    // A null function takes the listener away. The second particle arrives during the next four
    // steps without adding an event.
    emitter->SetOnParticleFinished(nullptr);
    emitter->SetOnLastParticleFinished(nullptr);
    Step(4);
    EXPECT_EQ(events, std::vector<std::string>{"particle"});
    emitter->Play();
    // Play resets the counters in the call itself, before a step has run.
    EXPECT_EQ(emitter->FinishedCount(), 0);
    EXPECT_EQ(emitter->EmittedCount(), 0);
}

} // namespace
} // namespace Platform
