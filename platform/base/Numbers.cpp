/*
 * Turns numbers into text and text back into numbers. A value first becomes a Digits record of
 * sign, significant digits and a power of ten; a writer then lays those digits out in general,
 * fixed or scientific form. The layout writers put characters at `out` and return the new end
 * without a terminating zero, so the caller must supply enough room. Parsing goes the other way
 * through from_chars, with tighter rules on what counts as a number, and leaves the output
 * variable untouched on failure.
 */
#include "platform/base/Numbers.h"

#include "platform/base/NumberDigits.h"

#include <algorithm>
#include <cstring>

namespace Platform {

namespace NumberDigits {

namespace {

// Reads to_chars scientific output "[-]d[.ddd]e[+-]xx".
Digits FromScientific(const char* text, const char* end) {
    Digits result;
    const char* p = text;
    if (*p == '-') {
        result.negative = true;
        ++p;
    }
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.') {
            // Leading zeros are skipped, so zero itself ends up with no digits.
            if (result.count > 0 || *p != '0') {
                result.d[result.count++] = *p;
            }
        }
    }
    int exponent = 0;
    if (p < end) {
        ++p;
        // from_chars accepts a minus sign but not a plus, so the plus is stepped over by hand.
        if (p < end && *p == '+') {
            ++p;
        }
        std::from_chars(p, end, exponent);
    }
    while (result.count > 0 && result.d[result.count - 1] == '0') {
        --result.count;
    }
    // The text has one digit before the point but Digits has none, hence the + 1: "1.25e+03"
    // becomes digits 125 with exponent 4, that is 0.125 x 10^4.
    result.exponent = result.count == 0 ? 0 : exponent + 1;
    return result;
}

template <class F>
Digits FromBinary(F value, int precision) {
    Digits result;
    // NaN is the one value that differs from itself.
    if (value != value) {
        result.nan = true;
        return result;
    }
    if (value == std::numeric_limits<F>::infinity() || value == -std::numeric_limits<F>::infinity()) {
        result.infinite = true;
        result.negative = value < 0;
        return result;
    }
    char buffer[64];
    // Without a precision, to_chars gives the shortest text that reads back to the same value.
    // With one, it counts the digits after the point, so one less is passed.
    const auto converted = precision <= 0
                               ? std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific)
                               : std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific, precision - 1);
    return FromScientific(buffer, converted.ptr);
}

Digits FromMagnitude(uint64_t magnitude, bool negative) {
    Digits result;
    // Zero must leave here: the trimming loop below has no lower bound and relies on a nonzero
    // leading digit.
    if (magnitude == 0) {
        return result;
    }
    char buffer[24] = {};
    const char* end = std::to_chars(buffer, buffer + sizeof(buffer), magnitude).ptr;
    const int length = static_cast<int>(end - buffer);
    std::memcpy(result.d, buffer, static_cast<size_t>(length));
    result.count = length;
    // The exponent is taken from the full length before zeros are trimmed: 1500 becomes digits 15
    // with exponent 4.
    result.exponent = length;
    result.negative = negative;
    while (result.d[result.count - 1] == '0') {
        --result.count;
    }
    return result;
}

char* WriteExponent(char* out, int exponent, int minDigits, bool alwaysSign) {
    if (exponent < 0) {
        *out++ = '-';
        exponent = -exponent;
    } else if (alwaysSign) {
        *out++ = '+';
    }
    char buffer[12];
    char* end = std::to_chars(buffer, buffer + sizeof(buffer), exponent).ptr;
    // Pads to the minimum width without cutting longer exponents: 5 with two digits gives "05",
    // while 123 stays as it is.
    for (int pad = minDigits - static_cast<int>(end - buffer); pad > 0; --pad) {
        *out++ = '0';
    }
    return std::copy(buffer, end, out);
}

} // namespace

Digits FromInteger(int64_t value) {
    // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude does
    // not fit in the signed type.
    return FromMagnitude(value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value), value < 0);
}

Digits FromUnsigned(uint64_t value) { return FromMagnitude(value, false); }

Digits FromDecimal(const Decimal& value) {
    const int64_t mantissa = value.Mantissa();
    Digits result = FromInteger(mantissa);
    if (result.count > 0) {
        // The scale moves the decimal point left: mantissa 1250 with scale 2 has exponent 4 - 2 =
        // 2 and digits 125, so 12.5. Zero keeps exponent 0.
        result.exponent -= value.Scale();
    }
    return result;
}

Digits FromDouble(double value) { return FromBinary(value, 0); }
Digits FromFloat(float value) { return FromBinary(value, 0); }
Digits FromDouble(double value, int precision) { return FromBinary(value, std::clamp(precision, 1, 17)); }
// Nine significant digits are enough to tell floats apart, as 17 are for doubles.
Digits FromFloat(float value, int precision) { return FromBinary(value, std::clamp(precision, 1, 9)); }

void RoundDigits(Digits& digits, int keep) {
    if (keep >= digits.count) {
        return;
    }
    // A negative count means that the first digit lies below the place after the last one kept, so
    // the value is under half a unit and rounds to zero.
    if (keep < 0) {
        digits.count = 0;
        digits.exponent = 0;
        return;
    }
    // The first dropped digit alone decides. With keep == 0 it can still round up to a unit: 0.5
    // to no decimals becomes 1.
    const bool up = digits.d[keep] >= '5';
    digits.count = keep;
    if (up) {
        int i = keep - 1;
        // Nines turn to zeros when carried into, so they are dropped: 1.296 kept to three digits
        // becomes 13 with exponent 1.
        while (i >= 0 && digits.d[i] == '9') {
            --i;
        }
        // The carry ran out of the front: 9.96 kept to two digits becomes the digit 1 with
        // exponent 2, which is 10.
        if (i < 0) {
            digits.d[0] = '1';
            digits.count = 1;
            ++digits.exponent;
        } else {
            ++digits.d[i];
            digits.count = i + 1;
        }
    } else {
        // Cutting can expose zeros at the end, as in 1.004 kept to three digits; they go, to keep
        // the rule of no trailing zeros.
        while (digits.count > 0 && digits.d[digits.count - 1] == '0') {
            --digits.count;
        }
    }
    if (digits.count == 0) {
        digits.exponent = 0;
    }
}

char* WriteSpecial(char* out, const Digits& digits) {
    std::string_view text;
    if (digits.nan) {
        text = "NaN";
    } else if (digits.infinite) {
        text = digits.negative ? "-Infinity" : "Infinity";
    } else {
        return nullptr;
    }
    return std::copy(text.begin(), text.end(), out);
}

char* WriteGeneral(char* out, const Digits& digits, int threshold, char exponentChar) {
    if (char* special = WriteSpecial(out, digits)) {
        return special;
    }
    // Tested before the sign, so negative zero is written as "0".
    if (digits.count == 0) {
        *out++ = '0';
        return out;
    }
    if (digits.negative) {
        *out++ = '-';
    }
    const int scientificExponent = digits.exponent - 1;
    // 0.00012 has scientific exponent -4 and stays fixed, while 0.000012 has -5 and becomes
    // "1.2E-05".
    if (scientificExponent > -5 && scientificExponent < threshold) {
        if (digits.exponent <= 0) {
            *out++ = '0';
            *out++ = '.';
            for (int i = digits.exponent; i < 0; ++i) {
                *out++ = '0';
            }
            return std::copy(digits.d, digits.d + digits.count, out);
        }
        // Places beyond the stored digits are the trimmed zeros: digits 12 with exponent 4 give
        // "1200".
        for (int i = 0; i < digits.exponent; ++i) {
            *out++ = i < digits.count ? digits.d[i] : '0';
        }
        if (digits.count > digits.exponent) {
            *out++ = '.';
            out = std::copy(digits.d + digits.exponent, digits.d + digits.count, out);
        }
        return out;
    }
    *out++ = digits.d[0];
    if (digits.count > 1) {
        *out++ = '.';
        out = std::copy(digits.d + 1, digits.d + digits.count, out);
    }
    *out++ = exponentChar;
    return WriteExponent(out, scientificExponent, 2, true);
}

int FixedLength(const Digits& digits, int decimals) {
    // One extra integer digit allows for a rounding carry, as when 999.96 with one decimal becomes
    // 1000.0.
    const int integerDigits = digits.exponent > 0 ? digits.exponent + 1 : 1;
    return 2 + integerDigits + integerDigits / 3 + 1 + decimals;
}

char* WriteFixed(char* out, Digits digits, int decimals, bool groups) {
    if (char* special = WriteSpecial(out, digits)) {
        return special;
    }
    // Rounds before the sign is written, so -0.004 with two decimals comes out as "0.00" and not
    // "-0.00". This changes the digits, which is why they are passed by value.
    RoundDigits(digits, digits.exponent + decimals);
    if (digits.count > 0 && digits.negative) {
        *out++ = '-';
    }
    if (digits.exponent <= 0) {
        *out++ = '0';
    } else {
        for (int i = 0; i < digits.exponent; ++i) {
            // A comma goes in where the number of integer digits still to write is a multiple of
            // three: 1234567 gets them before the 2 and the 5.
            if (groups && i > 0 && (digits.exponent - i) % 3 == 0) {
                *out++ = ',';
            }
            *out++ = i < digits.count ? digits.d[i] : '0';
        }
    }
    if (decimals > 0) {
        *out++ = '.';
        for (int j = 0; j < decimals; ++j) {
            // A negative position is a zero between the point and the first digit: 0.05 has
            // exponent -1, so its first decimal is 0 and its second is digit 0.
            const int position = digits.exponent + j;
            *out++ = position >= 0 && position < digits.count ? digits.d[position] : '0';
        }
    }
    return out;
}

char* WriteScientific(char* out, Digits digits, int decimals, char exponentChar, int exponentDigits, bool alwaysSign) {
    if (char* special = WriteSpecial(out, digits)) {
        return special;
    }
    // One digit stands before the point, so decimals + 1 are kept. A carry raises the exponent
    // too: 9.99 with one decimal becomes 1.0 with exponent 1.
    RoundDigits(digits, decimals + 1);
    if (digits.count > 0 && digits.negative) {
        *out++ = '-';
    }
    *out++ = digits.count > 0 ? digits.d[0] : '0';
    if (decimals > 0) {
        *out++ = '.';
        for (int j = 1; j <= decimals; ++j) {
            *out++ = j < digits.count ? digits.d[j] : '0';
        }
    }
    *out++ = exponentChar;
    // Zero is stored with exponent 0, which would otherwise be written as -1.
    return WriteExponent(out, digits.count > 0 ? digits.exponent - 1 : 0, exponentDigits, alwaysSign);
}

} // namespace NumberDigits

namespace NumbersDetail {

// Seven digits hide the binary tail of a float, so 0.1f gives "0.1", but the text may not read
// back to the same value: 16777216 gives "1.677722E+07".
char* WriteFloat(char* out, float value) { return NumberDigits::WriteGeneral(out, NumberDigits::FromFloat(value, 7), 7); }

// Shortest digits read back exactly. Fixed form ends below 10^15, which is itself written as
// "1E+15".
char* WriteDouble(char* out, double value) { return NumberDigits::WriteGeneral(out, NumberDigits::FromDouble(value), 15); }

// Returns a view into the same characters, so it lives no longer than the text passed in.
std::string_view TrimBlanks(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

namespace {

template <class F>
bool ParseBinary(std::string_view text, F& out) {
    text = TrimBlanks(text);
    bool negative = false;
    std::string_view body = text;
    // The sign is taken off here because from_chars rejects a leading plus. The first-character
    // test below then refuses a second sign or a blank after it.
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // These two spellings match what WriteSpecial produces and are case-sensitive.
    if (body == "Infinity") {
        out = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        return true;
    }
    if (body == "NaN") {
        out = std::numeric_limits<F>::quiet_NaN();
        return true;
    }
    // from_chars would also take "inf", "nan" and hex digits after "0x" in some forms; allow
    // only a plain decimal number.
    if (body.empty() || !((body.front() >= '0' && body.front() <= '9') || body.front() == '.')) {
        return false;
    }
    F value = 0;
    const auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    // The whole text must be used, so "1.5x" fails, as does a number out of range for the type,
    // such as 1e999.
    if (ec != std::errc() || ptr != body.data() + body.size()) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

} // namespace

bool ParseFloat(std::string_view text, float& out) { return ParseBinary(text, out); }
bool ParseDouble(std::string_view text, double& out) { return ParseBinary(text, out); }

bool ParseBool(std::string_view text, bool& out) {
    text = TrimBlanks(text);
    // Folds only `a` to lower case, and only ASCII letters, so `b` must be given in lower case.
    auto equalsIgnoreCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (size_t i = 0; i < a.size(); ++i) {
            char c = a[i];
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
            if (c != b[i]) {
                return false;
            }
        }
        return true;
    };
    if (equalsIgnoreCase(text, "true")) {
        out = true;
        return true;
    }
    if (equalsIgnoreCase(text, "false")) {
        out = false;
        return true;
    }
    return false;
}

} // namespace NumbersDetail

} // namespace Platform
