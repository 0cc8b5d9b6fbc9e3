#pragma once

#include "platform/base/Decimal.h"

#include <cstdint>

// Internal to platform/base: a number as a string of significant decimal digits, the common
// ground of the default number texts and the format specifiers ("F2", "N0", "00", "E3", ...).
namespace Platform::NumberDigits {

struct Digits {
    // value = 0.d[0]d[1]...d[count-1] x 10^exponent; no leading or trailing zero digits;
    // count == 0 means zero.
    char d[40];
    int count = 0;
    int exponent = 0;
    bool negative = false;
    bool nan = false;
    bool infinite = false;
};

Digits FromInteger(int64_t value);
Digits FromUnsigned(uint64_t value);
Digits FromDecimal(const Decimal& value);
// Shortest digits that read back to the same value.
Digits FromDouble(double value);
Digits FromFloat(float value);
// Correctly rounded to `precision` significant digits (1..17), trailing zeros dropped.
Digits FromDouble(double value, int precision);
Digits FromFloat(float value, int precision);

// Keeps `keep` digits (counted from the first), rounding half away from zero on the digits.
void RoundDigits(Digits& digits, int keep);

// Writes NaN/Infinity; returns nullptr when the value is finite.
char* WriteSpecial(char* out, const Digits& digits);

// General form: fixed when -5 <= scientific exponent < threshold, else "d.dddE+XX".
char* WriteGeneral(char* out, const Digits& digits, int threshold, char exponentChar = 'E');
// Fixed with exactly `decimals` decimals (rounded half away from zero); optional "," groups.
// Returns the end. Needs room for count + |exponent| + decimals + groups + 3 chars.
char* WriteFixed(char* out, Digits digits, int decimals, bool groups);
// Scientific "d.ddddddE+ddd" with `decimals` decimals and at least `exponentDigits` exponent digits.
char* WriteScientific(char* out, Digits digits, int decimals, char exponentChar, int exponentDigits, bool alwaysSign);

// Largest text WriteFixed may need for `digits` and `decimals`.
int FixedLength(const Digits& digits, int decimals);

} // namespace Platform::NumberDigits
