#pragma once

#include "platform/base/Decimal.h"

#include <string>

namespace Platform {
class Culture;
class FontLibrary;
class Text;
} // namespace Platform

namespace Veltrane::Core::Application::Servants::Purchase {

// One product's localized price as the store gave it.
class PriceInfo {
public:
    static constexpr const char* BuyLabel = "Buy";
    // The text system's settings, named by the error of a run without a default font.
    static constexpr const char* FontSettingsName = "FontLibrary";

    PriceInfo() : PriceInfo(Platform::Decimal(), std::string(), BuyLabel) {}
    PriceInfo(Platform::Decimal price, std::string isoCurrencyCode, std::string defaultLabel)
        : _price(price), _isoCurrencyCode(std::move(isoCurrencyCode)), _defaultLabel(std::move(defaultLabel)) {}

    Platform::Decimal Price() const noexcept { return _price; }
    const std::string& IsoCurrencyCode() const noexcept { return _isoCurrencyCode; }
    const std::string& DefaultLabel() const noexcept { return _defaultLabel; }

    // Price x multiplier in the currency's own format (the first culture whose region uses the
    // code), in capitals when the label's style says so; the default label when the code is empty
    // or no culture uses it; "4.99 EUR" when the fonts cannot draw the text. The fonts are those
    // of the label's UI system, or the game's own font without one (headless tools); without a
    // default font the fallback form is written and the error logged.
    std::string ToString(Platform::Culture& culture, const Platform::Text* label, Platform::Decimal multiplier) const;
    // The same with the given fonts.
    std::string ToString(Platform::Culture& culture, const Platform::Text* label, Platform::Decimal multiplier,
                         Platform::FontLibrary& fonts) const;
    std::string ToString(Platform::Culture& culture) const { return ToString(culture, nullptr, Platform::Decimal(1)); }

private:
    Platform::Decimal _price;
    std::string _isoCurrencyCode;
    std::string _defaultLabel;
};

} // namespace Veltrane::Core::Application::Servants::Purchase
