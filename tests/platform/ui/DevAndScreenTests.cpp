/*
 * Exercises debug commands, the frame rate counter, the developer overlay, screen layout and
 * widget events through their public calls. Input tests fill a script first and then run frames
 * that play it, so the outcome is read after Frames returns. The fixture's screen is 540 x 960,
 * which puts an element centred on the canvas at (270, 480). Drawn output is judged by searching
 * the last rendered frame for its texts.
 */
#include "UiTestSupport.h"

#include "platform/reactive/Subject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/DevOverlay.h"
#include "platform/ui/WorldCanvasFollower.h"

#include <stdexcept>

namespace Platform::UiTests {
namespace {

TEST(DebugCommandsTest, RunsByNameWithSplitArguments) {
    DebugCommands commands;
    std::vector<std::string> seen;
    commands.Register("AddCoins", "adds coins", [&](const std::vector<std::string>& args) {
        seen = args;
        return "added " + (args.empty() ? std::string("0") : args[0]);
    });
    commands.Register("Broken", "", [](const std::vector<std::string>&) -> std::string { throw std::runtime_error("no wallet"); });
    // The first word picks the command and the rest become its arguments. Quotes group words and
    // are dropped, so 500 "big pack" arrives as two arguments, not three.
    EXPECT_EQ(commands.RunLine("AddCoins 500 \"big pack\""), "added 500");
    EXPECT_EQ(seen, (std::vector<std::string>{"500", "big pack"}));
    EXPECT_EQ(commands.Run("AddCoins"), "added 0");
    EXPECT_EQ(commands.Run("Missing"), std::nullopt);
    // A blank line names no command and gives the same nullopt as an unknown name, while a command
    // that throws still gives a string.
    EXPECT_EQ(commands.RunLine("   "), std::nullopt);
    EXPECT_EQ(commands.Run("Broken"), "error: no wallet");
    EXPECT_EQ(commands.Names(), (std::vector<std::string>{"AddCoins", "Broken"}));
    // An empty pair of quotes counts as an argument, but a run of spaces does not: the input
    // yields three parts, with the middle one empty.
    EXPECT_EQ(DebugCommands::Split("a  \"\" b"), (std::vector<std::string>{"a", "", "b"}));
    // A command may remove itself while it runs.
    commands.Register("Once", "", [&](const std::vector<std::string>&) {
        // This removes the entry whose handler is still executing, so Run must keep the handler
        // alive until it has returned its reply.
        commands.Unregister("Once");
        return std::string("bye");
    });
    EXPECT_EQ(commands.Run("Once"), "bye");
    EXPECT_FALSE(commands.Has("Once"));
}

TEST(FrameRateMonitorTest, AveragesOverHalfSeconds) {
    FrameRateMonitor fps;
    // 30 ticks of 1/60 s make 0.5 s, just enough to complete one averaging period.
    for (int i = 0; i < 30; ++i) {
        fps.Tick(1.0 / 60.0);
    }
    EXPECT_NEAR(fps.Fps(), 60.0, 0.5);
    EXPECT_EQ(fps.Text(), "FPS 60");
    // 15 ticks of 1/30 s make another 0.5 s. The reading must come from this period alone:
    // averaging over the whole run would give 45 frames in 1 s, so 45 instead of 30.
    for (int i = 0; i < 15; ++i) {
        fps.Tick(1.0 / 30.0);
    }
    EXPECT_NEAR(fps.Fps(), 30.0, 0.5);
    EXPECT_EQ(fps.Frames(), 45);
}

// Attaches the overlay to the fixture's engine for the length of one test. Detach runs in the
// destructor body, before the overlay member and the base fixture are destroyed. The scope is
// declared after the overlay it refers to, so it is built later and destroyed first.
class DevOverlayTest : public UiFixture {
public:
    DevOverlayTest() { overlay.Attach(*engine); }
    ~DevOverlayTest() override { overlay.Detach(); }
    DevOverlay overlay;
    DevOverlay::Scope overlayScope{overlay};
};

// Asks for an immediate button every frame and counts its clicks.
class DebugPanel : public Component {
public:
    int clicks = 0;

protected:
    void Update() override {
        // The button has no object of its own: it exists for the frames in which this call is
        // made, and the call returns true when a click completes. The rect spans x 10 to 110 and y
        // 10 to 50, so the scripted point (50, 30) lies inside.
        if (DevOverlay::Current().Button(Rect(10, 10, 100, 40), "Win")) {
            ++clicks;
        }
    }
};

TEST_F(DevOverlayTest, ImmediateButtonsClickAndDraw) {
    DebugPanel& panel = scene.CreateGameObject("Debug").AddComponent<DebugPanel>();
    overlay.SetVisible(true);
    script.Click({50, 30}).Click({50, 30}, 3);
    // Pressed inside, released outside: no click.
    script.Press({50, 30}, 6).Release({300, 300}, 7);
    Frames(10);
    // Three presses start on the button, but the last is released at (300, 300), so two count.
    EXPECT_EQ(panel.clicks, 2);
    EXPECT_TRUE(render->LastFrame().FindText("Win").has_value());
    EXPECT_TRUE(render->LastFrame().FindTextContaining("FPS").has_value());
    // The panel keeps asking for its button in Update, yet a hidden overlay must put nothing in
    // the frame.
    overlay.SetVisible(false);
    Frames(1);
    EXPECT_FALSE(render->LastFrame().FindText("Win").has_value());
}

TEST_F(DevOverlayTest, ConsoleShowsTheLastLogLines) {
    // The sink has to be added before the warning is logged, or the console never receives the
    // line.
    log.AddSink(overlay.Console());
    overlay.SetVisible(true);
    overlay.SetShowConsole(true);
    Log::Warning("Not enough funds.");
    Frames(1);
    // The console puts the level in front of the message, so the search text needs the "[Warning]
    // " prefix.
    EXPECT_TRUE(render->LastFrame().FindText("[Warning] Not enough funds.").has_value());
    log.RemoveSink(overlay.Console());
}

using ScreenTest = UiFixture;

TEST_F(ScreenTest, ScreenSizeAndSafeArea) {
    EXPECT_EQ(ui.ScreenSize(), glm::ivec2(540, 960));
    EXPECT_TRUE(Near(ui.SafeArea(), Rect(0, 0, 540, 960)));
    ui.SetSafeArea(Rect(0, 40, 540, 880));
    EXPECT_TRUE(Near(ui.SafeArea(), Rect(0, 40, 540, 880)));
    ui.SetScreenSizeOverride(glm::ivec2(720, 1280));
    // No frame runs in this test, so the layout must be forced to pick up the new screen size.
    Canvas::ForceUpdateCanvases();
    // The scale is the screen width over 1080: 720 gives about 0.667, where the usual 540 gives
    // 0.5.
    EXPECT_NEAR(canvas->ScaleFactor(), 720.0f / 1080.0f, 1e-5f);
    EXPECT_TRUE(Near(glm::vec2(Root().WorldCorners()[2]), {720, 1280}));
}

TEST_F(ScreenTest, WorldLabelsFollowTheirTargetAndFaceTheCamera) {
    GameObject& eye = scene.CreateGameObject("Camera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition({0, 10, -10});
    eye.GetTransform().SetEulerAngles({45, 0, 0});
    eye.AddComponent<Camera>();
    GameObject& unit = scene.CreateGameObject("Unit");
    unit.GetTransform().SetPosition({3, 0, 5});
    GameObject& label = scene.CreateGameObject("HealthLabel");
    Canvas& c = label.AddComponent<Canvas>();
    c.SetRenderMode(CanvasRenderMode::WorldSpace);
    WorldCanvasFollower& follower = label.AddComponent<WorldCanvasFollower>();
    // The follower places the label at target plus offset: (3, 0, 5) + (0, 2, 0) = (3, 2, 5). Near
    // compares x and y here, so z is checked separately.
    follower.SetTarget(&unit.GetTransform());
    follower.SetOffset({0, 2, 0});
    Frames(1);
    EXPECT_TRUE(Near(glm::vec2(label.GetTransform().Position()), {3, 2}));
    EXPECT_NEAR(label.GetTransform().Position().z, 5.0f, 1e-4f);
    // The label takes the camera's rotation as it is instead of turning towards the camera's
    // position.
    EXPECT_TRUE(Maths::Approximately(label.GetTransform().Rotation(), eye.GetTransform().Rotation()));
    unit.GetTransform().SetPosition({-1, 0, 0});
    Frames(1);
    EXPECT_TRUE(Near(glm::vec2(label.GetTransform().Position()), {-1, 2}));
    // A destroyed target leaves the label where it was.
    unit.Destroy();
    Frames(1);
    EXPECT_TRUE(Near(glm::vec2(label.GetTransform().Position()), {-1, 2}));
}

TEST_F(ScreenTest, ImagesKeepTheirAspectAndTakeTheirNativeSize) {
    auto sprite = Sprite::Create("Icons/Coin", Texture::Create(64, 32));
    Image& image = ImageAt(*canvasObject, "Coin", {0, 0}, {200, 200});
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    // The 64 x 32 sprite is 2:1, so in a 200 x 200 box it keeps the width and gets half the
    // height. The 100 units are centred on the pivot, hence y starts at -50. The element's own
    // rect changes only with SetNativeSize below.
    EXPECT_TRUE(Near(image.DrawRect(), Rect(-100, -50, 200, 100)));
    image.SetNativeSize();
    EXPECT_TRUE(Near(image.GetRectTransform().GetRect().Size(), {64, 32}));
    EXPECT_FLOAT_EQ(image.PreferredWidth(), 64.0f);
}

TEST(WidgetEventTest, ListenersAddedReplacedAndObserved) {
    // A widget's event is a subject: listeners are subscriptions, replaced by ending the old one.
    Subject<int> event;
    std::vector<std::string> heard;
    Disposable first = event.Subscribe([&](int v) { heard.push_back("a" + std::to_string(v)); });
    Disposable second = event.Subscribe([&](int v) { heard.push_back("b" + std::to_string(v)); });
    Disposable observed =
        event.AsObservable().Where([](int v) { return v > 1; }).Subscribe([&](int v) { heard.push_back("o" + std::to_string(v)); });
    event.OnNext(1);
    event.OnNext(2);
    // Listeners run in the order they subscribed. The filter drops 1, so "o" is heard for 2 only.
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2", "b2", "o2"}));
    heard.clear();
    second.Dispose();
    first.Dispose();
    observed.Dispose();
    Disposable third = event.Subscribe([&](int v) { heard.push_back("c" + std::to_string(v)); });
    event.OnNext(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"c3"}));

    // A listener that replaces the listeners while the event runs: the snapshot is kept.
    Subject<Unit> click;
    int firstClicks = 0;
    int replaced = 0;
    Disposable current;
    Disposable next;
    // The first click runs this handler, which ends its own subscription and adds a new one. The
    // new listener must wait for the second click, so after two clicks both counters are 1. A
    // listener called within the click that added it would make replaced 2.
    current = click.Subscribe([&] {
        ++firstClicks;
        current.Dispose();
        next = click.Subscribe([&] { ++replaced; });
    });
    click.OnNext();
    click.OnNext();
    EXPECT_EQ(firstClicks, 1);
    EXPECT_EQ(replaced, 1);
    int units = 0;
    Disposable clicks = click.AsObservable().Subscribe([&] { ++units; });
    click.OnNext();
    EXPECT_EQ(units, 1);
}

TEST_F(ScreenTest, AButtonDestroyingItsScreenInItsClick) {
    GameObject& window = Element(*canvasObject, "Window", {0, 0}, {600, 600});
    window.AddComponent<Image>();
    GameObject& close = Element(window, "Close", {0, 0}, {200, 100});
    close.AddComponent<Image>();
    Button& button = close.AddComponent<Button>();
    int clicks = 0;
    button.OnClick()
        .Subscribe([&] {
            ++clicks;
            // Destroying the window takes the clicked button with it while its event is still
            // calling listeners.
            window.Destroy();
        })
        .Detach();
    button.OnClick().Subscribe([&] { ++clicks; }).Detach();
    // Window and Close are both centred on the canvas, so the screen centre hits the button.
    script.Click({270, 480});
    Frames(4);
    // The second listener still ran: the event outlives its destroyed button.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(canvasObject->ChildCount(), 0u);
}

} // namespace
} // namespace Platform::UiTests
