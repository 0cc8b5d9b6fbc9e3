#pragma once

#include "platform/base/Decimal.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Numbers.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrane::Core::AnalyticsValue {

// How the event constructors turn their arguments into parameter texts. Texts pass unchanged.

// Decimal digits, "-" before a negative value.
inline std::string Invariant(int32_t value) { return Platform::ToString(value); }
// The device's number format: the game formats numbers the same everywhere, so these are the
// invariant digits too.
inline std::string DeviceFormat(int32_t value) { return Platform::ToString(value); }
// General form with at most 7 significant digits ("2", "1.5", "0.25").
inline std::string Float(float value) { return Platform::ToString(value); }
// Every digit the amount holds, trailing zeros of its scale included ("1.50").
inline std::string Amount(const Platform::Decimal& value) { return Platform::ToString(value); }
// "True" or "False".
inline std::string Bool(bool value) { return Platform::ToString(value); }

// The member's declared wire text ("fireball"); a member without one gives its name.
template <Platform::HasEnumInfo E>
std::string EnumText(E value) {
    if (auto text = Platform::Enums::TextOf(value)) {
        return std::string(*text);
    }
    return std::string(Platform::Enums::NameOf(value).value_or(std::string_view()));
}

// Each member's text followed by "-" ("fireball-lightning-"); an empty list gives "".
template <Platform::HasEnumInfo E>
std::string DashList(const std::vector<E>& values) {
    std::string text;
    for (E value : values) {
        text.append(EnumText(value)).append("-");
    }
    return text;
}

} // namespace Veltrane::Core::AnalyticsValue
