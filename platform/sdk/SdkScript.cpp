/*
 * Plans how one simulated SDK request ends and how long it takes. Next starts from the latency
 * LatencyFor finds, then tries the front queued entry, the settings and the request's fallback,
 * and returns at the first that decides. Queue and SetLatency fill two maps keyed by SDK name,
 * which Next reads only while planning, so a change affects later requests alone.
 */
#include "platform/sdk/SdkScript.h"

#include "platform/io/Settings.h"

namespace Platform {

SdkPlan SdkScript::Next(const SdkAsk& ask) {
    const std::string sdk(ask.sdk);
    SdkPlan plan;
    plan.latency = LatencyFor(ask);
    // Only the front entry decides: a later one waits its turn.
    if (auto queue = _queued.find(sdk); queue != _queued.end() && !queue->second.empty()) {
        Entry& front = queue->second.front();
        if (!ask.accepts || ask.accepts(front.outcome)) {
            // Both fields are read before pop_front, which ends the entry that front refers to.
            plan.outcome = std::move(front.outcome);
            if (front.latency) {
                plan.latency = *front.latency;
            }
            queue->second.pop_front();
            return plan;
        }
    }
    if (_settings != nullptr) {
        if (!ask.failWord.empty() && _settings->GetBool("sdk." + sdk + ".fail", false)) {
            plan.outcome = ask.failWord;
            return plan;
        }
        plan.outcome = _settings->GetString("sdk." + sdk + "." + std::string(ask.operation), ask.fallback);
    }
    // Reached with no settings at all, or when the operation's setting is an empty string.
    if (plan.outcome.empty()) {
        plan.outcome = ask.fallback;
    }
    return plan;
}

double SdkScript::LatencyFor(const SdkAsk& ask) const {
    const std::string sdk(ask.sdk);
    if (auto set = _latency.find(sdk); set != _latency.end()) {
        return set->second;
    }
    if (_settings == nullptr) {
        return 0.1;
    }
    // Each value is the default of the next lookup, so the narrowest key wins: with "sdk.latency"
    // 0.5 and "sdk.store.latency" 2, a purchase waits 2 seconds unless
    // "sdk.store.purchase.latency" is set.
    const double common = _settings->GetDouble("sdk.latency", 0.1);
    const double perSdk = _settings->GetDouble("sdk." + sdk + ".latency", common);
    return _settings->GetDouble("sdk." + sdk + "." + std::string(ask.operation) + ".latency", perSdk);
}

void SdkScript::Queue(const std::string& sdk, std::string outcome, std::optional<double> latency) {
    _queued[sdk].push_back(Entry{std::move(outcome), latency});
}

void SdkScript::SetLatency(const std::string& sdk, double latency) { _latency[sdk] = latency; }

size_t SdkScript::QueuedFor(const std::string& sdk) const {
    auto found = _queued.find(sdk);
    return found == _queued.end() ? 0 : found->second.size();
}

} // namespace Platform
