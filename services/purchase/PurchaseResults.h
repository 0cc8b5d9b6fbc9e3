/*
 * Defines the kinds of purchase and the outcomes of buying, loading and restoring, each enum
 * registered by name with MG_ENUM.
 */
#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>

namespace Veltrane::Core::Application::Servants::Purchase {

// Only InApp products are looked up in the store by PurchaseServant::HasProduct; the other kinds
// count as present.
enum class PurchaseType : int32_t { InApp = 0, Reward = 1, Free = 2, InGame = 3 };
MG_ENUM(PurchaseType, InApp, Reward, Free, InGame);

// Success is 4 here but 0 in PurchaseLoadResult, so raw numbers don't carry over.
enum class PurchaseProductResult : int32_t {
    ProductNotFound = 0,
    Canceled = 1,
    Failed = 2,
    NoInternet = 3,
    Success = 4,
    PurchaseInProgress = 5,
};
MG_ENUM(PurchaseProductResult, ProductNotFound, Canceled, Failed, NoInternet, Success, PurchaseInProgress);

enum class PurchaseLoadResult : int32_t { Success = 0, FetchError = 1, InitializationError = 2 };
MG_ENUM(PurchaseLoadResult, Success, FetchError, InitializationError);

enum class RestorePurchasesResult : int32_t {
    RestoreSuccessful = 0,
    NothingRestore = 1,
    StoreNotReady = 2,
    RestoreFail = 3,
    NoInternet = 4,
    StoreError = 5,
};
MG_ENUM(RestorePurchasesResult, RestoreSuccessful, NothingRestore, StoreNotReady, RestoreFail, NoInternet, StoreError);

} // namespace Veltrane::Core::Application::Servants::Purchase
