#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/base/TypeName.h"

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

using Platform::Demangle;

template <class T>
std::string ComputeTypeName() {
    if constexpr (HasTypeNameOf<T>) {
        return std::string(TypeNameOf<T>::ClassName);
    } else if constexpr (HasOwnTypeName<T>) {
        // A class that inherits its base's declaration gets its C++ name, not its base's.
        if constexpr (std::is_same_v<typename T::NamedType, T>)
            return std::string(T::ClassName);
        else
            return Demangle(typeid(T).name());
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

// Readable name of T: its MG_TYPE_NAME class name (platform/base/TypeName.h) when it declares
// one, else the demangled C++ name.
template <class T>
std::string_view NameOf() {
    return TypeOf<T>()->name;
}

} // namespace Platform
