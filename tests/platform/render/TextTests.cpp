/*
 * Checks how text is measured, wrapped, aligned, split into coloured runs and clipped, largely by
 * comparing results with each other so that the real glyph sizes matter little. The fixture holds
 * a font library and a style; a test changes the style, then measures a string or has Layout fill
 * a TextLayout whose lines carry a rect and runs. Tests built on the fixture are skipped when no
 * font was loaded. One test stands apart and runs without font files, where sizes come from an
 * estimate and can be pinned to exact numbers.
 */
#include "platform/render/FontLibrary.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace Platform {
namespace {

class TextTest : public ::testing::Test {
protected:
    // A skip raised here keeps the test body from running, so a machine without the font reports
    // skipped tests instead of failures.
    void SetUp() override {
        if (!fonts.IsLoaded()) {
            GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
        }
    }
    FontLibrary fonts;
    // GoogleTest builds a new fixture object for each test, so a style changed by one test does
    // not reach the next.
    TextStyle style;
};

TEST_F(TextTest, MeasureGrowsWithTextAndFontSize) {
    style.fontSize = 20.0f;
    glm::vec2 a = fonts.Measure(style, "Play");
    glm::vec2 b = fonts.Measure(style, "Play again");
    EXPECT_GT(a.x, 20.0f);
    EXPECT_GT(b.x, a.x);
    // Both strings are one line long, so their heights must match exactly whatever letters they
    // hold.
    EXPECT_EQ(a.y, b.y);
    style.fontSize = 40.0f;
    glm::vec2 big = fonts.Measure(style, "Play");
    // Doubling the font size should double both dimensions; ratios from 1.85 to 2.15 pass, as
    // glyph metrics need not scale exactly.
    EXPECT_NEAR(big.x / a.x, 2.0f, 0.15f);
    EXPECT_NEAR(big.y / a.y, 2.0f, 0.15f);
}

TEST_F(TextTest, WrapsAtSpacesWithinTheWidth) {
    style.fontSize = 24.0f;
    float word = fonts.RunWidth(style, "alpha");
    TextLayout layout;
    // Room for two words but not three: "alpha beta" fits and adding " gamma" does not. Taking the
    // width from the font keeps this true without fixed sizes.
    Rect rect(0, 0, word * 2.5f, 500);
    fonts.Layout(style, "alpha beta gamma delta", rect, layout);
    ASSERT_EQ(layout.lines.size(), 2u);
    for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.rect.width, rect.width + 0.5f);
    }
    // The space at the break belongs to neither line: the first ends with "beta" and the second
    // starts with "gamma".
    EXPECT_EQ(layout.lines[0].runs.at(0).text, "alpha beta");
    EXPECT_EQ(layout.lines[1].runs.at(0).text, "gamma delta");
    style.wrap = false;
    // The layout object is reused, so Layout must replace the two earlier lines; appending would
    // give three here.
    fonts.Layout(style, "alpha beta gamma delta", rect, layout);
    EXPECT_EQ(layout.lines.size(), 1u);
}

TEST_F(TextTest, LongWordBreaksBetweenCharacters) {
    style.fontSize = 24.0f;
    TextLayout layout;
    // The extra unit keeps a rounding difference from pushing the third W out. With no space to
    // break at, eight letters then split as 3 + 3 + 2.
    Rect rect(0, 0, fonts.RunWidth(style, "WWW") + 1.0f, 500);
    fonts.Layout(style, "WWWWWWWW", rect, layout);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[0].runs[0].text, "WWW");
    EXPECT_EQ(layout.lines[2].runs[0].text, "WW");
}

// Where a one-line text lands in a 300x100 rect for each alignment.
struct AlignCase {
    const char* name;
    TextAlign align;
    int column; // 0 left, 1 centre, 2 right
    int row;    // 0 top, 1 middle, 2 bottom
};

// Joins the font fixture with a case value, so the skip for a missing font applies here too.
class AlignTest : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(AlignTest, PlacesTheLineInsideTheRect) {
    style.fontSize = 20.0f;
    style.align = GetParam().align;
    Rect rect(100, 200, 300, 100);
    TextLayout layout;
    fonts.Layout(style, "OK", rect, layout);
    ASSERT_EQ(layout.lines.size(), 1u);
    const Rect& line = layout.lines[0].rect;
    float xs[3] = {rect.x, rect.Center().x - line.width * 0.5f, rect.XMax() - line.width};
    float ys[3] = {rect.YMax() - line.height, rect.Center().y - line.height * 0.5f, rect.y};
    EXPECT_NEAR(line.x, xs[GetParam().column], 0.01f);
    EXPECT_NEAR(line.y, ys[GetParam().row], 0.01f);
}

// The lambda at the end turns the case name into the test name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    All, AlignTest,
    ::testing::Values(AlignCase{"UpperLeft", TextAlign::UpperLeft, 0, 0}, AlignCase{"UpperCenter", TextAlign::UpperCenter, 1, 0},
                      AlignCase{"UpperRight", TextAlign::UpperRight, 2, 0}, AlignCase{"MiddleLeft", TextAlign::MiddleLeft, 0, 1},
                      AlignCase{"MiddleCenter", TextAlign::MiddleCenter, 1, 1}, AlignCase{"MiddleRight", TextAlign::MiddleRight, 2, 1},
                      AlignCase{"LowerLeft", TextAlign::LowerLeft, 0, 2}, AlignCase{"LowerCenter", TextAlign::LowerCenter, 1, 2},
                      AlignCase{"LowerRight", TextAlign::LowerRight, 2, 2}),
    [](const ::testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

TEST_F(TextTest, RichTextColoursRunsAndBreaksLines) {
    // An alpha other than 1 shows whether a colour tag replaces the whole colour or only red,
    // green and blue.
    style.color = {1.0f, 1.0f, 1.0f, 0.5f};
    TextLayout layout;
    fonts.Layout(style, "Get <color=#00FF00>100</color> coins<br>now", Rect(0, 0, 1000, 500), layout);
    ASSERT_EQ(layout.lines.size(), 2u);
    const auto& runs = layout.lines[0].runs;
    // The colour tag cuts the line into the text before, inside and after it; the spaces around
    // the number stay with the outer runs.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Get ");
    EXPECT_EQ(runs[1].text, "100");
    EXPECT_EQ(runs[1].color, glm::vec4(0.0f, 1.0f, 0.0f, 0.5f)) << "markup colour keeps the style's alpha";
    EXPECT_EQ(runs[2].text, " coins");
    EXPECT_EQ(runs[2].color, style.color);
    EXPECT_GT(runs[1].x, runs[0].x);
    EXPECT_EQ(layout.lines[1].runs[0].text, "now");
    EXPECT_EQ(layout.plainText, "Get 100 coins\nnow");
}

TEST_F(TextTest, UnknownTagsStayAndPlainTextDropsOnlyMarkup) {
    // With the flag on, the colour tags vanish and the break becomes a newline, while a tag that
    // is not recognised stays as text. With it off, nothing is touched.
    EXPECT_EQ(FontLibrary::PlainText("<b>x</b><color=#112233>y</color><br>z", true), "<b>x</b>y\nz");
    EXPECT_EQ(FontLibrary::PlainText("<color=#112233>y</color>", false), "<color=#112233>y</color>");
    // A colour name is not accepted, so the opening tag stays as text, yet its closing tag is
    // still dropped.
    EXPECT_EQ(FontLibrary::PlainText("<color=red>y</color>", true), "<color=red>y");
}

TEST_F(TextTest, GlyphCoverageOfLatinCyrillicAndMissing) {
    EXPECT_TRUE(fonts.HasGlyphs("Play"));
    EXPECT_TRUE(fonts.HasGlyphs("Играть сейчас"));
    EXPECT_FALSE(fonts.HasGlyphs("\xE6\xBC\xA2")) << "a CJK ideograph";
}

TEST_F(TextTest, VerticalClipDropsLinesBelowTheRect) {
    style.clipVertical = true;
    float lh = fonts.LineHeight(style);
    TextLayout layout;
    // Four lines go into a rect two line heights tall, so "c" and "d" are dropped.
    fonts.Layout(style, "a<br>b<br>c<br>d", Rect(0, 0, 500, lh * 2.0f), layout);
    EXPECT_EQ(layout.lines.size(), 2u);
}

TEST(TextWithoutFontTest, MeasuresApproximatelyAndSkipsCoverage) {
    // Built without the fixture, which would skip on a missing font. Paths that lead nowhere must
    // leave the library unloaded but usable.
    FontLibrary none("/nonexistent/font.ttf", "/nonexistent/bold.ttf");
    EXPECT_FALSE(none.IsLoaded());
    TextStyle style;
    style.fontSize = 10.0f;
    glm::vec2 size = none.Measure(style, "abcd");
    // At size 10 the estimate is 5.5 for each character, so 4 characters give 22, and one line is
    // 11.7 high.
    EXPECT_NEAR(size.x, 4 * 5.5f, 1e-3f);
    EXPECT_NEAR(size.y, 11.7f, 1e-3f);
    // With no font to ask, coverage cannot be judged, so a character that the real font lacks
    // counts as present.
    EXPECT_TRUE(none.HasGlyphs("\xE6\xBC\xA2"));
    EXPECT_EQ(none.NativeFont(FontWeight::Regular, 10), nullptr);
}

} // namespace
} // namespace Platform
