#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Veltrane::Core {

// Debug commands that drive the SDK stand-ins of the run the way the game's services will, for
// the scenario scripts (tests/scenarios/sdk_standins.txt). Registered with the scenario runner
// only. The expect ones fail the step when they do not hold.
//   sdk.ad_load rewarded|interstitial        creates the ad object (once) and loads it
//   sdk.ad_show rewarded|interstitial        shows it
//   sdk.expect_ad FORMAT EVENT...            the events that object raised, in order
//   sdk.store_init [complete|pending]        initialises the store with the catalogue's products;
//                                            the listener answers purchases so
//   sdk.store_buy ID                         a purchase
//   sdk.store_confirm                        confirms every purchase the listener left pending
//   sdk.expect_store EVENT...                what the listener heard ("init", "process:ID",
//                                            "failed:ID:REASON")
//   sdk.event_first NAME [k=v...]            an event of analytics network A
//   sdk.event_second NAME [k=v...]           an event of analytics network B (as a JSON object)
//   sdk.attribution NAME [VALUE]             an attribution event
//   sdk.expect_lines FILE N                  the data file has N lines
//   sdk.alert                                the consent alert
//   sdk.expect_alert OUTCOME...              what it answered
//   sdk.remote_fetch                         fetch, then activate
//   sdk.expect_remote KEY VALUE              the value of a key after that
struct SdkSandbox {
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    using AddCommand = std::function<void(std::string name, Command command)>;

    static void Register(const AddCommand& addCommand);
};

} // namespace Veltrane::Core
