#pragma once

#include "services/analytics/AnalyticsEvent.h"

#include <utility>

namespace Veltrane::Core {

// Appends a report's pairs (a LevelsReport's, a CurrenciesReport's) after the event's own, in the
// order the report yields them.
template <class Report>
void AddReport(AnalyticsEvent& event, const Report& report) {
    for (auto& [key, value] : report.GetParams()) {
        event.AddParam(key, std::move(value));
    }
}

// Base of the events that carry no pairs of their own: the reports' pairs, in the order of the
// constructor's arguments (none: the name alone).
template <class... Reports>
class ReportsEvent : public AnalyticsEvent {
public:
    // Public, so the constructor each event inherits can be called.
    explicit ReportsEvent(const Reports&... reports) { (AddReport(*this, reports), ...); }
};

// MG_REPORTS_EVENT(Type, "Namespace", "wire_name", FirstReport, SecondReport): such an event class.
#define MG_REPORTS_EVENT(Type, Namespace, WireName, ...)                    \
    class Type final : public ::Veltrane::Core::ReportsEvent<__VA_ARGS__> { \
    public:                                                                 \
        MG_ANALYTICS_EVENT(Type, Namespace, WireName);                      \
        using ::Veltrane::Core::ReportsEvent<__VA_ARGS__>::ReportsEvent;    \
    }

} // namespace Veltrane::Core
