#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

// Member lists: a class declares its saved members once, in declaration order, and gets both
// writing and reading from platform/json.
//
//   struct Wave {
//       int Count = 3;
//       std::vector<std::string> Units;
//       MG_JSON_MEMBERS(Wave, Count, Units)
//   };
//
// A derived class lists its own members and then its base's:
//   MG_JSON_MEMBERS_WITH_BASE(AppData, DataModule, FirstOpen, Session)
//
// For other JSON names or member options, write the list by hand:
//   MG_JSON_FRIEND;
//   static constexpr auto JsonMembers() {
//       return std::make_tuple(Platform::Json::Field("Version", &LevelsGroupsInfo::_version).Required());
//   }
//
// The list may sit in any section of the class (private members work too).
namespace Platform::Json {

namespace MemberFlags {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t Required = 1u << 0;          // a read fails when the member is absent
inline constexpr uint32_t NonPublicSetter = 1u << 1;   // skipped by reads with nonPublicSetters off
inline constexpr uint32_t FixedDateFraction = 1u << 2; // dates with exactly 7 fraction digits
} // namespace MemberFlags

template <class C, class T>
struct Member {
    using Class = C;
    using Type = T;

    std::string_view name;
    T C::*pointer;
    uint32_t flags = MemberFlags::None;
    // A fixed "$type" written first in this member's object (a reactive value declared behind
    // an interface). On read it must match when present.
    std::string_view typeName{};

    constexpr Member Required() const { return With(MemberFlags::Required); }
    constexpr Member NonPublicSetter() const { return With(MemberFlags::NonPublicSetter); }
    constexpr Member FixedDateFraction() const { return With(MemberFlags::FixedDateFraction); }
    constexpr Member TypeName(std::string_view name) const {
        Member m = *this;
        m.typeName = name;
        return m;
    }

private:
    constexpr Member With(uint32_t flag) const {
        Member m = *this;
        m.flags |= flag;
        return m;
    }
};

template <class C, class T>
constexpr Member<C, T> Field(std::string_view name, T C::*pointer) {
    return Member<C, T>{name, pointer};
}

// The one door to a class's member list and type registry (befriended by MG_JSON_FRIEND).
struct Access {
    template <class T>
    static constexpr auto Members() -> decltype(T::JsonMembers()) {
        return T::JsonMembers();
    }
    template <class T>
    static auto Types() -> decltype(T::JsonTypes()) {
        return T::JsonTypes();
    }
};

} // namespace Platform::Json

#define MG_JSON_FRIEND friend struct ::Platform::Json::Access

#define MG_JSON_PARENS ()
#define MG_JSON_EXPAND(...) MG_JSON_EXPAND4(MG_JSON_EXPAND4(MG_JSON_EXPAND4(MG_JSON_EXPAND4(__VA_ARGS__))))
#define MG_JSON_EXPAND4(...) MG_JSON_EXPAND3(MG_JSON_EXPAND3(MG_JSON_EXPAND3(MG_JSON_EXPAND3(__VA_ARGS__))))
#define MG_JSON_EXPAND3(...) MG_JSON_EXPAND2(MG_JSON_EXPAND2(MG_JSON_EXPAND2(MG_JSON_EXPAND2(__VA_ARGS__))))
#define MG_JSON_EXPAND2(...) MG_JSON_EXPAND1(MG_JSON_EXPAND1(MG_JSON_EXPAND1(MG_JSON_EXPAND1(__VA_ARGS__))))
#define MG_JSON_EXPAND1(...) __VA_ARGS__
#define MG_JSON_FOR_EACH(macro, ...) __VA_OPT__(MG_JSON_EXPAND(MG_JSON_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define MG_JSON_FOR_EACH_HELPER(macro, a1, ...) macro(a1) __VA_OPT__(, MG_JSON_FOR_EACH_AGAIN MG_JSON_PARENS(macro, __VA_ARGS__))
#define MG_JSON_FOR_EACH_AGAIN() MG_JSON_FOR_EACH_HELPER
#define MG_JSON_FIELD_ENTRY(member) ::Platform::Json::Field(#member, &JsonSelf::member)

#define MG_JSON_MEMBERS(Class, ...)                                                 \
    MG_JSON_FRIEND;                                                                 \
    static constexpr auto JsonMembers() {                                           \
        using JsonSelf [[maybe_unused]] = Class;                                    \
        return std::make_tuple(MG_JSON_FOR_EACH(MG_JSON_FIELD_ENTRY, __VA_ARGS__)); \
    }

#define MG_JSON_MEMBERS_WITH_BASE(Class, Base, ...)                                                \
    MG_JSON_FRIEND;                                                                                \
    static constexpr auto JsonMembers() {                                                          \
        using JsonSelf [[maybe_unused]] = Class;                                                   \
        return std::tuple_cat(std::make_tuple(MG_JSON_FOR_EACH(MG_JSON_FIELD_ENTRY, __VA_ARGS__)), \
                              ::Platform::Json::Access::Members<Base>());                          \
    }
