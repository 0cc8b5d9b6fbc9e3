/*
 * Keeps the source string and a display string derived from it, and measures and draws the latter.
 * Refresh rebuilds the display string when the text, the capitals setting or the rich text setting
 * changes; other style setters here only mark the layout dirty. Measuring and drawing both take
 * their settings from Style, so the preferred size matches what is drawn, apart from scale.
 */
#include "platform/ui/Text.h"

#include "platform/render/FontLibrary.h"
#include "platform/ui/UiSystem.h"

#include <cstdint>

namespace Platform {

namespace {

// Null when no UI system is current; the callers then fall back to a size of zero or skip the
// glyph check.
FontLibrary* FontsOrNull() {
    if (UiSystem* system = UiSystem::TryCurrent()) {
        return &system->Fonts();
    }
    return nullptr;
}

// Packs the code point into the shortest UTF-8 form, six bits per trailing byte: 0x416 becomes D0
// 96.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

uint32_t Upper(uint32_t cp) {
    if (cp >= 'a' && cp <= 'z') {
        return cp - 32;
    }
    // Latin-1 letters (not the division sign, not y with diaeresis).
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) {
        return cp - 32;
    }
    // Cyrillic а..я and ѐ..џ.
    if (cp >= 0x430 && cp <= 0x44F) {
        return cp - 32;
    }
    if (cp >= 0x450 && cp <= 0x45F) {
        // This block lies 80 above its capitals, not 32: 0x450 maps to 0x400.
        return cp - 80;
    }
    return cp;
}

} // namespace

std::string Text::ToUpper(std::string_view text, bool skipMarkup) {
    std::string out;
    // Enough for the whole result, since no mapping in Upper needs more bytes than the letter it
    // replaces.
    out.reserve(text.size());
    bool inTag = false;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (skipMarkup && c == '<') {
            inTag = true;
        }
        // Inside a tag bytes are copied one by one without decoding, so multi-byte characters
        // there also stay unchanged.
        if (inTag || c < 0x80) {
            out.push_back(inTag ? static_cast<char>(c) : static_cast<char>(Upper(c)));
            if (c == '>') {
                inTag = false;
            }
            ++i;
            continue;
        }
        // Decode one UTF-8 sequence; anything malformed is copied as it is.
        size_t length = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A stray continuation byte, or a sequence cut off by the end of the text, must not be
        // read past the end.
        if (length == 1 || i + length > text.size()) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        // Strips the length marker from the lead byte; each trailing byte then adds six bits. C3
        // A9 gives 3, then 0xE9, which Upper turns into 0xC9, written as C3 89.
        uint32_t cp = length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (size_t k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        // Only the lead byte is skipped, so a valid character right after a broken sequence is
        // still found and capitalised.
        if (!ok) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        AppendUtf8(out, Upper(cp));
        i += length;
    }
    return out;
}

Text::Text() { SetColor(Color(0.196f, 0.196f, 0.196f, 1.0f)); }

void Text::Refresh() {
    // The rich text flag decides whether <...> counts as markup to leave alone, which is why
    // SetRichText also comes through here.
    _display = _upperCase ? ToUpper(_text, _richText) : _text;
    SetLayoutDirty();
}

void Text::SetText(std::string text) {
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    Refresh();
}

std::string Text::PlainText() const { return FontLibrary::PlainText(_display, _richText); }

void Text::SetFontSize(float size) {
    if (size == _fontSize) {
        return;
    }
    _fontSize = size;
    SetLayoutDirty();
}

void Text::SetWrapping(bool wrap) {
    _wrap = wrap;
    SetLayoutDirty();
}

void Text::SetBold(bool bold) {
    _bold = bold;
    SetLayoutDirty();
}

void Text::SetUpperCase(bool upper) {
    if (upper == _upperCase) {
        return;
    }
    _upperCase = upper;
    Refresh();
}

void Text::SetRichText(bool rich) {
    if (rich == _richText) {
        return;
    }
    _richText = rich;
    Refresh();
}

void Text::SetLineSpacing(float spacing) {
    _lineSpacing = spacing;
    SetLayoutDirty();
}

bool Text::HasGlyphs() const {
    FontLibrary* fonts = FontsOrNull();
    return !fonts || fonts->HasGlyphs(_display);
}

// Only the font size is scaled; line spacing is passed on as set. The colour is the component's
// own, which Populate replaces with the colour for its draw context.
TextStyle Text::Style(float scale) const {
    TextStyle style;
    style.fontSize = _fontSize * scale;
    style.align = _alignment;
    style.weight = _bold ? FontWeight::Bold : FontWeight::Regular;
    style.wrap = _wrap;
    style.richText = _richText;
    style.lineSpacing = _lineSpacing;
    style.clipVertical = _vertical == VerticalWrapMode::Truncate;
    const Color& c = GetColor();
    style.color = glm::vec4(c.r, c.g, c.b, c.a);
    return style;
}

float Text::PreferredWidth() const {
    FontLibrary* fonts = FontsOrNull();
    if (!fonts || _display.empty()) {
        return 0.0f;
    }
    TextStyle style = Style();
    // Wrapping is turned off so the result doesn't depend on the rect's current width.
    style.wrap = false;
    return fonts->Measure(style, _display).x;
}

float Text::PreferredHeight() const {
    FontLibrary* fonts = FontsOrNull();
    if (!fonts || _display.empty()) {
        return 0.0f;
    }
    const float width = GetRectTransform().GetRect().width;
    // Without wrapping, or before the rect has a width, a huge limit stands in so that the width
    // doesn't break lines.
    return fonts->Measure(Style(), _display, _wrap && width > 0.0f ? width : 1.0e9f).y;
}

void Text::SetNativeSize() {
    RectTransform& rect = GetRectTransform();
    // With both anchors at one point the size delta is the size itself, not an addition to a
    // stretched span.
    rect.SetAnchorMax(rect.AnchorMin());
    // The width has to be set first, because PreferredHeight wraps at the rect's current width.
    rect.SetSizeDelta(glm::vec2(PreferredWidth(), 0.0f));
    rect.SetSizeDelta(glm::vec2(rect.SizeDelta().x, PreferredHeight()));
}

void Text::Populate(DrawList& list, const UiDrawContext& context) {
    const ScreenPlacement placement = Place(GetRectTransform().GetRect(), context);
    TextStyle style = Style(placement.scale);
    style.color = DrawColor(context);
    DrawItem& item = list.AddText(placement.rect, _display, style);
    Finish(item, placement);
    // The item is added even when there is nothing to see, and only marked invisible. The alpha
    // tested is that of the final draw colour.
    item.visible = style.color.a > 0.001f && !_display.empty();
}

} // namespace Platform
