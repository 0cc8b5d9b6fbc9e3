#include "services/analytics/AppMetricaNetwork.h"

#include "platform/sdk/SdkServices.h"

#include <nlohmann/json.hpp>

namespace Veltrane::Core {

void AppMetricaNetwork::Construct(std::shared_ptr<AppMetricaServant> appMetricaServant, Platform::SdkServices* sdk) {
    _appMetricaServant = std::move(appMetricaServant);
    _sdk = sdk;
}

Platform::Task<> AppMetricaNetwork::InternalLoad() {
    if (_appMetricaServant) {
        co_await _appMetricaServant->Activation();
    }
}

void AppMetricaNetwork::SendEvent(std::string_view name, const AnalyticsParams& parameters) {
    // A run that activated nothing (inside the editor, or a failed activation) reports nothing.
    if (_sdk != nullptr && _sdk->SecondAnalytics().IsActivated()) {
        _sdk->SecondAnalytics().ReportEvent(std::string(name), ToJson(parameters));
    }
}

std::string AppMetricaNetwork::ToJson(const AnalyticsParams& parameters) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        object[key] = value;
    }
    // Texts that are not valid UTF-8 are replaced rather than thrown on inside a send.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace Veltrane::Core
