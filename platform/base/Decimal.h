#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// An exact base-10 number: mantissa / 10^scale with a 64-bit mantissa and a scale of 0..18.
// The scale is part of the value's text: 1.50 prints as "1.50" although it equals 1.5.
// Sums keep the larger scale, products add the scales; a result that needs more than 19
// significant digits loses fraction digits (rounded half to even); one whose integer part
// does not fit throws OverflowException.
class Decimal {
public:
    static constexpr int MaxScale = 18;
    // Longest text of any value ("-0.000000000000000001" is 21 chars) plus room.
    static constexpr size_t MaxTextLength = 24;

    constexpr Decimal() = default;
    // Whole numbers convert implicitly (scale 0); unsigned values above INT64_MAX throw.
    template <std::integral T>
    requires(!std::same_as<T, bool>) constexpr Decimal(T value) : _mantissa(FromIntegral(value)) {}

    // mantissa / 10^scale; a scale outside 0..18 throws ArgumentOutOfRangeException.
    static Decimal FromParts(int64_t mantissa, int scale);
    // Binary floats convert through their first 7 (float) or 15 (double) significant digits,
    // trailing zeros dropped, so 0.1f becomes exactly 0.1. NaN, infinity or a value out of
    // range throws OverflowException.
    static Decimal FromFloat(float value);
    static Decimal FromDouble(double value);

    constexpr int64_t Mantissa() const { return _mantissa; }
    constexpr int Scale() const { return _scale; }
    constexpr bool IsZero() const { return _mantissa == 0; }
    constexpr bool IsNegative() const { return _mantissa < 0; }

    // Nearest binary value.
    double ToDouble() const;
    float ToFloat() const;
    // Fraction dropped (toward zero), clamped to the target's range.
    int32_t ToInt32Saturating() const;
    int64_t ToInt64Saturating() const;
    // Fraction dropped (toward zero); a value out of range throws OverflowException.
    int32_t ToInt32() const;
    int64_t ToInt64() const;

    // Hidden friends, so whole numbers convert on either side (1 + price).
    friend Decimal operator+(Decimal a, Decimal b) { return a.Add(b); }
    friend Decimal operator-(Decimal a, Decimal b) { return a.Subtract(b); }
    friend Decimal operator*(Decimal a, Decimal b) { return a.Multiply(b); }
    // Keeps the dividend's scale less the divisor's when exact (10.00 / 2 = 5.00) and otherwise
    // as many digits as fit, up to 18 decimals. Division by zero throws DivideByZeroException.
    friend Decimal operator/(Decimal a, Decimal b) { return a.Divide(b); }
    Decimal Add(Decimal other) const;
    Decimal Subtract(Decimal other) const;
    Decimal Multiply(Decimal other) const;
    Decimal Divide(Decimal other) const;
    Decimal operator-() const;
    Decimal& operator+=(Decimal other) { return *this = *this + other; }
    Decimal& operator-=(Decimal other) { return *this = *this - other; }
    Decimal& operator*=(Decimal other) { return *this = *this * other; }
    Decimal& operator/=(Decimal other) { return *this = *this / other; }

    // Value comparison: 1.5 == 1.50.
    friend bool operator==(Decimal a, Decimal b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(Decimal a, Decimal b) { return Compare(a, b) <=> 0; }
    static int Compare(Decimal a, Decimal b);

    // Half to even at `places` decimals (0..18). A value that already has no more decimals
    // is returned unchanged, scale included.
    static Decimal Round(Decimal value, int places = 0);
    // Half away from zero at `places` decimals (the rounding of number texts).
    static Decimal RoundAwayFromZero(Decimal value, int places = 0);
    static Decimal Truncate(Decimal value);
    static Decimal Floor(Decimal value);
    static Decimal Ceiling(Decimal value);
    static Decimal Abs(Decimal value);
    // Same value with trailing fraction zeros removed (1.500 -> 1.5).
    Decimal Normalized() const;
    // The same value at a larger scale (1.5 -> 1.50); a smaller scale rounds half to even.
    Decimal WithScale(int scale) const;

    // value x multiplier, the multiplier taken as a decimal (FromFloat), then rounded half to
    // even to `places` decimals: prices and rewards scaled by a float factor.
    static Decimal MultiplyRounded(Decimal value, float multiplier, int places = 2);

    // Invariant text: optional "-", digits, and "." with exactly Scale() decimals ("1.50", "-0.5").
    std::string ToString() const;
    // With a number format ("F2", "N0", "0.##"; see Format.h).
    std::string ToString(std::string_view format) const;
    void AppendTo(std::string& out) const;
    // Writes the text at `out` (room for MaxTextLength chars) and returns the end.
    char* Write(char* out) const;

    // Invariant parse of the whole text: optional surrounding blanks, optional sign, digits with
    // an optional "." (no thousands separators, no exponent). The scale is the number of decimals
    // written (up to 18; further digits are rounded half to even).
    static std::optional<Decimal> TryParse(std::string_view text);
    // As TryParse; bad text throws FormatException, a too large value OverflowException.
    static Decimal Parse(std::string_view text);

private:
    template <class T>
    static constexpr int64_t FromIntegral(T value) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(int64_t)) {
            if (value > static_cast<T>(INT64_MAX)) {
                ThrowOverflow();
            }
        }
        return static_cast<int64_t>(value);
    }
    [[noreturn]] static void ThrowOverflow();

    constexpr Decimal(int64_t mantissa, uint8_t scale, int) : _mantissa(mantissa), _scale(scale) {}
    static Decimal FromWide(__int128 mantissa, int scale);
    static Decimal FromDigits(const char* scientific);
    static int ParseText(std::string_view text, Decimal& out);

    int64_t _mantissa = 0;
    uint8_t _scale = 0;
};

} // namespace Platform
