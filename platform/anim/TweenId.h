/*
 * Holds a tween group id in a variant whose alternative records the kind: none, number or text.
 * Equality and ordering both look at the kind first and at the value second, so they agree and ids
 * can serve as keys in sorted containers.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace Platform {

// The identifier of a tween group: none, a number or a text ("TimersID"). Ids of different kinds
// never compare equal (7 is not "7").
class TweenId {
public:
    TweenId() = default;
    // Without this overload a literal 0 would be ambiguous between int64_t and const char*.
    TweenId(int value) : _value(static_cast<int64_t>(value)) {}   // NOLINT(google-explicit-constructor)
    TweenId(int64_t value) : _value(value) {}                     // NOLINT
    // The text must not be null, since std::string is built straight from it.
    TweenId(const char* text) : _value(std::string(text)) {}      // NOLINT
    TweenId(std::string text) : _value(std::move(text)) {}        // NOLINT
    TweenId(std::string_view text) : _value(std::string(text)) {} // NOLINT

    bool IsSet() const { return !std::holds_alternative<std::monostate>(_value); }
    // For display, not for comparing: 7 and "7" both give "7", and an unset id gives an empty
    // string.
    std::string ToString() const {
        if (const auto* n = std::get_if<int64_t>(&_value)) {
            return std::to_string(*n);
        }
        if (const auto* s = std::get_if<std::string>(&_value)) {
            return *s;
        }
        return {};
    }

    bool operator==(const TweenId&) const = default;
    std::strong_ordering operator<=>(const TweenId& other) const {
        // Kinds sort as none, numbers, texts, so 900 comes before "1". Past this check both sides
        // hold the same alternative, which the std::get calls below rely on.
        if (_value.index() != other._value.index()) {
            return _value.index() <=> other._value.index();
        }
        if (const auto* n = std::get_if<int64_t>(&_value)) {
            return *n <=> std::get<int64_t>(other._value);
        }
        if (const auto* s = std::get_if<std::string>(&_value)) {
            return *s <=> std::get<std::string>(other._value);
        }
        return std::strong_ordering::equal;
    }

private:
    std::variant<std::monostate, int64_t, std::string> _value;
};

} // namespace Platform
