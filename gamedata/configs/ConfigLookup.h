#pragma once

#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace Veltrane::App {

// What the configs' lookups share.
struct ConfigLookup {
    // The value as the lookups' messages write it: the member's text, else its name, else its
    // number.
    template <Platform::HasEnumInfo E>
    static std::string KeyText(E value) {
        if (auto text = Platform::Enums::TextOf(value)) {
            return std::string(*text);
        }
        return Platform::Enums::ToString(value);
    }

    // A value outside its vocabulary fails with the out-of-range error naming the parameter.
    template <Platform::HasEnumInfo E>
    static void RequireMember(E value, std::string_view parameter) {
        if (!Platform::Enums::IsDefined(value)) {
            throw Platform::ArgumentOutOfRangeException(std::string(parameter) + ": " +
                                                        std::to_string(static_cast<std::underlying_type_t<E>>(value)));
        }
    }

    // The first entry of `list`, in list order, whose key equals `key`; null when none.
    template <class List, class Key, class GetKey>
    static const typename List::value_type* FindFirst(const List& list, const Key& key, GetKey getKey) {
        for (const auto& entry : list) {
            if (getKey(entry) == key) {
                return &entry;
            }
        }
        return nullptr;
    }
};

} // namespace Veltrane::App
