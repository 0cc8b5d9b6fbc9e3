#pragma once

#include "platform/render/Rect.h"
#include "platform/render/TextStyle.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace Platform {

// One coloured piece of a laid-out line.
struct TextRun {
    std::string text;
    glm::vec4 color{1.0f};
    // Offset from the line's left edge, pixels.
    float x = 0.0f;
    float width = 0.0f;
};

struct TextLine {
    std::vector<TextRun> runs;
    // Screen position of the line's left edge and its baseline-free box (y = bottom of the line).
    Rect rect;
};

// A text block laid out in a rectangle (y up). `bounds` encloses the lines actually placed.
struct TextLayout {
    std::vector<TextLine> lines;
    Rect bounds;
    float lineHeight = 0.0f;
    // The text without markup (what FindText compares with).
    std::string plainText;
};

// Font files and their metrics: measuring and laying out text the same way headless and
// windowed, so layouts and the recorded positions agree. Uses SDL_ttf (no window needed) with
// DejaVu Sans (Latin and Cyrillic) regular and bold, plus any fallback fonts added; without a
// font file it measures with fixed approximate metrics (0.55 em a character, 1.17 em a line)
// and IsLoaded() is false.
class FontLibrary {
public:
    static constexpr const char* DefaultRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* DefaultBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    explicit FontLibrary(std::string regularPath = DefaultRegularPath, std::string boldPath = DefaultBoldPath);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // A font file could be opened (opening SDL_ttf and the fonts if no text did yet).
    bool IsLoaded() const;
    // Fonts tried, in order, for characters the main font lacks (coverage checks only).
    void AddFallbackFont(std::string path);

    // Size of `text` laid out with `style`, wrapped at `maxWidth` when style.wrap (pass a huge
    // width for one line per paragraph).
    glm::vec2 Measure(const TextStyle& style, std::string_view text, float maxWidth = 1.0e9f);
    // Lays `text` out inside `rect` by the style's alignment and wrapping; reuses `out`'s storage.
    void Layout(const TextStyle& style, std::string_view text, const Rect& rect, TextLayout& out);
    // Width of one run without markup or wrapping.
    float RunWidth(const TextStyle& style, std::string_view run);
    float LineHeight(const TextStyle& style);

    // Whether the regular font or a fallback provides every character of `text` (markup
    // included as written). True when no font is loaded: the check is skipped then.
    bool HasGlyphs(std::string_view text) const;

    // Removes markup (when rich), "<br>" and "\n" become "\n".
    static std::string PlainText(std::string_view text, bool richText);

    // The SDL_ttf font for drawing; null when not loaded. Sizes are rounded to whole pixels.
    _TTF_Font* NativeFont(FontWeight weight, int pixelSize);

private:
    struct Parsed {
        std::string text;
        glm::vec4 color;
        bool lineBreak;
    };
    void Parse(std::string_view text, const TextStyle& style, std::vector<Parsed>& out) const;
    float WidthOf(_TTF_Font* font, float scale, std::string_view run) const;
    // Opens SDL_ttf and the fonts the first time any text needs them.
    void Open() const;
    void OpenFallback(const std::string& path) const;

    std::string _regularPath;
    std::string _boldPath;
    std::vector<std::string> _fallbackPaths;
    bool _fontFile = false;
    // Set by Open: a lazily filled cache of what the files give, so the checks stay const.
    mutable bool _opened = false;
    mutable bool _loaded = false;
    mutable bool _ttfInit = false;
    // (weight << 16 | size) -> font.
    std::unordered_map<uint32_t, _TTF_Font*> _fonts;
    // Fonts kept open for glyph checks (main regular first, then fallbacks).
    mutable std::vector<_TTF_Font*> _coverageFonts;
    std::vector<Parsed> _parsed;
    // Measured words per open font: a window built again measures the same words, and SDL_ttf
    // lays a word's glyphs out anew at every call.
    struct WordHash {
        using is_transparent = void;
        size_t operator()(std::string_view word) const noexcept { return std::hash<std::string_view>{}(word); }
    };
    mutable std::unordered_map<const _TTF_Font*, std::unordered_map<std::string, int, WordHash, std::equal_to<>>> _widths;
};

} // namespace Platform
