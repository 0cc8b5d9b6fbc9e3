#pragma once

#include "platform/sdk/Store.h"

#include <string_view>

namespace Veltrane::Core::Application::Servants::Purchase {

struct ProductTypeExt {
    // A member name or number (any case), or "consumable(s)", "non-consumable", "nonconsumable",
    // "subscription", "subs". Empty or blank text throws ArgumentNullException; anything else
    // ArgumentException.
    static Platform::StoreProductType ToProductType(std::string_view value);
};

} // namespace Veltrane::Core::Application::Servants::Purchase
