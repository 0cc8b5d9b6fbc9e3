#include "platform/testing/SdkSteps.h"

#include "platform/sdk/SdkServices.h"
#include "platform/testing/ScenarioScript.h"

#include <optional>

namespace Platform {

namespace {

// Seconds pass through and frames are scaled: 30 frames at a step of 0.02 give 0.6. Nullopt means
// the step gave no duration, which is distinct from a zero one.
std::optional<double> Latency(const ScenarioStep& step, double frameStep) {
    if (!step.hasDuration) {
        return std::nullopt;
    }
    return step.duration.seconds ? step.duration.amount : step.duration.amount * frameStep;
}

std::string Describe(const SdkCall& call) {
    std::string text = call.name + "(";
    for (size_t i = 0; i < call.args.size(); ++i) {
        text += (i == 0 ? "" : ", ") + call.args[i].first + "=" + call.args[i].second;
    }
    return text + ") at frame " + std::to_string(call.frame);
}

} // namespace

SdkStepResult RunSdkStep(SdkServices& sdk, const ScenarioStep& step, double frameStep) {
    // at() throws if the step has no words; a missing second word only leaves `value` empty.
    const std::string& what = step.args.at(0);
    const std::string& value = step.args.size() > 1 ? step.args[1] : std::string();
    if (step.name == "ad") {
        sdk.Script().Queue("ads", value, Latency(step, frameStep));
    } else if (step.name == "store" && what == "next") {
        sdk.Script().Queue("store", value);
    } else if (step.name == "store") {
        // Takes every store word but `next`, so that test has to come first.
        sdk.GetStore().AddPendingTransaction(value);
    } else if (step.name == "alert") {
        // value() throws if the word gives no outcome.
        sdk.Alert().QueueAnswer(ParseAlertOutcome(value).value());
    } else if (what == "values") {
        sdk.Remote().SetFile(value);
        sdk.Remote().RequestRefetch();
    } else if (what == "fail") {
        sdk.Script().Queue("remote", "fail");
    } else {
        // Without a duration this sets the latency to 0.
        sdk.Script().SetLatency("remote", Latency(step, frameStep).value_or(0.0));
    }
    return {};
}

SdkStepResult ExpectSdkCall(SdkServices& sdk, const ScenarioExpectation& e) {
    SdkArgs fields(e.fields.begin(), e.fields.end());
    const auto found = sdk.Records().Find(e.subject, fields);
    if (e.negate) {
        return found.empty() ? SdkStepResult{} : SdkStepResult{false, "recorded: " + Describe(*found.front())};
    }
    if (!found.empty()) {
        return {true, Describe(*found.front())};
    }
    // On a miss, the detail lists the calls of the same name with their arguments, to show what
    // differed.
    std::string seen;
    for (const SdkCall& call : sdk.Records().Calls()) {
        if (call.name == e.subject) {
            seen += (seen.empty() ? "" : "; ") + Describe(call);
        }
    }
    return {false, seen.empty() ? "no " + e.subject + " call was recorded" : "recorded only: " + seen};
}

} // namespace Platform
