#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class Settings;

// What a stand-in does with one request: its outcome word and its latency in seconds (negative:
// it never answers, a hang that only the caller's own bounded wait ends).
struct SdkPlan {
    std::string outcome;
    double latency = 0.0;
};

// One request a stand-in asks a plan for.
struct SdkAsk {
    std::string_view sdk;       // "ads", "store", ...
    std::string_view operation; // "load", "show", "purchase", ...
    std::string_view fallback;  // the well-behaved outcome
    std::string_view failWord;  // the outcome "sdk.<sdk>.fail" gives
    // Whether a queued outcome is meant for this operation (none: every queued one is).
    std::function<bool(std::string_view outcome)> accepts;
};

// The scripting of the stand-ins. For each request, in this order:
//  - the first outcome queued by a scenario step for that stand-in, when the request accepts it;
//  - "sdk.<sdk>.fail" true: the fail word;
//  - "sdk.<sdk>.<operation>": an outcome word;
//  - the well-behaved fallback.
// Latency: the queued entry's, else "sdk.<sdk>.<operation>.latency", "sdk.<sdk>.latency",
// "sdk.latency" (0.1 s). Outcome "hang" never answers.
class SdkScript {
public:
    explicit SdkScript(const Settings* settings = nullptr) : _settings(settings) {}

    SdkPlan Next(const SdkAsk& ask);
    // Scenario steps: the next accepting request of `sdk` gets `outcome` (and `latency`).
    void Queue(const std::string& sdk, std::string outcome, std::optional<double> latency = std::nullopt);
    // Scenario steps: every later request of `sdk` (operation empty: any) takes this latency.
    void SetLatency(const std::string& sdk, double latency);
    size_t QueuedFor(const std::string& sdk) const;

private:
    struct Entry {
        std::string outcome;
        std::optional<double> latency;
    };
    double LatencyFor(const SdkAsk& ask) const;

    const Settings* _settings;
    std::map<std::string, std::deque<Entry>, std::less<>> _queued;
    std::map<std::string, double, std::less<>> _latency;
};

} // namespace Platform
