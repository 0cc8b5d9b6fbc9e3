/*
 * Drives an animator state machine through controllers parsed from JSON. Setting a parameter
 * stores a value, Advance moves the layers' time and takes the transitions whose conditions or
 * exit times are met, and Play switches state without waiting for a step. Most tests call Advance
 * by hand on the Unit controller; the component tests let the engine's frame loop do it. The
 * remaining ones cover controllers with many layers, a machine without a controller, and the
 * validation and JSON round trip of controller data.
 */
#include "AnimSceneSupport.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorStateMachine.h"
#include "platform/base/Exceptions.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace Platform {
namespace {

// A unit: walks on a trigger with a band, attacks on a trigger, returns to idle after the clip,
// dies on a bool, flinches on its own layer.
const char* UnitJson = R"({
  "name": "Unit",
  "parameters": [
    {"name": "walk", "type": "Trigger"},
    {"name": "walk_param", "type": "Int", "default": 1},
    {"name": "walk_multiplier", "type": "Float", "default": 1},
    {"name": "attack", "type": "Trigger"},
    {"name": "take_damage", "type": "Trigger"},
    {"name": "dead", "type": "Bool"},
    {"name": "speed", "type": "Float"}
  ],
  "clips": [
    {"name": "Idle", "length": 2.0},
    {"name": "Walk1", "length": 1.0},
    {"name": "Walk2", "length": 0.8},
    {"name": "Attack", "length": 0.5},
    {"name": "Hit", "length": 0.25}
  ],
  "layers": [
    {"name": "BaseLayer", "defaultState": "Idle",
     "states": [
       {"name": "Idle", "clip": "Idle", "loop": true},
       {"name": "Walk1", "clip": "Walk1", "loop": true},
       {"name": "Walk2", "clip": "Walk2", "loop": true},
       {"name": "Run", "clip": "Run"},
       {"name": "Attack", "clip": "Attack"},
       {"name": "Dead", "clip": "Die"},
       {"name": "Exit", "length": 0}
     ],
     "transitions": [
       {"anyState": true, "to": "Dead", "conditions": [{"parameter": "dead", "mode": "If"}]},
       {"from": "Idle", "to": "Walk1", "conditions": [{"parameter": "walk", "mode": "If"},
                                                       {"parameter": "walk_param", "mode": "Equals", "threshold": 1}]},
       {"from": "Idle", "to": "Walk2", "conditions": [{"parameter": "walk", "mode": "If"},
                                                       {"parameter": "walk_param", "mode": "NotEqual", "threshold": 1}]},
       {"from": "Walk2", "to": "Run", "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 2.5}]},
       {"from": "Run", "to": "Walk2", "conditions": [{"parameter": "speed", "mode": "Less", "threshold": 2.5}]},
       {"anyState": true, "to": "Attack", "conditions": [{"parameter": "attack", "mode": "If"}]},
       {"from": "Attack", "to": "Exit", "exitTime": 1},
       {"from": "Exit", "to": "Idle", "exitTime": 1}
     ]},
    {"name": "HitLayer", "defaultState": "Empty",
     "states": [{"name": "Empty", "length": 1, "loop": true}, {"name": "HitBlendTree", "clip": "Hit"}],
     "transitions": [
       {"from": "Empty", "to": "HitBlendTree", "conditions": [{"parameter": "take_damage", "mode": "If"}]},
       {"from": "HitBlendTree", "to": "Empty", "exitTime": 1}
     ]}
  ]
})";

// Members are built in declaration order: the log scope is installed before the controller is
// parsed, and the controller exists before the animator that takes it. The sink is attached in the
// constructor body, after all of them are built.
class AnimatorMachine : public ::testing::Test {
protected:
    AnimatorMachine() { log.AddSink(logSink); }

    LogService log;
    LogService::Scope logScope{log};
    std::shared_ptr<RecordingLogSink> logSink = std::make_shared<RecordingLogSink>();
    std::shared_ptr<const AnimatorController> controller = AnimatorController::FromJson(nlohmann::json::parse(UnitJson));
    AnimatorStateMachine animator{controller};
};

TEST_F(AnimatorMachine, StartsInTheDefaultStates) {
    EXPECT_EQ(animator.LayerCount(), 2);
    EXPECT_EQ(animator.GetLayerIndex("HitLayer"), 1);
    EXPECT_EQ(animator.GetLayerIndex("Nope"), -1);
    EXPECT_EQ(animator.GetLayerName(1), "HitLayer");
    EXPECT_EQ(animator.CurrentStateName(0), "Idle");
    EXPECT_TRUE(animator.IsInState("Empty", 1));
    // The Idle state gives no length of its own, so the 2 s come from its clip.
    EXPECT_FLOAT_EQ(animator.CurrentStateLength(0), 2.0f);
    EXPECT_EQ(animator.CurrentStateHash(0), AnimatorHash("Idle"));
    EXPECT_EQ(animator.GetInteger("walk_param"), 1);
}

TEST_F(AnimatorMachine, ClipsAndMissingClips) {
    // The states Run and Dead name the clips Run and Die, which are not in the clip list and so
    // are not counted among the five.
    EXPECT_EQ(animator.Clips().size(), 5u);
    EXPECT_FLOAT_EQ(animator.ClipLength("Attack"), 0.5f);
    EXPECT_FLOAT_EQ(animator.ClipLength("Drone_Attack_Animation"), 0.0f);
    animator.Play("Run");
    EXPECT_FLOAT_EQ(animator.CurrentStateLength(), 0.0f) << "a state whose clip is missing lasts 0 s";
}

TEST_F(AnimatorMachine, TriggersWaitForTheNextStepAndAreUsedUp) {
    // With 2 the Equals 1 condition towards Walk1 fails and the NotEqual 1 condition towards Walk2
    // holds, so walk leads to Walk2.
    animator.SetInteger("walk_param", 2);
    animator.SetTrigger("walk");
    EXPECT_TRUE(animator.IsInState("Idle")) << "transitions happen in the animation phase";
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("Walk2"));
    EXPECT_FALSE(animator.GetBool("walk")) << "the trigger was used";
    // A second step shows that the state holds: the way out of Walk2 needs speed above 2.5, and
    // speed is still at 0.
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("Walk2"));
}

TEST_F(AnimatorMachine, AnUnusedTriggerStaysSet) {
    animator.Play("Walk1");
    animator.SetTrigger("walk"); // no transition from Walk1 uses it
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.GetBool("walk"));
    // Play leaves the pending trigger alone, so the next step takes Idle to Walk1, as walk_param
    // still has its default of 1.
    animator.Play("Idle");
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("Walk1"));
    animator.SetTrigger("walk");
    animator.ResetTrigger("walk");
    animator.Play("Idle");
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorMachine, ConditionsOnIntsFloatsAndBools) {
    // The value 2.5 is tried from both sides because Greater and Less are strict: at exactly 2.5
    // neither Walk2 nor Run is left. The dead cases start from two different states, since that
    // transition may start from any state.
    struct Case {
        const char* start;
        const char* parameter;
        float value;
        const char* expected;
    } cases[] = {
        {"Walk2", "speed", 3.0f, "Run"}, {"Walk2", "speed", 2.5f, "Walk2"}, {"Run", "speed", 2.4f, "Walk2"},
        {"Run", "speed", 2.5f, "Run"},   {"Idle", "dead", 1.0f, "Dead"},    {"Attack", "dead", 1.0f, "Dead"},
    };
    for (const auto& c : cases) {
        // Puts parameters and states back to their defaults, so a speed or dead value from the
        // previous case cannot decide this one.
        animator.Rebind();
        animator.Play(c.start);
        if (std::string(c.parameter) == "dead") {
            animator.SetBool(c.parameter, c.value != 0.0f);
        } else {
            animator.SetFloat(c.parameter, c.value);
        }
        // The step is far shorter than the 0.5 s Attack clip, so its exit time cannot interfere
        // with the dead case.
        animator.Advance(0.01f);
        EXPECT_EQ(animator.CurrentStateName(), c.expected) << c.start << " with " << c.parameter << " = " << c.value;
    }
}

TEST_F(AnimatorMachine, ExitTimesFollowTheClipAndTheSpeed) {
    animator.SetTrigger("attack");
    // A step of zero seconds still takes transitions. It enters Attack at time 0, which keeps the
    // sums below exact: 0.25 s of 0.5 s is 0.5.
    animator.Advance(0.0f);
    ASSERT_TRUE(animator.IsInState("Attack"));
    animator.Advance(0.25f);
    EXPECT_FLOAT_EQ(animator.CurrentNormalizedTime(), 0.5f);
    animator.SetSpeed(0.0f);
    animator.Advance(1.0f);
    EXPECT_TRUE(animator.IsInState("Attack")) << "speed 0 holds the state";
    animator.SetSpeed(2.0f);
    // At speed 2 the 0.125 s count as 0.25 s, the half of the clip that was left. Time is added
    // before the exit time is tested, so the switch happens within this same step.
    animator.Advance(0.125f);
    EXPECT_TRUE(animator.IsInState("Exit"));
    // Speed 0 turns the 0.1 s step into no time at all, so Exit stays although its length is 0.
    animator.SetSpeed(0.0f);
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("Exit")) << "a 0 s state needs time to pass to end";
    animator.SetSpeed(1.0f);
    animator.Advance(0.016f);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

// Between changes a layer is not checked again, so each way out of a long still spell must still
// be seen on the step it comes.
TEST_F(AnimatorMachine, ALayerLongStillSeesTheNextChangeOnTime) {
    animator.Play("Walk2");
    // Five seconds in which no transition out of Walk2 applies, to bring the layer into its long
    // still spell.
    for (int i = 0; i < 50; ++i) {
        animator.Advance(0.1f);
    }
    // Both values are set before the next step, so that step sees the NaN. A comparison with NaN
    // is false, and Greater than 2.5 does not hold.
    animator.SetFloat("speed", 2.0f);
    animator.SetFloat("speed", std::nanf(""));
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("Walk2")) << "NaN is greater than nothing";
    animator.SetFloat("speed", 3.0f);
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("Run")) << "a value changed after still steps";
    animator.Advance(0.1f);
    animator.Play("Attack");
    int steps = 0;
    // Attack lasts 0.5 s, which takes five steps of 0.1 s. The limit of 20 ends the loop if the
    // state is never left.
    while (animator.IsInState("Attack") && steps < 20) {
        animator.Advance(0.1f);
        ++steps;
    }
    EXPECT_EQ(steps, 5) << "the exit time after a switch by Play, with no value changed";
    // The hit layer waits still in Empty, then plays the hit for its 0.25 s.
    for (int i = 0; i < 10; ++i) {
        animator.Advance(0.1f);
    }
    animator.SetTrigger("take_damage");
    // The step that enters the state does not count towards its time. The next two bring it to 0.2
    // s, still short of 0.25 s, and the third reaches 0.3 s and returns to Empty.
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("HitBlendTree", 1));
    animator.Advance(0.1f);
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("HitBlendTree", 1));
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("Empty", 1));
}

TEST_F(AnimatorMachine, AnyStateTransitionsComeFirstAndDoNotRestartThemselves) {
    // Both conditions hold on the same step. The transition to Dead is listed before the one to
    // Attack in the controller, and that order decides.
    animator.SetBool("dead", true);
    animator.SetTrigger("attack");
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("Dead")) << "the first any-state transition wins";
    EXPECT_TRUE(animator.GetBool("attack")) << "the losing transition's trigger stays set";
    animator.ResetTrigger("attack");
    animator.Advance(0.5f);
    // A restart on this step would put the time back to 0. The value rises above 0 even though
    // Dead has a missing clip and so a length of 0 s.
    EXPECT_GT(animator.CurrentNormalizedTime(), 0.0f);
    EXPECT_TRUE(animator.IsInState("Dead"));

    animator.SetBool("dead", false);
    animator.SetTrigger("attack");
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("Attack"));
    // Attack has just been entered, so this is 0. After the next 0.1 s it should be 0.1 / 0.5 =
    // 0.2, while a restart would leave it at 0 and fail the comparison.
    const float before = animator.CurrentNormalizedTime();
    animator.SetTrigger("attack");
    animator.Advance(0.1f);
    EXPECT_GT(animator.CurrentNormalizedTime(), before) << "not restarted by its own any-state transition";
}

TEST_F(AnimatorMachine, LayersRunSideBySide) {
    animator.SetTrigger("take_damage");
    animator.SetTrigger("attack");
    // One step takes a transition on both layers, each with its own trigger.
    animator.Advance(0.01f);
    EXPECT_TRUE(animator.IsInState("HitBlendTree", 1));
    EXPECT_TRUE(animator.IsInState("Attack", 0));
    // Exactly the length of the Hit clip, so the hit layer returns to Empty whatever the base
    // layer is playing.
    animator.Advance(0.25f);
    EXPECT_TRUE(animator.IsInState("Empty", 1));
}

// Layer n flips from "Off" to "On" on trigger "flip_n"; four layers, more than are kept in place.
std::shared_ptr<const AnimatorController> FlippingLayers(int count) {
    nlohmann::json json{{"name", "Flips"}, {"parameters", nlohmann::json::array()}, {"layers", nlohmann::json::array()}};
    for (int n = 0; n < count; ++n) {
        const std::string trigger = "flip_" + std::to_string(n);
        json["parameters"].push_back({{"name", trigger}, {"type", "Trigger"}});
        // nlohmann::json reads a brace list of pairs that start with a string as an object and
        // other lists as arrays, so the depth of the braces here decides the shape of the layer.
        json["layers"].push_back(
            {{"name", "L" + std::to_string(n)},
             {"defaultState", "Off"},
             {"states", {{{"name", "Off"}, {"length", 1}, {"loop", true}}, {{"name", "On"}, {"length", 1}, {"loop", true}}}},
             {"transitions", {{{"from", "Off"}, {"to", "On"}, {"conditions", {{{"parameter", trigger}, {"mode", "If"}}}}}}}});
    }
    return AnimatorController::FromJson(json);
}

TEST(AnimatorLayers, EveryLayerKeepsItsOwnStateHoweverManyThereAre) {
    AnimatorStateMachine machine{FlippingLayers(4)};
    ASSERT_EQ(machine.LayerCount(), 4);
    // Two layers that are not neighbours are flipped, the higher one first, so state written to
    // the wrong layer would show up in the check below.
    for (int n : {3, 1}) {
        machine.SetTrigger("flip_" + std::to_string(n));
    }
    machine.Advance(0.5f);
    for (int n = 0; n < 4; ++n) {
        EXPECT_TRUE(machine.IsInState(n == 1 || n == 3 ? "On" : "Off", n)) << "layer " << n;
    }
    // The flip started the layers' time again.
    machine.Advance(0.5f);
    // The third argument is the normalized time to start at. Layer 3 reads 0.5 because the step
    // that flipped it left its time at 0. Layer 0 has run for two steps of 0.5 s over a length of
    // 1 s and reads 1.0: the normalized time of a looping state is not wrapped back to 0.
    machine.Play("On", 2, 0.25f);
    EXPECT_FLOAT_EQ(machine.CurrentNormalizedTime(2), 0.25f);
    EXPECT_FLOAT_EQ(machine.CurrentNormalizedTime(3), 0.5f);
    EXPECT_FLOAT_EQ(machine.CurrentNormalizedTime(0), 1.0f);
    // A controller with fewer layers, then with more again: each starts from its defaults.
    machine.SetController(FlippingLayers(1));
    EXPECT_EQ(machine.LayerCount(), 1);
    EXPECT_TRUE(machine.IsInState("Off", 0));
    machine.SetController(FlippingLayers(4));
    ASSERT_EQ(machine.LayerCount(), 4);
    // Layers 1 to 3 were in On before the controller shrank to one layer. Neither that state nor
    // their old times may come back when the layers do.
    for (int n = 0; n < 4; ++n) {
        EXPECT_TRUE(machine.IsInState("Off", n)) << "layer " << n;
        EXPECT_FLOAT_EQ(machine.CurrentNormalizedTime(n), 0.0f) << "layer " << n;
    }
}

TEST_F(AnimatorMachine, PlaySwitchesAtOnce) {
    animator.Play("HitBlendTree");
    EXPECT_TRUE(animator.IsInState("HitBlendTree", 1)) << "layer -1 finds the layer that has the state";
    animator.Play("Walk1", 0, 0.5f);
    EXPECT_TRUE(animator.IsInState("Walk1"));
    EXPECT_FLOAT_EQ(animator.CurrentNormalizedTime(), 0.5f);
    // A layer that is named is the one searched. Walk1 belongs to layer 0, so asking for it on
    // layer 1 logs a warning and leaves that layer's state alone.
    animator.Play("Walk1", 1);
    EXPECT_TRUE(logSink->Contains(LogLevel::Warning, "no state"));
    EXPECT_TRUE(animator.IsInState("HitBlendTree", 1));
}

TEST_F(AnimatorMachine, RebindRestoresDefaults) {
    // Every value set here differs from its default, so a parameter that Rebind missed would fail
    // its check.
    animator.SetInteger("walk_param", 3);
    animator.SetFloat("walk_multiplier", 0.75f);
    animator.SetTrigger("attack");
    animator.Play("Run");
    animator.Rebind();
    EXPECT_EQ(animator.GetInteger("walk_param"), 1);
    EXPECT_FLOAT_EQ(animator.GetFloat("walk_multiplier"), 1.0f);
    EXPECT_FALSE(animator.GetBool("attack"));
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorMachine, ParametersByHashAndMissingOnes) {
    // A name and its hash address the same parameter: the value is written by hash here and read
    // back by name below.
    static const int32_t MultiplierHash = AnimatorStateMachine::StringToHash("walk_multiplier");
    animator.SetFloat(MultiplierHash, 0.5f);
    EXPECT_FLOAT_EQ(animator.GetFloat("walk_multiplier"), 0.5f);
    EXPECT_TRUE(animator.HasParameter(MultiplierHash));
    // The controller does not declare this parameter. Setting it has no effect, reading it gives
    // 0, and the two sets together with the read add a single log entry.
    animator.SetFloat("HorAimAngle", 3.0f);
    animator.SetFloat("HorAimAngle", 4.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("HorAimAngle"), 0.0f);
    EXPECT_EQ(logSink->Count(), 1u) << "a missing parameter is reported once";
    // An integer set on a Float parameter is not converted: the value stays 0.5 and does not
    // become 2.
    animator.SetInteger("walk_multiplier", 2); // wrong kind
    EXPECT_FLOAT_EQ(animator.GetFloat("walk_multiplier"), 0.5f);
}

TEST(AnimatorWithoutController, ReadsAsEmpty) {
    AnimatorStateMachine animator;
    // With no controller there is no parameter to set, no state to play and no layer to advance.
    // These calls must pass without effect, and the queries below give empty or zero results.
    animator.SetTrigger("attack");
    animator.Play("Idle");
    animator.Advance(1.0f);
    EXPECT_EQ(animator.CurrentStateName(), "");
    EXPECT_FLOAT_EQ(animator.CurrentStateLength(), 0.0f);
    EXPECT_FALSE(animator.IsInState("Idle"));
    EXPECT_TRUE(animator.Clips().empty());
    EXPECT_FLOAT_EQ(animator.ClipLength("Attack"), 0.0f);
}

TEST(AnimatorControllerData, RejectsBrokenControllers) {
    // Each entry holds one defect and a part of the message expected for it. Two of them concern
    // modes that do not fit the parameter's kind: If on an Int, and Equals on a Float.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"layers":[]})", "no layer"},
        {R"({"layers":[{"name":"L","states":[]}]})", "has no state"},
        {R"({"layers":[{"name":"L","defaultState":"B","states":[{"name":"A"}]}]})", "no state \"B\""},
        {R"({"layers":[{"name":"L","states":[{"name":"A"},{"name":"A"}]}]})", "appears twice"},
        {R"({"layers":[{"name":"L","states":[{"name":"A"}],"transitions":[{"from":"A","to":"Z","exitTime":1}]}]})", "no state \"Z\""},
        {R"({"layers":[{"name":"L","states":[{"name":"A"}],"transitions":[{"from":"A","to":"A"}]}]})",
         "neither an exit time nor a condition"},
        {R"({"layers":[{"name":"L","states":[{"name":"A"}],
             "transitions":[{"from":"A","to":"A","conditions":[{"parameter":"go","mode":"If"}]}]}]})",
         "no parameter \"go\""},
        {R"({"parameters":[{"name":"n","type":"Int"}],"layers":[{"name":"L","states":[{"name":"A"}],
             "transitions":[{"from":"A","to":"A","conditions":[{"parameter":"n","mode":"If"}]}]}]})",
         "cannot test"},
        {R"({"parameters":[{"name":"f","type":"Float"}],"layers":[{"name":"L","states":[{"name":"A"}],
             "transitions":[{"from":"A","to":"A","conditions":[{"parameter":"f","mode":"Equals"}]}]}]})",
         "cannot test"},
        {R"({"parameters":[{"name":"p","type":"Int"},{"name":"p","type":"Float"}],"layers":[{"name":"L","states":[{"name":"A"}]}]})",
         "declared twice"},
    };
    for (const auto& c : cases) {
        try {
            AnimatorController::FromJson(nlohmann::json::parse(c.json));
            // Reached when the broken controller was accepted. The failure does not end the test,
            // so the entries after it are still tried.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const ArgumentException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // An unknown parameter type is reported as a FormatException, so it is checked apart from the
    // table, which catches ArgumentException.
    EXPECT_THROW(AnimatorController::FromJson(nlohmann::json::parse(
                     R"({"parameters":[{"name":"p","type":"Vector"}],"layers":[{"name":"L","states":[{"name":"A"}]}]})")),
                 FormatException);
}

TEST(AnimatorControllerData, JsonRoundTrip) {
    const auto data = nlohmann::json::parse(UnitJson).get<AnimatorControllerData>();
    const nlohmann::json written = data;
    const auto again = written.get<AnimatorControllerData>();
    // The two data objects are compared through their JSON: what was read, written and read again
    // must write the same document. The checks below look at single values, since a field dropped
    // on the first read would be absent from both documents.
    EXPECT_EQ(nlohmann::json(again), written);
    ASSERT_EQ(again.layers.size(), 2u);
    EXPECT_TRUE(again.layers[0].transitions[0].fromAnyState);
    // Transition 6 is Attack to Exit, and state 6 is Exit, whose explicit length of 0 has to
    // survive the round trip.
    EXPECT_EQ(again.layers[0].transitions[6].exitTime, 1.0f);
    EXPECT_EQ(again.layers[0].states[6].length, 0.0f);
}

using AnimatorComponent = Testing::AnimSceneTest;

TEST_F(AnimatorComponent, PlaysInTheAnimationPhaseWhileEnabled) {
    GameObject& drone = scene.CreateGameObject("Drone");
    // Adding the component is enough to register it with the animation system, as the count on the
    // next line shows.
    auto& animator = drone.AddComponent<Animator>(AnimatorController::FromJson(nlohmann::json::parse(UnitJson)));
    EXPECT_EQ(animation.AnimatedCount(), 1u);
    animator.SetTrigger("attack");
    // This frame uses the trigger and enters Attack at time 0, so the 30 frames that follow, at
    // 1/60 s each, cover the clip's 0.5 s exactly.
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Attack"));
    Frames(30); // 0.5 s: the clip is over
    EXPECT_TRUE(animator.IsInState("Exit"));
    // Exit lasts 0 s but is left on a later step than the one that entered it, hence the extra
    // frame.
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Idle"));

    // Disabling takes the animator out of the animation system at once, but its state and
    // parameters stay, so a trigger set in the meantime is acted on after enabling.
    animator.SetEnabled(false);
    EXPECT_EQ(animation.AnimatedCount(), 0u);
    animator.SetTrigger("attack");
    Frames(5);
    EXPECT_TRUE(animator.IsInState("Idle")) << "a disabled animator does not play";
    animator.SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Attack")) << "it kept its trigger";

    // The count drops with the Destroy call itself, before another frame has run. The last frame
    // then runs the animation phase without the destroyed object.
    drone.Destroy();
    EXPECT_EQ(animation.AnimatedCount(), 0u);
    Frames(1);
}

TEST(AnimatorComponentAlone, WarnsWithoutAnAnimationSystem) {
    LogService log;
    LogService::Scope logScope(log);
    auto sink = std::make_shared<RecordingLogSink>();
    log.AddSink(sink);
    auto engine = std::make_unique<Engine>();
    Engine::Scope engineScope(*engine);
    Scene scene = engine->Scenes().CreateScene("Bare");
    // An engine and a log are installed here but no AnimationSystem, so adding the component has
    // nothing to register with and logs a warning.
    scene.CreateGameObject("Unit").AddComponent<Animator>();
    EXPECT_TRUE(sink->Contains(LogLevel::Warning, "no animation system"));
    // Destroys the engine while its scope and the log scope are still installed. Left to the end
    // of the block, engineScope would go first, as locals are destroyed in reverse order.
    engine.reset();
}

} // namespace
} // namespace Platform
