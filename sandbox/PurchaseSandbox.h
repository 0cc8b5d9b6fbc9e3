#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Veltrane::Core {

// Debug commands that drive the game's purchase service as the shop will, for the scenario
// scripts (tests/scenarios/store_purchase.txt). Registered with the scenario runner only.
//
//   purchase.expect_price ID TEXT...   the price the shop would show for ID (one-times the price)
//   purchase.buy ID                    BuyAsync of the configured product ID, its report kept
//   purchase.expect_result ID RESULT   the last report of ID (Success, Failed, NoInternet, ...)
//   purchase.expect_bought COUNT ID... AppData.PurchaseCount and AppData.BoughtProducts
struct PurchaseSandbox {
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    using AddCommand = std::function<void(std::string name, Command command)>;

    static void Register(const AddCommand& addCommand);
};

} // namespace Veltrane::Core
