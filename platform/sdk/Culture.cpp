/*
 * Finds how a currency is written by searching ICU's locales, formats decimal amounts in that
 * style and upper-cases text by locale rules. A lookup result is cached per code and keeps the
 * locale name, from which formatting builds a fresh ICU formatter on each call.
 */
#include "platform/sdk/Culture.h"

#include "platform/base/Log.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/ucurr.h>
#include <unicode/unistr.h>

#include <memory>

namespace Platform {

namespace {

std::string Utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::unique_ptr<icu::NumberFormat> CurrencyFormatter(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createCurrencyInstance(locale, status));
    if (U_FAILURE(status)) {
        return nullptr;
    }
    return format;
}

// Walks the locales in ICU's order and returns the first match that yields a decimal formatter, so
// the result depends on that order. A code that isn't three characters long is turned away before
// the walk.
std::optional<CurrencyFormat> Find(std::string_view isoCode) {
    if (isoCode.size() != 3) {
        return std::nullopt;
    }
    int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    for (int32_t i = 0; i < count; ++i) {
        const icu::Locale& locale = locales[i];
        if (locale.getCountry()[0] == '\0') {
            continue; // a neutral culture has no region, so no currency
        }
        UErrorCode status = U_ZERO_ERROR;
        // Room for a three-letter code and its terminator.
        UChar code[4] = {};
        ucurr_forLocale(locale.getName(), code, 4, &status);
        if (U_FAILURE(status) || icu::UnicodeString(code, 3) != icu::UnicodeString::fromUTF8(std::string(isoCode))) {
            continue;
        }
        std::unique_ptr<icu::NumberFormat> format = CurrencyFormatter(locale);
        auto* decimal = dynamic_cast<icu::DecimalFormat*>(format.get());
        if (decimal == nullptr) {
            continue;
        }
        CurrencyFormat found;
        found.locale = locale.getName();
        found.symbol = Utf8(decimal->getDecimalFormatSymbols()->getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol));
        icu::UnicodeString pattern;
        decimal->toPattern(pattern);
        found.pattern = Utf8(pattern);
        found.decimals = decimal->getMaximumFractionDigits();
        return found;
    }
    return std::nullopt;
}

} // namespace

std::string CurrencyFormat::Format(const Decimal& value) const {
    std::unique_ptr<icu::NumberFormat> format = CurrencyFormatter(icu::Locale(locale.c_str()));
    if (!format) {
        return value.ToString();
    }
    // Ties go to the even neighbour: with two decimals, 0.125 becomes 0.12 and 0.135 becomes 0.14.
    format->setRoundingMode(icu::NumberFormat::kRoundHalfEven);
    UErrorCode status = U_ZERO_ERROR;
    // Through the decimal text, so no binary rounding creeps in.
    const std::string digits = value.ToString();
    icu::Formattable number(digits, status);
    icu::UnicodeString out;
    icu::FieldPosition position;
    format->format(number, out, position, status);
    // On failure the caller still gets the plain number, without symbol or locale separators.
    if (U_FAILURE(status)) {
        Log::Warning("A price could not be formatted for " + locale + ".");
        return value.ToString();
    }
    return Utf8(out);
}

// Misses are cached too, as an empty optional, so an unknown code costs one walk. The returned
// pointer stays valid while this object lives, since map entries don't move when others are added
// and none are removed here.
const CurrencyFormat* Culture::CurrencyFor(std::string_view isoCode) {
    auto found = _cache.find(isoCode);
    if (found == _cache.end()) {
        found = _cache.emplace(std::string(isoCode), Find(isoCode)).first;
    }
    return found->second ? &*found->second : nullptr;
}

std::string Culture::ToUpper(std::string_view text, std::string_view locale) {
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(std::string(text));
    unicode.toUpper(icu::Locale(std::string(locale).c_str()));
    return Utf8(unicode);
}

} // namespace Platform
