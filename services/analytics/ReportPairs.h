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

} // namespace Veltrane::Core
