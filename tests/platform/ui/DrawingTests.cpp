/*
 * Builds small UI trees in code, runs frames and checks the draw items left in the last frame. At
 * the canvas scale of 0.5 on a 540 x 960 screen, a centred element lands at (270, 480) plus half
 * its offset, with half its size in pixels. Groups, masks, materials and parent canvases are
 * judged by what they change on those items. Items are looked up by object name, and the lookup is
 * repeated after more frames have run.
 */
#include "UiTestSupport.h"

#include "platform/anim/UiParticleEmitter.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiParticleImage.h"

namespace Platform::UiTests {
namespace {

// Reads whatever the last Frames call left behind, so a test must run a frame after changing the
// scene and before looking at the result.
class DrawingTest : public UiFixture {
public:
    const FrameData& Frame() const { return render->LastFrame(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const DrawItem& item : Frame().screen) {
            // Keeps the items that come from overlay canvases, in the order they were submitted,
            // so the list can be compared directly with the expected drawing order.
            if (item.source == DrawSource::Overlay) {
                names.push_back(item.name);
            }
        }
        return names;
    }
};

TEST_F(DrawingTest, ElementsAreDrawnInHierarchyAndCanvasOrder) {
    GameObject& top = scene.CreateGameObject("Popup");
    // Popup is the first canvas object this test creates, yet its order of 10 puts it after
    // everything else in the list.
    top.AddComponent<Canvas>().SetSortingOrder(10);
    ImageAt(top, "PopupBack", {0, 0}, {100, 100});
    Image& a = ImageAt(*canvasObject, "A", {0, 0}, {100, 100});
    ImageAt(a.GetGameObject(), "A.child", {0, 0}, {50, 50});
    ImageAt(*canvasObject, "B", {0, 0}, {100, 100});
    GameObject& nested = Element(*canvasObject, "Nested", {0, 0}, {100, 100});
    Canvas& nestedCanvas = nested.AddComponent<Canvas>();
    // With the override on, InNested leaves its hierarchy place between B and C. Its order of 5
    // puts it after C, which belongs to the main canvas, and before the popup at 10.
    nestedCanvas.SetOverrideSorting(true);
    nestedCanvas.SetSortingOrder(5);
    ImageAt(nested, "InNested", {0, 0}, {10, 10});
    ImageAt(*canvasObject, "C", {0, 0}, {100, 100});
    Frames(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "A.child", "B", "C", "InNested", "PopupBack"}));
    EXPECT_GE(ui.DrawCount(), 1);
}

TEST_F(DrawingTest, PlacesAndColoursFollowTheCanvasScaleAndGroups) {
    Image& back = ImageAt(*canvasObject, "Back", {100, 200}, {200, 100});
    back.SetColor(Color(1, 0, 0, 0.8f));
    GameObject& panel = Element(*canvasObject, "Panel", {0, 0}, {400, 400});
    panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject& inner = Element(panel, "Inner", {0, 0}, {100, 100});
    // Group alphas multiply down the hierarchy: 0.5 on the panel times 0.5 here gives the 0.25
    // expected for Inner.
    inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Image& faded = inner.AddComponent<Image>();
    GameObject& own = Element(panel, "Own", {0, 0}, {100, 100});
    // Cuts the chain of groups at this object, so the panel's 0.5 does not reach Own and its alpha
    // stays 1.
    own.AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
    own.AddComponent<Image>();
    GameObject& hidden = Element(panel, "Hidden", {0, 0}, {100, 100});
    hidden.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    hidden.AddComponent<Image>();
    (void)faded;
    Frames(1);

    const DrawItem* item = Frame().FindNamed("Back");
    ASSERT_NE(item, nullptr);
    // The offset (100, 200) becomes (50, 100) pixels from the screen centre and the size becomes
    // 100 x 50. Subtracting half of that size gives the lower-left corner, (270, 555).
    EXPECT_TRUE(Near(item->rect, Rect(270 + 50 - 50, 480 + 100 - 25, 100, 50)));
    EXPECT_NEAR(item->color.a, 0.8f, 1e-5f);
    EXPECT_NEAR(Frame().FindNamed("Inner")->color.a, 0.25f, 1e-5f);
    EXPECT_NEAR(Frame().FindNamed("Own")->color.a, 1.0f, 1e-5f);
    // Faded out: still recorded, not visible.
    ASSERT_NE(Frame().FindNamed("Hidden"), nullptr);
    EXPECT_FALSE(Frame().FindNamed("Hidden")->visible);
    EXPECT_TRUE(Frame().FindNamed("Own")->visible);
}

TEST_F(DrawingTest, FlyInParticlesAreDrawnWhereTheyFlyAndNothingWhenNoneIsOut) {
    GameObject& spawner = Element(*canvasObject, "Spawner", {0, 0}, {10, 10});
    UiParticleEmitterSettings settings;
    settings.startSizeWidth = ParticleCurve::Constant(40.0f);
    settings.startSizeHeight = ParticleCurve::Constant(20.0f);
    // The last particle can start at 1 s and lives for 2 s, so the emitter is empty after about 3
    // s. The frames run below must cover that time: at 1/60 s a frame, 220 of them make about 3.7
    // s.
    settings.emissionRate = 4.0f;
    settings.duration = 1.0f;
    settings.lifetime = 2.0f;
    auto& emitter = spawner.AddComponent<UiParticleEmitter>(settings);
    spawner.AddComponent<UiParticleImage>();
    // Particle items carry the name of the object that emits them, so one name can match several
    // items. The pointers refer to the current frame, which is why the list is collected again
    // after more frames.
    auto drawn = [&] {
        std::vector<const DrawItem*> items;
        for (const DrawItem& item : Frame().screen) {
            if (item.name == "Spawner") {
                items.push_back(&item);
            }
        }
        return items;
    };
    Frames(1);
    // Before Play there is no item at all, not merely an invisible one.
    EXPECT_TRUE(drawn().empty());

    emitter.Play();
    Frames(20);
    const auto items = drawn();
    // There is one item per live particle. The check below also relies on both lists having the
    // same order, since it compares their first entries.
    ASSERT_EQ(items.size(), emitter.Particles().size());
    ASSERT_FALSE(items.empty());
    // The canvas is laid out at scale 0.5: a particle of 40 x 20 covers 20 x 10 pixels, centred
    // on its position.
    const UiParticle& first = emitter.Particles().front();
    const glm::vec2 centre = RectUtility::WorldToScreenPoint(nullptr, first.position);
    EXPECT_TRUE(Near(items.front()->rect, Rect(centre.x - 10, centre.y - 5, 20, 10)));
    EXPECT_TRUE(items.front()->visible);

    Frames(200);
    EXPECT_TRUE(emitter.Particles().empty());
    EXPECT_TRUE(drawn().empty());
}

TEST_F(DrawingTest, MasksClipTheirChildrenAndFillsAreSubmitted) {
    GameObject& mask = Element(*canvasObject, "Mask", {0, 0}, {200, 200});
    // The mask is 200 x 200 units, so it clips to 100 x 100 pixels around (270, 480), starting at
    // (220, 430).
    mask.AddComponent<RectMask2D>();
    Image& inside = ImageAt(mask, "Inside", {0, 0}, {400, 50});
    inside.SetType(ImageType::Filled);
    inside.SetFillMethod(FillMethod::Horizontal);
    inside.SetFillAmount(0.25f);
    ImageAt(*canvasObject, "Outside", {0, 0}, {400, 50});
    Frames(1);
    const DrawItem* clipped = Frame().FindNamed("Inside");
    ASSERT_NE(clipped, nullptr);
    EXPECT_TRUE(clipped->clipped);
    // The item carries the mask's whole rect, not its overlap with the image: the image is 25
    // pixels high, but the clip stays 100 high.
    EXPECT_TRUE(Near(clipped->clip, Rect(220, 430, 100, 100)));
    EXPECT_EQ(clipped->fill, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(clipped->fillAmount, 0.25f);
    // Outside is a later sibling of the mask, so the clip must have ended once the mask's children
    // were drawn.
    EXPECT_FALSE(Frame().FindNamed("Outside")->clipped);
    // A depth of zero at the end of the frame shows that each clip pushed was also popped.
    EXPECT_EQ(Frame().screen.ClipDepth(), 0u);
}

TEST_F(DrawingTest, TextsAreFoundWhereTheyAreWithScaledSizes) {
    GameObject& o = Element(*canvasObject, "Title", {0, 400}, {600, 120});
    Text& text = o.AddComponent<Text>();
    text.SetText("<color=#FFD700>Play</color>");
    text.SetFontSize(60);
    text.SetUpperCase(true);
    text.SetAlignment(TextAlign::MiddleCenter);
    Frames(1);
    // Upper-cased around the markup.
    EXPECT_EQ(text.DisplayText(), "<color=#FFD700>PLAY</color>");
    const std::optional<Rect> where = render->FindText("PLAY");
    ASSERT_TRUE(where.has_value());
    // The rect found is the element's, not the bounds of the letters: 600 x 120 units become 300 x
    // 60 pixels, centred at (270, 680). The search text holds the visible letters without the
    // colour tag.
    EXPECT_TRUE(Near(*where, Rect(120, 650, 300, 60)));
    const DrawItem* item = Frame().FindNamed("Title");
    EXPECT_FLOAT_EQ(item->style.fontSize, 30.0f);
    EXPECT_EQ(item->style.align, TextAlign::MiddleCenter);

    // A text that has faded out completely must no longer be found by a search for visible text.
    text.SetAlpha(0.0f);
    Frames(1);
    EXPECT_FALSE(render->FindText("PLAY").has_value());
}

TEST_F(DrawingTest, UpperCaseCoversLatinAndCyrillic) {
    // Letters outside ASCII must change as well, which converting byte by byte would not do.
    EXPECT_EQ(Text::ToUpper("Привет, world ёж é", false), "ПРИВЕТ, WORLD ЁЖ É");
    // With true, what stands between angle brackets is left alone, so the tag names and the
    // lower-case hex colour survive.
    EXPECT_EQ(Text::ToUpper("a<br>b<color=#ffaa00>c</color>", true), "A<br>B<color=#ffaa00>C</color>");
}

TEST_F(DrawingTest, RotatedElementsCarryTheirAngle) {
    Image& image = ImageAt(*canvasObject, "Turned", {0, 0}, {200, 100});
    image.GetRectTransform().SetLocalEulerAngles({0, 0, 90});
    Frames(1);
    const DrawItem* item = Frame().FindNamed("Turned");
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->rotation, 90.0f, 1e-3f);
    // The rect keeps the size from before the turn, 100 x 50 pixels; the quarter turn is carried
    // by the rotation field alone.
    EXPECT_NEAR(item->rect.width, 100.0f, 1e-3f);
    EXPECT_NEAR(item->rect.height, 50.0f, 1e-3f);
    // Its lower-left corner turned about the pivot (the screen centre).
    EXPECT_TRUE(Near(item->rect.Position(), {295, 430}));
}

TEST_F(DrawingTest, RawImagesAndMaterialInstances) {
    auto texture = Texture::Create(4, 4, "Preview");
    GameObject& o = Element(*canvasObject, "Preview", {0, 0}, {200, 200});
    RawImage& raw = o.AddComponent<RawImage>();
    raw.SetTexture(texture);
    raw.SetUvRect(Rect(0, 0, 0.5f, 1));
    auto shared = Material::Create("UI/Default", "Tinted");
    shared->SetColor("_Color", glm::vec4(0, 1, 0, 1));
    Image& a = ImageAt(*canvasObject, "A", {0, 0}, {10, 10});
    Image& b = ImageAt(*canvasObject, "B", {0, 0}, {10, 10});
    a.SetMaterial(shared);
    b.SetMaterial(shared);
    // MaterialInstance gives B a material of its own, so the blue does not reach A. Setting the
    // colour on the shared material instead would change both images.
    b.MaterialInstance()->SetColor("_Color", glm::vec4(0, 0, 1, 1));
    Frames(1);
    const DrawItem* item = Frame().FindNamed("Preview");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->texture, texture);
    // The uv rect covers half of the texture's width and must reach the item unchanged.
    EXPECT_FLOAT_EQ(item->uv.width, 0.5f);
    EXPECT_EQ(Frame().FindNamed("A")->color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(Frame().FindNamed("B")->color, glm::vec4(0, 0, 1, 1));
    EXPECT_NE(b.GetMaterial(), shared);
    EXPECT_EQ(a.GetMaterial(), shared);
}

TEST_F(DrawingTest, ACanvasKnowsItsRootAtOnceAfterEveryChangeAbove) {
    // Asked again after each change with no frame between: an answer kept from before would show.
    GameObject& popup = scene.CreateGameObject("Popup");
    Canvas& inner = popup.AddComponent<Canvas>();
    inner.SetRenderMode(CanvasRenderMode::WorldSpace);
    ImageAt(popup, "InPopup", {0, 0}, {10, 10});
    EXPECT_TRUE(inner.IsRootCanvas());
    EXPECT_EQ(&inner.RootCanvas(), &inner);
    EXPECT_EQ(inner.EffectiveRenderMode(), CanvasRenderMode::WorldSpace);

    // Under a plain object under the overlay canvas: nested, and drawn with it.
    GameObject& holder = Element(*canvasObject, "Holder", {0, 0}, {100, 100});
    popup.SetParent(&holder, false);
    EXPECT_FALSE(inner.IsRootCanvas());
    EXPECT_EQ(&inner.RootCanvas(), canvas);
    // A nested canvas draws in its root's mode. Its own WorldSpace setting is kept but has no
    // effect until it is a root again.
    EXPECT_EQ(inner.EffectiveRenderMode(), CanvasRenderMode::ScreenSpaceOverlay);
    Frames(1);
    EXPECT_NE(Frame().FindNamed("InPopup"), nullptr);

    // A canvas put on the holder becomes the nearest one, the outer stays the root.
    Canvas& middle = holder.AddComponent<Canvas>();
    EXPECT_FALSE(inner.IsRootCanvas());
    // The root is the outermost canvas above, not the nearest: the chain is now inner, middle,
    // canvas.
    EXPECT_EQ(&inner.RootCanvas(), canvas);
    EXPECT_FALSE(middle.IsRootCanvas());

    // Moved out from under the overlay canvas, the holder's canvas is the root. Once it is
    // destroyed the popup is a root again: a world canvas with no camera, so not drawn.
    holder.SetParent(nullptr, false);
    EXPECT_TRUE(middle.IsRootCanvas());
    EXPECT_EQ(&inner.RootCanvas(), &middle);
    // The destruction must count at once, because the next checks ask for the root before a frame
    // has run.
    middle.Destroy();
    EXPECT_TRUE(inner.IsRootCanvas());
    EXPECT_EQ(&inner.RootCanvas(), &inner);
    // The mode set at the start applies again without being set a second time.
    EXPECT_EQ(inner.EffectiveRenderMode(), CanvasRenderMode::WorldSpace);
    Frames(1);
    EXPECT_EQ(Frame().FindNamed("InPopup"), nullptr);
}

TEST_F(DrawingTest, CameraCanvasesAreProjectedThroughTheirCamera) {
    GameObject& eye = scene.CreateGameObject("Camera");
    eye.GetTransform().SetPosition({0, 0, -10});
    Camera& camera = eye.AddComponent<Camera>();
    GameObject& world = scene.CreateGameObject("WorldCanvas");
    Canvas& c = world.AddComponent<Canvas>();
    c.SetRenderMode(CanvasRenderMode::WorldSpace);
    // A world canvas needs a camera to be drawn, so without this line the label would be missing
    // from the frame.
    c.SetWorldCamera(&camera);
    auto& rect = c.GetRectTransform();
    rect.SetSizeDelta({100, 100});
    // 100 canvas units at a scale of 0.01 make 1 world unit, the size the pixel calculation below
    // assumes.
    rect.SetLocalScale(glm::vec3(0.01f));
    rect.SetPosition({0, 0, 0});
    Image& label = ImageAt(world, "Label", {0, 0}, {100, 100});
    Frames(1);
    const DrawItem* item = Frame().FindNamed("Label");
    ASSERT_NE(item, nullptr);
    // A 1 x 1 unit square 10 units ahead: 960 / (2 tan 30deg x 10) pixels a unit.
    const float pixels = 960.0f / (2.0f * std::tan(30.0f * 3.14159265f / 180.0f) * 10.0f);
    // The camera is 10 units away and half its view angle is 30 degrees, so the screen's height
    // spans about 11.55 units. 960 / 11.55 gives about 83 pixels for the square's side.
    EXPECT_NEAR(item->rect.width, pixels, 0.1f);
    EXPECT_TRUE(Near(item->rect.Center(), {270, 480}, 0.1f));
    (void)label;
    // The world canvas hit tests through the same camera.
    EXPECT_TRUE(ui.Events().IsPointerOverUi({270, 480}));
    // One full side to the right of the centre is about x = 353, beyond the square's edge near
    // 312, so the hit area has to match the projected size.
    EXPECT_FALSE(ui.Events().IsPointerOverUi({270 + pixels, 480}));
}

} // namespace
} // namespace Platform::UiTests
