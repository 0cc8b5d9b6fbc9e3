/*
 * Records each analytics call and, while collection is on, also appends the event as a JSON line
 * stamped with the frame and UTC time from the records.
 */
#include "platform/sdk/AnalyticsFirst.h"

namespace Platform {

void AnalyticsFirst::SetCollectionEnabled(bool enabled) {
    _enabled = enabled;
    _context.records.Record("analytics_first.set_collection", {{"enabled", enabled ? "true" : "false"}});
}

void AnalyticsFirst::LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters) {
    _context.records.Record("analytics_first.log_event", {{"name", name}, {"count", std::to_string(parameters.size())}});
    // Checked after the record is made, so an event sent while collection is off still shows among
    // the recorded calls.
    if (!_enabled) {
        return;
    }
    nlohmann::ordered_json line;
    line["name"] = name;
    // Starts as an explicit object so that an event without parameters is written as {} and not
    // null.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        // The last value wins: a=1, b=2, a=3 gives {"a":"3","b":"2"}.
        params[key] = value; // a repeated key keeps its first place, as the map it came from
    }
    line["params"] = std::move(params);
    line["frame"] = _context.records.Frame();
    line["utc"] = _context.records.Utc();
    _context.records.AppendLine(File, line);
}

} // namespace Platform
