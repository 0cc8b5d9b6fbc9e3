#pragma once

#include "platform/sdk/SdkContext.h"

#include <string>
#include <utility>
#include <vector>

namespace Platform {

// Analytics network A: events with a name and ordered text parameters, and a collection switch
// (on at start). Each event sent while collection is on is one JSON line in
// analytics/first.jsonl: {"name", "params" (in order), "frame", "utc"}.
class AnalyticsFirst {
public:
    explicit AnalyticsFirst(SdkContext& context) : _context(context) {}

    static constexpr const char* File = "analytics/first.jsonl";

    void SetCollectionEnabled(bool enabled);
    bool IsCollectionEnabled() const noexcept { return _enabled; }
    void LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters);

private:
    SdkContext& _context;
    bool _enabled = true;
};

} // namespace Platform
