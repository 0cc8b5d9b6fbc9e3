/*
 * Records attribution calls and appends each event as a JSON line; sending does not depend on an
 * earlier Connect.
 */
#include "platform/sdk/Attribution.h"

namespace Platform {

// Returns this same object for any key, so the connection count is shared between keys.
Attribution& Attribution::Instance(const std::string& apiKey) {
    _context.records.AddSecret(apiKey);
    _context.records.Record("attribution.instance", {{"api_key", apiKey}});
    return *this;
}

void Attribution::Connect() {
    ++_connections;
    _context.records.Record("attribution.connect");
}

void Attribution::SendEvent(const std::string& name, const std::optional<std::string>& value) {
    SdkArgs args{{"name", name}};
    // Absent and empty differ: without a value the member is left out, while an empty text is
    // written as "".
    if (value) {
        args.emplace_back("value", *value);
    }
    _context.records.Record("attribution.send_event", args);
    nlohmann::ordered_json line;
    line["name"] = name;
    if (value) {
        line["value"] = *value;
    }
    line["frame"] = _context.records.Frame();
    line["utc"] = _context.records.Utc();
    _context.records.AppendLine(File, line);
}

} // namespace Platform
