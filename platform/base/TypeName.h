#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

// Static class names, for container ids, panel names and error texts. A class declares its own:
//
//   class DataServant : public IServant {
//   public:
//       MG_TYPE_NAME(DataServant, "Veltrane.Core");   // ClassName "DataServant",
//                                                     // FullName "Veltrane.Core.DataServant"
//   };
//
// TypeName<T>() / FullTypeName<T>() read them; a derived class that forgot its own declaration
// fails to compile instead of borrowing its base's name. Types that cannot carry members
// (numbers, texts, other libraries' types) get a TypeNameOf<T> specialisation.
#define MG_TYPE_NAME(Type, Namespace)                    \
    using NamedType = Type;                              \
    static constexpr std::string_view ClassName = #Type; \
    static constexpr std::string_view FullName = Namespace "." #Type

namespace Platform {

// The C++ name of a compiler's type name ("Veltrane::Core::DataServant"); the input when the
// compiler's library cannot read it.
std::string Demangle(const char* mangledName);

class Decimal;
class DateTime;
class TimeSpan;
class Guid;
class Version;

template <class T>
struct TypeNameOf; // specialise: static constexpr std::string_view ClassName, FullName

template <class T>
concept HasOwnTypeName = requires {
    { T::ClassName } -> std::convertible_to<std::string_view>;
    { T::FullName } -> std::convertible_to<std::string_view>;
    typename T::NamedType;
};

template <class T>
concept HasTypeNameOf = requires {
    { TypeNameOf<T>::ClassName } -> std::convertible_to<std::string_view>;
    { TypeNameOf<T>::FullName } -> std::convertible_to<std::string_view>;
};

template <class T>
concept HasTypeName = HasOwnTypeName<std::remove_cv_t<T>> || HasTypeNameOf<std::remove_cv_t<T>>;

template <class T>
requires HasTypeName<T>
constexpr std::string_view TypeName() {
    using U = std::remove_cv_t<T>;
    if constexpr (HasTypeNameOf<U>) {
        return TypeNameOf<U>::ClassName;
    } else {
        static_assert(std::is_same_v<typename U::NamedType, U>, "this class inherits its base's MG_TYPE_NAME; declare its own");
        return U::ClassName;
    }
}

template <class T>
requires HasTypeName<T>
constexpr std::string_view FullTypeName() {
    using U = std::remove_cv_t<T>;
    if constexpr (HasTypeNameOf<U>) {
        return TypeNameOf<U>::FullName;
    } else {
        static_assert(std::is_same_v<typename U::NamedType, U>, "this class inherits its base's MG_TYPE_NAME; declare its own");
        return U::FullName;
    }
}

// A per-type key that is unique within the program (for maps keyed by type).
using TypeKey = const void*;
namespace TypeKeyDetail {
template <class T>
struct Tag {
    static constexpr char value = 0;
};
} // namespace TypeKeyDetail
template <class T>
constexpr TypeKey KeyOf() {
    return &TypeKeyDetail::Tag<std::remove_cv_t<T>>::value;
}

#define MG_BUILTIN_TYPE_NAME(Type, Name)                    \
    template <>                                             \
    struct TypeNameOf<Type> {                               \
        static constexpr std::string_view ClassName = Name; \
        static constexpr std::string_view FullName = Name;  \
    }

MG_BUILTIN_TYPE_NAME(bool, "Boolean");
MG_BUILTIN_TYPE_NAME(int8_t, "SByte");
MG_BUILTIN_TYPE_NAME(uint8_t, "Byte");
MG_BUILTIN_TYPE_NAME(int16_t, "Int16");
MG_BUILTIN_TYPE_NAME(uint16_t, "UInt16");
MG_BUILTIN_TYPE_NAME(int32_t, "Int32");
MG_BUILTIN_TYPE_NAME(uint32_t, "UInt32");
MG_BUILTIN_TYPE_NAME(int64_t, "Int64");
MG_BUILTIN_TYPE_NAME(uint64_t, "UInt64");
MG_BUILTIN_TYPE_NAME(float, "Single");
MG_BUILTIN_TYPE_NAME(double, "Double");
MG_BUILTIN_TYPE_NAME(char, "Char");
MG_BUILTIN_TYPE_NAME(std::string, "String");
MG_BUILTIN_TYPE_NAME(Decimal, "Decimal");
MG_BUILTIN_TYPE_NAME(DateTime, "DateTime");
MG_BUILTIN_TYPE_NAME(TimeSpan, "TimeSpan");
MG_BUILTIN_TYPE_NAME(Guid, "Guid");
MG_BUILTIN_TYPE_NAME(Version, "Version");

#undef MG_BUILTIN_TYPE_NAME

} // namespace Platform
