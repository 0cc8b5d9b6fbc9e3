/*
 * Checks the arithmetic that turns anchors, pivot, size delta and anchored position into rects,
 * local positions, world points and screen points, and back again. The tests build small trees
 * under the fixture's canvas, where 1080 x 1920 units cover 540 x 960 pixels, so lengths in units
 * are halved on the way to the screen. Local values are read straight after the setters, while the
 * tests that compare absolute world or screen points first call Canvas::ForceUpdateCanvases, which
 * places and scales the root. Two tests switch the canvas to a camera through FilmTheCanvas, and
 * there world units are no longer pixels.
 */
#include "UiTestSupport.h"

#include "platform/render/Camera.h"

#include <cmath>

namespace Platform::UiTests {
namespace {

class RectTransformTest : public UiFixture {
protected:
    // The canvas filmed by a camera 10 units behind it, on a plane 10 units in front.
    Camera& FilmTheCanvas() {
        GameObject& eye = scene.CreateGameObject("Camera");
        eye.GetTransform().SetPosition({0, 0, -10});
        Camera& camera = eye.AddComponent<Camera>();
        canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(&camera);
        canvas->SetPlaneDistance(10);
        // Applies the new mode before returning, so that callers can read the root's position,
        // size and scale as the camera canvas has them. With the eye at z -10 and the plane 10 in
        // front, the root lands on z 0.
        Canvas::ForceUpdateCanvases();
        return camera;
    }
};

// A 400 x 300 parent (pivot at its centre) under the canvas, and one child per case.
TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectAndThePosition) {
    GameObject& parent = Element(*canvasObject, "Parent", {0, 0}, {400, 300});
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        // x and y are the lower-left corner seen from the pivot, which is minus pivot times size:
        // a 100 x 50 rect with a centred pivot starts at -50, -25.
        Rect rect;       // local rect
        // The pivot's place in the parent: the point between the two anchors picked by the pivot,
        // plus the anchored position. The parent runs from -200, -150 to 200, 150, so bottom-left
        // anchors with 10, 20 give -190, -130.
        glm::vec2 local; // local position in the parent
        glm::vec2 offsetMin, offsetMax;
    };
    // Size is the anchor span plus sizeDelta: full stretch with -20 gives 400 - 20 = 380 wide.
    // offsetMin is anchored - pivot * sizeDelta and offsetMax is anchored + (1 - pivot) *
    // sizeDelta, so the top-right case has -10 - 100 = -110 and -10 + 0 = -10. In the left half
    // case the pivot's x of 0 picks the left anchor, which gives -200 + 5 = -195.
    const Case cases[] = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}, {0, 0}, {-50, -25}, {50, 25}},
        {"bottom-left corner, pivot bottom-left",
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 50},
         {10, 20},
         {0, 0, 100, 50},
         {-190, -130},
         {10, 20},
         {110, 70}},
        {"top-right corner, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {100, 50},
         {-10, -20},
         {-100, -50, 100, 50},
         {190, 130},
         {-110, -70},
         {-10, -20}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -150, 400, 300}, {0, 0}, {0, 0}, {0, 0}},
        {"stretch with insets of 10",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -20},
         {0, 0},
         {-190, -140, 380, 280},
         {0, 0},
         {10, 10},
         {-10, -10}},
        {"horizontal stretch along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}, {-200, -80, 400, 80}, {0, 150}, {0, -80}, {0, 0}},
        {"left half, pivot left", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {5, 0}, {0, -150, 200, 300}, {-195, 0}, {5, 0}, {5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& o = parent.CreateChild(c.what);
        auto& rect = o.AddComponent<RectTransform>();
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchored);
        EXPECT_TRUE(Near(rect.GetRect(), c.rect));
        EXPECT_TRUE(Near(glm::vec2(rect.LocalPosition()), c.local));
        // Reads back what was set, which shows that deriving the local position does not disturb
        // the stored anchored position.
        EXPECT_TRUE(Near(rect.AnchoredPosition(), c.anchored));
        EXPECT_TRUE(Near(rect.OffsetMin(), c.offsetMin));
        EXPECT_TRUE(Near(rect.OffsetMax(), c.offsetMax));
    }
}

// Resizes a parent after its children are set up and reads them with no canvas update in between,
// so the new size must reach children and grandchildren by itself.
TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPositionsWhenTheParentResizes) {
    GameObject& parent = Element(*canvasObject, "Parent", {0, 0}, {400, 300});
    auto& corner = *Element(parent, "Corner", {10, 10}, {20, 20}).GetComponent<RectTransform>();
    corner.SetAnchors({0, 0}, {0, 0});
    corner.SetPivot({0, 0});
    // Set after the anchors and pivot, so that 10, 10 is measured from the parent's bottom-left
    // corner to the child's own.
    corner.SetAnchoredPosition({10, 10});
    auto& fill = parent.CreateChild("Fill").AddComponent<RectTransform>();
    fill.Stretch();
    auto& grandChild = fill.GetGameObject().CreateChild("Inner").AddComponent<RectTransform>();
    // Only the anchors change here: the pivot stays at its centre default, so LocalPosition below
    // is the middle of this rect and not its corner.
    grandChild.SetAnchors({1, 1}, {1, 1});
    grandChild.SetAnchoredPosition({-5, -5});

    parent.GetComponent<RectTransform>()->SetSizeDelta({600, 500});
    // The parent's corner moved from -200, -150 to -300, -250, and adding 10, 10 gives -290, -240.
    // The anchored position stays as it was because it is relative to that corner.
    EXPECT_TRUE(Near(glm::vec2(corner.LocalPosition()), {-290, -240}));
    EXPECT_TRUE(Near(corner.AnchoredPosition(), {10, 10}));
    EXPECT_TRUE(Near(fill.GetRect(), {-300, -250, 600, 500}));
    // The grandchild follows its stretched parent's top-right corner.
    EXPECT_TRUE(Near(glm::vec2(grandChild.LocalPosition()), {295, 245}));
}

// Offsets and edge insets are two ways to write the same anchors, size delta and anchored
// position, so the second half of the test works on the rect that the first half left behind.
TEST_F(RectTransformTest, OffsetsAndEdgeInsetsEditTheSameValues) {
    GameObject& parent = Element(*canvasObject, "Parent", {0, 0}, {400, 300});
    auto& rect = parent.CreateChild("R").AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({20, 30});
    rect.SetOffsetMax({-40, -10});
    // The left and right offsets take 20 + 40 from 400, the bottom and top ones 30 + 10 from 300.
    EXPECT_TRUE(Near(rect.GetRect().Size(), {340, 260}));
    EXPECT_TRUE(Near(rect.OffsetMin(), {20, 30}));
    EXPECT_TRUE(Near(rect.OffsetMax(), {-40, -10}));

    // Pins the y axis to one edge: both y anchors become 1, which ends the vertical stretch, so
    // the height of 60 no longer depends on the parent.
    rect.SetInsetAndSizeFromParentEdge(RectEdge::Top, 25, 60);
    EXPECT_EQ(rect.AnchorMin().y, 1.0f);
    EXPECT_EQ(rect.AnchorMax().y, 1.0f);
    // Corners run from the bottom left by way of the top left to the top right: 0 is the lower
    // left, 1 the upper left and 2 the upper right.
    const auto corners = rect.WorldCorners();
    const auto parentCorners = parent.GetComponent<RectTransform>()->WorldCorners();
    // 25 units below the parent's top, 60 high (world = pixels, scale 0.5).
    EXPECT_NEAR(corners[1].y, parentCorners[1].y - 12.5f, 1e-3f);
    EXPECT_NEAR(corners[1].y - corners[0].y, 30.0f, 1e-3f);

    // The x anchors were set to 0 and 1, so a width of 100 in a parent of 400 takes a size delta
    // of -300. The call works that out; setting the size delta to 100 would give 500.
    rect.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
    EXPECT_NEAR(rect.GetRect().width, 100.0f, 1e-4f);
}

TEST_F(RectTransformTest, OverlayCanvasIsTheScreenAtHalfScale) {
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_TRUE(Near(Root().GetRect().Size(), {1080, 1920}));
    const auto corners = Root().WorldCorners();
    EXPECT_TRUE(Near(glm::vec2(corners[0]), {0, 0}));
    EXPECT_TRUE(Near(glm::vec2(corners[2]), {540, 960}));

    struct Case {
        glm::vec2 screen, reference, expected;
        float match;
    };
    // A match of 0 takes the width ratio and 1 the height ratio. In the last case these are 1 and
    // 0.5, and a match of 0.5 blends them geometrically to sqrt(0.5), about 0.707, where a plain
    // average would give 0.75.
    const Case scales[] = {
        {{540, 960}, {1080, 1920}, {}, 0.0f},
        {{720, 1280}, {1080, 1920}, {}, 0.0f},
        {{1080, 1920}, {1080, 1920}, {}, 1.0f},
        {{1080, 960}, {1080, 1920}, {}, 0.5f},
    };
    // Paired with the cases above by index, so a new case needs its value at the same place here
    // and a higher loop bound.
    const float expected[] = {0.5f, 2.0f / 3.0f, 1.0f, std::sqrt(0.5f)};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(Canvas::ScaleFor(scales[i].screen, scales[i].reference, scales[i].match), expected[i], 1e-5f);
    }
}

// Turns and scales the panel so that a conversion which ignores rotation or scale cannot pass. A
// null camera stands for the overlay canvas, where world and screen coordinates are the same.
TEST_F(RectTransformTest, ScreenAndLocalPointsRoundTripAtHalfScale) {
    auto& rect = *Element(*canvasObject, "Panel", {100, 200}, {200, 100}).GetComponent<RectTransform>();
    rect.SetLocalEulerAngles({0, 0, 30});
    rect.SetLocalScale({1.5f, 1.5f, 1});
    Canvas::ForceUpdateCanvases();
    // The pivot sits at the screen centre plus half the anchored position.
    EXPECT_TRUE(Near(RectUtility::WorldToScreenPoint(nullptr, rect.Position()), {320, 580}));
    // Some of these lie far outside the panel. The conversion still returns true for them, because
    // it works on the rect's whole plane; only RectangleContainsScreenPoint asks about the edges.
    const glm::vec2 points[] = {{320, 580}, {300, 600}, {0, 0}, {539, 959}, {333.3f, 571.25f}};
    for (glm::vec2 screen : points) {
        glm::vec2 local;
        ASSERT_TRUE(RectUtility::ScreenPointToLocalPointInRectangle(rect, screen, nullptr, local));
        EXPECT_TRUE(Near(RectUtility::LocalToScreenPoint(rect, local, nullptr), screen, 1e-2f));
    }
    glm::vec2 local;
    ASSERT_TRUE(RectUtility::ScreenPointToLocalPointInRectangle(rect, {320, 580}, nullptr, local));
    EXPECT_TRUE(Near(local, {0, 0}));
    // 15 pixels to the right of the pivot is 20 local units (scale 0.5 x 1.5) along the turned x axis.
    const float c = std::cos(30.0f * 3.14159265f / 180.0f);
    const float s = std::sin(30.0f * 3.14159265f / 180.0f);
    // The offset of 15 pixels is laid along the turned axis, as 15 * cos 30 and 15 * sin 30.
    // Undoing the rotation leaves 15, 0, and dividing by 0.75 gives 20, 0.
    ASSERT_TRUE(RectUtility::ScreenPointToLocalPointInRectangle(rect, {320 + 15 * c, 580 + 15 * s}, nullptr, local));
    EXPECT_TRUE(Near(local, {20, 0}));
    EXPECT_TRUE(RectUtility::RectangleContainsScreenPoint(rect, {320, 580}, nullptr));
    EXPECT_FALSE(RectUtility::RectangleContainsScreenPoint(rect, {100, 100}, nullptr));
}

TEST_F(RectTransformTest, WorldPointsOfPivotCornersAndAnchors) {
    auto& parent = *Element(*canvasObject, "Parent", {0, 0}, {400, 300}).GetComponent<RectTransform>();
    auto& rect = parent.GetGameObject().CreateChild("R").AddComponent<RectTransform>();
    // Anchors at the parent's bottom-right corner with the pivot at the child's bottom left, so
    // the anchor point, the pivot and the centre are three different places and cannot be mistaken
    // for each other.
    rect.SetAnchors({1, 0}, {1, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({40, 20});
    rect.SetAnchoredPosition({-50, 10});
    Canvas::ForceUpdateCanvases();
    // Parent: centred on the screen (270, 480), 200 x 150 pixels.
    EXPECT_TRUE(Near(glm::vec2(rect.AnchorReferenceWorldPosition()), {370, 405}));
    // The anchor point 370, 405 plus half of -50, 10 gives 345, 410. The rect is 20 x 10 pixels,
    // which puts its centre at 355, 415 and its upper-right corner at 365, 420.
    EXPECT_TRUE(Near(glm::vec2(rect.Position()), {345, 410}));
    EXPECT_TRUE(Near(glm::vec2(rect.WorldPointAt({0.5f, 0.5f})), {355, 415}));
    EXPECT_TRUE(Near(glm::vec2(rect.WorldCorners()[2]), {365, 420}));
    EXPECT_TRUE(Near(RectUtility::ScreenRect(rect, nullptr), {345, 410, 20, 10}));
}

TEST_F(RectTransformTest, ScreenToWorldThroughACameraMeetsTheRectsPlane) {
    Camera& camera = FilmTheCanvas();
    // The canvas fills the view at 10 units: its centre is the world origin.
    EXPECT_TRUE(Near(glm::vec2(Root().Position()), {0, 0}));
    glm::vec3 world;
    // The middle of the 540 x 960 screen, whose ray runs straight down the camera's axis and meets
    // the plane at the origin.
    ASSERT_TRUE(RectUtility::ScreenPointToWorldPointInRectangle(Root(), {270, 480}, &camera, world));
    EXPECT_NEAR(world.x, 0.0f, 1e-3f);
    EXPECT_NEAR(world.y, 0.0f, 1e-3f);
    EXPECT_NEAR(world.z, 0.0f, 1e-3f);
    // Its top edge is at the top of the screen.
    ASSERT_TRUE(RectUtility::ScreenPointToWorldPointInRectangle(Root(), {270, 960}, &camera, world));
    // Half the height of the view at 10 units for a vertical field of view of 60 degrees: 10 * tan
    // 30 is about 5.77. The test relies on that being the camera's default.
    EXPECT_NEAR(world.y, 10.0f * std::tan(30.0f * 3.14159265f / 180.0f), 1e-2f);
    auto& child = *Element(*canvasObject, "Child", {200, 0}, {100, 100}).GetComponent<RectTransform>();
    Canvas::ForceUpdateCanvases();
    const glm::vec2 centre = RectUtility::ScreenCenter(child, &camera);
    // 200 units right of the centre is 100 pixels, so 270 + 100 = 370, the same as under an
    // overlay canvas: going through the camera does not change where elements appear.
    EXPECT_TRUE(Near(centre, {370, 480}, 0.05f));
    glm::vec2 local;
    ASSERT_TRUE(RectUtility::ScreenPointToLocalPointInRectangle(child, centre, &camera, local));
    EXPECT_TRUE(Near(local, {0, 0}, 0.05f));
}

// A root canvas's geometry is made again only when what it is made from changed; each such change
// still reaches it.
TEST_F(RectTransformTest, ARootCanvasFollowsEachChangeOfWhatItsGeometryIsMadeFrom) {
    Camera& camera = FilmTheCanvas();
    Transform& eye = camera.GetTransform();
    // Taken while the camera canvas is up to date and before anything is disturbed, as the values
    // that later steps compare with.
    const glm::vec2 size = Root().SizeDelta();
    const float scale = Root().LocalScale().x;
    // An update with nothing changed must leave the root where it is.
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(glm::distance(Root().Position(), glm::vec3(0, 0, 0)) < 1e-3f);

    // The steps build on each other: x stays 5 from here on, and the plane distance of 20 below
    // turns z into -10 + 20 = 10. Reordering them changes the expected positions.
    eye.SetPosition({5, 0, -10});
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(glm::distance(Root().Position(), glm::vec3(5, 0, 0)) < 1e-3f) << "the camera moved";
    canvas->SetPlaneDistance(20);
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(glm::distance(Root().Position(), glm::vec3(5, 0, 10)) < 1e-3f) << "the plane moved";
    camera.SetFieldOfView(90.0f);
    Canvas::ForceUpdateCanvases();
    EXPECT_GT(Root().LocalScale().x, scale * 1.5f) << "the view widened";
    // The root's position and size belong to the canvas. Values written by hand last only until
    // the next update, which must notice them although camera and canvas are unchanged.
    Root().SetPosition({100, 100, 100});
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(glm::distance(Root().Position(), glm::vec3(5, 0, 10)) < 1e-3f) << "the rect was moved by hand";
    Root().SetSizeDelta({1, 1});
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(Near(Root().SizeDelta(), size)) << "the rect was resized by hand";
    canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceOverlay);
    Canvas::ForceUpdateCanvases();
    // In overlay mode the root's centred pivot sits at half the screen in pixels, 540 / 2 and 960
    // / 2, whatever the camera did before.
    EXPECT_TRUE(glm::distance(Root().Position(), glm::vec3(270, 480, 0)) < 1e-3f) << "back over the screen";
    EXPECT_FLOAT_EQ(Root().LocalScale().x, 0.5f);
}

TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredPositionOrTheWorldPose) {
    auto& a = *Element(*canvasObject, "A", {-200, 0}, {400, 400}).GetComponent<RectTransform>();
    auto& b = *Element(*canvasObject, "B", {200, 300}, {200, 200}).GetComponent<RectTransform>();
    auto& item = *Element(a.GetGameObject(), "Item", {30, 40}, {50, 50}).GetComponent<RectTransform>();
    item.SetAnchors({0, 0}, {0, 0});
    item.SetAnchoredPosition({30, 40});

    // With false the anchored position is kept and the item moves in the world. B is 200 x 200, so
    // its bottom-left corner is at -100, -100 and the item's local position becomes -70, -60.
    item.GetGameObject().SetParent(&b.GetGameObject(), false);
    EXPECT_TRUE(Near(item.AnchoredPosition(), {30, 40}));
    EXPECT_TRUE(Near(glm::vec2(item.LocalPosition()), {-70, -60}));

    const glm::vec3 world = item.Position();
    // With true the world position is kept and the anchored position is worked out anew. In canvas
    // units the item is at 200 - 70, 300 - 60, or 130, 240; A's bottom-left corner is at -400,
    // -200, and the difference is 530, 440.
    item.GetGameObject().SetParent(&a.GetGameObject(), true);
    EXPECT_TRUE(Near(glm::vec2(item.Position()), glm::vec2(world)));
    EXPECT_TRUE(Near(item.AnchoredPosition(), {530, 440}));
}

TEST_F(RectTransformTest, MovingTheTransformDirectlyMovesTheAnchoredPosition) {
    auto& rect = *Element(*canvasObject, "R", {0, 0}, {10, 10}).GetComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetAnchoredPosition({5, 5});
    // Goes through the base type, as code that knows only Transform would. The canvas's
    // bottom-left corner is at -540, -960, so a local position of -500, -900 must read back as an
    // anchored position of 40, 60.
    static_cast<Transform&>(rect).SetLocalPosition({-500, -900, 0});
    EXPECT_TRUE(Near(rect.AnchoredPosition(), {40, 60}));
}

} // namespace
} // namespace Platform::UiTests
