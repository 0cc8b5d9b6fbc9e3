/*
 * Feeds scripted pointer input through the event system and compares the events that elements
 * receive with an expected list. Small handler components append "<name>.<event>" strings to one
 * log in the fixture, so the order between elements is checked as well. A test builds its targets,
 * queues input on the script and then runs frames, during which the input is delivered. Handlers
 * may also change the scene in the middle of a dispatch, which some tests use to destroy or move
 * elements.
 */
#include "UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectMask2D.h"

#include <functional>

namespace Platform::UiTests {
namespace {

// Writes "<name>.<event>" for every pointer event it gets; `react` runs after each one.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IPointerHoldHandler {
public:
    // The log is held by reference and shared by the recorders of a test, so it has to outlive the
    // component.
    Recorder(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}

    // Called from inside the handler, while the event system is still dispatching. It may be left
    // empty.
    std::function<void(const std::string& event)> react;

    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin-drag"); }
    void OnDrag(PointerEventData& data) override {
        // The note comes first, so a `react` for "drag" still sees the delta of the previous move.
        Note("drag");
        lastDelta = data.delta;
    }
    void OnEndDrag(PointerEventData&) override { Note("end-drag"); }
    void OnPointerHold(PointerEventData&) override { Note("hold"); }

    glm::vec2 lastDelta{0.0f};

private:
    void Note(const std::string& event) {
        _log.push_back(_name + "." + event);
        if (react) {
            react(event);
        }
    }
    std::vector<std::string>& _log;
    std::string _name;
};

// Presses, clicks and hovering, no drags.
class Tapper : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    // With no drag handler on the element, the pointer can slide far across it without a drag
    // starting, so the enter, exit and click rules show on their own.
    explicit Tapper(std::vector<std::string>& log) : _log(log) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }

private:
    void Note(const char* what) { _log.push_back(GetGameObject().Name() + "." + what); }
    std::vector<std::string>& _log;
};

// Only clicks (for the press-versus-drag rules).
class ClickOnly : public Component, public IPointerClickHandler {
public:
    // A press on this element finds no down or up handler here and bubbles to an ancestor that has
    // one, while the click stays here.
    explicit ClickOnly(std::vector<std::string>& log) : _log(log) {}
    void OnPointerClick(PointerEventData&) override { _log.push_back(GetGameObject().Name() + ".click"); }

private:
    std::vector<std::string>& _log;
};

// Elements are placed in canvas units from the centre, the script uses screen pixels. Two units
// make a pixel and the canvas centre is at (270, 480), so a 200 x 200 target at (-200, 0) covers
// 120 to 220 in x.
class PointerTest : public UiFixture {
public:
    // The Image is what the pointer hits, the Recorder on the same object receives the events.
    // Without a parent the target goes directly under the canvas, above the siblings added before
    // it.
    Recorder& Target(const std::string& name, glm::vec2 position, glm::vec2 size, GameObject* parent = nullptr) {
        Image& image = ImageAt(parent ? *parent : *canvasObject, name, position, size);
        return image.GetGameObject().AddComponent<Recorder>(log, name);
    }
    // Presses and releases at a point over two frames, then one more frame.
    void ClickAt(glm::vec2 p) {
        script.Click(p);
        Frames(3);
    }
    // Only the press, click and drag events (enter/exit/hold filtered out).
    std::vector<std::string> PressEvents() const {
        // Enter and exit depend on where an earlier step left the mouse, and holds on how many
        // frames the press lasts, so tests of the press rules leave them out.
        std::vector<std::string> out;
        for (const auto& e : log) {
            if (e.find(".enter") == std::string::npos && e.find(".exit") == std::string::npos && e.find(".hold") == std::string::npos) {
                out.push_back(e);
            }
        }
        return out;
    }
    std::vector<std::string> log;
};

using Events = std::vector<std::string>;

TEST_F(PointerTest, TheTopmostTargetWins) {
    struct Case {
        const char* what;
        std::function<void(PointerTest&)> build;
        std::string expectedClick;
    };
    // Each case puts at least two targets on or around the centre of the screen, where the click
    // lands, and names the one that has to get it.
    const std::vector<Case> cases = {
        {"later sibling is on top",
         [](PointerTest& t) {
             t.Target("A", {0, 0}, {200, 200});
             // B spans -50 to 150 in x, so the centre lies inside both and the sibling order
             // decides.
             t.Target("B", {50, 0}, {200, 200});
         },
         "B.click"},
        {"a child is above its parent",
         [](PointerTest& t) {
             Recorder& parent = t.Target("Parent", {0, 0}, {400, 400});
             t.Target("Child", {0, 0}, {100, 100}, &parent.GetGameObject());
         },
         "Child.click"},
        {"a later sibling's subtree is above an earlier one's child",
         [](PointerTest& t) {
             Recorder& first = t.Target("First", {0, 0}, {300, 300});
             t.Target("FirstChild", {0, 0}, {100, 100}, &first.GetGameObject());
             t.Target("Second", {0, 0}, {300, 300});
         },
         "Second.click"},
        {"a higher canvas sorting order is above",
         [](PointerTest& t) {
             GameObject& top = t.scene.CreateGameObject("TopCanvas");
             top.AddComponent<Canvas>().SetSortingOrder(5);
             // Made before Below, so being created later is not what puts it on top.
             t.Target("OnTop", {0, 0}, {100, 100}, &top);
             t.Target("Below", {0, 0}, {100, 100});
         },
         "OnTop.click"},
        {"a nested canvas overriding the sorting is above its parent canvas's later elements",
         [](PointerTest& t) {
             GameObject& nested = t.Element(*t.canvasObject, "Nested", {0, 0}, {1080, 1920});
             Canvas& c = nested.AddComponent<Canvas>();
             c.SetOverrideSorting(true);
             c.SetSortingOrder(3);
             t.Target("InNested", {0, 0}, {100, 100}, &nested);
             // As a later sibling of Nested this would win by sibling order; the sorting override
             // reverses that.
             t.Target("Later", {0, 0}, {100, 100});
         },
         "InNested.click"},
        {"a target switched off lets the one below win",
         [](PointerTest& t) {
             t.Target("Under", {0, 0}, {100, 100});
             Recorder& over = t.Target("Over", {0, 0}, {100, 100});
             over.GetComponent<Image>()->SetRaycastTarget(false);
         },
         "Under.click"},
        {"a transparent image still catches the pointer",
         [](PointerTest& t) {
             t.Target("Under", {0, 0}, {100, 100});
             Recorder& glass = t.Target("Glass", {0, 0}, {100, 100});
             glass.GetComponent<Image>()->SetColor(Color(1, 1, 1, 0));
         },
         "Glass.click"},
        {"a group that does not block raycasts passes the pointer through",
         [](PointerTest& t) {
             t.Target("Under", {0, 0}, {100, 100});
             GameObject& panel = t.Element(*t.canvasObject, "Panel", {0, 0}, {400, 400});
             panel.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
             // Being later than Under, this would be on top; the group on its parent takes it out
             // of the hit test.
             t.Target("InPanel", {0, 0}, {100, 100}, &panel);
         },
         "Under.click"},
        {"a group ignoring its parents blocks again",
         [](PointerTest& t) {
             t.Target("Under", {0, 0}, {100, 100});
             GameObject& panel = t.Element(*t.canvasObject, "Panel", {0, 0}, {400, 400});
             panel.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
             GameObject& inner = t.Element(panel, "Inner", {0, 0}, {200, 200});
             // Blocking keeps its default here, and the setting of the outer group no longer
             // reaches the elements below this one.
             inner.AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
             t.Target("InInner", {0, 0}, {100, 100}, &inner);
         },
         "InInner.click"},
        {"a hit filter that refuses the point passes it on",
         [](PointerTest& t) {
             t.Target("Under", {0, 0}, {100, 100});
             Recorder& holed = t.Target("Holed", {0, 0}, {100, 100});
             // Refuses a square of 20 x 20 pixels around the click point. The point must arrive in
             // screen pixels: with a local point such as (0, 0) the filter would accept, since |0
             // - 270| > 10, and Holed would get the click.
             holed.GetComponent<Image>()->SetHitFilter([](glm::vec2 p, const Camera* camera) {
                 return camera == nullptr && (std::abs(p.x - 270.0f) > 10.0f || std::abs(p.y - 480.0f) > 10.0f);
             });
         },
         "Under.click"},
        {"a RectMask2D clips the hits of its children",
         [](PointerTest& t) {
             t.Target("Under", {0, 0}, {100, 100});
             // The mask spans 250 to 350 in x. Clipped is shifted back by 300 and is 800 wide, so
             // it spans -400 to 400 and covers the centre, which the mask leaves out.
             GameObject& mask = t.Element(*t.canvasObject, "Mask", {300, 0}, {100, 100});
             mask.AddComponent<RectMask2D>();
             // Reaches over the centre of the screen, outside its mask.
             t.Target("Clipped", {-300, 0}, {800, 100}, &mask);
         },
         "Under.click"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The canvas object itself is kept, since the fixture's helpers build on it; other roots,
        // such as TopCanvas, must go or they would cover the next case. The log is cleared after
        // the frame so that nothing recorded during it reaches the next comparison.
        canvasObject->DestroyAllChildren();
        for (GameObject* root : scene.GetRootGameObjects()) {
            if (root != canvasObject) {
                root->Destroy();
            }
        }
        Frames(1);
        log.clear();
        c.build(*this);
        ClickAt({270, 480});
        Events clicks;
        for (const auto& e : log) {
            if (e.ends_with(".click")) {
                clicks.push_back(e);
            }
        }
        // The whole list is compared, so an extra click on a covered target fails the case too.
        EXPECT_EQ(clicks, Events{c.expectedClick});
    }
}

TEST_F(PointerTest, AClickNeedsThePressAndTheReleaseOnTheSameElement) {
    // 100 x 100 pixels around (170, 480) and (370, 480).
    ImageAt(*canvasObject, "A", {-200, 0}, {200, 200}).GetGameObject().AddComponent<Tapper>(log);
    ImageAt(*canvasObject, "B", {200, 0}, {200, 200}).GetGameObject().AddComponent<Tapper>(log);
    // The up goes to the pressed element even though the pointer is over B by then, and B gets
    // neither an up nor a click.
    script.Press({170, 480}).Release({370, 480}, 1);
    Frames(3);
    EXPECT_EQ(PressEvents(), (Events{"A.down", "A.up"}));

    log.clear();
    // Sliding off and back on before the release still clicks (the mouse still hovers B at first).
    script.Press({170, 480}).MoveTo({370, 480}, 1).MoveTo({175, 480}, 2).Release({175, 480}, 3);
    Frames(5);
    EXPECT_EQ(log, (Events{"B.exit", "A.enter", "A.down", "A.exit", "B.enter", "B.exit", "A.enter", "A.up", "A.click"}));
}

TEST_F(PointerTest, EventsBubbleToTheNearestHandler) {
    GameObject& button = Element(*canvasObject, "Button", {0, 0}, {300, 300});
    button.AddComponent<Image>();
    button.AddComponent<ClickOnly>(log);
    // Icon is on top and takes the hit, but it has no handler, so the click goes up to its parent.
    GameObject& icon = Element(button, "Icon", {0, 0}, {100, 100});
    icon.AddComponent<Image>();
    ClickAt({270, 480});
    EXPECT_EQ(log, (Events{"Button.click"}));
}

TEST_F(PointerTest, DragStartsAfterTheSlop) {
    Recorder& r = Target("R", {0, 0}, {400, 400});
    // 9 pixels: no drag; the release clicks.
    script.Drag({270, 480}, {279, 480}, 3);
    Frames(6);
    EXPECT_EQ(PressEvents(), (Events{"R.down", "R.up", "R.click"}));

    log.clear();
    // 10 pixels in one move: the drag begins and the move is delivered.
    script.Press({270, 480}).MoveTo({280, 480}, 1).MoveTo({290, 485}, 2).Release({290, 485}, 3);
    Frames(5);
    // The pressed element is also the dragged one, so the drag does not cancel its click. At the
    // release the order is up, click, end-drag.
    EXPECT_EQ(PressEvents(), (Events{"R.down", "R.begin-drag", "R.drag", "R.drag", "R.up", "R.click", "R.end-drag"}));
    // The delta covers the last move alone: (290 - 280, 485 - 480).
    EXPECT_EQ(r.lastDelta, glm::vec2(10, 5));
    EXPECT_FLOAT_EQ(EventSystem::DefaultDragThreshold, 10.0f);
}

TEST_F(PointerTest, ADragOfAParentTakesThePointerFromAPressedChild) {
    Recorder& list = Target("List", {0, 0}, {600, 600});
    GameObject& cell = Element(list.GetGameObject(), "Cell", {0, 0}, {200, 200});
    cell.AddComponent<Image>();
    cell.AddComponent<ClickOnly>(log);
    // The cell covers 430 to 530 in y, so the release at 520 is still over it: the missing click
    // comes from the drag, not from leaving the cell. The down goes to List because the cell
    // handles clicks only.
    script.Drag({270, 480}, {270, 520}, 4);
    Frames(7);
    // The cell never clicks: the list's drag ended its press.
    EXPECT_EQ(PressEvents(),
              (Events{"List.down", "List.begin-drag", "List.drag", "List.drag", "List.drag", "List.drag", "List.up", "List.end-drag"}));
}

TEST_F(PointerTest, HoldIsSentEveryFrameFromThePress) {
    Target("H", {0, 0}, {200, 200});
    // The first hold comes in the same frame as the down, and the release adds none, so three
    // frames of pressing give three holds.
    script.Hold({270, 480}, 3);
    Frames(5);
    EXPECT_EQ(log, (Events{"H.enter", "H.down", "H.hold", "H.hold", "H.hold", "H.up", "H.click"}));
}

TEST_F(PointerTest, AHandlerMayDestroyTheElementAndOthersDuringDispatch) {
    Recorder& a = Target("A", {0, 0}, {200, 200});
    // Two recorders on one object both receive an event sent to it, here the enter.
    Recorder& second = a.GetGameObject().AddComponent<Recorder>(log, "A2");
    Recorder& b = Target("B", {0, 0}, {200, 200}, &a.GetGameObject());
    // B (on top) destroys its parent A, and so itself, at the press.
    b.react = [&](const std::string& event) {
        if (event == "down") {
            a.GetGameObject().Destroy();
        }
    };
    (void)second;
    script.Click({270, 480});
    Frames(4);
    // Nothing follows the down: the hold, up, click and exit of this press have no element left to
    // go to.
    EXPECT_EQ(log, (Events{"B.enter", "A.enter", "A2.enter", "B.down"}));
    EXPECT_EQ(canvasObject->ChildCount(), 0u);
}

TEST_F(PointerTest, AHandlerMayMoveElementsDuringDispatch) {
    Recorder& a = Target("A", {0, 0}, {200, 200});
    Recorder& b = Target("B", {400, 0}, {200, 200});
    a.react = [&](const std::string& event) {
        if (event == "down") {
            // The other element moves under the pointer and on top: the release now hits it.
            b.GetGameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
        }
    };
    ClickAt({270, 480});
    // The press stays with A, so A gets the up. The release hits B, which was not pressed, so
    // there is no click on either.
    EXPECT_EQ(PressEvents(), (Events{"A.down", "A.up"}));
}

TEST_F(PointerTest, HoverWithTheMouseEntersAndExits) {
    GameObject& panel = Element(*canvasObject, "Panel", {0, 0}, {600, 600});
    panel.AddComponent<Image>();
    panel.AddComponent<Recorder>(log, "Panel");
    Target("Inner", {0, 0}, {100, 100}, &panel);
    // Panel covers 120 to 420 in x and Inner 245 to 295. At 200 the mouse has left Inner but is
    // still over Panel, so Panel's exit comes only with the last move.
    script.MouseMove({100, 480}).MouseMove({270, 480}, 1).MouseMove({200, 480}, 2).MouseMove({10, 10}, 3);
    Frames(5);
    // (100, 480) is left of the panel; enters go deepest first, like exits.
    EXPECT_EQ(log, (Events{"Inner.enter", "Panel.enter", "Inner.exit", "Panel.exit"}));
}

TEST_F(PointerTest, PointerOverUiIsKnownForTheFrame) {
    Target("Button", {0, 0}, {200, 200});
    script.Press({270, 480}).MoveTo({20, 20}, 1).Release({20, 20}, 2);
    Frames(1);
    EXPECT_TRUE(ui.Events().IsPointerOverGameObject());
    // The pointer has moved off the button while still pressed: the answer follows its position,
    // not the element that holds the press.
    Frames(1);
    EXPECT_FALSE(ui.Events().IsPointerOverGameObject());
    // This query takes a point of its own, so it finds the button although the pointer is
    // elsewhere.
    EXPECT_TRUE(ui.Events().IsPointerOverUi({270, 480}));
    EXPECT_FALSE(ui.Events().IsPointerOverUi({20, 20}));
}

TEST_F(PointerTest, WorldObjectsGetTheEventsWhenNoUiIsHit) {
    Target("Ui", {0, 0}, {100, 100});
    GameObject& near = scene.CreateGameObject("Near");
    near.AddComponent<Recorder>(log, "Near");
    GameObject& far = scene.CreateGameObject("Far");
    far.AddComponent<Recorder>(log, "Far");
    auto cast = [](GameObject& o, float distance) {
        // `o` is captured by reference and refers to the caller's object, while the distance is
        // copied because the parameter ends with the call. The point is ignored, so these casters
        // report a hit everywhere.
        return [&o, distance](glm::vec2) {
            RaycastResult r;
            r.gameObject = Ref<GameObject>(o);
            r.distance = distance;
            return std::optional<RaycastResult>(r);
        };
    };
    // The far caster is added first, so the near object has to win by its distance, 5 against 20,
    // and not by the order of registration.
    Disposable farCaster = ui.Events().AddWorldRaycaster(cast(far, 20.0f));
    Disposable nearCaster = ui.Events().AddWorldRaycaster(cast(near, 5.0f));
    ClickAt({20, 20});
    EXPECT_EQ(PressEvents(), (Events{"Near.down", "Near.up", "Near.click"}));
    // A world hit does not count as being over the UI, although events were delivered to it.
    EXPECT_FALSE(ui.Events().IsPointerOverGameObject());

    log.clear();
    // The casters would hit here as well, but the UI element under the point comes first.
    ClickAt({270, 480});
    EXPECT_EQ(PressEvents(), (Events{"Ui.down", "Ui.up", "Ui.click"}));
}

TEST_F(PointerTest, ButtonsClickOnlyWhenInteractable) {
    GameObject& o = Element(*canvasObject, "Play", {0, 0}, {300, 120});
    o.AddComponent<Image>();
    Button& button = o.AddComponent<Button>();
    int clicks = 0;
    // The listener refers to the counter, so the counter is declared before it and outlives it.
    Disposable listener = button.OnClick().Subscribe([&] { ++clicks; });
    ClickAt({270, 480});
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    ClickAt({270, 480});
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(true);
    // The button's own flag is on again, so what blocks the next click is the group on the canvas
    // above it.
    CanvasGroup& group = canvasObject->AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    ClickAt({270, 480});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.CurrentState(), SelectionState::Disabled);

    group.SetInteractable(true);
    // Replacing the listeners.
    int replaced = 0;
    // After this the first counter has to stay at 1 while the new listener counts the click.
    listener.Dispose();
    Disposable replacement = button.OnClick().Subscribe([&] { ++replaced; });
    ClickAt({270, 480});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(replaced, 1);
}

TEST_F(PointerTest, SwitchingTheEventSystemOffCancelsThePress) {
    Target("R", {0, 0}, {200, 200});
    script.Press({270, 480});
    Frames(1);
    ui.Events().SetEnabled(false);
    script.Release({270, 480});
    Frames(2);
    // Switching off ends the press with an up and an exit but no click, and the release scripted
    // afterwards adds nothing.
    EXPECT_EQ(log, (Events{"R.enter", "R.down", "R.hold", "R.up", "R.exit"}));
}

} // namespace
} // namespace Platform::UiTests
