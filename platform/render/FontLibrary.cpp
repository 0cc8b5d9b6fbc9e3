/*
 * Turns marked-up text into positioned, coloured lines and answers width and glyph-coverage
 * questions, using SDL_ttf metrics or fixed ratios when no font is open. Layout drives the main
 * path: Parse splits markup into coloured parts and line breaks, WidthOf measures the words, which
 * are packed into lines, and the lines are then placed in the rectangle. Measure runs the same
 * path and reduces the result to a size. The font stack starts through Open on first need, and
 * fonts opened on the way stay open until the destructor, so cached pointers remain valid.
 */
#include "platform/render/FontLibrary.h"

#include "platform/base/Hex.h"
#include "platform/base/Log.h"
#include "platform/sdl/SdlLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Platform {

namespace {

constexpr float ApproxCharWidth = 0.55f;
constexpr float ApproxLineHeight = 1.17f;
constexpr int MinPixelSize = 1;
constexpr int MaxPixelSize = 512;

bool FileExists(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        return false;
    }
    std::fclose(f);
    return true;
}

// Rounds halves away from zero, then clamps: 12.5 gives 13, and 0 or a negative size gives 1.
int PixelSize(float fontSize) { return std::clamp(static_cast<int>(std::lround(fontSize)), MinPixelSize, MaxPixelSize); }

// Next code point of UTF-8 text at `i` (advances `i`); malformed bytes read as U+FFFD.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    auto b = static_cast<uint8_t>(s[i]);
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
    // start a sequence. For example 0xD0 0x9F has one continuation byte and decodes to (0x10 << 6)
    // | 0x1F = U+041F.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // Also catches a sequence cut off by the end of the text. Skipping just one byte on bad input
    // guarantees progress, so loops over the text end.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = extra == 0 ? b : (b & (0x3Fu >> extra));
    for (int k = 1; k <= extra; ++k) {
        auto c = static_cast<uint8_t>(s[i + static_cast<size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3Fu);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

size_t CodePointCount(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) {
        NextCodePoint(s, i);
        ++n;
    }
    return n;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(std::string_view s, glm::vec4& out) {
    if (s.size() != 7 && s.size() != 9) {
        return false;
    }
    if (s[0] != '#') {
        return false;
    }
    // Alpha starts at 1, so the seven-character form, whose loop fills only three channels, is
    // opaque. `out` is written only once every digit pair has parsed.
    float ch[4] = {0, 0, 0, 1};
    for (size_t k = 0; k * 2 + 1 < s.size(); ++k) {
        const int value = Hex::ByteValue(s[1 + k * 2], s[2 + k * 2]);
        if (value < 0) {
            return false;
        }
        ch[k] = static_cast<float>(value) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

} // namespace

FontLibrary::FontLibrary(std::string regularPath, std::string boldPath)
    : _regularPath(std::move(regularPath)), _boldPath(std::move(boldPath)) {
    _fontFile = FileExists(_regularPath);
    if (!_fontFile) {
        Log::Warning("Font file not found: " + _regularPath + "; text is measured approximately");
        return;
    }
    if (!FileExists(_boldPath)) {
        // An empty bold path tells NativeFont to embolden the regular font instead.
        _boldPath.clear();
    }
}

// SDL_ttf and the fonts are opened when text is first measured, drawn or checked, so a run that
// shows no text never loads the font stack.
void FontLibrary::Open() const {
    if (_opened) {
        return;
    }
    // Set before anything can fail, so a failed start is logged once and not retried at each
    // measurement.
    _opened = true;
    if (!_fontFile) {
        return;
    }
    std::string why;
    if (!SdlLibrary::OpenTtf(&why)) {
        Log::Warning("SDL_ttf could not start: " + why);
        return;
    }
    if (Ttf().Init() != 0) {
        Log::Warning(std::string("SDL_ttf could not start: ") + Sdl().GetError());
        return;
    }
    // Records that Init succeeded: the destructor pairs it with Quit, and AddFallbackFont uses it
    // to know that fonts can be opened at once.
    _ttfInit = true;
    // This font serves the glyph checks, where the size does not matter; drawing sizes are opened
    // separately by NativeFont. Only the regular font decides `_loaded`, a fallback does not.
    if (TTF_Font* probe = Ttf().OpenFont(_regularPath.c_str(), 16)) {
        _coverageFonts.push_back(probe);
        _loaded = true;
    } else {
        Log::Warning("Font could not be opened: " + _regularPath + ": " + Sdl().GetError());
    }
    for (const std::string& path : _fallbackPaths) {
        OpenFallback(path);
    }
}

void FontLibrary::OpenFallback(const std::string& path) const {
    if (TTF_Font* f = Ttf().OpenFont(path.c_str(), 16)) {
        _coverageFonts.push_back(f);
    } else {
        Log::Warning("Fallback font could not be opened: " + path);
    }
}

bool FontLibrary::IsLoaded() const {
    Open();
    return _loaded;
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before Quit shuts the library down.
    for (auto& [key, font] : _fonts) {
        Ttf().CloseFont(font);
    }
    for (TTF_Font* font : _coverageFonts) {
        Ttf().CloseFont(font);
    }
    if (_ttfInit) {
        Ttf().Quit();
    }
}

void FontLibrary::AddFallbackFont(std::string path) {
    _fallbackPaths.push_back(std::move(path));
    // Before SDL_ttf has started the path just waits in the list, and Open picks it up.
    if (_ttfInit) {
        OpenFallback(_fallbackPaths.back());
    }
}

TTF_Font* FontLibrary::NativeFont(FontWeight weight, int pixelSize) {
    Open();
    if (!_loaded) {
        return nullptr;
    }
    // Clamping also protects the key below: a size of at most 512 fits in the low 16 bits and
    // cannot run into the weight.
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    uint32_t key = (static_cast<uint32_t>(weight) << 16) | static_cast<uint32_t>(pixelSize);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) {
        return it->second;
    }
    bool bold = weight == FontWeight::Bold;
    const std::string& path = bold && !_boldPath.empty() ? _boldPath : _regularPath;
    TTF_Font* font = Ttf().OpenFont(path.c_str(), pixelSize);
    if (font && bold && _boldPath.empty()) {
        Ttf().SetFontStyle(font, TTF_STYLE_BOLD);
    }
    // A null from a failed open is cached too, so the file is not tried again for that weight and
    // size; text there is measured with the approximate ratios.
    _fonts.emplace(key, font);
    return font;
}

// Must recognise exactly the tags that Parse does, or the plain text would differ from what is
// laid out. Unknown tags and a '<' without '>' stay as written: "<color=#FF0000>Hi</color><b>"
// gives "Hi<b>".
std::string FontLibrary::PlainText(std::string_view text, bool richText) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (richText && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                glm::vec4 ignored;
                if (tag == "br") {
                    out.push_back('\n');
                    i = close + 1;
                    continue;
                }
                if (tag == "/color" || (tag.starts_with("color=") && ParseHexColor(tag.substr(6), ignored))) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

void FontLibrary::Parse(std::string_view text, const TextStyle& style, std::vector<Parsed>& out) const {
    out.clear();
    glm::vec4 stack[8];
    int depth = 0;
    glm::vec4 color = style.color;
    // Reads `color` by reference, so the text before a tag must be appended before the tag changes
    // the colour. Neighbouring pieces of equal colour merge into one part, but never across a line
    // break.
    auto append = [&](std::string_view piece) {
        if (piece.empty()) {
            return;
        }
        if (!out.empty() && !out.back().lineBreak && out.back().color == color) {
            out.back().text.append(piece.data(), piece.size());
        } else {
            out.push_back(Parsed{std::string(piece), color, false});
        }
    };
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            append(text.substr(start, i - start));
            out.push_back(Parsed{{}, color, true});
            start = ++i;
            continue;
        }
        if (style.richText && c == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                glm::vec4 parsed;
                bool known = true;
                if (tag == "br") {
                    append(text.substr(start, i - start));
                    out.push_back(Parsed{{}, color, true});
                } else if (tag == "/color") {
                    append(text.substr(start, i - start));
                    if (depth > 0) {
                        color = stack[--depth];
                    }
                } else if (tag.starts_with("color=") && ParseHexColor(tag.substr(6), parsed)) {
                    append(text.substr(start, i - start));
                    if (depth < 8) {
                        stack[depth++] = color;
                    }
                    // Markup colours keep the style's alpha.
                    color = glm::vec4(glm::vec3(parsed), parsed.a * style.color.a);
                } else {
                    // An unknown tag leaves `start` where it was, so its characters become part of
                    // the surrounding text.
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    start = i;
                    continue;
                }
            }
        }
        ++i;
    }
    append(text.substr(start));
}

float FontLibrary::WidthOf(TTF_Font* font, float scale, std::string_view run) const {
    if (run.empty()) {
        return 0.0f;
    }
    if (!font) {
        // Counts code points, not bytes, so Cyrillic is not measured double: four characters at
        // size 20 give 4 * 0.55 * 20 = 44 pixels.
        return static_cast<float>(CodePointCount(run)) * ApproxCharWidth * scale;
    }
    // Keyed by the font pointer, which already stands for one weight and size, so `scale` plays no
    // part here.
    auto& words = _widths[font];
    if (auto known = words.find(run); known != words.end()) {
        return static_cast<float>(known->second);
    }
    // Counters and timers make new words all the time: the table starts over past a bound.
    constexpr size_t MaxWords = 4096;
    if (words.size() >= MaxWords) {
        words.clear();
    }
    int w = 0;
    int h = 0;
    // SDL_ttf needs a null-terminated string, which a view into a longer text is not; the copy
    // then becomes the table's key.
    std::string s(run);
    Ttf().SizeUTF8(font, s.c_str(), &w, &h);
    words.emplace(std::move(s), w);
    return static_cast<float>(w);
}

float FontLibrary::RunWidth(const TextStyle& style, std::string_view run) {
    int size = PixelSize(style.fontSize);
    return WidthOf(NativeFont(style.weight, size), static_cast<float>(size), run);
}

float FontLibrary::LineHeight(const TextStyle& style) {
    int size = PixelSize(style.fontSize);
    TTF_Font* font = NativeFont(style.weight, size);
    float base = font ? static_cast<float>(Ttf().FontLineSkip(font)) : ApproxLineHeight * static_cast<float>(size);
    // A negative spacing counts as 0, so later lines never climb above earlier ones.
    return base * std::max(style.lineSpacing, 0.0f);
}

glm::vec2 FontLibrary::Measure(const TextStyle& style, std::string_view text, float maxWidth) {
    TextLayout layout;
    // The zero height switches off vertical clipping in Layout, so every line is counted. Empty
    // text still measures one line high.
    Layout(style, text, Rect(0.0f, 0.0f, maxWidth, 0.0f), layout);
    float width = 0.0f;
    for (const TextLine& line : layout.lines) {
        width = std::max(width, line.rect.width);
    }
    return {width, layout.lineHeight * static_cast<float>(layout.lines.size())};
}

// Works in two passes: words are packed into lines with widths only, then the lines get positions,
// since alignment needs each line's width and the number of lines. The parts live in the member
// `_parsed`, so two layouts on one library must not overlap.
void FontLibrary::Layout(const TextStyle& style, std::string_view text, const Rect& rect, TextLayout& out) {
    int size = PixelSize(style.fontSize);
    TTF_Font* font = NativeFont(style.weight, size);
    const float scale = static_cast<float>(size);
    const float lineHeight = LineHeight(style);
    const float maxWidth = style.wrap ? std::max(rect.width, 1.0f) : 1.0e9f;
    const float spaceWidth = WidthOf(font, scale, " ");

    Parse(text, style, _parsed);
    out.lines.clear();
    out.lineHeight = lineHeight;
    out.plainText = PlainText(text, style.richText);

    TextLine current;
    float lineWidth = 0.0f;
    int pendingSpaces = 0;
    glm::vec4 spaceColor = style.color;
    auto addPiece = [&](std::string_view piece, const glm::vec4& color, float width) {
        if (!current.runs.empty() && current.runs.back().color == color) {
            current.runs.back().text.append(piece.data(), piece.size());
            current.runs.back().width = lineWidth + width - current.runs.back().x;
        } else {
            current.runs.push_back(TextRun{std::string(piece), color, lineWidth, width});
        }
        lineWidth += width;
    };
    auto finishLine = [&]() {
        current.rect.width = lineWidth;
        out.lines.push_back(std::move(current));
        current = TextLine{};
        lineWidth = 0.0f;
        // Spaces still pending at a line's end are dropped, so they neither count in its width nor
        // indent the next line.
        pendingSpaces = 0;
    };

    // Words are runs of non-space characters, possibly in several colours.
    struct Piece {
        // Views into `_parsed`, which must stay unchanged until the word is flushed.
        std::string_view text;
        glm::vec4 color;
        float width;
    };
    std::vector<Piece> word;
    float wordWidth = 0.0f;
    auto flushWord = [&]() {
        if (word.empty()) {
            return;
        }
        float spaces = current.runs.empty() ? 0.0f : spaceWidth * static_cast<float>(pendingSpaces);
        float needed = spaces + wordWidth;
        // The spaces count towards the fit: with a limit of 100, a line of 70, a space of 5 and a
        // word of 30 need 105, so the word moves to a new line and the space disappears.
        if (!current.runs.empty() && lineWidth + needed > maxWidth) {
            finishLine();
        }
        if (!current.runs.empty()) {
            for (int k = 0; k < pendingSpaces; ++k) {
                addPiece(" ", spaceColor, spaceWidth);
            }
        }
        pendingSpaces = 0;
        for (const Piece& p : word) {
            if (lineWidth + p.width <= maxWidth || !style.wrap) {
                addPiece(p.text, p.color, p.width);
                continue;
            }
            // A word longer than the line: break it between characters.
            std::string_view rest = p.text;
            while (!rest.empty()) {
                size_t fit = 0;
                size_t i = 0;
                while (i < rest.size()) {
                    size_t next = i;
                    NextCodePoint(rest, next);
                    // On an empty line the first character is accepted even when it is too wide;
                    // without that, a very narrow rectangle would loop forever. With a limit of 25
                    // and characters 10 wide, "abcde" becomes "ab", "cd" and "e".
                    if (lineWidth + WidthOf(font, scale, rest.substr(0, next)) > maxWidth && (fit > 0 || !current.runs.empty())) {
                        break;
                    }
                    fit = next;
                    i = next;
                }
                // Nothing fits behind what the line already holds, so retry on an empty one.
                if (fit == 0) {
                    finishLine();
                    continue;
                }
                addPiece(rest.substr(0, fit), p.color, WidthOf(font, scale, rest.substr(0, fit)));
                rest.remove_prefix(fit);
                // The last fragment leaves its line open, so following text can continue on it.
                if (!rest.empty()) {
                    finishLine();
                }
            }
        }
        word.clear();
        wordWidth = 0.0f;
    };

    // A change of part does not end a word; only a space or a line break does. A word with a
    // coloured half therefore wraps as a whole.
    for (const Parsed& part : _parsed) {
        if (part.lineBreak) {
            flushWord();
            finishLine();
            continue;
        }
        std::string_view s = part.text;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == ' ') {
                flushWord();
                if (pendingSpaces == 0) {
                    spaceColor = part.color;
                }
                ++pendingSpaces;
                ++i;
                continue;
            }
            size_t j = i;
            while (j < s.size() && s[j] != ' ') {
                ++j;
            }
            std::string_view piece = s.substr(i, j - i);
            float w = WidthOf(font, scale, piece);
            word.push_back(Piece{piece, part.color, w});
            wordWidth += w;
            i = j;
        }
    }
    flushWord();
    // Closes the last open line and gives empty text its one line. A break at the very end adds no
    // further line: "a\n" has one, "a\n\nb" has three.
    if (!current.runs.empty() || out.lines.empty() || pendingSpaces > 0) {
        finishLine();
    }

    // Place the lines.
    const float total = lineHeight * static_cast<float>(out.lines.size());
    // The alignment value is read as a row-major 3 by 3 grid: the remainder picks left, centre or
    // right, the quotient top, middle or bottom, so 4 is the very centre.
    int h = static_cast<int>(style.align) % 3;
    int v = static_cast<int>(style.align) / 3;
    // With y up, `top` is the block's upper edge. Two lines of 20 centred in a rectangle at y 100,
    // height 50, give 100 + 25 + 20 = 145, so the lines sit at 125 and 105.
    float top = v == 0 ? rect.YMax() : v == 1 ? rect.y + rect.height * 0.5f + total * 0.5f : rect.y + total;
    glm::vec2 lo(1e30f);
    glm::vec2 hi(-1e30f);
    size_t kept = 0;
    for (size_t k = 0; k < out.lines.size(); ++k) {
        TextLine& line = out.lines[k];
        float y = top - lineHeight * static_cast<float>(k + 1);
        // Half a pixel of overhang is tolerated. Later lines are no higher, so the first one out
        // ends the loop; the kept lines are not realigned, as `top` was computed from all of them.
        if (style.clipVertical && rect.height > 0.0f && y < rect.y - 0.5f) {
            break;
        }
        float x = h == 0 ? rect.x : h == 1 ? rect.x + (rect.width - line.rect.width) * 0.5f : rect.XMax() - line.rect.width;
        line.rect = Rect(x, y, line.rect.width, lineHeight);
        lo = glm::min(lo, line.rect.Min());
        hi = glm::max(hi, line.rect.Max());
        ++kept;
    }
    out.lines.resize(kept);
    // With no line kept, `lo` and `hi` still hold their inverted start values, hence the empty
    // rectangle at the corner.
    out.bounds = kept > 0 ? Rect::MinMax(lo, hi) : Rect(rect.x, rect.y, 0.0f, 0.0f);
}

bool FontLibrary::HasGlyphs(std::string_view text) const {
    Open();
    if (_coverageFonts.empty()) {
        return true;
    }
    for (size_t i = 0; i < text.size();) {
        // Malformed bytes arrive as U+FFFD, so they pass only if some font provides that
        // character.
        uint32_t cp = NextCodePoint(text, i);
        if (cp == '\n' || cp == '\r' || cp == '\t') {
            continue;
        }
        bool found = false;
        for (TTF_Font* f : _coverageFonts) {
            if (Ttf().GlyphIsProvided32(f, cp)) {
                found = true;
                break;
            }
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

} // namespace Platform
