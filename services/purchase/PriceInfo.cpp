#include "services/purchase/PriceInfo.h"

#include "platform/base/Log.h"
#include "platform/render/FontLibrary.h"
#include "platform/sdk/Culture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace Veltrane::Core::Application::Servants::Purchase {

namespace {

// The game's font, for formatting where the run has no text system (headless tools).
Platform::FontLibrary& GameFonts() {
    static Platform::FontLibrary fonts;
    return fonts;
}

} // namespace

std::string PriceInfo::ToString(Platform::Culture& culture, const Platform::Text* label, Platform::Decimal multiplier) const {
    // The label's own UI system measures as it will draw; no label, or one under no canvas, is
    // measured with the game's font.
    Platform::UiSystem* ui = label != nullptr ? Platform::Canvas::SystemOf(*label) : nullptr;
    return ToString(culture, label, multiplier, ui != nullptr ? ui->Fonts() : GameFonts());
}

std::string PriceInfo::ToString(Platform::Culture& culture, const Platform::Text* label, Platform::Decimal multiplier,
                                Platform::FontLibrary& fonts) const {
    if (_isoCurrencyCode.empty()) {
        return _defaultLabel;
    }
    const Platform::CurrencyFormat* format = culture.CurrencyFor(_isoCurrencyCode);
    if (format == nullptr) {
        return _defaultLabel;
    }
    const Platform::Decimal value = _price * multiplier;
    std::string text = format->Format(value);
    if (label != nullptr && label->UpperCase()) {
        text = Platform::Culture::ToUpper(text, format->locale);
    }
    const std::string fallback = Platform::Decimal::Round(value, 2).ToString() + " " + _isoCurrencyCode;
    // A label draws with the fonts of the run; without a label, the default font decides, and
    // without one the fallback form is the safe text.
    if (!fonts.IsLoaded()) {
        if (label == nullptr) {
            Platform::Log::Error(std::string("[Price] You must select default font asset in ") + FontSettingsName);
            return fallback;
        }
        return text;
    }
    return fonts.HasGlyphs(text) ? text : fallback;
}

} // namespace Veltrane::Core::Application::Servants::Purchase
