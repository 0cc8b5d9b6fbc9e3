#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

namespace Platform {

// A string literal usable as a template argument: Id<"SystemPanelsRoot", Transform*>.
template <std::size_t N>
struct FixedString {
    char text[N]{};

    constexpr FixedString(const char (&literal)[N]) { std::copy_n(literal, N, text); }
    constexpr std::string_view View() const { return std::string_view(text, N - 1); }
};

// An injected parameter looked up by (type, identifier) instead of by type alone. T is any form
// the container injects (T*, std::shared_ptr<T>, T&, Ref<T>, a list, Lazy<T>):
//   void Construct(Id<"SystemPanelsRoot", Transform*> root) { _root = root; }
// OptionalId is the same but gives T's empty value when nothing is bound under the identifier.
template <FixedString Name, class T>
struct Id {
    static constexpr std::string_view Identifier = Name.View();
    using ValueType = T;

    T value;

    operator const T&() const& { return value; }
    operator T&&() && { return std::move(value); }
    const T& Get() const { return value; }
    auto operator->() const { return &*value; }
};

template <FixedString Name, class T>
struct OptionalId {
    static constexpr std::string_view Identifier = Name.View();
    using ValueType = T;

    T value{};

    operator const T&() const& { return value; }
    operator T&&() && { return std::move(value); }
    const T& Get() const { return value; }
    auto operator->() const { return &*value; }
};

} // namespace Platform
