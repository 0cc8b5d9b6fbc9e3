#pragma once

#include "platform/json/Json.h"

#include <type_traits>

namespace Veltrane::Core {

struct ClassExtension {
    // An independent copy of `obj`. Records with JSON member lists are copied member by member
    // down to the leaves, objects behind pointers included: an object that two members share is
    // copied once and shared again in the copy, and nothing in the copy refers back into `obj`.
    // Other types are copied by their copy constructor (value types own what they hold).
    template <class T>
    static T DeepClone(const T& obj) {
        if constexpr (Platform::Json::Record<T>) {
            return Platform::Json::DeepClone(obj);
        } else {
            static_assert(std::is_copy_constructible_v<T>, "DeepClone needs a JSON record or a copyable type");
            return T(obj);
        }
    }
};

} // namespace Veltrane::Core
