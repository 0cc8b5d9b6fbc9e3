/*
 * Registers the ad commands of the scenario scripts. The rewarded command starts a flow in the
 * background and writes its answer into a State shared with ads.expect_result, so a script starts
 * the flow first and checks the answer in a later command. The skip and state commands go straight
 * to the AdServant. A check that does not hold throws, with the actual value in the message.
 */
#include "sandbox/AdsSandbox.h"

#include "sandbox/CoreSandbox.h"

#include "platform/async/Forget.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/di/Container.h"
#include "services/ads/AdServant.h"
#include "services/ads/ShowRewardedAdServant.h"

#include <memory>

namespace Veltrane::Core {

namespace {

using Args = std::vector<std::string>;
using Sandbox = CoreSandbox;

// These texts are what ads.expect_state compares with, so renaming one breaks the scripts that
// name it.
const char* StateName(AdServant::ProviderState state) {
    switch (state) {
    case AdServant::ProviderState::Disabled: return "Disabled";
    case AdServant::ProviderState::WaitingForNetwork: return "WaitingForNetwork";
    case AdServant::ProviderState::Initializing: return "Initializing";
    case AdServant::ProviderState::Ready: return "Ready";
    }
    return "?";
}

struct State {
    // Stays "none" until ads.rewarded first runs.
    std::string result = "none";
};

} // namespace

void AdsSandbox::Register(const AddCommand& addCommand) {
    auto state = std::make_shared<State>();

    addCommand("ads.skip", [](const Args& args) -> std::string {
        const std::string& word = Sandbox::Arg(args, 0, "on or off");
        if (word != "on" && word != "off") {
            throw Platform::ArgumentException("ads.skip takes on or off, not " + word);
        }
        Sandbox::Require<AdServant>()->SetDebugSkipAd(word == "on");
        return word;
    });
    addCommand("ads.rewarded", [state](const Args&) -> std::string {
        // Set before the flow starts, so the answer of an earlier show cannot satisfy a check made
        // during this one.
        state->result = "pending";
        // A coroutine's parameters are copied into its frame, while captures stay in the lambda
        // object, which is gone once the command returns. That is why state and flow are passed in
        // and not captured.
        auto watch = [](std::shared_ptr<State> state, std::shared_ptr<ShowRewardedAdServant> flow) -> Platform::Task<> {
            const AdResult result = co_await flow->ShowAndWaitResult();
            state->result = std::string(Platform::Enums::NameOf(result).value_or("?"));
        };
        Platform::Forget(watch(state, Sandbox::Require<ShowRewardedAdServant>()));
        return {};
    });
    addCommand("ads.expect_result", [state](const Args& args) -> std::string {
        if (state->result != Sandbox::Arg(args, 0, "result")) {
            throw Platform::InvalidOperationException("the rewarded flow answered " + state->result);
        }
        return state->result;
    });
    addCommand("ads.expect_state", [](const Args& args) -> std::string {
        const std::string current = StateName(Sandbox::Require<AdServant>()->CurrentProviderState());
        if (current != Sandbox::Arg(args, 0, "state")) {
            throw Platform::InvalidOperationException("the ads are " + current);
        }
        return current;
    });
}

} // namespace Veltrane::Core
