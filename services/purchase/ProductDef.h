/*
 * Holds one payout as plain data that can be compared and goes through the JSON member list.
 */
#pragma once

#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <string>

namespace Veltrane::Core::Application::Servants::Purchase {

// One payout of a store product ("coins", 500).
struct ProductDef {
    MG_TYPE_NAME(ProductDef, "Veltrane.Core.Application.Servants.Purchase");

    std::string Type;
    // Whole quantities are exact up to 16,777,216.
    float Quantity = 0;

    bool operator==(const ProductDef&) const = default;

    MG_JSON_MEMBERS(ProductDef, Type, Quantity)
};

} // namespace Veltrane::Core::Application::Servants::Purchase
