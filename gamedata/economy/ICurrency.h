#pragma once

#include "platform/base/Decimal.h"
#include "platform/reactive/ReactiveProperty.h"

#include <string_view>

namespace Veltrane::App {

// A currency of the wallet: its key text and its balance.
class ICurrency {
public:
    virtual ~ICurrency() = default;
    virtual std::string_view Name() const = 0;
    virtual Platform::ReactiveProperty<Platform::Decimal>& Value() = 0;
};

} // namespace Veltrane::App
