/*
 * Plays scheduled gestures, keys, text and sensor values through ScriptedInput and checks in which
 * frame a component sees them. Running the engine feeds the due steps to the attached Input, and
 * the recorder's Update then writes one line per frame. Tests compare these lines with the
 * expected ones, so a step that comes a frame early or late shows up as a difference.
 */
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Platform {
namespace {

// Records what an Update sees of the first touch, frame by frame.
class TouchRecorder : public Component {
public:
    // Each line is the frame number and a colon, then the phase and position if there is a touch,
    // then a Return press and the text: "1:Began@100,200", "3: Return", "2: 'abc'". A frame with
    // nothing to show is just "3:".
    std::vector<std::string> frames;

protected:
    void Update() override {
        const Input& input = Input::Current();
        std::string line = std::to_string(GetGameObject().GetEngine().Time().FrameCount()) + ":";
        if (input.TouchCount() > 0) {
            const Touch& t = input.GetTouch(0);
            // The cast drops any fraction, so positions print as whole numbers.
            line += std::string(*Enums::NameOf(t.phase)) + "@" + std::to_string(static_cast<int>(t.position.x)) + "," +
                    std::to_string(static_cast<int>(t.position.y));
        }
        if (input.GetKeyDown(KeyCode::Return)) {
            line += " Return";
        }
        if (!input.InputString().empty()) {
            line += " '" + input.InputString() + "'";
        }
        // Quiet frames are recorded too, or gaps between steps would go unnoticed.
        frames.push_back(line);
    }
};

class ScriptedFixture : public ::testing::Test {
protected:
    ScriptedFixture() {
        input.Attach(*engine);
        scene = engine->Scenes().CreateScene("Test");
        recorder = &scene.CreateGameObject("Recorder").AddComponent<TouchRecorder>();
    }
    ~ScriptedFixture() override {
        // Detaching comes first, while the engine still exists.
        input.Detach();
        engine.reset();
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Engine::Scope engineScope{*engine};
    Input input;
    Input::Scope inputScope{input};
    ScriptedInput script{input};
    Scene scene;
    // Doesn't own the component, which belongs to the scene's object.
    TouchRecorder* recorder = nullptr;
};

TEST_F(ScriptedFixture, ClickIsAPressThenAReleaseInTheNextFrame) {
    script.Click({100, 200});
    // One frame for the press and one for the release.
    EXPECT_EQ(script.FramesUntilIdle(), 2);
    engine->RunFrames(3);
    EXPECT_EQ(recorder->frames, (std::vector<std::string>{"1:Began@100,200", "2:Ended@100,200", "3:"}));
    EXPECT_TRUE(script.IsIdle());
}

TEST_F(ScriptedFixture, DelaysCountFromTheNextFrame) {
    engine->RunFrames(2);
    recorder->frames.clear();
    // Two frames have already run, so a delay of 1 leaves frame 3 empty and presses in frame 4.
    // Holding for 2 frames puts the release in frame 6.
    script.Hold({10, 10}, 2, 1);
    engine->RunFrames(5);
    EXPECT_EQ(recorder->frames, (std::vector<std::string>{"3:", "4:Began@10,10", "5:Stationary@10,10", "6:Ended@10,10", "7:"}));
}

TEST_F(ScriptedFixture, DragMovesInEvenStepsAndReleasesAtTheEnd) {
    script.Drag({0, 0}, {30, 60}, 3);
    // Three steps over {30,60} move by {10,20} each. The press comes before them and the release
    // after them, each in its own frame, which makes five frames.
    engine->RunFrames(6);
    EXPECT_EQ(recorder->frames,
              (std::vector<std::string>{"1:Began@0,0", "2:Moved@10,20", "3:Moved@20,40", "4:Moved@30,60", "5:Ended@30,60", "6:"}));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
}

TEST_F(ScriptedFixture, KeysAndTextArriveInTheirFrame) {
    // A delay of 1 means the second frame, so the text lands in frame 2 and the key in frame 3.
    script.Text("abc", 1).Key(KeyCode::Return, 2);
    engine->RunFrames(4);
    EXPECT_EQ(recorder->frames, (std::vector<std::string>{"1:", "2: 'abc'", "3: Return", "4:"}));
}

TEST_F(ScriptedFixture, StepsOfOneFrameKeepTheOrderScheduled) {
    // Release scheduled first for frame 2, press for frame 1: sorted by frame, then by order.
    script.Release({5, 5}, 1).Press({5, 5}, 0).MoveTo({7, 5}, 1);
    engine->RunFrames(3);
    // In frame 2 the release is fed before the move, so the touch ends at {5,5} and never reaches
    // x = 7.
    EXPECT_EQ(recorder->frames, (std::vector<std::string>{"1:Began@5,5", "2:Ended@5,5", "3:"}));
}

TEST_F(ScriptedFixture, ClearDropsWhatIsNotFedYet) {
    // Press and release are due in frames 4 and 5, so both are still pending after one frame.
    script.Click({1, 1}, 3);
    engine->RunFrames(1);
    EXPECT_EQ(script.PendingSteps(), 2u);
    script.Clear();
    engine->RunFrames(5);
    for (const std::string& f : recorder->frames) {
        // The recorder writes "@" only for a touch, so its absence proves that no press got
        // through.
        EXPECT_EQ(f.find("@"), std::string::npos) << f;
    }
}

TEST_F(ScriptedFixture, AccelerometerIsScriptable) {
    script.Acceleration({0.5f, 0.0f, 0.0f}, 1);
    engine->RunFrames(1);
    EXPECT_EQ(input.Acceleration(), glm::vec3(0.0f));
    engine->RunFrames(1);
    EXPECT_EQ(input.Acceleration(), glm::vec3(0.5f, 0.0f, 0.0f));
}

} // namespace
} // namespace Platform
