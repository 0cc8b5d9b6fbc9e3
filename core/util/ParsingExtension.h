#pragma once

#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Numbers.h"
#include "platform/di/TypeInfo.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Veltrane::Core {

// Text helpers for spreadsheet cells and description texts. Numbers are read the same on every
// machine ("1.5" is one and a half everywhere).
struct ParsingExtension {
    // Placeholder names with their numbers, in first-met order (which is number order).
    using PlaceholderMap = std::vector<std::pair<std::string, int32_t>>;
    // A value a description names: a placeholder name ("damage") and a whole or fractional value.
    using PlaceholderParam = std::pair<std::string, std::variant<int32_t, float>>;

    // False for an empty or blank text, and for one that contains any of `forbiddenChars`.
    static bool IsValid(std::string_view input, const std::vector<std::string>& forbiddenChars);

    // Numbers the placeholders ({Name}) of `input` from 0 in first-met order (a repeated name
    // keeps its number) and writes the text with numbered items to `result`. A format after a
    // colon stays with the item: "{Damage:0.0}" is the name Damage and becomes "{0:0.0}".
    static PlaceholderMap ParseCurlyBraces(std::string_view input, std::string& result);

    // Fills the "{name}" placeholders of an authored description, numbered in first-met order,
    // with the first parameter of that name (formats after a colon apply); parameters the text
    // does not name are dropped. A placeholder without a parameter stays as written (logged), and
    // other braces are literal. Never throws.
    static std::string FillPlaceholders(std::string_view description, const std::vector<PlaceholderParam>& parameters);

    // The first number in `s` (digits, optionally a point and digits, with a minus sign directly
    // in front kept), as T: a 32- or 64-bit integer or a float or double. No number throws
    // FormatException "В строке '<s>' не найдено число."; a fraction for an integer type is a
    // FormatException and a value out of range an OverflowException; any other T throws
    // NotSupportedException "Тип <T> не поддерживается для парсинга.".
    template <class T>
    static T ParseNumber(std::string_view s);

    // Converts a whole cell: false (and T's default) for an empty, blank or forbidden cell; an
    // enumeration by member name ignoring case (or its number); numbers and truth values parsed;
    // a text as it is. A cell that does not convert throws InvalidCastException
    // "Ошибка преобразования строки '<input>' в тип <T>." with the failure as its cause.
    template <class T>
    static bool TryParse(std::string_view input, T& value, const std::vector<std::string>& forbiddenChars);

private:
    // The span of the first number, or npos as the first when none.
    static std::pair<std::size_t, std::size_t> FindNumber(std::string_view s);
    static bool ParseTruth(std::string_view text, bool& value);

    template <class T>
    static std::string TypeNameOf(bool full) {
        if constexpr (Platform::HasTypeName<T>) {
            return std::string(full ? Platform::FullTypeName<T>() : Platform::TypeName<T>());
        } else {
            std::string name(Platform::NameOf<T>());
            if (!full) {
                if (const auto colons = name.rfind("::"); colons != std::string::npos) {
                    name.erase(0, colons + 2);
                }
            }
            return name;
        }
    }
    template <class T>
    static bool Convert(std::string_view input, T& value);
};

template <class T>
T ParsingExtension::ParseNumber(std::string_view s) {
    const auto [start, length] = FindNumber(s);
    if (start == std::string_view::npos) {
        throw Platform::FormatException("В строке '" + std::string(s) + "' не найдено число.");
    }
    const std::string_view number = s.substr(start, length);
    if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
        if (number.find('.') != std::string_view::npos) {
            throw Platform::FormatException("The input string '" + std::string(number) + "' was not in a correct format.");
        }
        T value{};
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (error == std::errc::result_out_of_range) {
            throw Platform::OverflowException("Value was either too large or too small for " + TypeNameOf<T>(false) + ".");
        }
        if (error != std::errc() || end != number.data() + number.size()) {
            throw Platform::FormatException("The input string '" + std::string(number) + "' was not in a correct format.");
        }
        return value;
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        std::optional<T> parsed;
        if constexpr (std::is_same_v<T, float>) {
            parsed = Platform::ParseFloat(number);
        } else {
            parsed = Platform::ParseDouble(number);
        }
        if (!parsed) {
            throw Platform::OverflowException("Value was either too large or too small for " + TypeNameOf<T>(false) + ".");
        }
        return *parsed;
    } else {
        throw Platform::NotSupportedException("Тип " + TypeNameOf<T>(true) + " не поддерживается для парсинга.");
    }
}

template <class T>
bool ParsingExtension::Convert(std::string_view input, T& value) {
    if constexpr (Platform::HasEnumInfo<T>) {
        if (auto parsed = Platform::Enums::Parse<T>(input, true)) {
            value = *parsed;
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = std::string(input);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        return ParseTruth(input, value);
    } else if constexpr (std::is_same_v<T, float>) {
        auto parsed = Platform::ParseFloat(input);
        if (parsed) value = *parsed;
        return parsed.has_value();
    } else if constexpr (std::is_same_v<T, double>) {
        auto parsed = Platform::ParseDouble(input);
        if (parsed) value = *parsed;
        return parsed.has_value();
    } else if constexpr (std::is_integral_v<T>) {
        auto parsed = Platform::ParseInteger<T>(input);
        if (parsed) value = *parsed;
        return parsed.has_value();
    } else {
        static_assert(!sizeof(T), "TryParse reads enumerations, numbers, truth values and texts");
        return false;
    }
}

template <class T>
bool ParsingExtension::TryParse(std::string_view input, T& value, const std::vector<std::string>& forbiddenChars) {
    value = T{};
    if (!IsValid(input, forbiddenChars)) {
        return false;
    }
    T converted{};
    if (!Convert(input, converted)) {
        std::exception_ptr cause =
            std::make_exception_ptr(Platform::FormatException("'" + std::string(input) + "' is not a " + TypeNameOf<T>(false) + "."));
        throw Platform::InvalidCastException(
            "Ошибка преобразования строки '" + std::string(input) + "' в тип " + TypeNameOf<T>(false) + ".", cause);
    }
    value = std::move(converted);
    return true;
}

} // namespace Veltrane::Core
