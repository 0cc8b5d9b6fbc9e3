#pragma once

#include "platform/reactive/Subject.h"
#include "services/remoteconfig/FetchStatus.h"
#include "services/remoteconfig/RemoteValueParse.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Veltrane::Core {

// A holder of remote-configuration keys: names the keys it wants with their defaults, says when
// the list is complete, and takes the values of each completed fetch. Values are texts.
class IRemoteConfigCollector {
public:
    // Keys in registration order; no value means no default.
    using Values = nlohmann::ordered_map<std::string, std::optional<std::string>>;

    virtual ~IRemoteConfigCollector() = default;

    virtual const Values& Keys() const = 0;
    virtual bool IsReady() const = 0;
    virtual const Values& GetKeys() const { return Keys(); }
    // Raised after the collector has taken a fetch's values.
    virtual const Platform::Subject<Platform::Unit>& OnFetchCompletedEvent() const = 0;
    virtual void OnFetchCompleted(const Values& values, FetchStatus fetchStatus) = 0;

    // The key's value when it is registered and holds one.
    bool TryGetValue(std::string_view key, std::string& value) const {
        const Values& keys = GetKeys();
        const auto it = keys.find(std::string(key));
        if (it == keys.end() || !it->second) {
            value.clear();
            return false;
        }
        value = *it->second;
        return true;
    }

    // A fetched text as a value of T (see TryParseRemoteValue).
    template <class T>
    static bool TryParse(std::string_view stringValue, std::optional<T>& convertedValue) {
        return TryParseRemoteValue<T>(stringValue, convertedValue);
    }
};

} // namespace Veltrane::Core
