#pragma once

#include "platform/base/Decimal.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// How one currency is written: the culture it is taken from (an ICU locale name such as
// "en_US"), its symbol, its positive pattern and its number of decimals.
struct CurrencyFormat {
    std::string locale;
    std::string symbol;
    std::string pattern;
    int decimals = 2;

    // `value` in this format (the locale's separators and symbol position), rounded to the
    // currency's decimals.
    std::string Format(const Decimal& value) const;
};

// Culture data through ICU. The currency of an ISO 4217 code is written as the first locale in
// ICU's list of available locales whose region uses that currency (exact, case-sensitive match)
// writes it, whatever the device's own culture; found once per code and kept. Upper-casing
// follows a locale's rules.
class Culture {
public:
    // None: no locale of ICU's list uses `isoCode`.
    const CurrencyFormat* CurrencyFor(std::string_view isoCode);
    static std::string ToUpper(std::string_view text, std::string_view locale);

private:
    std::map<std::string, std::optional<CurrencyFormat>, std::less<>> _cache;
};

} // namespace Platform
