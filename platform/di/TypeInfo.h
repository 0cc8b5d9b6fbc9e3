#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Platform {

// One record per C++ type, made the first time the type is named. Its address is the type's key
// in the container's tables (cheaper to hash and compare than std::type_index); its name is what
// error texts show.
struct TypeInfo {
    std::string_view name;
};

// A list of types given to the container as a declaration (a class's interfaces).
template <class... Ts>
struct InterfaceList {};

namespace Detail {

std::string Demangle(const char* mangledName);

template <class T>
concept HasStaticClassNameValue = requires {
    { T::ClassName } -> std::convertible_to<std::string_view>;
};

template <class T>
concept HasStaticClassNameFunction = requires {
    { T::ClassName() } -> std::convertible_to<std::string_view>;
};

template <class T>
std::string ComputeTypeName() {
    if constexpr (HasStaticClassNameFunction<T>) {
        return std::string(std::string_view(T::ClassName()));
    } else if constexpr (HasStaticClassNameValue<T>) {
        return std::string(std::string_view(T::ClassName));
    } else {
        return Demangle(typeid(T).name());
    }
}

} // namespace Detail

// The key of T. The record is immutable once made.
template <class T>
const TypeInfo* TypeOf() {
    using Plain = std::remove_cvref_t<T>;
    static const std::string name = Detail::ComputeTypeName<Plain>();
    static const TypeInfo info{name};
    return &info;
}

// Readable name of T: its static ClassName when it declares one, else the demangled C++ name.
template <class T>
std::string_view NameOf() {
    return TypeOf<T>()->name;
}

} // namespace Platform
