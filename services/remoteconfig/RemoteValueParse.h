/*
 * Reads remote texts as typed values, with one way of reading per target type picked at compile
 * time. TryParseRemoteValue clears the output and then branches; the helpers above it do the
 * trimming, number reading and JSON conversion. The order of the branches matters: bool is also an
 * arithmetic type, so it must be caught before the numbers.
 */
#pragma once

#include "platform/base/Decimal.h"
#include "platform/base/EnumInfo.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Veltrane::Core {

namespace RemoteValueParseDetail {

template <class T>
struct IsList : std::false_type {};
// Matches a vector with any allocator, but not a const or reference type.
template <class U, class A>
struct IsList<std::vector<U, A>> : std::true_type {};

// The result points into the caller's text, so it must not outlive it.
inline std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Folds ASCII letters only, independent of locale; the size check keeps b[i] in range.
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Invariant number reading: a remote text means the same on every device.
template <class T>
std::optional<T> Number(std::string_view text) {
    // from_chars accepts neither leading blanks nor a plus sign, so both go first: " +12 " is read
    // as 12.
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    T value{};
    const char* end = text.data() + text.size();
    std::from_chars_result result{};
    if constexpr (std::is_floating_point_v<T>) {
        result = std::from_chars(text.data(), end, value, std::chars_format::general);
    } else {
        result = std::from_chars(text.data(), end, value);
    }
    // The whole text must be used up. For an int, "12px" stops at p and "1.5" at the dot, so both
    // fail, as does a number too large for T.
    if (text.empty() || result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Plain JSON of the target's own shape: a remote text never names a class.
template <class T>
bool FromJson(std::string_view text, std::optional<T>& convertedValue) {
    // The last argument turns parse exceptions off; bad syntax comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        return false;
    }
    if (json.is_null()) {
        return true;
    }
    try {
        // A wrong shape, such as [1,"a"] for a vector of int, throws here and leaves
        // convertedValue untouched.
        convertedValue = json.get<T>();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

} // namespace RemoteValueParseDetail

// Turns a fetched text into a value of T. False, with nothing stored, when the text does not
// read as a T; true with nothing stored for an empty text or a JSON null.
template <class T>
bool TryParseRemoteValue(std::string_view stringValue, std::optional<T>& convertedValue) {
    namespace D = RemoteValueParseDetail;
    // Needed up front, because FromJson accepts a JSON null without touching the output.
    convertedValue.reset();
    if constexpr (std::is_same_v<T, std::string>) {
        // Strips every quote at both ends and keeps inner ones. A text of quotes alone becomes an
        // empty string, while an empty text stores no value.
        const size_t first = stringValue.find_first_not_of('"');
        if (first != std::string_view::npos) {
            const size_t last = stringValue.find_last_not_of('"');
            convertedValue = std::string(stringValue.substr(first, last - first + 1));
        } else if (!stringValue.empty()) {
            convertedValue = std::string();
        }
        return true;
    } else if constexpr (D::IsList<T>::value) {
        return D::FromJson<T>(stringValue, convertedValue);
    } else if constexpr (std::is_same_v<T, bool>) {
        // Blanks and case are ignored, so " True " is true, but "1" and "yes" are rejected.
        const std::string_view text = D::Trim(stringValue);
        if (D::EqualsIgnoreCase(text, "true")) {
            convertedValue = true;
        } else if (D::EqualsIgnoreCase(text, "false")) {
            convertedValue = false;
        } else {
            return false;
        }
        return true;
    } else if constexpr (std::is_enum_v<T> && Platform::HasEnumInfo<T>) {
        for (const auto& member : Platform::Enums::Members<T>()) {
            // Names must match exactly, with no trimming or case folding: "Success" fits
            // FetchStatus, "success" does not.
            if (member.name == stringValue) {
                convertedValue = member.value;
                return true;
            }
        }
        return false;
    } else if constexpr (std::is_same_v<T, Platform::Decimal>) {
        convertedValue = Platform::Decimal::TryParse(stringValue);
        return convertedValue.has_value();
    } else if constexpr (std::is_arithmetic_v<T>) {
        convertedValue = D::Number<T>(stringValue);
        return convertedValue.has_value();
    } else {
        if (D::Trim(stringValue).empty()) {
            return false;
        }
        // T needs a conversion known to nlohmann. An enum without name information also lands here
        // and is by default read from a JSON number.
        return D::FromJson<T>(stringValue, convertedValue);
    }
}

} // namespace Veltrane::Core
