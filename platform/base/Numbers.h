#pragma once

#include "platform/base/Decimal.h"

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// Culture-invariant number texts, both ways. Nothing here reads the C locale.
//
// Printing (the game's default texts):
//   integers  digits with "-" for negatives                      "42", "-7"
//   float     general form, at most 7 significant digits         "2", "1.5", "0.25", "1E-05", "1.234568E+08"
//   double    shortest text that reads back to the same value    "0.1", "0.30000000000000004", "1E+15"
//   bool      "True" / "False"
//   Decimal   every digit of its scale                           "1.50"
//   NaN and infinities print as "NaN", "Infinity", "-Infinity".
//
// Parsing reads the whole text: optional surrounding blanks, an optional "+" or "-", digits;
// floats also take a "." fraction and an exponent ("1E-05"), and "NaN"/"Infinity"/"-Infinity".
// No thousands separators. Failure is always explicit (nullopt / false), never a silent 0.
// A float text out of the type's range (overflow or underflow) fails too.
namespace Platform {

template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
                  !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;

// Enough room for any text WriteNumber produces.
inline constexpr size_t NumberBufferSize = 32;

namespace NumbersDetail {
char* WriteFloat(char* out, float value);
char* WriteDouble(char* out, double value);
bool ParseFloat(std::string_view text, float& out);
bool ParseDouble(std::string_view text, double& out);
bool ParseBool(std::string_view text, bool& out);
std::string_view TrimBlanks(std::string_view text);
} // namespace NumbersDetail

// ---- printing ----

template <Integer T>
char* WriteNumber(char* out, T value) {
    return std::to_chars(out, out + NumberBufferSize, value).ptr;
}
inline char* WriteNumber(char* out, float value) { return NumbersDetail::WriteFloat(out, value); }
inline char* WriteNumber(char* out, double value) { return NumbersDetail::WriteDouble(out, value); }
inline char* WriteNumber(char* out, bool value) {
    const std::string_view text = value ? "True" : "False";
    return std::copy(text.begin(), text.end(), out);
}
inline char* WriteNumber(char* out, const Decimal& value) { return value.Write(out); }

template <class T>
requires requires(char* p, T v) { WriteNumber(p, v); }
void AppendNumber(std::string& out, T value) {
    char buffer[NumberBufferSize];
    out.append(buffer, WriteNumber(buffer, value));
}

template <class T>
requires requires(char* p, T v) { WriteNumber(p, v); }
std::string ToString(T value) {
    char buffer[NumberBufferSize];
    return std::string(buffer, WriteNumber(buffer, value));
}

// ---- parsing ----

template <Integer T>
std::optional<T> ParseInteger(std::string_view text) {
    text = NumbersDetail::TrimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-') {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    T value{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

inline std::optional<int32_t> ParseInt32(std::string_view text) { return ParseInteger<int32_t>(text); }
inline std::optional<int64_t> ParseInt64(std::string_view text) { return ParseInteger<int64_t>(text); }
inline std::optional<uint32_t> ParseUInt32(std::string_view text) { return ParseInteger<uint32_t>(text); }
inline std::optional<uint64_t> ParseUInt64(std::string_view text) { return ParseInteger<uint64_t>(text); }

inline std::optional<float> ParseFloat(std::string_view text) {
    float value = 0;
    return NumbersDetail::ParseFloat(text, value) ? std::optional<float>(value) : std::nullopt;
}
inline std::optional<double> ParseDouble(std::string_view text) {
    double value = 0;
    return NumbersDetail::ParseDouble(text, value) ? std::optional<double>(value) : std::nullopt;
}
// "True"/"False" in any letter case, surrounding blanks allowed.
inline std::optional<bool> ParseBool(std::string_view text) {
    bool value = false;
    return NumbersDetail::ParseBool(text, value) ? std::optional<bool>(value) : std::nullopt;
}
inline std::optional<Decimal> ParseDecimal(std::string_view text) { return Decimal::TryParse(text); }

// Generic forms for templates: TryParse<int32_t>("12"), or TryParse(text, value) -> bool.
template <class T>
std::optional<T> TryParse(std::string_view text) {
    if constexpr (std::is_same_v<T, bool>) {
        return ParseBool(text);
    } else if constexpr (Integer<T>) {
        return ParseInteger<T>(text);
    } else if constexpr (std::is_same_v<T, float>) {
        return ParseFloat(text);
    } else if constexpr (std::is_same_v<T, double>) {
        return ParseDouble(text);
    } else if constexpr (std::is_same_v<T, Decimal>) {
        return Decimal::TryParse(text);
    } else {
        static_assert(sizeof(T) == 0, "TryParse: no invariant parse for this type");
    }
}

template <class T>
bool TryParse(std::string_view text, T& out) {
    if (auto value = TryParse<T>(text)) {
        out = *value;
        return true;
    }
    return false;
}

// ---- rounding and saturating conversions ----

// Half to even ("banker's rounding") to a whole number: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
// Independent of the floating-point environment's rounding mode.
template <std::floating_point F>
F RoundHalfEven(F value) {
    const F rounded = std::round(value); // half away from zero
    if (std::fabs(value - std::trunc(value)) == F(0.5)) {
        return F(2) * std::round(value / F(2));
    }
    return rounded;
}

// Half to even at `digits` decimals, computed in F: value * 10^digits, rounded, divided back.
// (1.25f, 1) -> 1.2f; (-1.25f, 1) -> -1.2f; digits <= 0 rounds to a whole number.
template <std::floating_point F>
F RoundHalfEven(F value, int digits) {
    if (digits <= 0 || !std::isfinite(value)) {
        return RoundHalfEven(value);
    }
    F factor = 1;
    for (int i = 0; i < digits; ++i) {
        factor *= F(10);
    }
    return RoundHalfEven(value * factor) / factor;
}

// Float -> integer without undefined behaviour: the fraction is dropped (toward zero), NaN
// gives 0, values beyond the target's range (infinities included) give its limits.
template <Integer T, std::floating_point F>
constexpr T SaturatingCast(F value) {
    if (value != value) {
        return 0;
    }
    constexpr int digits = std::numeric_limits<T>::digits;
    constexpr F upper = F(static_cast<unsigned long long>(1) << (digits - 1)) * F(2); // 2^digits, exact
    constexpr F lower = std::is_signed_v<T> ? -upper : F(0);
    if (value >= upper) {
        return std::numeric_limits<T>::max();
    }
    if (value <= lower - F(1)) {
        return std::numeric_limits<T>::min();
    }
    return static_cast<T>(value);
}

// Whole-number conversions of the game's maths, saturating as above.
inline int32_t RoundToInt(float value) { return SaturatingCast<int32_t>(RoundHalfEven(value)); }
inline int32_t RoundToInt(double value) { return SaturatingCast<int32_t>(RoundHalfEven(value)); }
inline int32_t FloorToInt(float value) { return SaturatingCast<int32_t>(std::floor(value)); }
inline int32_t FloorToInt(double value) { return SaturatingCast<int32_t>(std::floor(value)); }
inline int32_t CeilToInt(float value) { return SaturatingCast<int32_t>(std::ceil(value)); }
inline int32_t CeilToInt(double value) { return SaturatingCast<int32_t>(std::ceil(value)); }
inline int32_t TruncateToInt(float value) { return SaturatingCast<int32_t>(value); }
inline int32_t TruncateToInt(double value) { return SaturatingCast<int32_t>(value); }

} // namespace Platform
