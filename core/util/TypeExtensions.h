#pragma once

#include <type_traits>

namespace Veltrane::Core {

namespace Detail {
template <template <class...> class Generic>
struct RawGenericProbe {
    template <class... Args>
    static std::true_type Test(const volatile Generic<Args...>*);
    static std::false_type Test(...);
};
} // namespace Detail

struct TypeExtensions {
    // True when T is an instance of the class template Generic or derives from one
    // (IsSubclassOfRawGeneric<std::vector<int>, std::vector>).
    template <class T, template <class...> class Generic>
    static constexpr bool IsSubclassOfRawGeneric() {
        using Plain = std::remove_cvref_t<T>;
        if constexpr (!std::is_class_v<Plain>) {
            return false;
        } else {
            return decltype(Detail::RawGenericProbe<Generic>::Test(static_cast<Plain*>(nullptr)))::value;
        }
    }
};

} // namespace Veltrane::Core
