#include "platform/sdk/SdkContext.h"

#include "platform/io/Settings.h"

namespace Platform {

double SdkContext::GetDouble(const std::string& key, double fallback) const {
    return settings != nullptr ? settings->GetDouble(key, fallback) : fallback;
}

std::string SdkContext::GetString(const std::string& key, const std::string& fallback) const {
    return settings != nullptr ? settings->GetString(key, fallback) : fallback;
}

} // namespace Platform
