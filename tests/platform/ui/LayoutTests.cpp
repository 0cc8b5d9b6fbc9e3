/*
 * Checks the rects that stacking, grid and content-fitting layouts give to the children of a 600 x
 * 800 panel, and when a change takes effect. The fixture builds the panel with the group under
 * test, adds children and measures them from the panel's top-left corner. A new child or a changed
 * preferred height moves nothing at once, so tests force a canvas update, run a frame or force a
 * rebuild before reading new rects.
 */
#include "UiTestSupport.h"

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

namespace Platform::UiTests {
namespace {

class LayoutTest : public UiFixture {
public:
    // A 600 x 800 panel at the canvas centre with a group.
    template <class Group>
    Group& Panel() {
        GameObject& panel = Element(*canvasObject, "Panel", {0, 0}, {600, 800});
        return panel.AddComponent<Group>();
    }
    // A negative height means "not given": with both left at -1 no LayoutElement is added. If just
    // one is given, the other is passed on as -1.
    RectTransform& Child(Component& group, const std::string& name, glm::vec2 size, float preferredHeight = -1.0f,
                         float flexibleHeight = -1.0f) {
        GameObject& o = group.GetGameObject().CreateChild(name);
        auto& rect = o.AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        if (preferredHeight >= 0.0f || flexibleHeight >= 0.0f) {
            auto& e = o.AddComponent<LayoutElement>();
            e.SetPreferredHeight(preferredHeight);
            e.SetFlexibleHeight(flexibleHeight);
        }
        return rect;
    }
    // Top-left corner of a child in the panel's space measured from the panel's top-left, y down.
    static glm::vec2 TopLeft(const RectTransform& child) {
        const RectTransform& panel = *child.ParentRectTransform();
        // GetRect is relative to the child's own pivot; adding LocalPosition moves its corner into
        // the panel's space, where y points up. Rotation and scale are left out. With centred
        // pivots, a 100 x 50 child at (-250, 375) has its corner at (-300, 400), the panel's own
        // corner, which gives (0, 0).
        const glm::vec2 local = glm::vec2(child.LocalPosition()) + glm::vec2(child.GetRect().XMin(), child.GetRect().YMax());
        return {local.x - panel.GetRect().XMin(), panel.GetRect().YMax() - local.y};
    }
};

TEST_F(LayoutTest, VerticalGroupStacksControlledChildren) {
    auto& group = Panel<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: children start at (5, 20) and are 600 - 5 - 15 = 580
    // wide.
    group.SetPadding({5, 15, 20, 0});
    group.SetSpacing(10);
    group.SetChildControlWidth(true);
    group.SetChildControlHeight(true);
    group.SetChildForceExpandHeight(false);
    RectTransform& a = Child(group, "A", {10, 10}, 100);
    RectTransform& b = Child(group, "B", {10, 10}, 200);
    RectTransform& c = Child(group, "C", {10, 10}, 50);
    Canvas::ForceUpdateCanvases();
    // Each top is the previous top plus that child's height and the spacing: 20 + 100 + 10 = 130,
    // then 130 + 200 + 10 = 340. The 10 x 10 size deltas must not show, as the group controls both
    // axes.
    const struct {
        RectTransform* rect;
        glm::vec2 topLeft;
        glm::vec2 size;
    } expected[] = {{&a, {5, 20}, {580, 100}}, {&b, {5, 130}, {580, 200}}, {&c, {5, 340}, {580, 50}}};
    for (const auto& e : expected) {
        EXPECT_TRUE(Near(TopLeft(*e.rect), e.topLeft)) << e.rect->GetGameObject().Name();
        EXPECT_TRUE(Near(e.rect->GetRect().Size(), e.size)) << e.rect->GetGameObject().Name();
    }
    // The group reports what it needs.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(*group.GetGameObject().GetComponent<RectTransform>()), 20 + 100 + 10 + 200 + 10 + 50);
}

TEST_F(LayoutTest, FlexibleChildrenShareTheSpaceLeft) {
    auto& group = Panel<VerticalLayoutGroup>();
    group.SetChildControlHeight(true);
    group.SetChildForceExpandHeight(false);
    // 800 - 200 leaves 600 to split by the weights 1 and 2, so One gets 200 and Two 400.
    RectTransform& fixed = Child(group, "Fixed", {10, 10}, 200);
    RectTransform& one = Child(group, "One", {10, 10}, 0, 1);
    RectTransform& two = Child(group, "Two", {10, 10}, 0, 2);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(fixed.GetRect().height, 200, 1e-3f);
    EXPECT_NEAR(one.GetRect().height, 200, 1e-3f);
    EXPECT_NEAR(two.GetRect().height, 400, 1e-3f);
    // x is compared with itself, so just the top is checked: 200 for Fixed plus 200 for One.
    EXPECT_TRUE(Near(TopLeft(two), {TopLeft(two).x, 400}));
}

TEST_F(LayoutTest, HorizontalGroupAlignsUncontrolledChildren) {
    struct Case {
        TextAlign align;
        glm::vec2 firstTopLeft;
    };
    // Two 100 x 50 children, spacing 20: 220 wide in a 600 x 800 panel.
    const Case cases[] = {{TextAlign::UpperLeft, {0, 0}}, {TextAlign::MiddleCenter, {190, 375}}, {TextAlign::LowerRight, {380, 750}}};
    // The free space is 600 - 220 = 380 across and 800 - 50 = 750 down. The centre case takes half
    // of each, the lower right case all of it.
    auto& group = Panel<HorizontalLayoutGroup>();
    group.SetSpacing(20);
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    RectTransform& first = Child(group, "First", {100, 50});
    RectTransform& second = Child(group, "Second", {100, 50});
    for (const Case& c : cases) {
        group.SetChildAlignment(c.align);
        Canvas::ForceUpdateCanvases();
        EXPECT_TRUE(Near(TopLeft(first), c.firstTopLeft)) << static_cast<int>(c.align);
        EXPECT_TRUE(Near(TopLeft(second), c.firstTopLeft + glm::vec2(120, 0))) << static_cast<int>(c.align);
        EXPECT_TRUE(Near(first.GetRect().Size(), {100, 50}));
    }
}

TEST_F(LayoutTest, GridFillsRowsOfFixedColumns) {
    auto& grid = Panel<GridLayoutGroup>();
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 5});
    grid.SetConstraint(GridConstraint::FixedColumnCount);
    grid.SetConstraintCount(2);
    grid.SetPadding({10, 0, 20, 0});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(&Child(grid, "Cell" + std::to_string(i), {1, 1}));
    }
    Canvas::ForceUpdateCanvases();
    // Columns are 100 + 10 = 110 apart and rows 50 + 5 = 55, counted from the padding at (10, 20).
    // The fifth cell is alone in the third row, at 20 + 2 * 55 = 130.
    const glm::vec2 expected[] = {{10, 20}, {120, 20}, {10, 75}, {120, 75}, {10, 130}};
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_TRUE(Near(TopLeft(*cells[i]), expected[i])) << i;
        EXPECT_TRUE(Near(cells[i]->GetRect().Size(), {100, 50}));
    }
    // Rows now fill from the right, but the two columns stay where they were. Cell 0 takes the
    // second column, 10 + 110 = 120, and so does cell 4, although it is alone in its row.
    grid.SetStartCorner(GridCorner::UpperRight);
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(Near(TopLeft(*cells[0]), {120, 20}));
    EXPECT_TRUE(Near(TopLeft(*cells[4]), {120, 130}));
}

TEST_F(LayoutTest, ContentSizeFitterTakesThePreferredSize) {
    auto& group = Panel<VerticalLayoutGroup>();
    group.SetSpacing(10);
    group.SetPadding({0, 0, 30, 30});
    group.SetChildControlHeight(true);
    group.SetChildForceExpandHeight(false);
    // The fitter sits on the same object as the group: the group's preferred height becomes the
    // panel's height, in place of the 800 it was created with.
    auto& fitter = group.GetGameObject().AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(FitMode::PreferredSize);
    Child(group, "A", {10, 10}, 100);
    Child(group, "B", {10, 10}, 150);
    Canvas::ForceUpdateCanvases();
    auto& panel = *group.GetGameObject().GetComponent<RectTransform>();
    EXPECT_NEAR(panel.GetRect().height, 30 + 100 + 10 + 150 + 30, 1e-3f);

    // A new child is laid out lazily: on the next update (a frame, or a forced one).
    Child(group, "C", {10, 10}, 40);
    // Still the old height, as adding C has only queued a rebuild. The frame then adds C's 40 and
    // one more spacing: 320 + 50 = 370.
    EXPECT_NEAR(panel.GetRect().height, 320, 1e-3f);
    EXPECT_GT(ui.PendingLayoutRebuilds(), 0u);
    Frames(1);
    EXPECT_NEAR(panel.GetRect().height, 370, 1e-3f);

    // Deactivating a child gives its space back.
    group.GetGameObject().GetChild(0).SetActive(false);
    Canvas::ForceUpdateCanvases();
    // A's 100 and one spacing are gone: 370 - 110 = 260.
    EXPECT_NEAR(panel.GetRect().height, 30 + 150 + 10 + 40 + 30, 1e-3f);
}

TEST_F(LayoutTest, ForcedRebuildOfARectIsDoneWithinTheCall) {
    auto& group = Panel<VerticalLayoutGroup>();
    group.SetChildControlHeight(true);
    group.SetChildForceExpandHeight(false);
    RectTransform& a = Child(group, "A", {10, 10}, 100);
    Canvas::ForceUpdateCanvases();
    a.GetGameObject().GetComponent<LayoutElement>()->SetPreferredHeight(300);
    EXPECT_NEAR(a.GetRect().height, 100, 1e-3f);
    // The rebuild starts at the panel because the group there sets the child's height.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*group.GetGameObject().GetComponent<RectTransform>());
    EXPECT_NEAR(a.GetRect().height, 300, 1e-3f);
}

TEST_F(LayoutTest, TextsReportTheirSizeToTheLayout) {
    auto& group = Panel<VerticalLayoutGroup>();
    group.SetChildControlHeight(true);
    group.SetChildControlWidth(true);
    group.SetChildForceExpandHeight(false);
    GameObject& label = group.GetGameObject().CreateChild("Label");
    label.AddComponent<RectTransform>();
    Text& text = label.AddComponent<Text>();
    text.SetFontSize(40);
    text.SetText("One line");
    Canvas::ForceUpdateCanvases();
    const float oneLine = text.GetRectTransform().GetRect().height;
    EXPECT_GT(oneLine, 40.0f);
    text.SetText("One line<br>and another");
    Canvas::ForceUpdateCanvases();
    // The quarter-line tolerance leaves room for line spacing that differs from the height of a
    // single line.
    EXPECT_NEAR(text.GetRectTransform().GetRect().height, oneLine * 2.0f, oneLine * 0.25f);
    // Wrapped at the panel's width, a long text takes several lines.
    text.SetText(std::string(200, 'w'));
    Canvas::ForceUpdateCanvases();
    // The 200 letters hold no space, so the text has to break inside a word to grow taller.
    EXPECT_GT(text.GetRectTransform().GetRect().height, oneLine * 3.0f);
}

} // namespace
} // namespace Platform::UiTests
