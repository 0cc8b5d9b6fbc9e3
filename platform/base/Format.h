#pragma once

#include "platform/base/DateTime.h"
#include "platform/base/Decimal.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Numbers.h"
#include "platform/base/TimeSpan.h"

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// Culture-invariant composite formatting.
//
//   Format("{0}/{1}", 3, 10)                  "3/10"
//   Format("{0:00} {0:D3} {1:F1}", 5, 2.25f)   "05 005 2.3"
//   Format("{0,5}|{0,-5}|", 42)               "   42|42   |"
//   Format("{0:N0}", 1234567)                 "1,234,567"
//   Format("{0:yyyy-MM-dd HH:mm}", date)      "2024-05-06 07:08"
//   Format("{0:hh\\:mm\\:ss}", span)           "01:02:03" (components, not totals)
//   Format("{{{0}}}", 1)                      "{1}"
//
// Items are {index[,width][:format]}; "{{" and "}}" are literal braces. A malformed format
// string, a missing argument or an unknown format specifier throws FormatException (these are
// the program's own texts). Authored texts go through SubstitutePositional, which never throws.
//
// Format specifiers (rounding of number texts is half away from zero, as the game's texts expect):
//   integers  D[n] zero-padded, X[n]/x[n] hex, N[n] grouped (2 decimals by default), F[n], E[n],
//             G[n], P[n] (x100, " %"), C[n] ("¤"), custom ("00", "#,##0", "0.##", "0%", "pos;neg;zero")
//   float, double, Decimal: G[n], R, F[n], N[n], E[n], P[n], C[n], custom
//   DateTime  custom (yyyy yy MM M MMM MMMM dd d ddd dddd HH H hh h mm m ss s f..fffffff F.. tt K z zz zzz
//             (offsets of local values come from the run's clock zone),
//             "quoted", \x escapes, '/' and ':' literal) and standard d D t T g G s u o r
//   TimeSpan  custom (d..dddddddd hh h mm m ss s f.. F..; literals escaped with \ or quoted)
//             and standard c g G; every part is a component of the span, not a total
//   enumerations with EnumInfo: the member's name, or the number for "D"/"X"/...
//   bool, strings: the format is ignored
namespace Platform {

class FormatArg {
public:
    enum class Type : uint8_t { Int, UInt, Float, Double, Bool, Char, String, Decimal, DateTime, TimeSpan, Custom };

    template <Integer T>
    FormatArg(T value) : _type(std::is_signed_v<T> ? Type::Int : Type::UInt), _size(sizeof(T)) {
        if constexpr (std::is_signed_v<T>) {
            _int = value;
        } else {
            _uint = value;
        }
    }
    FormatArg(float value) : _type(Type::Float), _float(value) {}
    FormatArg(double value) : _type(Type::Double), _double(value) {}
    FormatArg(bool value) : _type(Type::Bool), _bool(value) {}
    FormatArg(char value) : _type(Type::Char), _char(value) {}
    FormatArg(const char* value) : _type(Type::String), _string(value ? value : "") {}
    FormatArg(std::string_view value) : _type(Type::String), _string(value) {}
    FormatArg(const std::string& value) : _type(Type::String), _string(value) {}
    FormatArg(const Decimal& value) : _type(Type::Decimal), _decimal(value) {}
    FormatArg(const DateTime& value) : _type(Type::DateTime), _dateTime(value) {}
    FormatArg(const TimeSpan& value) : _type(Type::TimeSpan), _timeSpan(value) {}

    // Enumerations: the member's name (formats "" and "G"), else the number with the format
    // ("D", "X", ...). Without EnumInfo, just the number.
    template <class E>
    requires std::is_enum_v<E> FormatArg(const E& value) : FormatArg(static_cast<std::underlying_type_t<E>>(value)) {
        if constexpr (HasEnumInfo<E>) {
            _type = Type::Custom;
            _custom.object = &value;
            _custom.append = [](const void* object, std::string& out, std::string_view format) {
                const E& member = *static_cast<const E*>(object);
                if (format.empty() || format == "G" || format == "g") {
                    out += Enums::ToString(member);
                } else {
                    FormatArg(static_cast<std::underlying_type_t<E>>(member)).AppendTo(out, format);
                }
            };
        }
    }

    // Any other type with a `std::string ToString() const` member (the format is ignored).
    template <class T>
    requires(!std::is_arithmetic_v<T> && !std::is_convertible_v<const T&, std::string_view> &&
             requires(const T& v) {
                 { v.ToString() } -> std::convertible_to<std::string>;
             }) FormatArg(const T& value)
        : _type(Type::Custom) {
        _custom.object = &value;
        _custom.append = [](const void* object, std::string& out, std::string_view) { out += static_cast<const T*>(object)->ToString(); };
    }

    // An argument that appends itself with the given format.
    using AppendFunction = void (*)(const void* object, std::string& out, std::string_view format);
    static FormatArg Custom(const void* object, AppendFunction append) {
        FormatArg arg(0);
        arg._type = Type::Custom;
        arg._custom.object = object;
        arg._custom.append = append;
        return arg;
    }

    Type GetType() const { return _type; }

    // Appends the value formatted with `format` (empty: the default text). Throws FormatException
    // for a specifier the type does not know.
    void AppendTo(std::string& out, std::string_view format = {}) const;
    std::string ToString(std::string_view format = {}) const;

private:
    Type _type;
    uint8_t _size = 0; // byte size of an integer argument (for hex of negatives)
    union {
        int64_t _int;
        uint64_t _uint;
        float _float;
        double _double;
        bool _bool;
        char _char;
        std::string_view _string;
        Decimal _decimal;
        DateTime _dateTime;
        TimeSpan _timeSpan;
        struct {
            const void* object;
            AppendFunction append;
        } _custom;
    };
};

// Composite formatting, appended to `out` or returned.
void FormatTo(std::string& out, std::string_view format, std::span<const FormatArg> args);
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(format, std::span<const FormatArg>(list, sizeof...(Args)));
    }
}

// Positional substitution for authored texts: "{n}" (and "{n:format}") becomes argument n;
// every other brace stays as written ("{a}", "{", "}", "{{" are literal). A placeholder without
// its argument, or whose format fails, stays as written and a warning is logged. Never throws.
std::string SubstitutePositionalArgs(std::string_view text, std::span<const FormatArg> args);

template <class... Args>
std::string SubstitutePositional(std::string_view text, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return SubstitutePositionalArgs(text, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return SubstitutePositionalArgs(text, std::span<const FormatArg>(list, sizeof...(Args)));
    }
}

// Single values with a format specifier (as in a composite item).
void AppendFormatted(std::string& out, int64_t value, std::string_view format);
void AppendFormatted(std::string& out, double value, std::string_view format);
void AppendFormatted(std::string& out, float value, std::string_view format);
void AppendFormatted(std::string& out, const Decimal& value, std::string_view format);
void AppendFormatted(std::string& out, const DateTime& value, std::string_view format);
void AppendFormatted(std::string& out, const TimeSpan& value, std::string_view format);

} // namespace Platform
