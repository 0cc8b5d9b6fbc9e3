/*
 * Records the activation settings and turns each reported event into a JSON line. The parameter
 * text is parsed first, so it is stored as nested JSON where possible and as plain text otherwise.
 * Activation sets a flag for callers to query; reporting does not consult it.
 */
#include "platform/sdk/AnalyticsSecond.h"

#include "platform/base/Log.h"
#include "platform/json/JsonText.h"

#include <exception>

namespace Platform {

namespace {
std::string Flag(bool value) { return value ? "true" : "false"; }
} // namespace

void AnalyticsSecond::Activate(const AnalyticsSecondConfig& config) {
    // Registered first, because the next record contains the key.
    _context.records.AddSecret(config.apiKey);
    _context.records.Record("analytics_second.activate", {{"api_key", config.apiKey},
                                                          {"crash_reporting", Flag(config.crashReporting)},
                                                          {"session_timeout", std::to_string(config.sessionTimeoutSeconds)},
                                                          {"location_tracking", Flag(config.locationTracking)},
                                                          {"first_activation_as_update", Flag(config.firstActivationAsUpdate)},
                                                          {"data_sending", Flag(config.dataSendingEnabled)}});
    _activated = true;
}

void AnalyticsSecond::ReportEvent(const std::string& name, const std::string& json) {
    _context.records.Record("analytics_second.report_event", {{"name", name}});
    nlohmann::ordered_json line;
    line["name"] = name;
    try {
        Json::Value parsed = Json::Parse(json);
        // Valid JSON that isn't an object, such as [1] or 5, is thrown into the same handler as a
        // parse error, so both end up as text.
        if (!parsed.is_object()) {
            throw std::runtime_error("not an object");
        }
        line["params"] = std::move(parsed);
    } catch (const std::exception&) {
        // The event is still written: "params" has not been set at this point, so the line carries
        // "json" in its place.
        Log::Warning("Analytics event " + name + " has parameters that are not a JSON object; kept as text.");
        line["json"] = json;
    }
    line["frame"] = _context.records.Frame();
    line["utc"] = _context.records.Utc();
    _context.records.AppendLine(File, line);
}

} // namespace Platform
