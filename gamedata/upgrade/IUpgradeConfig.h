#pragma once

#include <string>

namespace Veltrane::App {

// A purchasable step as the screens show it.
class IUpgradeConfig {
public:
    virtual ~IUpgradeConfig() = default;
    virtual const std::string& GetTitle() const = 0;
    virtual const std::string& GetDescription() const = 0;
};

} // namespace Veltrane::App
