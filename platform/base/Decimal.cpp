/*
 * Implements fixed-point decimal arithmetic on a 64-bit mantissa and a power-of-ten scale, using
 * 128-bit intermediates. Addition, subtraction, multiplication, division, rounding to places and
 * text parsing compute a wide mantissa and hand it to FromWide, which brings it back to 64 bits by
 * dropping fraction digits or throws when the whole part does not fit. Binary floats enter through
 * their scientific text and FromDigits, and leave through the text that Write produces. Values are
 * immutable here: operations build new objects, so the only shared state is the constant power
 * table.
 */
#include "platform/base/Decimal.h"

#include "platform/base/Exceptions.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace Platform {

namespace {

using Wide = __int128;

// The limits are held as Wide so that range checks compare in 128 bits, before any narrowing cast
// could lose the high bits.
constexpr Wide WideMaxMantissa = INT64_MAX;
constexpr Wide WideMinMantissa = INT64_MIN;

// 10^0 .. 10^38 (10^38 < 2^127).
constexpr Wide Pow10(int n) {
    // n must stay within 0..38: 10^39 would overflow the signed 128-bit result.
    Wide result = 1;
    for (int i = 0; i < n; ++i) {
        result *= 10;
    }
    return result;
}

// Built at compile time so that scaling costs one lookup. An index must lie in 0..38; scale
// differences between two Decimals reach at most 18.
struct Pow10Table {
    Wide values[39];
    constexpr Pow10Table() : values() {
        for (int i = 0; i < 39; ++i) {
            values[i] = Pow10(i);
        }
    }
};
constexpr Pow10Table Powers;

constexpr bool FitsInt64(Wide value) { return value >= WideMinMantissa && value <= WideMaxMantissa; }

// value / 10^digits rounded half to even (awayFromZero: half away from zero).
Wide DivideRound(Wide value, int digits, bool awayFromZero = false) {
    if (digits <= 0) {
        return value;
    }
    // Any 128-bit value is below 1.8 * 10^38 in magnitude, less than half of 10^39, so the rounded
    // quotient is 0. This also keeps the table index in range.
    if (digits > 38) {
        return 0;
    }
    const Wide divisor = Powers.values[digits];
    Wide quotient = value / divisor;
    Wide remainder = value % divisor;
    // Division truncates toward zero and the remainder takes the sign of value, so its magnitude
    // is needed for the comparison with the divisor.
    if (remainder < 0) {
        remainder = -remainder;
    }
    // remainder <= |value|, which every caller keeps below 10^38 / 2.
    const Wide twice = remainder * 2;
    // With one digit dropped, 25 is a tie with the even quotient 2 and stays 2, while 35 goes from
    // 3 to 4. With awayFromZero, 25 gives 3 and -25 gives -3.
    bool up = twice > divisor || (twice == divisor && (awayFromZero || (quotient & 1) != 0));
    if (up) {
        // The direction comes from value, not quotient, because the quotient may already be 0: -7
        // with one digit dropped has quotient 0 and must become -1.
        quotient += value < 0 ? -1 : 1;
    }
    return quotient;
}

int CompareWide(Wide a, Wide b) { return a < b ? -1 : (a > b ? 1 : 0); }

} // namespace

// Not constexpr, so a constant expression that reaches it, such as converting a too large unsigned
// constant, fails to compile instead of throwing.
void Decimal::ThrowOverflow() { throw OverflowException("Value was either too large or too small for a Decimal."); }

// Keeps the mantissa and scale exactly as given; trailing zeros are not removed, so (150, 2) stays
// 1.50.
Decimal Decimal::FromParts(int64_t mantissa, int scale) {
    if (scale < 0 || scale > MaxScale) {
        throw ArgumentOutOfRangeException("Decimal's scale value must be between 0 and 18, inclusive.");
    }
    return Decimal(mantissa, static_cast<uint8_t>(scale), 0);
}

// Common exit for results computed in 128 bits. The scale must not be negative; it may exceed
// MaxScale, as a product of two values can reach scale 36.
Decimal Decimal::FromWide(Wide mantissa, int scale) {
    if (scale > MaxScale) {
        mantissa = DivideRound(mantissa, scale - MaxScale);
        scale = MaxScale;
    }
    if (!FitsInt64(mantissa)) {
        // Drop as few fraction digits as needed, rounding once from the exact value.
        for (int drop = 1; drop <= scale; ++drop) {
            const Wide rounded = DivideRound(mantissa, drop);
            if (FitsInt64(rounded)) {
                return Decimal(static_cast<int64_t>(rounded), static_cast<uint8_t>(scale - drop), 0);
            }
        }
        // Reached when even scale 0 leaves too large a whole part; with scale 0 on entry the loop
        // does not run at all.
        ThrowOverflow();
    }
    return Decimal(static_cast<int64_t>(mantissa), static_cast<uint8_t>(scale), 0);
}

// `scientific` is to_chars output "[-]d.ddd...e[+-]xx" with the given number of significant digits.
Decimal Decimal::FromDigits(const char* scientific) {
    // For 0.1f the text is "1.000000e-01": digits becomes 1000000, count 7 and exponent -1, so
    // scale is 6 + 1 = 7. Removing six zeros leaves mantissa 1 at scale 1.
    const char* p = scientific;
    const bool negative = *p == '-';
    if (negative) {
        ++p;
    }
    Wide digits = 0;
    int count = 0;
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            digits = digits * 10 + (*p - '0');
            ++count;
        }
    }
    ++p; // 'e'
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus sign, so the plus is stepped over. The strlen
    // call relies on the terminator written by the callers.
    std::from_chars(*p == '+' ? p + 1 : p, p + std::strlen(p), exponent);
    // value = digits * 10^(exponent - (count - 1))
    int scale = (count - 1) - exponent;
    // The test for zero digits ends the loop early for a zero input, which is then returned as
    // plain 0 with scale 0.
    while (scale > 0 && digits % 10 == 0 && digits != 0) {
        digits /= 10;
        --scale;
    }
    if (digits == 0) {
        return Decimal();
    }
    if (scale < 0) {
        // A nonzero digit string times 10^20 or more cannot fit 64 bits. Up to 10^19 the product
        // of at most 15 digits stays well inside 128 bits.
        if (-scale > 19) {
            ThrowOverflow();
        }
        digits *= Powers.values[-scale];
        scale = 0;
    }
    if (scale > MaxScale) {
        digits = DivideRound(digits, scale - MaxScale);
        scale = MaxScale;
        // Rounding can carry and create new trailing zeros, for example 9999 becoming 1000 when
        // one digit is dropped, so they are stripped again.
        while (scale > 0 && digits % 10 == 0 && digits != 0) {
            digits /= 10;
            --scale;
        }
        // Values too small for 18 decimals become 0 rather than an error.
        if (digits == 0) {
            return Decimal();
        }
    }
    if (!FitsInt64(digits)) {
        ThrowOverflow();
    }
    const int64_t mantissa = static_cast<int64_t>(digits);
    // The sign is applied last. The magnitude has been checked against INT64_MAX, so the negation
    // cannot overflow.
    return Decimal(negative ? -mantissa : mantissa, static_cast<uint8_t>(scale), 0);
}

Decimal Decimal::FromFloat(float value) {
    // Must come before the conversion: the text of an infinity or NaN has no exponent part, and
    // FromDigits scans until it meets an 'e'.
    if (!std::isfinite(value)) {
        ThrowOverflow();
    }
    char buffer[32];
    // Precision 6 counts the digits after the point, giving 7 significant ones. One byte of the
    // buffer is held back for the terminator.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer) - 1, value, std::chars_format::scientific, 6);
    *result.ptr = '\0';
    return FromDigits(buffer);
}

Decimal Decimal::FromDouble(double value) {
    if (!std::isfinite(value)) {
        ThrowOverflow();
    }
    char buffer[40];
    // One digit before the point and 14 after it make the 15 significant digits.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer) - 1, value, std::chars_format::scientific, 14);
    *result.ptr = '\0';
    return FromDigits(buffer);
}

// Going through the text gives a single, correctly rounded conversion. Converting the mantissa to
// double and dividing by a power of ten could round twice.
double Decimal::ToDouble() const {
    char buffer[MaxTextLength];
    char* end = Write(buffer);
    double value = 0;
    std::from_chars(buffer, end, value);
    return value;
}

float Decimal::ToFloat() const {
    char buffer[MaxTextLength];
    char* end = Write(buffer);
    float value = 0;
    std::from_chars(buffer, end, value);
    return value;
}

// The divisor is at most 10^18 and fits int64_t, and dividing by at least 1 cannot leave the
// range, so no clamping is needed. -1.99 gives -1.
int64_t Decimal::ToInt64Saturating() const { return _mantissa / static_cast<int64_t>(Powers.values[_scale]); }

int32_t Decimal::ToInt32Saturating() const {
    const int64_t whole = ToInt64Saturating();
    if (whole > INT32_MAX) {
        return INT32_MAX;
    }
    if (whole < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(whole);
}

// Has no overflow check because the whole part of a 64-bit mantissa always fits.
int64_t Decimal::ToInt64() const { return ToInt64Saturating(); }

int32_t Decimal::ToInt32() const {
    const int64_t whole = ToInt64Saturating();
    if (whole > INT32_MAX || whole < INT32_MIN) {
        throw OverflowException("Value was either too large or too small for an Int32.");
    }
    return static_cast<int32_t>(whole);
}

// Both mantissas are brought to the larger scale first: 1.5 + 0.25 becomes 150 + 25 = 175 at scale
// 2, or 1.75. A widened mantissa stays below 10^37, so the sum fits 128 bits.
Decimal Decimal::Add(Decimal other) const {
    const int scale = _scale > other._scale ? _scale : other._scale;
    const Wide a = static_cast<Wide>(_mantissa) * Powers.values[scale - _scale];
    const Wide b = static_cast<Wide>(other._mantissa) * Powers.values[scale - other._scale];
    return FromWide(a + b, scale);
}

Decimal Decimal::Subtract(Decimal other) const {
    const int scale = _scale > other._scale ? _scale : other._scale;
    const Wide a = static_cast<Wide>(_mantissa) * Powers.values[scale - _scale];
    const Wide b = static_cast<Wide>(other._mantissa) * Powers.values[scale - other._scale];
    return FromWide(a - b, scale);
}

Decimal Decimal::operator-() const {
    // The 64-bit minimum has no positive counterpart, so negating it would overflow.
    if (_mantissa == INT64_MIN) {
        ThrowOverflow();
    }
    return Decimal(-_mantissa, _scale, 0);
}

// Two 64-bit mantissas multiply to at most 2^126, which fits Wide. 1.50 * 2.0 is 150 * 20 = 3000
// at scale 3, so it prints as 3.000.
Decimal Decimal::Multiply(Decimal other) const { return FromWide(static_cast<Wide>(_mantissa) * other._mantissa, _scale + other._scale); }

Decimal Decimal::Divide(Decimal other) const {
    if (other._mantissa == 0) {
        throw DivideByZeroException("Attempted to divide by zero.");
    }
    const bool negative = (_mantissa < 0) != (other._mantissa < 0);
    // Widening before negating lets the 64-bit minimum be handled as a magnitude.
    Wide a = static_cast<Wide>(_mantissa);
    Wide b = static_cast<Wide>(other._mantissa);
    if (a < 0) {
        a = -a;
    }
    if (b < 0) {
        b = -b;
    }
    int scale = static_cast<int>(_scale) - other._scale;
    // A divisor with more decimals scales the dividend up instead: 1 / 0.25 becomes 100 / 25 = 4
    // at scale 0.
    if (scale < 0) {
        a *= Powers.values[-scale];
        scale = 0;
    }
    Wide quotient = a / b;
    Wide remainder = a % b;
    // One above the maximum is let through because 2^63 is a valid magnitude for a negative
    // result; FromWide makes the final check once the sign is known.
    if (quotient > WideMaxMantissa + 1) {
        ThrowOverflow();
    }
    // Long division for the further decimals, as far as the mantissa allows.
    while (remainder != 0 && scale < MaxScale) {
        // Each pass appends one decimal. An exact division skips the loop, so 10.00 / 4 stays at
        // 2.50, while 2 / 3 runs until scale 18.
        const Wide next = quotient * 10 + (remainder * 10) / b;
        if (next > WideMaxMantissa) {
            break;
        }
        quotient = next;
        remainder = (remainder * 10) % b;
        ++scale;
    }
    // What remains decides the last digit, half to even: 2 / 3 ends with remainder 2, and 4 > 3
    // turns the final 6 into 7.
    const Wide twice = remainder * 2;
    if (twice > b || (twice == b && (quotient & 1) != 0)) {
        ++quotient;
    }
    return FromWide(negative ? -quotient : quotient, scale);
}

int Decimal::Compare(Decimal a, Decimal b) {
    if (a._scale == b._scale) {
        return a._mantissa < b._mantissa ? -1 : (a._mantissa > b._mantissa ? 1 : 0);
    }
    // Different scales are compared at the larger one in 128 bits, so nothing is rounded: 1.5
    // against 1.50 compares 150 with 150.
    const int scale = a._scale > b._scale ? a._scale : b._scale;
    return CompareWide(static_cast<Wide>(a._mantissa) * Powers.values[scale - a._scale],
                       static_cast<Wide>(b._mantissa) * Powers.values[scale - b._scale]);
}

Decimal Decimal::Round(Decimal value, int places) {
    if (places < 0 || places > MaxScale) {
        throw ArgumentOutOfRangeException("Decimal can only round to between 0 and 18 digits of precision.");
    }
    if (value._scale <= places) {
        return value;
    }
    return FromWide(DivideRound(value._mantissa, value._scale - places), places);
}

Decimal Decimal::RoundAwayFromZero(Decimal value, int places) {
    if (places < 0 || places > MaxScale) {
        throw ArgumentOutOfRangeException("Decimal can only round to between 0 and 18 digits of precision.");
    }
    if (value._scale <= places) {
        return value;
    }
    return FromWide(DivideRound(value._mantissa, value._scale - places, true), places);
}

Decimal Decimal::Truncate(Decimal value) { return Decimal(value.ToInt64Saturating(), 0, 0); }

Decimal Decimal::Floor(Decimal value) {
    const int64_t whole = value.ToInt64Saturating();
    // Multiplying the whole part back shows whether anything was cut off. For -1.5, whole is -1
    // and -10 differs from -15, so the result is -2.
    const bool hasFraction = static_cast<Wide>(whole) * Powers.values[value._scale] != value._mantissa;
    return Decimal(hasFraction && value._mantissa < 0 ? whole - 1 : whole, 0, 0);
}

Decimal Decimal::Ceiling(Decimal value) {
    const int64_t whole = value.ToInt64Saturating();
    const bool hasFraction = static_cast<Wide>(whole) * Powers.values[value._scale] != value._mantissa;
    // The step of one cannot overflow: a fraction requires a scale of at least 1, which keeps
    // whole far from the 64-bit limits.
    return Decimal(hasFraction && value._mantissa > 0 ? whole + 1 : whole, 0, 0);
}

// Throws OverflowException for the minimum mantissa, through the negation operator.
Decimal Decimal::Abs(Decimal value) { return value._mantissa < 0 ? -value : value; }

Decimal Decimal::Normalized() const {
    int64_t mantissa = _mantissa;
    int scale = _scale;
    // The scale bound also ends the loop for a zero mantissa, turning 0.00 into 0.
    while (scale > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --scale;
    }
    return Decimal(mantissa, static_cast<uint8_t>(scale), 0);
}

Decimal Decimal::WithScale(int scale) const {
    if (scale < 0 || scale > MaxScale) {
        throw ArgumentOutOfRangeException("Decimal's scale value must be between 0 and 18, inclusive.");
    }
    if (scale <= _scale) {
        return Round(*this, scale);
    }
    const Wide widened = static_cast<Wide>(_mantissa) * Powers.values[scale - _scale];
    // Growing the scale must keep the value exact, so this throws rather than use FromWide, which
    // would drop the digits just added.
    if (!FitsInt64(widened)) {
        ThrowOverflow();
    }
    return Decimal(static_cast<int64_t>(widened), static_cast<uint8_t>(scale), 0);
}

// An overflow in the float conversion or the product is thrown before any rounding to places.
Decimal Decimal::MultiplyRounded(Decimal value, float multiplier, int places) { return Round(value * FromFloat(multiplier), places); }

char* Decimal::Write(char* out) const {
    // Digits of |mantissa|, least significant first.
    char digits[20];
    int count = 0;
    // Negating in unsigned arithmetic is defined for the minimum mantissa as well and gives 2^63.
    uint64_t magnitude = _mantissa < 0 ? 0 - static_cast<uint64_t>(_mantissa) : static_cast<uint64_t>(_mantissa);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    // Pads so that at least one digit precedes the point: mantissa 5 at scale 2 becomes 005 and
    // prints as 0.05.
    while (count <= _scale) {
        digits[count++] = '0';
    }
    if (_mantissa < 0) {
        *out++ = '-';
    }
    for (int i = count - 1; i >= 0; --i) {
        *out++ = digits[i];
        // Digit i stands for 10^(i - scale), so the point follows the digit at index scale. No
        // terminator is written; callers use the returned end.
        if (i == _scale && _scale > 0) {
            *out++ = '.';
        }
    }
    return out;
}

void Decimal::AppendTo(std::string& out) const {
    char buffer[MaxTextLength];
    out.append(buffer, Write(buffer));
}

std::string Decimal::ToString() const {
    char buffer[MaxTextLength];
    return std::string(buffer, Write(buffer));
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

} // namespace

// Both failure codes become nullopt, so a caller who must tell bad text from a too large number
// needs Parse.
std::optional<Decimal> Decimal::TryParse(std::string_view text) {
    Decimal value;
    if (ParseText(text, value) == 0) {
        return value;
    }
    return std::nullopt;
}

Decimal Decimal::Parse(std::string_view text) {
    Decimal value;
    switch (ParseText(text, value)) {
    case 0: return value;
    case 2: throw OverflowException("Value was either too large or too small for a Decimal.");
    default: throw FormatException("The input string '" + std::string(text) + "' was not in a correct format.");
    }
}

// 0 parsed, 1 bad text, 2 too large.
int Decimal::ParseText(std::string_view text, Decimal& out) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    bool negative = false;
    if (begin < end && (text[begin] == '-' || text[begin] == '+')) {
        negative = text[begin] == '-';
        ++begin;
    }
    Wide mantissa = 0;
    int integerDigits = 0; // significant ones (leading zeros skipped)
    int anyDigits = 0;
    int scale = 0;
    // roundDigit holds the first digit past 18 decimals, or -1 if there is none; sticky records
    // whether a nonzero digit follows it. Together they decide the rounding without storing the
    // extra digits.
    int roundDigit = -1;
    bool sticky = false;
    bool point = false;
    bool tooLarge = false;
    for (size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c == '.') {
            if (point) {
                return 1;
            }
            point = true;
            continue;
        }
        if (c < '0' || c > '9') {
            return 1;
        }
        ++anyDigits;
        const int digit = c - '0';
        if (!point) {
            if (integerDigits > 0 || digit != 0) {
                if (++integerDigits > 19) {
                    // Scanning goes on without accumulating, so a bad character later in the text
                    // is still reported as bad text rather than as too large.
                    tooLarge = true; // at least 10^19: beyond any mantissa
                    continue;
                }
            }
            mantissa = mantissa * 10 + digit;
        } else if (scale < MaxScale) {
            mantissa = mantissa * 10 + digit;
            ++scale;
        } else if (roundDigit < 0) {
            roundDigit = digit;
        } else if (digit != 0) {
            sticky = true;
        }
    }
    // Rejects empty text, a lone sign and a lone point, while "5." and ".5" pass.
    if (anyDigits == 0) {
        return 1;
    }
    if (tooLarge) {
        return 2;
    }
    // A 5 followed only by zeros is a tie and goes to the even mantissa; any nonzero digit after
    // it makes the rest more than half and rounds up.
    if (roundDigit > 5 || (roundDigit == 5 && (sticky || (mantissa & 1) != 0))) {
        ++mantissa;
    }
    if (negative) {
        mantissa = -mantissa;
    }
    // At most 19 integer digits and 18 decimals fit 128 bits; now fit them to 64.
    if (scale == 0 && !FitsInt64(mantissa)) {
        return 2;
    }
    try {
        out = FromWide(mantissa, scale);
    } catch (const OverflowException&) {
        return 2;
    }
    return 0;
}

} // namespace Platform
