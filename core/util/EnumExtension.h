#pragma once

#include "platform/base/EnumInfo.h"

#include <string_view>

namespace Veltrane::Core {

struct EnumExtension {
    // The member of T whose text (the vocabulary's, such as "coins") equals `description` exactly:
    // case counts and nothing is trimmed. Members are visited in ascending value order; members
    // without a text are skipped. No match throws ArgumentException
    // "Enum value with description '<description>' not found.".
    template <Platform::HasEnumInfo T>
    static T GetEnumFromString(std::string_view description) {
        return Platform::Enums::RequireFromText<T>(description);
    }
};

} // namespace Veltrane::Core
