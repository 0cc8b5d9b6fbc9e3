/*
 * Plays whole scenario scripts against a live headless Runtime and checks the results, the
 * transcript and the state they leave behind. Most tests load a small scene whose TapTarget
 * component turns pointer, key and text input into drawn texts, a preference, a log line and a
 * sound, so that one click can be seen through several kinds of expectation. The fixture creates
 * the runtime first, registers the clip and the scene, and then creates the runner. A later script
 * in the same test goes on from the state the earlier one left. The determinism test at the end
 * builds its own runtimes, so that its plays share nothing.
 */
#include "platform/audio/AudioSystem.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/LogSinks.h"
#include "platform/base/Random.h"
#include "platform/crypto/AesCipher.h"
#include "platform/input/Input.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/io/PreferenceStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/ScenarioRunner.h"
#include "platform/ui/DevOverlay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Platform;
using ::testing::HasSubstr;

namespace {

// Used twice: as the save_key setting of the runtime and to encrypt the files the tests plant.
// Both must be the same for a json expectation to read such a file.
constexpr const char* SaveKey = "0123456789abcdef0123456789abcdef";

// A "button" drawn straight into the frame (no UI module): a text "Tap" in the upper half of the
// screen that counts presses of finger 0 inside it, shows "Taps: N", writes the count to the
// preferences and plays a click. "Secret" appears once it was held for half a second.
class TapTarget final : public Component {
public:
    // Covers x 170 to 370 and y 600 to 680, with its centre at 270,640. The click at 540,640 in
    // reference units must land in this box, so moving it means changing that script too.
    static constexpr Rect Area{170.0f, 600.0f, 200.0f, 80.0f}; // screen pixels, bottom-left origin

protected:
    void Awake() override {
        // The callback captures `this`, so the registration must not outlive the component;
        // OnDestroy disposes of it.
        _drawer = RenderSystem::Current().AddOverlayDrawer([this](DrawList& list) { Draw(list); });
    }
    void OnDestroy() override { _drawer.Dispose(); }
    void Update() override {
        Input& input = Input::Current();
        const glm::vec2 p = input.MousePosition();
        const bool inside = p.x >= Area.x && p.x <= Area.XMax() && p.y >= Area.y && p.y <= Area.YMax();
        // Counts the press and not the hold: pressing and holding for 0.6 s raises the count by
        // one.
        if (input.GetMouseButtonDown(0) && inside) {
            ++_taps;
            PreferenceStore* prefs = ServiceSlot<PreferenceStore>::Get();
            // Stored as a JSON object so that an expectation can reach into it, as `TapData.Taps`
            // and `TapData.Name` do.
            prefs->Set("TapData", "{\"Taps\":" + std::to_string(_taps) + ",\"Name\":\"tapper\"}");
            Log::Info("Tapped " + std::to_string(_taps));
            AudioSystem& audio = AudioSystem::Require();
            // The source is made at the first tap and reused after that. The "Click" clip must be
            // registered by then, which is why the tests register it before they play a script.
            if (!_source.IsValid()) {
                _source = audio.CreateSource("TapTarget");
                audio.SetClip(_source, audio.Clips().Get("Click"));
            }
            audio.Play(_source);
        }
        // Adds up frame time while the pointer is down inside the area. Letting go or sliding out
        // sets it back to zero, so two short holds do not add up to a long one.
        if (input.GetMouseButton(0) && inside) {
            _held += static_cast<float>(GetGameObject().GetEngine().Time().DeltaTime());
        } else {
            _held = 0.0f;
        }
        // At 1/60 s a frame this takes 30 held frames. Once set, the flag stays set, so "Secret"
        // is still shown after the release.
        if (_held >= 0.5f) {
            _secret = true;
        }
        if (input.GetKeyDown(KeyCode::Escape)) {
            _escapes++;
        }
        _typed += input.InputString();
    }

private:
    // Reads the state and changes none of it, so the number of times a frame is drawn has no
    // effect on the counts. Besides the normal texts it draws two that must not count as visible.
    void Draw(DrawList& list) {
        TextStyle style;
        style.color = {1, 1, 1, 1};
        list.AddText(Area, "Tap", style);
        list.AddText(Rect(0, 400, 540, 60), "Taps: " + std::to_string(_taps), style);
        list.AddText(Rect(0, 300, 540, 60), "Escapes: " + std::to_string(_escapes), style);
        list.AddText(Rect(0, 200, 540, 60), "Typed: " + _typed, style);
        // Spans y -100 to -40, entirely under the bottom edge at 0.
        list.AddText(Rect(0, -100, 540, 60), "Below the screen", style);
        TextStyle faded = style;
        // Fully transparent but inside the screen, so it is hidden by its alpha and not by its
        // place.
        faded.color.a = 0.0f;
        list.AddText(Rect(0, 100, 540, 60), "Transparent", faded);
        if (_secret) {
            list.AddText(Rect(0, 500, 540, 60), "Secret", style);
        }
    }

    Disposable _drawer;
    AudioSourceId _source;
    int _taps = 0;
    int _escapes = 0;
    float _held = 0.0f;
    bool _secret = false;
    std::string _typed;
};

// Gives the path steps their cases: Board/Hidden exists but is inactive, while Board/Missing is
// not created at all.
void BuildTapScene(Scene scene) {
    GameObject& root = scene.CreateGameObject("Board");
    root.CreateChild("Target").AddComponent<TapTarget>();
    root.CreateChild("Hidden").SetActive(false);
}

class ScenarioRunnerTest : public ::testing::Test {
protected:
    // The seed is fixed by default, so random draws repeat from run to run, and the data goes to a
    // temporary folder.
    static RuntimeOptions Options(uint64_t seed = 7) {
        RuntimeOptions options;
        options.temporaryDataDir = true;
        options.logToStdout = false;
        options.recordLog = true;
        options.seed = seed;
        options.settingsOverrides = {{"save_key", SaveKey}};
        return options;
    }

    // The clip and the scene are registered before a script can ask for them. Tests call this
    // directly when they need other options, or need the runtime before the script runs.
    void Start(RuntimeOptions options = Options()) {
        run = std::make_unique<Runtime>(options);
        run->Audio().Clips().Register(SoundDescription::Tone("Click", Waveform::Sine, 880.0, 0.05));
        run->GetEngine().Scenes().Register("Taps", BuildTapScene);
        runner = std::make_unique<ScenarioRunner>(*run);
    }
    // Starts the runtime with the default options if the test has not done so. An existing runtime
    // is kept, together with its clock, scene and files.
    ScenarioResult Play(const std::string& script) {
        if (!run) {
            Start();
        }
        return runner->RunText(script);
    }

    // The runner refers to the runtime, so the order of these two members matters: the runner,
    // declared last, is destroyed first.
    std::unique_ptr<Runtime> run;
    std::unique_ptr<ScenarioRunner> runner;
};

TEST_F(ScenarioRunnerTest, PointerStepsReachTheGame) {
    // The count goes to 1 and 2 by two ways of naming the same place, stays at 2 for a click
    // outside, and reaches 3 with the long press. The drag starts at 100,100, outside the target,
    // so passing over the screen adds no tap.
    ScenarioResult result = Play("scene Taps\n"
                                 "expect text \"Taps: 0\" visible\n"
                                 "click \"Tap\"\n"
                                 "expect text \"Taps: 1\"\n"
                                 "click 540,640             # the same place in reference units\n"
                                 "expect text \"Taps: 2\"\n"
                                 "click 10,10\n"
                                 "expect text \"Taps: 2\"\n"
                                 "press \"Tap\"\n"
                                 "hold 0.6s\n"
                                 "release\n"
                                 "expect text \"Secret\" visible\n"
                                 "expect text \"Taps: 3\"\n"
                                 "key Escape\n"
                                 "expect text \"Escapes: 1\"\n"
                                 "type \"abc\"\n"
                                 "expect text containing \"abc\"\n"
                                 "drag 100,100 -> 500,1040 over 0.2s\n"
                                 "expect text \"Taps: 3\"\n");
    EXPECT_TRUE(result.Succeeded()) << result.transcript;
    // The script has nineteen steps and an expectation counts as one just like an action does, so
    // this number changes with any line added to it.
    EXPECT_EQ(result.passed, 19);
    EXPECT_THAT(result.transcript, HasSubstr("19 passed, 0 failed"));
}

TEST_F(ScenarioRunnerTest, TextsCountOnlyWhenVisible) {
    ScenarioResult result = Play("scene Taps\n"
                                 "expect text \"Transparent\" hidden\n"
                                 "expect text \"Below the screen\" hidden\n"
                                 "expect text \"Secret\" hidden\n"
                                 "expect text \"Transparent\" visible\n"
                                 "expect text \"Tap\" hidden\n");
    // The four are the scene step and the three true "hidden" lines. The last two lines claim the
    // opposite of what is drawn and must fail.
    EXPECT_EQ(result.passed, 4);
    EXPECT_EQ(result.failed, 2);
    ASSERT_EQ(result.failures.size(), 2u);
    EXPECT_THAT(result.failures[0], HasSubstr("line 5: expect text \"Transparent\" visible: not visible; visible texts: "));
    EXPECT_THAT(result.failures[0], HasSubstr("\"Taps: 0\""));
    // The failure message lists the visible texts as a help, and that list has to obey the same
    // visibility rule as the check itself.
    EXPECT_THAT(result.failures[0], ::testing::Not(HasSubstr("Below the screen")));
    EXPECT_THAT(result.failures[1], HasSubstr("line 6:"));
    EXPECT_THAT(result.transcript, HasSubstr("   5  FAIL  expect text \"Transparent\" visible"));
    EXPECT_THAT(result.transcript, HasSubstr("4 passed, 2 failed"));
}

TEST_F(ScenarioRunnerTest, FailedActionsNameTheirLineAndTheRestStillRuns) {
    ScenarioResult result = Play("scene Taps\n"
                                 "click \"Nowhere\"\n"
                                 "click path Board/Missing\n"
                                 "click path Board/Hidden\n"
                                 "release\n"
                                 "hold 5 frames\n"
                                 "scene NotAScene\n"
                                 "debug Unknown\n"
                                 "expect text \"Taps: 0\"\n");
    // The scene step and the final expectation pass; the seven lines between them fail. The last
    // one passing also shows that the failed change to NotAScene left the Taps scene in place.
    EXPECT_EQ(result.passed, 2);
    EXPECT_EQ(result.failed, 7);
    ASSERT_EQ(result.failures.size(), 7u);
    EXPECT_THAT(result.failures[0], HasSubstr("line 2: click \"Nowhere\": no visible text \"Nowhere\""));
    EXPECT_THAT(result.failures[1], HasSubstr("line 3: click path Board/Missing: no object at Board/Missing"));
    EXPECT_THAT(result.failures[2], HasSubstr("line 4: click path Board/Hidden: Board/Hidden is not active"));
    // The clicks before this line found no target, so no pointer is down for the release or the
    // hold to act on.
    EXPECT_THAT(result.failures[3], HasSubstr("line 5: release: nothing is pressed"));
    EXPECT_THAT(result.failures[4], HasSubstr("line 6: hold 5 frames: nothing is pressed"));
    EXPECT_THAT(result.failures[5], HasSubstr("no scene is registered as 'NotAScene'"));
    EXPECT_THAT(result.failures[6], HasSubstr("no debug command 'Unknown'"));
}

TEST_F(ScenarioRunnerTest, ABadScriptRunsNothing) {
    Start();
    ScenarioResult result = runner->RunText("scene Taps\nclick\nfly away\n");
    EXPECT_EQ(result.passed, 0);
    // Both faulty lines are reported as failures. The valid scene step ahead of them is not run
    // either, as the frame count of 0 shows: the whole script is parsed before its first step.
    EXPECT_EQ(result.failed, 2);
    EXPECT_EQ(run->GetEngine().Time().FrameCount(), 0);
    EXPECT_THAT(result.transcript, HasSubstr("line 3: unknown step 'fly'"));
}

TEST_F(ScenarioRunnerTest, SavedFilesPreferencesLogAndAudio) {
    Start();
    // The folder has to exist before the files are planted, and the files before the script reads
    // them.
    Files::CreateFolders(run->Data().Datas());
    Files::WriteText(run->Data().Datas() / "Plain.json", R"({"Session": 1, "Items": [{"Id": "a"}, {"Id": "b"}]})");
    // Encrypted with the key the runtime was given. The script checks the raw file with `base64`
    // and its deciphered members with `expect json`.
    Files::WriteText(run->Data().Datas() / "AppData.json",
                     AesCipher::Encrypt(R"({"Session": 4, "Name": "Mossgate"})", AesCipher::Bytes(SaveKey)));
    // Two shapes of event must match: a string inside "parameters" and a number at the top level.
    // The line between them is not JSON and must be passed over without hiding the event after it.
    Files::WriteText(run->Data().Root() / "events.jsonl", "{\"name\":\"level_start\",\"parameters\":{\"level\":\"3\"}}\n"
                                                          "not json\n"
                                                          "{\"name\":\"level_end\",\"level\":4}\n");
    // Items[1].Id and Items.0.Id are two spellings of an array index, and a bare word such as
    // tapper compares like a quoted one. The file written near the end is read back and then
    // deleted, so the planted files are left as they were.
    ScenarioResult result = runner->RunText("scene Taps\n"
                                            "click \"Tap\"\n"
                                            "expect file datas/Plain.json\n"
                                            "expect file datas/AppData.json base64\n"
                                            "expect file datas/Missing.json absent\n"
                                            "expect json datas/Plain.json Session == 1\n"
                                            "expect json datas/Plain.json Items[1].Id == \"b\"\n"
                                            "expect json datas/Plain.json Items.0.Id == a\n"
                                            "expect json datas/Plain.json Session < 2\n"
                                            "expect json datas/Plain.json Extra absent\n"
                                            "expect json datas/AppData.json Session == 4\n"
                                            "expect json datas/AppData.json Name != \"Other\"\n"
                                            "expect pref TapData.Taps == 1\n"
                                            "expect pref TapData.Name == tapper\n"
                                            "expect pref TapData present\n"
                                            "expect pref Nothing absent\n"
                                            "expect event events.jsonl level_start level=3\n"
                                            "expect event events.jsonl level_end level=4\n"
                                            "expect event events.jsonl level_fail absent\n"
                                            "expect log \"Tapped 1\"\n"
                                            "expect log \"Tapped 2\" absent\n"
                                            "expect audio Play clip=Click source=TapTarget\n"
                                            "expect audio Play clip=Other absent\n"
                                            "write datas/New.json \"{\\\"A\\\": [1, 2]}\"\n"
                                            "expect json datas/New.json A.1 == 2\n"
                                            "delete datas/New.json\n"
                                            "expect file datas/New.json absent\n");
    EXPECT_TRUE(result.Succeeded()) << result.transcript;

    // Runs on the state the first script left, with Taps at 1 and the planted files in place. The
    // lines fail one for one, so the index of a failure is the index of its line.
    ScenarioResult wrong = runner->RunText("expect json datas/Plain.json Session == 2\n"
                                           "expect json datas/Plain.json Nope == 2\n"
                                           "expect json datas/Missing.json A == 1\n"
                                           "expect file datas/Plain.json base64\n"
                                           "expect pref TapData.Taps > 5\n"
                                           "expect event events.jsonl level_start level=9\n"
                                           "expect log \"Tapped\"\n"
                                           "expect audio Stop\n");
    EXPECT_EQ(wrong.failed, 8) << wrong.transcript;
    ASSERT_EQ(wrong.failures.size(), 8u);
    EXPECT_THAT(wrong.failures[0], HasSubstr("Session is 1"));
    EXPECT_THAT(wrong.failures[1], HasSubstr("no member Nope"));
    EXPECT_THAT(wrong.failures[2], HasSubstr("no file datas/Missing.json"));
    EXPECT_THAT(wrong.failures[3], HasSubstr("not one Base64 line"));
    EXPECT_THAT(wrong.failures[4], HasSubstr("TapData.Taps is 1"));
    // The event exists but with level 3, so the message speaks of the parameters and not of a
    // missing event.
    EXPECT_THAT(wrong.failures[5], HasSubstr("no level_start event with those parameters"));
    EXPECT_THAT(wrong.failures[6], HasSubstr("no such log line")); // exact lines only
    EXPECT_THAT(wrong.failures[7], HasSubstr("no such audio record"));
}

TEST_F(ScenarioRunnerTest, ACipheredFileNeedsTheRightKey) {
    RuntimeOptions options = Options();
    // Replaces the whole list of overrides, so the runtime holds this key while the file below is
    // encrypted with SaveKey.
    options.settingsOverrides = {{"save_key", "ffffffffffffffffffffffffffffffff"}};
    Start(options);
    Files::CreateFolders(run->Data().Datas());
    Files::WriteText(run->Data().Datas() / "AppData.json", AesCipher::Encrypt(R"({"Session": 4})", AesCipher::Bytes(SaveKey)));
    ScenarioResult result = runner->RunText("expect json datas/AppData.json Session == 4\n");
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_THAT(result.failures[0], HasSubstr("can't be deciphered with the save key"));
}

TEST_F(ScenarioRunnerTest, WaitsUntilAnExpectationHolds) {
    // The press has to come before the wait, because the secret appears only while the pointer is
    // held. The 1 s limit is 60 frames, about twice what is needed. The last wait asks for a text
    // that is never drawn, so it runs out of its 5 frames.
    ScenarioResult result = Play("scene Taps\n"
                                 "press \"Tap\"\n"
                                 "wait until text \"Secret\" visible within 1s\n"
                                 "release\n"
                                 "wait until text \"Nothing\" visible within 5 frames\n");
    ASSERT_EQ(result.failures.size(), 1u) << result.transcript;
    EXPECT_THAT(result.failures[0], HasSubstr("line 5:"));
    EXPECT_THAT(result.failures[0], HasSubstr("not within 5 frames"));
    // Held in the press frame and 29 more: half a second.
    EXPECT_THAT(result.transcript, HasSubstr("(after 29 frames)"));
}

TEST_F(ScenarioRunnerTest, TimeSteps) {
    Start();
    const DateTime start = run->Clock().UtcNow();
    ScenarioResult result = runner->RunText("frames 60\n"
                                            "wait 1.5s\n"
                                            "wait 30 frames\n"
                                            "clock advance 3600s\n"
                                            "suspend 10s\n"
                                            "clock zone +03:00\n");
    EXPECT_TRUE(result.Succeeded()) << result.transcript;
    // The wait of 1.5 s is 90 frames at 60 a second. Advancing the clock and suspending add none,
    // so the total is 180 frames, or 3 s of engine time.
    EXPECT_EQ(run->GetEngine().Time().FrameCount(), 60 + 90 + 30);
    EXPECT_NEAR(run->GetEngine().Time().Time(), 3.0, 1e-9);
    // The device clock counts the 3 s of frames and also the 3600 s advance and the 10 s
    // suspension, 3613 s in all. Changing the zone moves the local offset and leaves UTC alone.
    EXPECT_NEAR((run->Clock().UtcNow() - start).TotalSeconds(), 3.0 + 3600.0 + 10.0, 1e-6);
    EXPECT_EQ(run->Clock().LocalOffset(), TimeSpan(3, 0, 0));

    // In the background a frame step is refused, but a wait still moves the clock. The sum below
    // therefore grows by 2 s for the wait and 1/60 s for the one frame after the return to the
    // foreground.
    ScenarioResult background = runner->RunText("background\nframes 1\nwait 2s\nforeground\nframes 1\n");
    ASSERT_EQ(background.failures.size(), 1u) << background.transcript;
    EXPECT_THAT(background.failures[0], HasSubstr("line 2: frames 1: the app is in the background"));
    EXPECT_NEAR((run->Clock().UtcNow() - start).TotalSeconds(), 3.0 + 3600.0 + 10.0 + 2.0 + 1.0 / 60.0, 1e-6);
}

TEST_F(ScenarioRunnerTest, QuitEndsTheFrames) {
    ScenarioResult result = Play("scene Taps\nquit\nframes 2\nexpect text \"Taps: 0\"\n");
    EXPECT_TRUE(run->HasQuit());
    // The frame step after the quit is the one failure; the text expectation behind it can still
    // be answered.
    ASSERT_EQ(result.failures.size(), 1u) << result.transcript;
    EXPECT_THAT(result.failures[0], HasSubstr("line 3: frames 2: the app has quit"));
}

TEST_F(ScenarioRunnerTest, DebugCommandsAreCalledWithTheirArguments) {
    Start();
    std::vector<std::string> seen;
    // Receives the words after the command's name, split into separate arguments; what it returns
    // is shown in brackets in the transcript.
    runner->AddDebugCommand("AddCoins", [&](const std::vector<std::string>& args) {
        seen = args;
        return std::string("added");
    });
    // An exception from a command must fail its own step, with "error: " before its message, and
    // let the script go on to the next one.
    runner->AddDebugCommand("Broken", [](const std::vector<std::string>&) -> std::string { throw InvalidOperationException("nope"); });
    // The game's commands live in the developer overlay's registry.
    std::vector<std::string> overlaySeen;
    run->Overlay().Commands().Register("ToggleInternetSimulation", "offline switch", [&](const std::vector<std::string>& args) {
        overlaySeen = args;
        return std::string("offline");
    });
    run->Overlay().Commands().Register(
        "Fails", "", [](const std::vector<std::string>&) -> std::string { throw InvalidOperationException("broken switch"); });
    ScenarioResult result = runner->RunText("debug AddCoins 100 soft\ndebug Broken\n"
                                            "debug ToggleInternetSimulation on\ndebug Fails\n");
    EXPECT_THAT(seen, ::testing::ElementsAre("100", "soft"));
    EXPECT_THAT(overlaySeen, ::testing::ElementsAre("on"));
    EXPECT_EQ(result.passed, 2);
    ASSERT_EQ(result.failures.size(), 2u);
    EXPECT_THAT(result.failures[0], HasSubstr("line 2: debug Broken: error: nope"));
    EXPECT_THAT(result.failures[1], HasSubstr("line 4: debug Fails: error: broken switch"));
    EXPECT_THAT(result.transcript, HasSubstr("ok    debug AddCoins 100 soft  (added)"));
    EXPECT_THAT(result.transcript, HasSubstr("ok    debug ToggleInternetSimulation on  (offline)"));
}

// A state only the game's command can tell is waited for by asking it every frame.
TEST_F(ScenarioRunnerTest, AWaitOnADebugCommandAsksItEveryFrameUntilItAnswersWithoutAnError) {
    Start();
    int asked = 0;
    std::vector<std::string> seen;
    runner->AddDebugCommand("ReadyAfter", [&](const std::vector<std::string>& args) {
        // Keeps the arguments of the first call, since the later `expect debug ReadyAfter` passes
        // none and would overwrite them.
        if (++asked == 1) {
            seen = args;
        }
        // The first three answers begin with "error" and keep the wait going; the fourth ends it.
        // That is one call at once and three more after a frame each, hence "after 3 frames".
        return asked >= 4 ? std::string("ready") : std::string("error: not yet");
    });
    ScenarioResult result = runner->RunText("wait until debug ReadyAfter shield 2 within 1s\n"
                                            "expect debug ReadyAfter\n"
                                            "wait until debug Missing within 0.1s\n");
    // Four calls from the wait and one from the expectation. The wait on the unregistered command
    // does not touch this counter.
    EXPECT_EQ(asked, 5);
    EXPECT_THAT(seen, ::testing::ElementsAre("shield", "2"));
    EXPECT_THAT(result.transcript, HasSubstr("ok    wait until debug ReadyAfter shield 2 within 1s  (after 3 frames)"));
    EXPECT_EQ(result.passed, 2);
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_THAT(result.failures[0], HasSubstr("no debug command 'Missing'"));
}

TEST_F(ScenarioRunnerTest, StartsInTheStartSceneUnlessTheScriptNamesOne) {
    Start();
    // Registered under the name the runner falls back to. The script has no scene step, so its
    // first expectation can hold only if the runner loaded this scene itself.
    run->GetEngine().Scenes().Register("StartScene", BuildTapScene);
    ScenarioResult result = runner->RunText("expect text \"Taps: 0\"\n");
    EXPECT_TRUE(result.Succeeded()) << result.transcript;
    EXPECT_EQ(run->GetEngine().Scenes().GetActiveScene().Name(), "StartScene");
}

TEST_F(ScenarioRunnerTest, PixelsOfThePaintedFrame) {
    RuntimeOptions options = Options();
    // Without this option a headless run paints no pixels, which is what the next test relies on.
    options.rasterizeHeadless = true;
    Start(options);
    // Times 255 these are 51, 102 and 153, in hex 33, 66 and 99, so the empty frame is #336699
    // throughout.
    run->Render().SetClearColor({0.2f, 0.4f, 0.6f, 1.0f});
    // Checks a point near one corner and, with a tolerance of 2, the far corner. The third colour
    // is wrong on purpose, to see the real one named in the failure.
    ScenarioResult result = runner->RunText("frames 1\n"
                                            "expect pixel 10,10 #336699\n"
                                            "expect pixel 1079,1919 #336699 +-2\n"
                                            "expect pixel 540,960 #FF0000\n");
    ASSERT_EQ(result.failures.size(), 1u) << result.transcript;
    EXPECT_THAT(result.failures[0], HasSubstr("the pixel is #336699"));
}

TEST_F(ScenarioRunnerTest, PixelsNeedAPaintedFrame) {
    // The colour does not matter here: the step has to fail for want of a frame, before any
    // comparison.
    ScenarioResult result = Play("frames 1\nexpect pixel 10,10 #000000\n");
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_THAT(result.failures[0], HasSubstr("no painted frame"));
}

// The same script and seed give the same transcript; the seed decides what the game draws.
TEST(ScenarioDeterminism, SameScriptAndSeedSameResult) {
    // Builds a fresh runtime for each play, so equal results can come only from the script and the
    // seed. It returns the transcript and the logged roll as a pair, so that the two can be
    // compared apart.
    auto play = [](uint64_t seed) {
        RuntimeOptions options;
        options.temporaryDataDir = true;
        options.logToStdout = false;
        options.recordLog = true;
        options.seed = seed;
        Runtime run(options);
        run.GetEngine().Scenes().Register("Dice", [](Scene scene) {
            // Drawn while the scene is being built, so the seed must already be in force when the
            // scene step runs.
            const int roll = Random::Current().Next(1, 1000);
            scene.CreateGameObject("Dice").AddComponent<TapTarget>();
            Log::Info("Rolled " + std::to_string(roll));
        });
        // The click in the script makes TapTarget play this clip, so it is needed here too.
        run.Audio().Clips().Register(SoundDescription::Tone("Click", Waveform::Sine, 880.0, 0.05));
        ScenarioRunner runner(run);
        ScenarioResult result = runner.RunText("scene Dice\nclick \"Tap\"\nwait 0.5s\nexpect text \"Taps: 1\"\n");
        std::string rolled;
        for (const std::string& line : run.LogRecord()->Texts()) {
            if (line.starts_with("Rolled ")) {
                rolled = line;
            }
        }
        return std::make_pair(result.transcript, rolled);
    };
    const auto a = play(11);
    const auto b = play(11);
    const auto c = play(12);
    EXPECT_EQ(a, b);
    // The roll goes to the log and not to the transcript, so another seed leaves the transcript
    // unchanged.
    EXPECT_EQ(a.first, c.first);
    // Two seeds could happen to give the same roll. If the generator or the number of draws before
    // this one changes, another pair of seeds may be needed.
    EXPECT_NE(a.second, c.second);
}

} // namespace
