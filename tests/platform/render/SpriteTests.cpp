/*
 * Checks the software drawing layer by painting small pictures and reading back single pixels or
 * whole buffers. Most tests wrap shapes in a SpriteDescription, turn it into a Texture with
 * RasterizeShapes and probe pixels chosen to lie clearly inside or outside the expected outline.
 * Others go through a SpriteLibrary, brush stamps, a pool of temporary targets or material blits,
 * ending in the same kind of pixel probe. Pixel coordinates have y pointing up throughout. Each
 * test builds its own objects; only two constant colours and one helper are shared.
 */
#include "platform/base/Exceptions.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteShapes.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Platform {
namespace {

// Channels are only 0 or 1, so they convert to exactly 0 or 255 and tests can compare bytes
// without rounding slack.
const glm::vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 Blue{0.0f, 0.0f, 1.0f, 1.0f};

// Probe positions in the shape tests assume the default 64 by 64 size: pixel 32 sits next to the
// middle and 63 is the last one. Fields not set here keep their SpriteDescription defaults.
SpriteDescription One(Shape shape, int w = 64, int h = 64) {
    SpriteDescription d;
    d.width = w;
    d.height = h;
    d.shapes.push_back(std::move(shape));
    return d;
}

TEST(TextureTest, PixelsAreYUpWhileStorageIsTopRowFirst) {
    auto t = Texture::Create(3, 2);
    t->SetPixel32(0, 0, {10, 20, 30, 255});
    // (0, 0) is the lower-left pixel: the first pixel of the last stored row.
    const uint8_t* bottomRow = t->Data() + 3 * 4;
    // The 12 bytes skipped are one stored row, 3 pixels of 4 bytes, which leaves the second and
    // last row of this two-row texture.
    EXPECT_EQ(bottomRow[0], 10);
    EXPECT_EQ(bottomRow[3], 255);
    EXPECT_EQ(t->GetPixel32(0, 1), glm::u8vec4(0, 0, 0, 0));
    EXPECT_EQ(t->GetPixel32(5, 5), glm::u8vec4(0, 0, 0, 0)) << "outside reads transparent";
    uint64_t v = t->Version();
    // A write outside the texture has to be harmless, just as the read at (5, 5) is.
    t->SetPixel32(-1, 0, {1, 1, 1, 1});
    t->Fill(Red);
    EXPECT_GT(t->Version(), v);
    EXPECT_THROW(Texture::Create(0, 10), ArgumentOutOfRangeException);
}

TEST(SpriteShapeTest, CircleCoversItsCentreAndNotTheCorners) {
    auto t = RasterizeShapes(One(Shape::Circle(Red)));
    EXPECT_EQ(t->GetPixel32(32, 32), glm::u8vec4(255, 0, 0, 255));
    // The circle's radius is 32 around (32, 32). The centre of pixel (0, 0) is about 44.5 away,
    // well outside, while (1, 32) further down is 30.5 away and so fully covered.
    EXPECT_EQ(t->GetPixel32(0, 0).a, 0);
    EXPECT_EQ(t->GetPixel32(63, 63).a, 0);
    EXPECT_EQ(t->GetPixel32(0, 63).a, 0);
    // Just inside the rim on each axis.
    EXPECT_EQ(t->GetPixel32(1, 32).a, 255);
    EXPECT_EQ(t->GetPixel32(32, 62).a, 255);
    // About pi/4 of the square is covered.
    EXPECT_NEAR(t->CoverageAtLeast(128), 3.14159f / 4.0f, 0.02f);
}

TEST(SpriteShapeTest, RingIsHollow) {
    auto t = RasterizeShapes(One(Shape::Ring(Blue, 0.2f)));
    EXPECT_EQ(t->GetPixel32(32, 32).a, 0);
    // The centre of this pixel is 29.5 from the middle, 2.5 inside the outer rim, so it falls in
    // the band.
    EXPECT_EQ(t->GetPixel32(2, 32), glm::u8vec4(0, 0, 255, 255));
}

TEST(SpriteShapeTest, RoundedRectCutsItsCornersOnly) {
    auto t = RasterizeShapes(One(Shape::Rounded(Red, 16.0f)));
    // The corner arc is centred at (16, 16), and this pixel's centre is about 21.9 from it, beyond
    // the radius of 16.
    EXPECT_EQ(t->GetPixel32(0, 0).a, 0);
    EXPECT_EQ(t->GetPixel32(32, 0).a, 255);
    EXPECT_EQ(t->GetPixel32(0, 32).a, 255);
    // A plain box fills the same corner, which shows that the rounding removed it and not edge
    // softening.
    auto square = RasterizeShapes(One(Shape::Box(Red)));
    EXPECT_EQ(square->GetPixel32(0, 0).a, 255);
}

TEST(SpriteShapeTest, TriangleAndStarPointUp) {
    auto tri = RasterizeShapes(One(Shape::Triangle(Red)));
    EXPECT_EQ(tri->GetPixel32(32, 60).a, 255) << "apex at the top middle";
    // This side probe and the next one pin the orientation: upside down, the wide base would cover
    // (4, 60) and (2, 1) would be empty. The apex probe alone would pass either way.
    EXPECT_EQ(tri->GetPixel32(4, 60).a, 0);
    EXPECT_EQ(tri->GetPixel32(2, 1).a, 255) << "base at the bottom";
    auto star = RasterizeShapes(One(Shape::Star(Red, 5, 0.4f)));
    EXPECT_EQ(star->GetPixel32(32, 32).a, 255);
    EXPECT_EQ(star->GetPixel32(32, 60).a, 255) << "a tip straight up";
    // With five points, the direction opposite a tip falls midway between two tips, so a flipped
    // star would fail here.
    EXPECT_EQ(star->GetPixel32(32, 3).a, 0) << "a notch straight down";
}

TEST(SpriteShapeTest, LinearGradientRunsBottomToTopByDefault) {
    Shape s = Shape::Box(Red).WithPaint(Paint::LinearGradient(Red, Blue));
    auto t = RasterizeShapes(One(s));
    glm::u8vec4 bottom = t->GetPixel32(32, 0);
    glm::u8vec4 top = t->GetPixel32(32, 63);
    // The limits leave slack because the first and last pixel centres sit half a pixel in from the
    // gradient's ends: 0.5 / 64 of the way up, red is still about 253.
    EXPECT_GT(bottom.r, 240);
    EXPECT_LT(bottom.b, 15);
    EXPECT_GT(top.b, 240);
    EXPECT_LT(top.r, 15);
}

TEST(SpriteShapeTest, OutlineAndEraseCompose) {
    SpriteDescription d;
    d.width = d.height = 64;
    d.shapes.push_back(Shape::Box(Red).WithOutline(4.0f, Blue));
    // The rect is in fractions of the picture, so the hole spans pixels 16 to 48. It is appended
    // after the box so that there is paint to remove, and its own red must leave no trace.
    d.shapes.push_back(Shape::Circle(Red, Rect(0.25f, 0.25f, 0.5f, 0.5f)).Erasing());
    auto t = RasterizeShapes(d);
    EXPECT_EQ(t->GetPixel32(1, 32), glm::u8vec4(0, 0, 255, 255)) << "outline band";
    EXPECT_EQ(t->GetPixel32(10, 10), glm::u8vec4(255, 0, 0, 255)) << "fill inside the band";
    EXPECT_EQ(t->GetPixel32(32, 32).a, 0) << "erased hole";
}

TEST(SpriteShapeTest, LineIsACapsuleBetweenItsEnds) {
    // Ends are fractions and the width is in pixels: the line runs from x = 6.4 to 57.6 at y = 32,
    // reaching 3 pixels to each side.
    auto t = RasterizeShapes(One(Shape::Line(Red, {0.1f, 0.5f}, {0.9f, 0.5f}, 6.0f)));
    EXPECT_EQ(t->GetPixel32(32, 32).a, 255);
    EXPECT_EQ(t->GetPixel32(32, 40).a, 0);
    // This centre is 3.9 pixels short of the left end, past the rounded cap of 3. Taking 6 as the
    // radius instead of the full width would cover it.
    EXPECT_EQ(t->GetPixel32(2, 32).a, 0);
}

TEST(SpriteLibraryTest, RegistersByKeyWithPixelSizeAndPivot) {
    SpriteLibrary lib;
    SpriteDescription d = One(Shape::Circle(Red), 32, 16);
    d.pixelsPerUnit = 16.0f;
    d.pivot = {0.5f, 0.0f};
    auto sprite = lib.Register("Icons/Coin", d);
    EXPECT_EQ(lib.Get("Icons/Coin"), sprite);
    EXPECT_EQ(sprite->PixelSize(), glm::vec2(32.0f, 16.0f));
    // World size is pixels divided by pixelsPerUnit: 32 / 16 = 2 wide and 16 / 16 = 1 high.
    EXPECT_EQ(sprite->WorldSize(), glm::vec2(2.0f, 1.0f));
    EXPECT_EQ(sprite->Pivot(), glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(sprite->UvRect(), Rect(0, 0, 1, 1));
    EXPECT_EQ(lib.Keys(), std::vector<std::string>{"Icons/Coin"});
    // A missing key gives null from Find but an exception from Get, so callers choose by whether
    // absence is expected.
    EXPECT_EQ(lib.Find("Icons/Gem"), nullptr);
    EXPECT_THROW(lib.Get("Icons/Gem"), KeyNotFoundException);
    EXPECT_TRUE(lib.Remove("Icons/Coin"));
    EXPECT_EQ(lib.Count(), 0u);
}

TEST(SpriteLibraryTest, PaintsASpriteWhenItsPixelsAreFirstUsed) {
    SpriteLibrary lib;
    SpriteDescription d = One(Shape::Star(Red).WithOutline(2.0f, Blue), 40, 24);
    // A half-transparent background and unequal sides make a lost background or swapped dimensions
    // show up in the byte comparison.
    d.background = glm::vec4(0.0f, 1.0f, 0.0f, 0.5f);
    const auto eager = RasterizeShapes(d);
    const size_t bytes = 40u * 24u * 4u;

    auto read = lib.Register("Icons/Star", d)->GetTexture();
    // Has to be asked before Data(), since reading the pixels is what triggers the painting. The
    // version is also taken beforehand, to compare across that step.
    EXPECT_FALSE(read->IsPainted());
    EXPECT_EQ(read->Size(), glm::ivec2(40, 24));
    const uint64_t version = read->Version();
    ASSERT_EQ(std::memcmp(read->Data(), eager->Data(), bytes), 0);
    EXPECT_TRUE(read->IsPainted());
    EXPECT_EQ(read->Version(), version) << "the first painting is not a change a backend must upload twice";

    // A write before any read lands on the painted picture, not on a blank one.
    auto written = lib.Register("Icons/Star2", d)->GetTexture();
    written->SetPixel32(0, 0, {1, 2, 3, 4});
    EXPECT_GT(written->Version(), version);
    EXPECT_EQ(written->GetPixel32(0, 0), glm::u8vec4(1, 2, 3, 4));
    EXPECT_EQ(written->GetPixel32(20, 12), eager->GetPixel32(20, 12));
    // The corner opposite the written pixel, so the whole picture must be there and not just the
    // area around the write.
    EXPECT_EQ(written->GetPixel32(39, 23), eager->GetPixel32(39, 23));

    // So does a copy from one not painted yet.
    auto copy = Texture::Create(40, 24);
    copy->CopyFrom(*lib.Register("Icons/Star3", d)->GetTexture());
    EXPECT_EQ(std::memcmp(copy->Data(), eager->Data(), bytes), 0);
}

TEST(SpriteTest, RegionOfATextureHasItsOwnUvRect) {
    auto atlas = Texture::Create(64, 32);
    Sprite s("Part", atlas, Rect(16, 8, 32, 16));
    // Each value is divided by the atlas size on its axis: 16 / 64, 8 / 32, 32 / 64 and 16 / 32.
    EXPECT_EQ(s.UvRect(), Rect(0.25f, 0.25f, 0.5f, 0.5f));
}

TEST(BrushTest, StampsOverEraseAndMax) {
    auto cover = Texture::Create(32, 32);
    cover->Fill({1.0f, 1.0f, 1.0f, 1.0f});
    cover->StampCircle({16.0f, 16.0f}, 5.0f, 0.0f, BrushMode::Erase);
    EXPECT_EQ(cover->GetPixel32(16, 16).a, 0);
    EXPECT_EQ(cover->GetPixel32(2, 2).a, 255);

    auto brush = RasterizeShapes(One(Shape::Box(Red), 8, 8));
    auto canvas = Texture::Create(32, 32);
    canvas->Stamp(*brush, Rect(0, 0, 16, 16), BrushMode::Over, {1.0f, 1.0f, 1.0f, 0.5f});
    glm::u8vec4 p = canvas->GetPixel32(8, 8);
    // Red stays at 255 though the tint halves the alpha, so colour is stored without being
    // multiplied by alpha. Half of 255 is 127.5, hence the tolerance of 1.
    EXPECT_EQ(p.r, 255);
    EXPECT_NEAR(p.a, 128, 1);
    EXPECT_EQ(canvas->GetPixel32(20, 20).a, 0);
    canvas->Stamp(*brush, Rect(0, 0, 16, 16), BrushMode::Max);
    EXPECT_EQ(canvas->GetPixel32(8, 8).a, 255);
}

// Erasing and max-stamping write what sampling the brush at each covered pixel's centre gives,
// for stamps moved, scaled, tinted and hanging off the canvas's edges.
TEST(GraphicsTest, AStampWritesTheBrushSampledAtEachCoveredPixelCentre) {
    auto brush = Texture::Create(7, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            // Each channel varies differently over a 7 by 5 grid, so swapped axes or a shifted
            // sample change the result. Only alpha can pass 255, at most 6 * 29 + 4 * 61 = 418,
            // and it wraps to 162.
            brush->SetPixel32(
                x, y, {static_cast<uint8_t>(x * 37), static_cast<uint8_t>(y * 51), 90, static_cast<uint8_t>((x * 29 + y * 61) % 256)});
        }
    }
    struct Case {
        BrushMode mode;
        Rect area;
        float tintAlpha;
    };
    // The areas cover enlarging at fractional positions, hanging over the left and top edges, an
    // exact one-to-one stamp, hanging over the right and bottom edges, and shrinking.
    const std::vector<Case> cases{{BrushMode::Erase, Rect(3.3f, 2.6f, 17.0f, 11.0f), 0.8f},
                                  {BrushMode::Erase, Rect(-4.0f, 20.5f, 13.0f, 19.0f), 1.0f},
                                  {BrushMode::Erase, Rect(0, 0, 7, 5), 1.0f},
                                  {BrushMode::Max, Rect(25.2f, -3.0f, 9.0f, 30.0f), 1.0f},
                                  {BrushMode::Max, Rect(1.5f, 1.5f, 3.0f, 3.0f), 0.6f}};
    for (const Case& c : cases) {
        // Mode and left edge together are unique to each case, so a failure message identifies
        // which one broke.
        SCOPED_TRACE(static_cast<int>(c.mode));
        SCOPED_TRACE(c.area.x);
        auto canvas = Texture::Create(32, 32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // For Max the alpha climbs by 8 per column, from 0 to 248, so the value the brush
                // has to beat differs across the canvas.
                canvas->SetPixel32(x, y, {10, 20, 30, static_cast<uint8_t>(c.mode == BrushMode::Max ? (x * 8) % 256 : 200)});
            }
        }
        auto before = Texture::Create(32, 32);
        // Stamp changes the canvas in place, so the expected values need a copy of the earlier
        // pixels.
        before->CopyFrom(*canvas);
        canvas->Stamp(*brush, c.area, c.mode, {1.0f, 1.0f, 1.0f, c.tintAlpha});
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const glm::u8vec4 was = before->GetPixel32(x, y);
                glm::u8vec4 want = was;
                // The half moves to the pixel's centre. In the first case x = 3 gives (3.5 - 3.3)
                // / 17, about 0.01 and covered, while x = 2 gives a negative u and stays
                // untouched.
                const float u = (static_cast<float>(x) + 0.5f - c.area.x) / c.area.width;
                const float v = (static_cast<float>(y) + 0.5f - c.area.y) / c.area.height;
                const glm::vec4 src = brush->Sample({u, v}) * glm::vec4(1.0f, 1.0f, 1.0f, c.tintAlpha);
                if (u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f && src.a > 0.0f) {
                    if (c.mode == BrushMode::Erase) {
                        // Erasing scales alpha only and keeps the colour: 200 under a source alpha
                        // of 0.5 becomes 100. Going through ToRgba32 applies the library's own
                        // rounding.
                        want.a = ToRgba32({0, 0, 0, (was.a / 255.0f) * (1.0f - std::clamp(src.a, 0.0f, 1.0f))}).a;
                    } else if (const uint8_t a = ToRgba32(src).a; a > was.a) {
                        if (was.a == 0) {
                            // A fully transparent pixel has no visible colour to keep, so it takes
                            // the brush's; otherwise only the alpha rises.
                            want = ToRgba32(src);
                        }
                        want.a = a;
                    }
                }
                // The assert ends the test at the first mismatch instead of reporting up to 1024
                // pixels per case.
                ASSERT_EQ(canvas->GetPixel32(x, y), want) << x << "," << y;
            }
        }
    }
}

TEST(GraphicsTest, TemporaryTargetsAreReusedCleared) {
    RenderTexturePool pool;
    auto a = pool.GetTemporary(64, 32);
    a->Fill(Red);
    pool.ReleaseTemporary(a);
    // Releasing twice must list the texture once; a second idle entry could hand the same target
    // to two users.
    pool.ReleaseTemporary(a);
    EXPECT_EQ(pool.IdleCount(), 1u);
    auto b = pool.GetTemporary(64, 32);
    EXPECT_EQ(a, b);
    // The red fill above makes leftover contents visible if reuse skipped the clearing.
    EXPECT_EQ(b->GetPixel32(3, 3).a, 0);
    auto c = pool.GetTemporary(16, 16);
    EXPECT_NE(c, b);
    EXPECT_EQ(pool.InUseCount(), 2u);
}

TEST(GraphicsTest, BrushBlitErasesWhereTheOffsetScalePutsIt) {
    auto target = Texture::Create(100, 100);
    Graphics::Clear(*target, {1.0f, 1.0f, 1.0f, 1.0f});
    Material brush("Hidden/ScratchBrushErase");
    // Lower-left corner at (0.1, 0.6), a quarter of the target wide and high.
    brush.SetVector("_OffsetScale", {0.1f, 0.6f, 4.0f, 4.0f});
    // The source is null, so the erased shape comes from the material alone. It spans 25 pixels
    // from (10, 60), which puts its centre at (22.5, 72.5).
    Graphics::Blit(nullptr, *target, &brush);
    EXPECT_EQ(target->GetPixel32(22, 72).a, 0) << "brush centre";
    EXPECT_EQ(target->GetPixel32(80, 20).a, 255) << "far away";
    // Measured from the top instead, the brush would span y = 15 to 40 and reach this pixel.
    EXPECT_EQ(target->GetPixel32(22, 20).a, 255) << "below the brush (y is up)";
}

TEST(GraphicsTest, CopyBlitDrawsTheSourceOverTheTarget) {
    auto source = RasterizeShapes(One(Shape::Box(Blue), 8, 8));
    auto target = Texture::Create(16, 16);
    Graphics::Blit(source.get(), *target, nullptr);
    EXPECT_EQ(target->GetPixel32(5, 5), glm::u8vec4(0, 0, 255, 255));
    Material tinted("UI/Default");
    tinted.SetColor("_Color", {1.0f, 1.0f, 1.0f, 0.0f});
    // Red replaces the blue from the first blit, so any colour the transparent draw added would
    // show.
    target->Fill(Red);
    Graphics::Blit(source.get(), *target, &tinted);
    EXPECT_EQ(target->GetPixel32(5, 5), glm::u8vec4(255, 0, 0, 255)) << "fully transparent tint leaves it";
}

} // namespace
} // namespace Platform
