#include "RenderTestSupport.h"

#include "platform/render/HeadlessBackend.h"
#include "platform/render/Png.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/SpriteShapes.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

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

// --- Still frames: a frame like the last one is neither drawn nor shown again.

bool SamePixels(const Texture& a, const Texture& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::memcmp(a.Data(), b.Data(), static_cast<size_t>(a.Width()) * static_cast<size_t>(a.Height()) * 4u) == 0;
}

SdlBackendOptions MemoryOptions() {
    SdlBackendOptions o;
    o.width = 64;
    o.height = 64;
    o.memorySurface = true;
    return o;
}

TEST(SdlBackendStillFrames, AFrameLikeTheLastIsNotDrawnAgainAndEveryChangeThatShowsIs) {
    FontLibrary fonts;
    SdlBackend backend(MemoryOptions(), fonts);
    auto tile = Texture::Create(4, 4, "Tile");
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            tile->SetPixel32(x, y, {255, 0, 0, 255});
        }
    }
    tile->MarkDirty();
    // A flat quad, a textured one and a text; the upper right stays empty.
    auto base = [&](FrameData& f) {
        f.screenSize = {64, 64};
        f.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
        f.screen.Clear();
        f.screen.AddQuad(Rect(0, 0, 32, 32), Green);
        f.screen.AddTexture(Rect(32, 0, 32, 32), tile);
        TextStyle style;
        style.fontSize = 24.0f;
        style.color = White;
        f.screen.AddText(Rect(0, 32, 32, 32), "A", style);
    };
    // Frames alternate between two objects, as the render system's do.
    FrameData frames[2];
    int next = 0;
    auto present = [&](const std::function<void(FrameData&)>& change) -> const FrameData& {
        FrameData& f = frames[next++ % 2];
        base(f);
        change(f);
        backend.Present(f);
        return f;
    };
    auto nothing = [](FrameData&) {};
    present(nothing);
    present(nothing);
    present(nothing);
    EXPECT_EQ(backend.DrawnFrameCount(), 1);

    struct Change {
        const char* what;
        std::function<void(FrameData&)> frame;
        std::function<void()> outside;
    };
    const Change changes[] = {
        {"flat colour",
         [](FrameData& f) {
             f.screen[0].color = {0.0f, 0.0f, 1.0f, 1.0f};
         },
         nullptr},
        {"moved", [](FrameData& f) { f.screen[0].rect.x = 8.0f; }, nullptr},
        {"clipped",
         [](FrameData& f) {
             f.screen[0].clipped = true;
             f.screen[0].clip = Rect(0, 0, 8, 8);
         },
         nullptr},
        {"hidden", [](FrameData& f) { f.screen[0].visible = false; }, nullptr},
        {"clear colour",
         [](FrameData& f) {
             f.clearColor = {0.5f, 0.5f, 0.5f, 1.0f};
         },
         nullptr},
        {"text", [](FrameData& f) { f.screen[2].text = "B"; }, nullptr},
        {"text size", [](FrameData& f) { f.screen[2].style.fontSize = 12.0f; }, nullptr},
        {"one more item", [](FrameData& f) { f.screen.AddQuad(Rect(40, 40, 8, 8), Red); }, nullptr},
        {"texture pixels", nothing,
         [&] {
             tile->SetPixel32(1, 1, {0, 0, 255, 255});
             tile->MarkDirty();
         }},
    };
    int64_t drawn = 0;
    for (const Change& change : changes) {
        // From the plain frame, each change alone.
        present(nothing);
        drawn = backend.DrawnFrameCount();
        if (change.outside) {
            change.outside();
        }
        const FrameData& shown = present(change.frame);
        EXPECT_EQ(backend.DrawnFrameCount(), ++drawn) << change.what;
        present(change.frame);
        EXPECT_EQ(backend.DrawnFrameCount(), drawn) << change.what << ": still";
        // The still picture is what a fresh backend draws of the frame.
        SdlBackend fresh(MemoryOptions(), fonts);
        fresh.Present(shown);
        auto want = fresh.LastPicture();
        auto got = backend.LastPicture();
        ASSERT_NE(want, nullptr);
        ASSERT_NE(got, nullptr);
        EXPECT_TRUE(SamePixels(*got, *want)) << change.what;
    }

    // Asked to, or handed the same object again (it may have been refilled), it draws.
    backend.Invalidate();
    present([](FrameData&) {});
    EXPECT_EQ(backend.DrawnFrameCount(), ++drawn);
    FrameData& again = frames[(next + 1) % 2];
    backend.Present(again);
    backend.Present(again);
    EXPECT_EQ(backend.DrawnFrameCount(), drawn + 2);
}

TEST(SdlBackendFills, FlatQuadsBlendByTheirAlphaTurnAndClip) {
    FontLibrary fonts;
    SdlBackendOptions o = MemoryOptions();
    o.width = 100;
    o.height = 100;
    SdlBackend backend(o, fonts);
    FrameData f;
    f.screenSize = {100, 100};
    f.clearColor = {0.0f, 0.0f, 1.0f, 1.0f};
    f.screen.AddQuad(Rect(0, 0, 50, 50), {1.0f, 0.0f, 0.0f, 0.5f});
    f.screen.AddQuad(Rect(65, 65, 20, 20), Red).rotation = 45.0f;
    f.screen.PushClip(Rect(50, 0, 10, 10));
    f.screen.AddQuad(Rect(50, 0, 50, 50), White);
    f.screen.PopClip();
    backend.Present(f);
    auto p = backend.LastPicture();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsColor(p->GetPixel32(25, 25), {128, 0, 127, 255})) << "half red over blue";
    EXPECT_TRUE(IsColor(p->GetPixel32(75, 87), {255, 0, 0, 255})) << "inside the turned square's top corner";
    EXPECT_TRUE(IsColor(p->GetPixel32(84, 84), {0, 0, 255, 255})) << "outside it, inside its unturned rect";
    EXPECT_TRUE(IsColor(p->GetPixel32(55, 5), {255, 255, 255, 255})) << "inside the clip";
    EXPECT_TRUE(IsColor(p->GetPixel32(70, 5), {0, 0, 255, 255})) << "past the clip";
    EXPECT_TRUE(IsColor(p->GetPixel32(55, 20), {0, 0, 255, 255})) << "above the clip";
}

// --- Render targets: the software renderer clears and copies only what was drawn into them.

// The window's own pixels, as the renderer drew them (not drawn again into a capture).
std::shared_ptr<Texture> WindowPixels(SdlBackend& backend) {
    SDL_Surface* surface = SDL_GetWindowSurface(backend.Window());
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return nullptr;
    }
    auto picture = Texture::Create(rgba->w, rgba->h, "Window");
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(picture->MutableData() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4u,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(rgba->w) * 4u);
    }
    SDL_FreeSurface(rgba);
    return picture;
}

// A model that moves away from where it was, and a second camera filming into the same target
// without clearing it, shown halved, at full size at a fractional place, inside a clip, cut by a
// clip, tinted and stretched: the same pixels as clearing and copying the whole target.
void CheckDrawnPartsOfTargets(SdlBackend& partial, SdlBackend& whole, const std::function<std::shared_ptr<Texture>(SdlBackend&)>& picture) {
    auto target = Texture::CreateRenderTarget(120, 160, "Preview");
    auto tile = Texture::Create(8, 8, "Tile");
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            tile->SetPixel32(x, y, {static_cast<uint8_t>(x * 32), 200, static_cast<uint8_t>(y * 32), static_cast<uint8_t>(60 + x * 24)});
        }
    }
    tile->MarkDirty();
    FrameData frames[2];
    for (int step = 0; step < 5; ++step) {
        FrameData& f = frames[step % 2];
        f.screenSize = {200, 200};
        f.clearColor = {0.2f, 0.3f, 0.4f, 1.0f};
        f.targets.resize(2);
        f.targetCount = step == 3 ? 1 : 2;
        TargetPass& model = f.targets[0];
        model.target = target;
        model.clear = true;
        model.clearColor = {0.0f, 0.0f, 0.0f, 0.0f};
        model.list.Clear();
        const float x = 5.0f + 37.0f * static_cast<float>(step % 3);
        model.list.AddTexture(Rect(x, 10.0f + 9.0f * static_cast<float>(step), 41.5f, 50.0f), tile);
        model.list.AddQuad(Rect(x + 10.0f, 90.0f, 30.0f, 20.0f), {1.0f, 0.0f, 0.0f, 0.5f}).rotation = 30.0f * static_cast<float>(step);
        TargetPass& second = f.targets[1];
        second.target = target;
        second.clear = false;
        second.list.Clear();
        second.list.AddQuad(Rect(90.0f, 130.0f - 20.0f * static_cast<float>(step), 25.0f, 18.0f), Green);
        f.screen.Clear();
        f.screen.AddTexture(Rect(0, 0, 60, 80), target);
        f.screen.AddTexture(Rect(70.5f, 30.25f, 120, 160), target, {1.0f, 1.0f, 1.0f, 0.8f});
        f.screen.PushClip(Rect(0, 100, 70, 100));
        f.screen.AddTexture(Rect(4, 110, 60, 80), target);
        f.screen.AddTexture(Rect(30, 150, 60, 80), target);
        f.screen.PopClip();
        f.screen.AddTexture(Rect(130, 0, 70, 29), target);
        partial.Present(f);
        whole.Present(f);
        auto got = picture(partial);
        auto want = picture(whole);
        ASSERT_NE(got, nullptr);
        ASSERT_NE(want, nullptr);
        EXPECT_TRUE(SamePixels(*got, *want)) << "step " << step;
        // And as a screenshot draws the frame again.
        auto shot = partial.LastPicture();
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(SamePixels(*shot, *whole.LastPicture())) << "step " << step;
        // The model shows, in the halved copy.
        const glm::u8vec4 under = want->GetPixel32(199, 199);
        EXPECT_NE(want->GetPixel32(static_cast<int>(x / 2.0f) + 10, 18 + static_cast<int>(4.5f * static_cast<float>(step))), under)
            << "step " << step;
    }
}

TEST(SdlBackendTargets, DrawnPartsDrawWhatWholeTargetsDraw) {
    FontLibrary fonts;
    SdlBackendOptions o = MemoryOptions();
    o.width = 200;
    o.height = 200;
    SdlBackend partial(o, fonts);
    o.partialTargets = false;
    SdlBackend whole(o, fonts);
    CheckDrawnPartsOfTargets(partial, whole, [](SdlBackend& b) { return b.LastPicture(); });
}

TEST_F(SdlOffscreenTest, DrawnPartsDrawWhatWholeTargetsDrawInTheWindow) {
    SdlBackendOptions o;
    o.width = 200;
    o.height = 200;
    o.software = true;
    o.hidden = true;
    SdlBackend partial(o, render->Fonts());
    o.partialTargets = false;
    SdlBackend whole(o, render->Fonts());
    CheckDrawnPartsOfTargets(partial, whole, WindowPixels);
}

// A target that films what it filmed the frame before is not drawn again: it keeps showing the
// right picture while the screen around it changes, and every change of what it films shows.
TEST(SdlBackendTargets, AStillTargetKeepsItsPictureAndEveryChangeInItShows) {
    FontLibrary fonts;
    SdlBackend backend(MemoryOptions(), fonts);
    auto target = Texture::CreateRenderTarget(32, 32, "Preview");
    auto tile = Texture::Create(4, 4, "Tile");
    auto paint = [&](glm::u8vec4 colour) {
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                tile->SetPixel32(x, y, colour);
            }
        }
        tile->MarkDirty();
    };
    paint({255, 0, 0, 255});
    // A model and a second camera over it, shown beside a flat quad.
    auto base = [&](FrameData& f) {
        f.screenSize = {64, 64};
        f.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
        f.targets.resize(2);
        f.targetCount = 2;
        f.targets[0].target = target;
        f.targets[0].clear = true;
        f.targets[0].clearColor = {0.0f, 0.0f, 0.0f, 0.0f};
        f.targets[0].list.Clear();
        f.targets[0].list.AddTexture(Rect(4, 4, 16, 16), tile);
        f.targets[1].target = target;
        f.targets[1].clear = false;
        f.targets[1].list.Clear();
        f.targets[1].list.AddQuad(Rect(20, 20, 8, 8), Green);
        f.screen.Clear();
        f.screen.AddQuad(Rect(0, 40, 10, 10), White);
        f.screen.AddTexture(Rect(32, 0, 32, 32), target);
    };
    FrameData frames[2];
    int next = 0;
    auto nothing = [](FrameData&) {};
    struct Change {
        const char* what;
        std::function<void(FrameData&)> frame;
        std::function<void()> outside;
    };
    const Change changes[] = {
        {"still", nothing, nullptr},
        {"the screen around it", [](FrameData& f) { f.screen[0].rect.x = 20.0f; }, nullptr},
        {"the model moved", [](FrameData& f) { f.targets[0].list[0].rect.x = 10.0f; }, nullptr},
        {"the model's texture", nothing,
         [&] {
             paint({0, 0, 255, 255});
         }},
        {"the second camera's",
         [](FrameData& f) {
             f.targets[1].list[0].color = {1.0f, 1.0f, 0.0f, 1.0f};
         },
         nullptr},
        {"the clear colour",
         [](FrameData& f) {
             f.targets[0].clearColor = {0.0f, 0.0f, 1.0f, 0.5f};
         },
         nullptr},
        {"one camera", [](FrameData& f) { f.targetCount = 1; }, nullptr},
    };
    for (const Change& change : changes) {
        // The plain frame twice, then the change.
        for (int i = 0; i < 3; ++i) {
            if (i == 2 && change.outside) {
                change.outside();
            }
            FrameData& f = frames[next++ % 2];
            base(f);
            if (i == 2) {
                change.frame(f);
            }
            backend.Invalidate();
            backend.Present(f);
            SdlBackend fresh(MemoryOptions(), fonts);
            fresh.Present(f);
            auto want = fresh.LastPicture();
            auto got = backend.LastPicture();
            ASSERT_NE(want, nullptr);
            ASSERT_NE(got, nullptr);
            EXPECT_TRUE(SamePixels(*got, *want)) << change.what << " " << i;
            EXPECT_NE(want->GetPixel32(32 + 12, 12), want->GetPixel32(60, 60)) << "the model shows";
        }
    }
}

TEST(SdlBackendWindow, TheFirstSizeFitsTheDisplayInThePicturesAspect) {
    struct Case {
        glm::ivec2 usable;
        glm::ivec2 want;
    };
    const Case cases[] = {
        {{1366, 768}, {396, 704}},    {{1440, 900}, {468, 832}}, {{1920, 1080}, {540, 960}}, {{2560, 1440}, {540, 960}},
        {{3840, 2160}, {1080, 1920}}, {{800, 600}, {297, 528}},  {{400, 1200}, {396, 704}},  {{300, 200}, {180, 320}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SdlBackend::FirstWindowSize(c.usable, {540, 960}), c.want) << c.usable.x << "x" << c.usable.y;
    }
}

TEST(SdlBackendWindow, WithoutADisplayTheWindowFailsAtOnceUnlessDrawingOffscreenIsAsked) {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
    FontLibrary fonts;
    SdlBackendOptions o;
    o.hidden = true;
    o.software = true;
    try {
        DriverAllocations driver;
        SdlBackend backend(o, fonts);
        GTEST_SKIP() << "SDL found a display here without DISPLAY or WAYLAND_DISPLAY";
    } catch (const InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("No display"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("DISPLAY unset"), std::string::npos) << e.what();
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    DriverAllocations driver;
    EXPECT_NO_THROW(SdlBackend(o, fonts));
}

TEST_F(SdlOffscreenTest, AResizedWindowShowsTheSamePictureAndDrawsAgain) {
    auto& backend = dynamic_cast<SdlBackend&>(render->Backend());
    Populate(*render, scene, keep);
    std::shared_ptr<Texture> before;
    {
        DriverAllocations driver;
        render->RenderFrame(*engine);
        render->RenderFrame(*engine);
        before = backend.LastPicture();
    }
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(backend.DrawnFrameCount(), 1);

    // Wide: bars left and right; the picture keeps its size and pixels.
    SDL_SetWindowSize(backend.Window(), 1000, 800);
    SDL_PumpEvents();
    {
        DriverAllocations driver;
        render->RenderFrame(*engine);
        EXPECT_EQ(backend.DrawnFrameCount(), 2);
        auto after = backend.LastPicture();
        ASSERT_NE(after, nullptr);
        EXPECT_TRUE(SamePixels(*after, *before));
        CheckPicture(*after, render->LastFrame());
    }
    // Uncovered: drawn again.
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(backend.Window());
    SDL_PushEvent(&exposed);
    render->RenderFrame(*engine);
    EXPECT_EQ(backend.DrawnFrameCount(), 3);
    render->RenderFrame(*engine);
    EXPECT_EQ(backend.DrawnFrameCount(), 3);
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
    // A camera filming into a 64x64 render target on blue, the target shown at (100, 100).
    std::shared_ptr<Texture> FilmedPreview() {
        GameObject& camObj = scene.CreateGameObject("Preview");
        camObj.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        auto& cam = camObj.AddComponent<Camera>();
        auto target = Texture::CreateRenderTarget(64, 64);
        cam.SetTargetTexture(target);
        cam.SetBackgroundColor({0.0f, 0.0f, 1.0f, 1.0f});
        keep.push_back(render->AddOverlayDrawer([target](DrawList& list) { list.AddTexture(Rect(100, 100, 64, 64), target); }));
        return target;
    }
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

// Only the frame asked for is painted, and it is the last one presented: after frames nobody
// looked at, a picture like an older frame's is not taken for the one painted before them.
TEST_F(RasterizedHeadlessTest, PaintsTheLastFrameWhenAskedAfterUnpaintedOnes) {
    glm::vec4 colour = Red;
    keep.push_back(render->AddOverlayDrawer([&](DrawList& list) { list.AddQuad(Rect(0, 0, 100, 100), colour); }));
    engine->RunFrames(1);
    auto first = Picture();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(IsColor(first->GetPixel32(50, 50), {255, 0, 0, 255}));
    colour = {0.0f, 1.0f, 0.0f, 1.0f};
    // Three frames alike: the last lies in the other buffer of the two the render system keeps.
    for (int i = 0; i < 3; ++i) {
        render->RenderFrame(*engine);
    }
    auto later = Picture();
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(IsColor(later->GetPixel32(50, 50), {0, 255, 0, 255})) << "the frame presented last";
    colour = {0.0f, 0.0f, 1.0f, 1.0f};
    render->RenderFrame(*engine);
    render->RenderFrame(*engine);
    std::string path = TempPng("headless_last.png");
    ASSERT_TRUE(render->Screenshot(path));
    auto shot = ReadPng(path);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(IsColor(shot->GetPixel32(50, 50), {0, 0, 255, 255})) << "the screenshot's frame";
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

// A nine-slice at a fractional place and size (a pulsing button): its pieces meet, with no
// one-pixel seam of what lies under it between them.
TEST_F(RasterizedHeadlessTest, ANineSliceAtFractionalPlacesHasNoSeam) {
    SpriteDescription d;
    d.width = d.height = 30;
    d.border = {10, 10, 10, 10};
    d.shapes.push_back(Shape::Box(Red));
    auto solid = render->Sprites().Register("Solid", d);
    const Rect rect(20.4f, 300.3f, 280.7f, 60.6f);
    keep.push_back(render->AddOverlayDrawer([&](DrawList& list) { list.AddSprite(rect, *solid, White, true); }));
    render->SetClearColor({0.5f, 0.5f, 0.5f, 1.0f});
    engine->RunFrames(1);
    auto p = Picture();
    ASSERT_NE(p, nullptr);
    int seams = 0;
    // Every pixel a pixel inside the rect's edges (the picture's rows count up, as the rect's do).
    for (int y = static_cast<int>(rect.y) + 2; y < static_cast<int>(rect.YMax()) - 1; ++y) {
        for (int x = static_cast<int>(rect.x) + 2; x < static_cast<int>(rect.XMax()) - 1; ++x) {
            seams += IsColor(p->GetPixel32(x, y), {255, 0, 0, 255}) ? 0 : 1;
        }
    }
    EXPECT_EQ(seams, 0);
}

// A preview that changed in frames nobody looked at is filmed again when a picture is asked for,
// though the frame the raster painted last has been refilled with the new picture since.
TEST_F(RasterizedHeadlessTest, APreviewChangedInUnpaintedFramesIsFilmedAgain) {
    auto target = FilmedPreview();
    SpriteDescription d;
    d.width = d.height = 8;
    d.shapes.push_back(Shape::Box(Green));
    GameObject& box = scene.CreateGameObject("Box");
    box.GetTransform().SetLocalScale({40.0f, 40.0f, 1.0f});
    box.AddComponent<SpriteRenderer>().SetSprite(render->Sprites().Register("PreviewBox", d));
    auto boxCentre = [&] {
        const DrawItem* item = render->LastFrame().PassInto(*target)->list.FindNamed("Box");
        return item ? glm::ivec2(item->rect.Center()) + glm::ivec2(100, 100) : glm::ivec2(-1);
    };
    engine->RunFrames(1);
    auto first = Picture();
    ASSERT_NE(first, nullptr);
    const glm::ivec2 before = boxCentre();
    ASSERT_TRUE(IsColor(first->GetPixel32(before.x, before.y), {0, 255, 0, 255}));
    box.GetTransform().SetPosition({3.5f, 0.0f, 0.0f});
    // Both frames the render system keeps now hold the moved box.
    for (int i = 0; i < 3; ++i) {
        render->RenderFrame(*engine);
    }
    auto later = Picture();
    ASSERT_NE(later, nullptr);
    const glm::ivec2 after = boxCentre();
    ASSERT_NE(before, after);
    EXPECT_TRUE(IsColor(later->GetPixel32(after.x, after.y), {0, 255, 0, 255})) << "where the box is";
    EXPECT_TRUE(IsColor(later->GetPixel32(before.x, before.y), {0, 0, 255, 255})) << "where it was";
}

TEST_F(RasterizedHeadlessTest, RenderTextureCameraShowsThroughARawImage) {
    auto target = FilmedPreview();
    engine->RunFrames(1);
    auto p = Picture();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsColor(p->GetPixel32(130, 130), {0, 0, 255, 255}));
    EXPECT_TRUE(IsColor(p->GetPixel32(30, 30), {0, 0, 0, 255}));
}

} // namespace
} // namespace Platform::RenderTests
