#pragma once

#include "platform/base/Exceptions.h"
#include "platform/base/Numbers.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Enumeration metadata, declared once next to the enumeration. Most enumerations only need their
// member names; MG_ENUM writes that table, in the enumeration's own namespace:
//
//   namespace Veltrane::Core {
//   enum class Direction : int32_t { None = 0, Left = 2, Top = 4 };
//   MG_ENUM(Direction, None, Left, Top);                      // Name "Direction"
//   MG_ENUM_NAMED(WindowResult, "Result", Ok, Close);         // a Name other than the C++ one
//   }
//
// The values are the enumeration's own (explicit numbers and gaps stay); the table lists the
// members by name only, in the order given. MG_ENUM stands at namespace scope, after the
// enumeration. Members with texts are written out as a specialisation:
//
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
    constexpr EnumMember(E value, std::string_view name, std::string_view text) : value(value), name(name), text(text), hasText(true) {}

    E value;
    std::string_view name;
    std::string_view text{};
    bool hasText = false;
};

// Specialise per enumeration, or declare the table with MG_ENUM (found through the enumeration's
// namespace).
template <class E>
struct EnumInfo {};

namespace EnumDetail {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The index-th entry of a comma-separated list, without blanks.
constexpr std::string_view Entry(std::string_view list, std::size_t index) {
    for (; index > 0; --index) {
        const std::size_t comma = list.find(',');
        if (comma == std::string_view::npos) return {};
        list.remove_prefix(comma + 1);
    }
    return Trimmed(list.substr(0, list.find(',')));
}

constexpr std::size_t EntryCount(std::string_view list) {
    std::size_t count = 1;
    for (char c : list) count += c == ',' ? 1 : 0;
    return count;
}

// Every entry is a plain name (no "= 3": values belong in the enumeration).
constexpr bool AllNames(std::string_view list) {
    for (std::size_t i = 0, n = EntryCount(list); i < n; ++i) {
        const std::string_view entry = Entry(list, i);
        if (entry.empty()) return false;
        for (char c : entry) {
            const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
            if (!word) return false;
        }
    }
    return true;
}

template <class E, std::size_t N, std::size_t... I>
constexpr std::array<EnumMember<E>, N> MakeMembers(const E (&values)[N], std::string_view names, std::index_sequence<I...>) {
    return {EnumMember<E>(values[I], Entry(names, I))...};
}

template <class E, std::size_t N>
constexpr std::array<EnumMember<E>, N> MakeMembers(const E (&values)[N], std::string_view names) {
    return MakeMembers(values, names, std::make_index_sequence<N>{});
}

template <class E>
concept HasDeclaredTable = std::is_enum_v<E> && requires {
    MgEnumTable(static_cast<E*>(nullptr));
};

} // namespace EnumDetail

template <class E>
requires EnumDetail::HasDeclaredTable<E>
struct EnumInfo<E> : decltype(MgEnumTable(static_cast<E*>(nullptr))) {
};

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

// The table of Type's members, named Name; see the top of this file.
#define MG_ENUM_NAMED(Type, TypeText, ...)                                                                \
    struct MgEnumTable_##Type {                                                                           \
        struct Values {                                                                                   \
            using enum Type;                                                                              \
            static constexpr Type List[] = {__VA_ARGS__};                                                 \
        };                                                                                                \
        static_assert(::Platform::EnumDetail::AllNames(#__VA_ARGS__), "MG_ENUM lists member names only"); \
        static constexpr std::string_view Name = TypeText;                                                \
        static constexpr auto Members = ::Platform::EnumDetail::MakeMembers(Values::List, #__VA_ARGS__);  \
    };                                                                                                    \
    MgEnumTable_##Type MgEnumTable(Type*)

#define MG_ENUM(Type, ...) MG_ENUM_NAMED(Type, #Type, __VA_ARGS__)
