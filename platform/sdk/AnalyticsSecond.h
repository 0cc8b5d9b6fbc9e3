#pragma once

#include "platform/sdk/SdkContext.h"

#include <string>

namespace Platform {

// The activation settings of analytics network B.
struct AnalyticsSecondConfig {
    std::string apiKey;
    bool crashReporting = true;
    int sessionTimeoutSeconds = 10;
    bool locationTracking = false;
    bool firstActivationAsUpdate = false;
    bool dataSendingEnabled = true;
};

// Analytics network B: an activation with settings, and events with a name and a JSON object
// text. Each event is one JSON line in analytics/second.jsonl: {"name", "params" (the object,
// members in order), "frame", "utc"}; a text that is not a JSON object is kept as "json".
class AnalyticsSecond {
public:
    explicit AnalyticsSecond(SdkContext& context) : _context(context) {}

    static constexpr const char* File = "analytics/second.jsonl";

    void Activate(const AnalyticsSecondConfig& config);
    bool IsActivated() const noexcept { return _activated; }
    void ReportEvent(const std::string& name, const std::string& json);

private:
    SdkContext& _context;
    bool _activated = false;
};

} // namespace Platform
