#include "RenderTestSupport.h"

#include "platform/render/HeadlessBackend.h"
#include "platform/render/Png.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/SpriteShapes.h"

#include <cstdlib>
#include <filesystem>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Platform::RenderTests {
namespace {

const glm::vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 Green{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};

bool IsColor(glm::u8vec4 p, glm::u8vec4 want, int tolerance = 8) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(static_cast<int>(p[i]) - static_cast<int>(want[i])) > tolerance) {
            return false;
        }
    }
    return true;
}

// Pixels in `area` (y up) at least this bright on every channel.
int BrightPixels(const Texture& t, const Rect& area, int threshold = 200) {
    int n = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.YMax()); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.XMax()); ++x) {
            glm::u8vec4 p = t.GetPixel32(x, y);
            if (p.r >= threshold && p.g >= threshold && p.b >= threshold) {
                ++n;
            }
        }
    }
    return n;
}

std::string TempPng(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("mossgate-render-" + std::to_string(::getpid()) + "-" + name)).string();
}

// The frame used by the pixel tests: a red rectangle, a white "Play" label and a green world box
// on a black screen.
void Populate(RenderSystem& render, Scene& scene, std::vector<Disposable>& keep) {
    render.SetClearColor({0.0f, 0.0f, 0.0f, 1.0f});
    GameObject& camObj = scene.CreateGameObject("Cam");
    camObj.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& cam = camObj.AddComponent<Camera>();
    cam.SetClearFlags(CameraClearFlags::Nothing);
    SpriteDescription d;
    d.width = d.height = 32;
    d.shapes.push_back(Shape::Box(Green));
    GameObject& boxObj = scene.CreateGameObject("GreenBox");
    boxObj.GetTransform().SetPosition({0.0f, -3.0f, 0.0f});
    boxObj.GetTransform().SetLocalScale({4.0f, 4.0f, 1.0f});
    boxObj.AddComponent<SpriteRenderer>().SetSprite(render.Sprites().Register("GreenBox", d));
    keep.push_back(render.AddOverlayDrawer([](DrawList& list) {
        list.AddQuad(Rect(50, 600, 200, 100), Red).name = "RedRect";
        TextStyle style;
        style.fontSize = 64.0f;
        style.color = White;
        style.align = TextAlign::MiddleCenter;
        list.AddText(Rect(270, 750, 240, 120), "Play", style).name = "PlayLabel";
    }));
}

void CheckPicture(const Texture& picture, const FrameData& frame) {
    ASSERT_EQ(picture.Width(), 540);
    ASSERT_EQ(picture.Height(), 960);
    // Inside and outside the red rectangle (y up: it sits in the upper half).
    EXPECT_TRUE(IsColor(picture.GetPixel32(150, 650), {255, 0, 0, 255}));
    EXPECT_TRUE(IsColor(picture.GetPixel32(150, 550), {0, 0, 0, 255}));
    EXPECT_TRUE(IsColor(picture.GetPixel32(260, 650), {0, 0, 0, 255}));
    // The label: white glyph pixels inside its rect, none above or below it.
    int inside = BrightPixels(picture, Rect(270, 750, 240, 120));
    EXPECT_GT(inside, 300);
    EXPECT_EQ(BrightPixels(picture, Rect(270, 870, 240, 60)), 0);
    EXPECT_EQ(BrightPixels(picture, Rect(270, 700, 240, 50)), 0);
    // The world box, projected through the camera.
    const DrawItem* box = frame.FindNamed("GreenBox");
    ASSERT_NE(box, nullptr);
    glm::vec2 c = box->rect.Center();
    EXPECT_TRUE(IsColor(picture.GetPixel32(static_cast<int>(c.x), static_cast<int>(c.y)), {0, 255, 0, 255}));
    EXPECT_LT(c.y, 480.0f);
}

// The system's GL driver (behind SDL's offscreen driver) keeps some allocations of its own for
// the life of the process; they are not ours to free, so the leak checker does not count them.
class DriverAllocations {
public:
    DriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    ~DriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
};

class SdlOffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        RenderOptions options;
        options.headless = false;
        try {
            DriverAllocations driver;
            render = std::make_unique<RenderSystem>(options);
        } catch (const InvalidOperationException& e) {
            GTEST_SKIP() << "SDL's offscreen video driver is not available: " << e.what();
        }
        scope = std::make_unique<RenderSystem::Scope>(*render);
        engine = std::make_unique<Engine>();
        engineScope = std::make_unique<Engine::Scope>(*engine);
        scene = engine->Scenes().CreateScene("Shot");
    }
    void TearDown() override {
        keep.clear();
        engineScope.reset();
        engine.reset();
        scope.reset();
        render.reset();
    }

    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<RenderSystem::Scope> scope;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Engine::Scope> engineScope;
    Scene scene;
    std::vector<Disposable> keep;
};

TEST_F(SdlOffscreenTest, ScreenshotShowsTheDrawnRectTextAndWorldObject) {
    auto& backend = dynamic_cast<SdlBackend&>(render->Backend());
    EXPECT_FALSE(backend.RendererName().empty());
    EXPECT_EQ(render->ScreenSize(), glm::ivec2(540, 960));
    Populate(*render, scene, keep);
    std::string path = TempPng("offscreen.png");
    {
        // The GL driver allocates for good on its first draws. The same drawing code runs
        // leak-checked in the software-raster tests below.
        DriverAllocations driver;
        render->RenderFrame(*engine);
        ASSERT_TRUE(render->Screenshot(path));
    }
    std::string error;
    auto picture = ReadPng(path, &error);
    ASSERT_NE(picture, nullptr) << error;
    CheckPicture(*picture, render->LastFrame());
    EXPECT_GE(backend.CachedTextCount(), 1u);
    if (!std::getenv("MOSSGATE_KEEP_PICTURES")) {
        std::filesystem::remove(path);
    }
}

TEST_F(SdlOffscreenTest, TextTexturesAreCachedUpToTheCap) {
    SdlBackendOptions o;
    o.software = true;
    o.hidden = true;
    o.textCacheCapacity = 16;
    SdlBackend backend(o, render->Fonts());
    FrameData frame;
    for (int round = 0; round < 2; ++round) {
        frame.screen.Clear();
        for (int i = 0; i < 40; ++i) {
            frame.screen.AddText(Rect(0, static_cast<float>(i * 20), 200, 20), "Item " + std::to_string(i), {});
        }
        backend.Present(frame);
        EXPECT_EQ(backend.CachedTextCount(), 16u);
    }
    EXPECT_TRUE(backend.IsSoftware());
}

class RasterizedHeadlessTest : public RenderFixture {
protected:
    RasterizedHeadlessTest() : RenderFixture(Options()) {}
    static RenderOptions Options() {
        RenderOptions o;
        o.rasterizeHeadless = true;
        return o;
    }
    std::shared_ptr<Texture> Picture() { return dynamic_cast<HeadlessBackend&>(render->Backend()).Picture(); }
    std::vector<Disposable> keep;
};

TEST_F(RasterizedHeadlessTest, SameFrameSamePixelsWithoutAVideoDevice) {
    Populate(*render, scene, keep);
    engine->RunFrames(1);
    auto picture = Picture();
    ASSERT_NE(picture, nullptr);
    CheckPicture(*picture, render->LastFrame());
    std::string path = TempPng("headless.png");
    EXPECT_TRUE(render->Screenshot(path));
    EXPECT_NE(ReadPng(path), nullptr);
    std::filesystem::remove(path);
}

// Pixel checks of the quad features, drawn with the software path.
TEST_F(RasterizedHeadlessTest, FillsClipsSlicesAndMasks) {
    SpriteDescription d;
    d.width = d.height = 30;
    d.border = {10, 10, 10, 10};
    d.shapes.push_back(Shape::Box(Red));
    d.shapes.push_back(Shape::Box(Green, Rect(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f)));
    auto framed = render->Sprites().Register("Framed", d);
    keep.push_back(render->AddOverlayDrawer([&](DrawList& list) {
        // Radial quarter from the top, clockwise: the upper-right quadrant.
        DrawItem& pie = list.AddQuad(Rect(0, 0, 100, 100), White);
        pie.fill = FillMethod::Radial360;
        pie.fillAmount = 0.25f;
        // Horizontal half from the left.
        DrawItem& bar = list.AddQuad(Rect(200, 0, 100, 100), White);
        bar.fill = FillMethod::Horizontal;
        bar.fillAmount = 0.5f;
        // Clipped to its lower half.
        list.PushClip(Rect(400, 0, 100, 50));
        list.AddQuad(Rect(400, 0, 100, 100), White);
        list.PopClip();
        // Nine-slice: the 10 px red border stays 10 px, the green centre stretches.
        list.AddSprite(Rect(0, 200, 300, 150), *framed, White, true);
        // A spotlight: dark everywhere but a hole in the middle.
        list.AddEllipseMask(Rect(0, 500, 540, 400), {0.0f, 0.0f, 0.0f, 1.0f}, {0.5f, 0.5f}, {0.2f, 0.2f}, 0.01f);
    }));
    render->SetClearColor({0.5f, 0.5f, 0.5f, 1.0f});
    engine->RunFrames(1);
    auto p = Picture();
    ASSERT_NE(p, nullptr);
    if (std::getenv("MOSSGATE_KEEP_PICTURES")) {
        WritePng(TempPng("features.png"), *p);
    }
    const glm::u8vec4 white(255, 255, 255, 255);
    const glm::u8vec4 grey(128, 128, 128, 255);
    EXPECT_TRUE(IsColor(p->GetPixel32(75, 75), white)) << "pie: upper right";
    EXPECT_TRUE(IsColor(p->GetPixel32(25, 75), grey)) << "pie: upper left";
    EXPECT_TRUE(IsColor(p->GetPixel32(75, 25), grey)) << "pie: lower right";
    EXPECT_TRUE(IsColor(p->GetPixel32(225, 50), white));
    EXPECT_TRUE(IsColor(p->GetPixel32(275, 50), grey));
    EXPECT_TRUE(IsColor(p->GetPixel32(450, 25), white));
    EXPECT_TRUE(IsColor(p->GetPixel32(450, 75), grey));
    EXPECT_TRUE(IsColor(p->GetPixel32(5, 275), {255, 0, 0, 255})) << "left border";
    EXPECT_TRUE(IsColor(p->GetPixel32(30, 275), {0, 255, 0, 255})) << "centre, past the 10 px border";
    EXPECT_TRUE(IsColor(p->GetPixel32(295, 275), {255, 0, 0, 255})) << "right border";
    EXPECT_TRUE(IsColor(p->GetPixel32(150, 345), {255, 0, 0, 255})) << "top border";
    EXPECT_TRUE(IsColor(p->GetPixel32(270, 700), grey, 12)) << "inside the hole";
    EXPECT_TRUE(IsColor(p->GetPixel32(20, 520), {0, 0, 0, 255}, 12)) << "shade";
}

TEST_F(RasterizedHeadlessTest, RenderTextureCameraShowsThroughARawImage) {
    GameObject& camObj = scene.CreateGameObject("Preview");
    camObj.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& cam = camObj.AddComponent<Camera>();
    auto target = Texture::CreateRenderTarget(64, 64);
    cam.SetTargetTexture(target);
    cam.SetBackgroundColor({0.0f, 0.0f, 1.0f, 1.0f});
    keep.push_back(render->AddOverlayDrawer([&](DrawList& list) { list.AddTexture(Rect(100, 100, 64, 64), target); }));
    engine->RunFrames(1);
    auto p = Picture();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsColor(p->GetPixel32(130, 130), {0, 0, 255, 255}));
    EXPECT_TRUE(IsColor(p->GetPixel32(30, 30), {0, 0, 0, 255}));
}

} // namespace
} // namespace Platform::RenderTests
