/*
 * Each command resolves what it needs from the start container when it runs, so nothing is looked
 * up at registration. A purchase runs as a forgotten task that leaves the name of its result in a
 * map shared with the expect command, so a script has to let the purchase finish before it checks.
 * A check that does not hold throws with the value found, and one that holds returns it.
 */
#include "sandbox/PurchaseSandbox.h"

#include "sandbox/CoreSandbox.h"
#include "sandbox/SandboxArgs.h"

#include "core/data/AppData.h"
#include "platform/async/Forget.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/di/Container.h"
#include "platform/sdk/SdkServices.h"
#include "services/purchase/PurchaseServant.h"

#include <map>
#include <memory>

namespace Veltrane::Core {

namespace {

using Args = std::vector<std::string>;
using Application::Servants::Purchase::PurchaseProduct;
using Application::Servants::Purchase::PurchaseProductResult;
using Application::Servants::Purchase::PurchaseProductsConfig;
using Application::Servants::Purchase::PurchaseServant;
using SandboxArgs::Arg;
using SandboxArgs::Rest;

template <class T>
std::shared_ptr<T> Require() {
    auto found = CoreSandbox::StartContainer().TryResolve<T>();
    if (!found) {
        throw Platform::InvalidOperationException("nothing bound as " + std::string(Platform::TypeName<T>()));
    }
    return found;
}

// Returns a copy, which the buying task can keep after the configuration pointer taken here is
// released.
PurchaseProduct Configured(const std::string& id) {
    for (const PurchaseProduct& product : Require<PurchaseProductsConfig>()->PurchaseProducts) {
        if (product.Id == id) {
            return product;
        }
    }
    throw Platform::ArgumentException("no configured product " + id);
}

// Owned jointly by the two commands that capture it and by each purchase still running.
struct State {
    std::map<std::string, std::string> results;
};

} // namespace

void PurchaseSandbox::Register(const AddCommand& addCommand) {
    auto state = std::make_shared<State>();

    addCommand("purchase.expect_price", [](const Args& args) -> std::string {
        const std::string& id = Arg(args, 0, "product id");
        const std::string shown = Require<PurchaseServant>()->Prices()[id].ToString(Platform::SdkServices::Current().GetCulture());
        if (shown != Rest(args, 1)) {
            throw Platform::InvalidOperationException("the price of " + id + " reads '" + shown + "'");
        }
        return shown;
    });
    addCommand("purchase.buy", [state](const Args& args) -> std::string {
        const std::string& id = Arg(args, 0, "product id");
        // The old result goes first, so until the new purchase reports, or if it throws, the check
        // reads "none" and not the previous answer.
        state->results.erase(id);
        // The lambda captures nothing and takes its arguments by value: the coroutine's frame
        // keeps them alive after the command has returned.
        auto buy = [](std::shared_ptr<State> state, std::shared_ptr<PurchaseServant> servant, PurchaseProduct product) -> Platform::Task<> {
            const auto report = co_await servant->BuyAsync(product);
            state->results[product.Id] = std::string(Platform::Enums::NameOf(report.PurchaseProductResult).value_or("?"));
        };
        Platform::Forget(buy(state, Require<PurchaseServant>(), Configured(id)));
        return {};
    });
    addCommand("purchase.expect_result", [state](const Args& args) -> std::string {
        const std::string& id = Arg(args, 0, "product id");
        const std::string& expected = Arg(args, 1, "result");
        auto found = state->results.find(id);
        const std::string heard = found == state->results.end() ? "none" : found->second;
        if (heard != expected) {
            throw Platform::InvalidOperationException("the purchase of " + id + " answered " + heard);
        }
        return heard;
    });
    addCommand("purchase.expect_bought", [](const Args& args) -> std::string {
        auto appData = Require<AppData>();
        const std::string count = std::to_string(appData->PurchaseCount.Value());
        std::string bought;
        // The ids are compared in the order they are stored, so the same products in another order
        // fail.
        for (const std::string& id : appData->BoughtProducts) {
            bought += (bought.empty() ? "" : " ") + id;
        }
        if (count != Arg(args, 0, "purchase count") || bought != Rest(args, 1)) {
            throw Platform::InvalidOperationException("count " + count + ", bought '" + bought + "'");
        }
        return count + " " + bought;
    });
}

} // namespace Veltrane::Core
