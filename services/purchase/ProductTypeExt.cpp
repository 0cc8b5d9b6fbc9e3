/*
 * Turns text into a store product type, trying the enum's own names and numbers first and a fixed
 * list of aliases second.
 */
#include "services/purchase/ProductTypeExt.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Numbers.h"

#include <algorithm>
#include <string>

namespace Veltrane::Core::Application::Servants::Purchase {

Platform::StoreProductType ProductTypeExt::ToProductType(std::string_view value) {
    const std::string_view trimmed = Platform::NumbersDetail::TrimBlanks(value);
    if (trimmed.empty()) {
        throw Platform::ArgumentNullException("Input string cannot be null or empty. (Parameter 'value')");
    }
    // A number outside the members would be a type no store knows: it fails like any other text.
    if (auto parsed = Platform::Enums::Parse<Platform::StoreProductType>(trimmed, true); parsed && Platform::Enums::IsDefined(*parsed)) {
        return *parsed;
    }
    // Aliases are matched in lower case after trimming: " Subs " becomes "subs" and gives
    // Subscription.
    std::string lower(trimmed);
    // tolower takes the character as unsigned char, since a negative value other than EOF is
    // undefined behaviour for it.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "consumables" || lower == "consumable") {
        return Platform::StoreProductType::Consumable;
    }
    if (lower == "non-consumable" || lower == "nonconsumable") {
        return Platform::StoreProductType::NonConsumable;
    }
    if (lower == "subscription" || lower == "subs") {
        return Platform::StoreProductType::Subscription;
    }
    // The message quotes the text as it was passed, blanks included.
    throw Platform::ArgumentException("Cannot convert '" + std::string(value) + "' to ProductType.");
}

} // namespace Veltrane::Core::Application::Servants::Purchase
