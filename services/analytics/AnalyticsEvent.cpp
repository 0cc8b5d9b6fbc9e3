/*
 * Stores an event's pairs and renders them as log text; the key is copied into an owned string, so
 * a caller's view need not outlive AddParam.
 */
#include "services/analytics/AnalyticsEvent.h"

namespace Veltrane::Core {

void AnalyticsEvent::AddParam(std::string_view paramName, std::string paramValue) {
    _params[std::string(paramName)] = std::move(paramValue);
}

std::string AnalyticsEvent::ToString() const {
    const std::string_view name = Name();
    const std::string_view className = EventClassName();
    std::string text;
    // A size guess: 32 covers the fixed words and "Empty"; pairs longer than 24 characters merely
    // cause a reallocation.
    text.reserve(name.size() + className.size() + 32 + _params.size() * 24);
    text.append(name).append(" (").append(className).append(") with params:\n");
    if (_params.empty()) {
        text.append("Empty\n");
    }
    for (const auto& [key, value] : _params) {
        text.append(key).append(": ").append(value).append("\n");
    }
    return text;
}

} // namespace Veltrane::Core
