#pragma once

#include "platform/base/Exceptions.h"
#include "platform/base/Numbers.h"

#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// Enumeration metadata, declared once next to the enumeration:
//
//   enum class CurrenciesType { None = 0, Coins = 1, Diamonds = 2 };
//   template <> struct Platform::EnumInfo<CurrenciesType> {
//       static constexpr std::string_view Name = "CurrenciesType";
//       static constexpr Platform::EnumMember<CurrenciesType> Members[] = {
//           {CurrenciesType::None, "None"},                 // no text
//           {CurrenciesType::Coins, "Coins", "coins"},
//           {CurrenciesType::Diamonds, "Diamonds", "diamonds"},
//       };
//   };
//
// Members are listed in declared order; a member's text is optional (the game's vocabularies
// attach texts such as "coins" or "critical_damage").
namespace Platform {

template <class E>
struct EnumMember {
    constexpr EnumMember(E value, std::string_view name) : value(value), name(name) {}
    constexpr EnumMember(E value, std::string_view name, std::string_view text)
        : value(value), name(name), text(text), hasText(true) {}

    E value;
    std::string_view name;
    std::string_view text{};
    bool hasText = false;
};

template <class E>
struct EnumInfo; // specialise per enumeration

template <class E>
concept HasEnumInfo = std::is_enum_v<E> && requires {
    { EnumInfo<E>::Name } -> std::convertible_to<std::string_view>;
    EnumInfo<E>::Members;
};

namespace Enums {

template <HasEnumInfo E>
constexpr std::span<const EnumMember<E>> Members() {
    return std::span<const EnumMember<E>>(EnumInfo<E>::Members);
}

template <HasEnumInfo E>
constexpr std::string_view TypeName() {
    return EnumInfo<E>::Name;
}

template <HasEnumInfo E>
constexpr size_t Count() {
    return Members<E>().size();
}

// The first declared member with this value, or null.
template <HasEnumInfo E>
constexpr const EnumMember<E>* Find(E value) {
    for (const auto& member : Members<E>()) {
        if (member.value == value) {
            return &member;
        }
    }
    return nullptr;
}

// (The lookups below loop themselves rather than test Find's pointer, so they stay usable in
// constant expressions under every compiler mode.)
template <HasEnumInfo E>
constexpr bool IsDefined(E value) {
    for (const auto& member : Members<E>()) {
        if (member.value == value) {
            return true;
        }
    }
    return false;
}

// The member's name, or nullopt for a value that is no member.
template <HasEnumInfo E>
constexpr std::optional<std::string_view> NameOf(E value) {
    for (const auto& member : Members<E>()) {
        if (member.value == value) {
            return member.name;
        }
    }
    return std::nullopt;
}

// The member's text, or nullopt when it has none (or the value is no member).
template <HasEnumInfo E>
constexpr std::optional<std::string_view> TextOf(E value) {
    for (const auto& member : Members<E>()) {
        if (member.value == value) {
            return member.hasText ? std::optional<std::string_view>(member.text) : std::nullopt;
        }
    }
    return std::nullopt;
}

// The name, or the number for a value that is no member (as in texts and logs).
template <HasEnumInfo E>
std::string ToString(E value) {
    if (const auto* member = Find(value)) {
        return std::string(member->name);
    }
    return Platform::ToString(static_cast<std::underlying_type_t<E>>(value));
}

// The member whose text equals `text` exactly (case and blanks count). Members are visited in
// ascending order of value; members without a text are skipped, not a stop.
template <HasEnumInfo E>
constexpr std::optional<E> FromText(std::string_view text) {
    std::optional<E> best;
    for (const auto& member : Members<E>()) {
        if (member.hasText && member.text == text && (!best || member.value < *best)) {
            best = member.value;
        }
    }
    return best;
}

// As FromText; no match throws ArgumentException
// "Enum value with description '<text>' not found.".
template <HasEnumInfo E>
E RequireFromText(std::string_view text) {
    if (auto value = FromText<E>(text)) {
        return *value;
    }
    throw ArgumentException("Enum value with description '" + std::string(text) + "' not found.");
}

// A member by name (optionally ignoring ASCII case), or a whole number text (any value of the
// underlying type, member or not, as enumeration parses do). Blanks around are ignored.
template <HasEnumInfo E>
std::optional<E> Parse(std::string_view text, bool ignoreCase = false) {
    text = NumbersDetail::TrimBlanks(text);
    auto equal = [ignoreCase](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (size_t i = 0; i < a.size(); ++i) {
            char x = a[i];
            char y = b[i];
            if (ignoreCase) {
                x = x >= 'A' && x <= 'Z' ? static_cast<char>(x - 'A' + 'a') : x;
                y = y >= 'A' && y <= 'Z' ? static_cast<char>(y - 'A' + 'a') : y;
            }
            if (x != y) {
                return false;
            }
        }
        return true;
    };
    for (const auto& member : Members<E>()) {
        if (equal(member.name, text)) {
            return member.value;
        }
    }
    if (auto number = ParseInteger<std::underlying_type_t<E>>(text)) {
        return static_cast<E>(*number);
    }
    return std::nullopt;
}

} // namespace Enums

} // namespace Platform
