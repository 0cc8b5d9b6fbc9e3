/*
 * Plays presses, drags and typed text against the widgets and checks their values, their visuals
 * and the events they send. Most tests follow one pattern: build the widget by hand, subscribe a
 * recorder, change the value from code, then do the same through the script. Scripted input only
 * takes effect while Frames runs, so the frame counts must cover the delays given to the script's
 * calls. Within a test the recorders keep growing, so later checks depend on the steps before
 * them.
 */
#include "UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiQueries.h"

namespace Platform::UiTests {
namespace {

using WidgetTest = UiFixture;

TEST_F(WidgetTest, ToggleSetsWithOrWithoutNotifying) {
    GameObject& o = Element(*canvasObject, "Music", {0, 0}, {200, 100});
    // The pointer finds widgets through their graphics, so the toggle needs an Image to be
    // clickable.
    o.AddComponent<Image>();
    Toggle& toggle = o.AddComponent<Toggle>();
    Image& check = ImageAt(o, "Check", {0, 0}, {50, 50});
    toggle.SetCheckGraphic(&check);
    std::vector<bool> heard;
    toggle.OnValueChanged().Subscribe([&](bool v) { heard.push_back(v); }).Detach();

    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.IsOn());
    // The check graphic is shown or hidden through its alpha, and at once, with no frame in
    // between. The silent setter updates it just as SetIsOn does.
    EXPECT_EQ(check.Tint().a, 1.0f);
    EXPECT_TRUE(heard.empty());

    toggle.SetIsOn(true); // unchanged: nothing
    toggle.SetIsOn(false);
    EXPECT_EQ(heard, (std::vector<bool>{false}));
    EXPECT_EQ(check.Tint().a, 0.0f);

    // The centre of the toggle is covered by its check image, so the click lands on the child and
    // has to reach the toggle on the parent.
    script.Click(CenterOf(o));
    Frames(3);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(WidgetTest, ToggleGroupKeepsOneOn) {
    GameObject& groupObject = Element(*canvasObject, "Tabs", {0, 0}, {600, 100});
    ToggleGroup& group = groupObject.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // Tabs 180 wide at -200, 0 and 200 leave gaps of 20, so a click on one cannot touch its
        // neighbour.
        GameObject& o = Element(groupObject, "Tab" + std::to_string(i), {-200.0f + 200.0f * i, 0}, {180, 100});
        o.AddComponent<Image>();
        Toggle& t = o.AddComponent<Toggle>();
        t.SetGroup(&group);
        toggles.push_back(&t);
    }
    toggles[0]->SetIsOn(true);
    // Turning one toggle on turns the group's other one off, also when it is done from code.
    toggles[2]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    // The last one on stays on when clicked.
    script.Click(CenterOf(toggles[2]->GetGameObject()));
    Frames(3);
    EXPECT_TRUE(toggles[2]->IsOn());
    // Until this is set, the group refuses to be left with none on, as the click above showed.
    group.SetAllowSwitchOff(true);
    toggles[2]->SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(WidgetTest, DropdownSetsWithOrWithoutNotifyingAndPicks) {
    GameObject& o = Element(*canvasObject, "Quality", {0, 0}, {400, 80});
    o.AddComponent<Image>();
    Dropdown& dropdown = o.AddComponent<Dropdown>();
    GameObject& captionObject = o.CreateChild("Label");
    captionObject.AddComponent<RectTransform>().Stretch();
    Text& caption = captionObject.AddComponent<Text>();
    dropdown.SetCaptionText(&caption);
    dropdown.AddOptions({"Low", "Medium", "High"});
    std::vector<int> heard;
    dropdown.OnValueChanged().Subscribe([&](int v) { heard.push_back(v); }).Detach();
    // Adding options to an empty dropdown shows the first one without any value having been set.
    EXPECT_EQ(caption.GetText(), "Low");

    dropdown.SetValueWithoutNotify(2);
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(caption.GetText(), "High");
    EXPECT_TRUE(heard.empty());
    dropdown.SetValue(9); // clamped to the last option, which it already is
    EXPECT_TRUE(heard.empty());
    dropdown.SetValue(1);
    EXPECT_EQ(heard, (std::vector<int>{1}));

    // Clicking opens the list; clicking an item chooses it and closes the list.
    script.Click(CenterOf(o));
    Frames(3);
    ASSERT_TRUE(dropdown.IsExpanded());
    // List items are named by index and text, and they exist only while the list is open.
    GameObject* item = dropdown.ListObject()->FindChild("Item 0: Low");
    ASSERT_NE(item, nullptr);
    script.Click(UiQueries::ScreenPointOf(*item));
    Frames(3);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 0);
    EXPECT_EQ(heard, (std::vector<int>{1, 0}));

    // A press elsewhere closes the list without a choice.
    script.Click(CenterOf(o));
    // The 3 delays this click, so that the first one has opened the list before this one lands
    // outside it. The dropdown covers x 170 to 370 and y 460 to 500.
    script.Click({10, 10}, 3);
    Frames(6);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(heard, (std::vector<int>{1, 0}));

    dropdown.Pick(2);
    EXPECT_EQ(heard, (std::vector<int>{1, 0, 2}));
    // Pick stands for a user's choice and rejects an index that is not in the list, whereas
    // SetValue clamps it, as with 9 above.
    EXPECT_THROW(dropdown.Pick(3), ArgumentOutOfRangeException);
}

TEST_F(WidgetTest, InputFieldTakesTypedTextWhileFocused) {
    GameObject& o = Element(*canvasObject, "Name", {0, 0}, {400, 80});
    o.AddComponent<Image>();
    InputField& field = o.AddComponent<InputField>();
    GameObject& textObject = o.CreateChild("Text");
    textObject.AddComponent<RectTransform>().Stretch();
    Text& shown = textObject.AddComponent<Text>();
    // Keeps the text from catching the click, which should land on the field's own image.
    shown.SetRaycastTarget(false);
    field.SetTextComponent(&shown);
    // The limit counts characters, not bytes: six Cyrillic letters take twelve bytes in UTF-8 and
    // still fit, while the exclamation mark typed after them is dropped.
    field.SetCharacterLimit(6);
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field.OnValueChanged().Subscribe([&](const std::string& t) { changes.push_back(t); }).Detach();
    field.OnEndEdit().Subscribe([&](const std::string& t) { ends.push_back(t); }).Detach();

    // Typed before the field has focus, so it must be lost and not held back for later.
    script.Text("ignored");
    Frames(1);
    EXPECT_TRUE(field.GetText().empty());

    script.Click(CenterOf(o));
    script.Text("Привет!", 2).Key(KeyCode::Backspace, 3).Text("x", 5);
    Frames(7);
    EXPECT_TRUE(field.IsFocused());
    EXPECT_EQ(field.GetText(), "Привеx");
    EXPECT_EQ(shown.GetText(), "Привеx");
    // Text that arrives together makes one change, already cut to the limit. Backspace removes a
    // whole letter, which is two bytes here.
    EXPECT_EQ(changes, (std::vector<std::string>{"Привет", "Приве", "Привеx"}));

    script.Key(KeyCode::Return);
    Frames(2);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Привеx"}));

    // Pressing elsewhere ends an edit too.
    script.Click(CenterOf(o)).Click({10, 10}, 3);
    Frames(6);
    EXPECT_FALSE(field.IsFocused());
    // The second edit ended without a change to the text and is reported all the same.
    EXPECT_EQ(ends.size(), 2u);

    field.SetContentType(InputContentType::IntegerNumber);
    field.SetText("-12a3.5");
    // SetText passes through the same filter as typing: the letter and the point are dropped and
    // the digits around them close up.
    EXPECT_EQ(field.GetText(), "-1235");
}

TEST_F(WidgetTest, SliderFollowsThePressAndTheDragAtOnce) {
    GameObject& o = Element(*canvasObject, "Volume", {0, 0}, {400, 60});
    o.AddComponent<Image>();
    Slider& slider = o.AddComponent<Slider>();
    // The minimum stays at its default of 0, which the last check relies on.
    slider.SetMaxValue(10);
    GameObject& area = o.CreateChild("Fill Area");
    // The area spans the slider's full width, so the fill's right anchor is the value as a
    // fraction of the range.
    area.AddComponent<RectTransform>().Stretch();
    GameObject& fill = area.CreateChild("Fill");
    auto& fillRect = fill.AddComponent<RectTransform>();
    fill.AddComponent<Image>().SetRaycastTarget(false);
    slider.SetFillRect(&fillRect);
    std::vector<float> heard;
    slider.OnValueChanged().Subscribe([&](float v) { heard.push_back(v); }).Detach();

    // The slider spans x 170..370 on the screen: a press at a quarter sets 2.5.
    script.Press({220, 480}).MoveTo({225, 480}, 1).Release({225, 480}, 2);
    Frames(4);
    // One event for the press and one for the move. The release happens where the pointer already
    // was, so it adds none.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR(heard[0], 2.5f, 1e-3f);
    // 225 is 55 of the 200 pixels along the slider, and 0.275 * 10 = 2.75.
    EXPECT_NEAR(heard[1], 2.75f, 1e-3f);
    EXPECT_NEAR(fillRect.AnchorMax().x, 0.275f, 1e-4f);

    slider.SetValueWithoutNotify(7);
    EXPECT_EQ(heard.size(), 2u);
    slider.SetWholeNumbers(true);
    slider.SetValue(3.4f);
    EXPECT_EQ(slider.Value(), 3.0f);
    slider.SetValue(-5);
    EXPECT_EQ(slider.Value(), 0.0f);
}

TEST_F(WidgetTest, ScrollRectDragsClampsAndReportsItsPosition) {
    GameObject& view = Element(*canvasObject, "View", {0, 0}, {400, 400});
    view.AddComponent<Image>();
    view.AddComponent<RectMask2D>();
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetMovementType(ScrollMovement::Clamped);
    scroll.SetInertia(false);
    GameObject& content = view.CreateChild("Content");
    auto& contentRect = content.AddComponent<RectTransform>();
    // Anchors and pivot on the top edge make the anchored y equal to the distance scrolled: 0 at
    // the top and 1200 - 400 = 800 at the end.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 1200});
    scroll.SetContent(&contentRect);
    std::vector<float> positions;
    scroll.OnValueChanged().Subscribe([&](const glm::vec2& p) { positions.push_back(p.y); }).Detach();
    Canvas::ForceUpdateCanvases();
    // The normalized position runs the other way, with 1 at the top and 0 at the end, so 160 of
    // 800 units below reads as 0.8.
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-4f);

    // Dragging up by 100 pixels in steps of 20: the drag begins after the first step (the slop is
    // not applied, so the content does not jump) and the other 80 pixels move it 160 units.
    script.Drag({270, 400}, {270, 500}, 5);
    Frames(8);
    EXPECT_NEAR(contentRect.AnchoredPosition().y, 160.0f, 1e-3f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.8f, 1e-4f);
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back(), 0.8f, 1e-4f);

    // Clamped at the end (the pointer may leave the view while dragging).
    script.Drag({270, 390}, {270, 900}, 3);
    Frames(6);
    // The drag covers 510 pixels in three steps. Without the first, 340 pixels or 680 units
    // remain, and 160 + 680 = 840 is cut to 800.
    EXPECT_NEAR(contentRect.AnchoredPosition().y, 800.0f, 1e-3f);
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(contentRect.AnchoredPosition().y, 400.0f, 1e-3f);

    // A disabled scroll rect does not drag.
    scroll.SetEnabled(false);
    script.Drag({270, 400}, {270, 500}, 5);
    Frames(8);
    EXPECT_NEAR(contentRect.AnchoredPosition().y, 400.0f, 1e-3f);
}

TEST_F(WidgetTest, ElasticContentSpringsBackWithInertiaOff) {
    GameObject& view = Element(*canvasObject, "View", {0, 0}, {400, 400});
    view.AddComponent<Image>();
    // The movement type is left at its default, which has to be the elastic one for this test to
    // work.
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    scroll.SetHorizontal(false);
    GameObject& content = view.CreateChild("Content");
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 1200});
    scroll.SetContent(&contentRect);
    // Pulled down past the top: stretched less than the pull, then back at 0.
    script.Press({270, 500}).MoveTo({270, 420}, 1).MoveTo({270, 400}, 2);
    Frames(3);
    const float pulled = contentRect.AnchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    // The pull is 100 pixels, or 200 units. Past the edge the content must follow by less than
    // that.
    EXPECT_GT(pulled, -200.0f);
    script.Release({270, 400});
    Frames(120);
    EXPECT_NEAR(contentRect.AnchoredPosition().y, 0.0f, 1.0f);
    // The spring has to come to rest and not merely get close, or the list would count as moving
    // for ever.
    EXPECT_FALSE(scroll.IsMoving());
}

TEST_F(WidgetTest, QueriesFindElementsByPathAndText) {
    GameObject& panel = Element(*canvasObject, "Panel", {0, 0}, {400, 400});
    GameObject& label = Element(panel, "Title", {0, 100}, {300, 80});
    // The colour tags are markup: the search below is for the text as the player sees it.
    label.AddComponent<Text>().SetText("<color=#FF0000>Play</color>");
    EXPECT_EQ(UiQueries::FindByPath(*engine, "Canvas/Panel/Title"), &label);
    EXPECT_EQ(UiQueries::FindByText(*engine, "Play"), &label);
    EXPECT_TRUE(Near(UiQueries::ScreenPointOf(label), {270, 530}));
    // The group sits on the parent, so an element counts as hidden when an ancestor is fully
    // transparent, and a search by text then passes over it.
    panel.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    EXPECT_FALSE(UiQueries::IsShown(label));
    EXPECT_EQ(UiQueries::FindByText(*engine, "Play"), nullptr);
    panel.SetActive(false);
    // An inactive parent takes its children out of the search by path as well.
    EXPECT_EQ(UiQueries::FindByPath(*engine, "Canvas/Panel/Title"), nullptr);
}

} // namespace
} // namespace Platform::UiTests
