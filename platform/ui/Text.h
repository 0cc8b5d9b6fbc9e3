#pragma once

#include "platform/render/TextStyle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

enum class VerticalWrapMode : uint8_t { Overflow, Truncate };

// A text block laid out in the element's rect by the fonts of the run (SDL_ttf, DejaVu Sans, with
// fallback fonts; fixed approximate metrics when no font file is there). Sizes are canvas units
// (scaled to pixels when drawn). Rich text understands <color=#RRGGBB>...</color> and <br>; the
// upper-case style shows the text in capitals (Latin and Cyrillic; markup is left alone). The size
// never adapts to the rect (no best fit). Preferred layout size: the unwrapped width, and the
// height at the rect's width.
class Text : public Graphic, public ILayoutElement {
public:
    Text();

    const std::string& GetText() const noexcept { return _text; }
    void SetText(std::string text);
    // What is drawn: the text, in capitals with the upper-case style.
    const std::string& DisplayText() const noexcept { return _display; }
    // The displayed text without markup.
    std::string PlainText() const;

    float FontSize() const noexcept { return _fontSize; }
    void SetFontSize(float size);
    TextAlign Alignment() const noexcept { return _alignment; }
    void SetAlignment(TextAlign alignment) noexcept { _alignment = alignment; }
    bool Wrapping() const noexcept { return _wrap; }
    void SetWrapping(bool wrap);
    VerticalWrapMode VerticalOverflow() const noexcept { return _vertical; }
    void SetVerticalOverflow(VerticalWrapMode mode) noexcept { _vertical = mode; }
    bool Bold() const noexcept { return _bold; }
    void SetBold(bool bold);
    bool UpperCase() const noexcept { return _upperCase; }
    void SetUpperCase(bool upper);
    bool RichText() const noexcept { return _richText; }
    void SetRichText(bool rich);
    float LineSpacing() const noexcept { return _lineSpacing; }
    void SetLineSpacing(float spacing);

    // Whether the fonts (with the fallbacks) can show every character; true when no font is loaded
    // (the check is skipped then).
    bool HasGlyphs() const;

    // The style used to measure (canvas units) and, scaled, to draw.
    TextStyle Style(float scale = 1.0f) const;

    void SetNativeSize() override;
    void Populate(DrawList& list, const UiDrawContext& context) override;

    float PreferredWidth() const override;
    float PreferredHeight() const override;

    // UTF-8 capitals of Latin (with Latin-1 letters) and Cyrillic; with `skipMarkup`, text
    // inside <...> is copied unchanged.
    static std::string ToUpper(std::string_view text, bool skipMarkup);

private:
    void Refresh();

    std::string _text;
    std::string _display;
    float _fontSize = 36.0f;
    TextAlign _alignment = TextAlign::UpperLeft;
    bool _wrap = true;
    VerticalWrapMode _vertical = VerticalWrapMode::Overflow;
    bool _bold = false;
    bool _upperCase = false;
    bool _richText = true;
    float _lineSpacing = 1.0f;
};

} // namespace Platform
