#pragma once

#include "platform/sdk/SdkContext.h"

#include <optional>
#include <string>

namespace Platform {

// The attribution stand-in: an instance for an API key, connect, and events with an optional
// text value. Each event is one JSON line in analytics/attribution.jsonl: {"name", ["value"],
// "frame", "utc"}. The key is a secret.
class Attribution {
public:
    explicit Attribution(SdkContext& context) : _context(context) {}

    static constexpr const char* File = "analytics/attribution.jsonl";

    // Selects the instance for `apiKey` (one stand-in serves every key).
    Attribution& Instance(const std::string& apiKey);
    void Connect();
    int Connections() const noexcept { return _connections; }
    void SendEvent(const std::string& name, const std::optional<std::string>& value = std::nullopt);

private:
    SdkContext& _context;
    int _connections = 0;
};

} // namespace Platform
