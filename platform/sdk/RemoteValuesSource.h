#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

#include <optional>
#include <string>

namespace Platform {

// Where the remote-configuration stand-in gets its values: the JSON text of one object of
// key -> value, or none when the source could not give it (the fetch then fails).
class IRemoteValuesSource {
public:
    virtual ~IRemoteValuesSource() = default;
    virtual Task<std::optional<std::string>> FetchJson(CancellationToken token) = 0;
};

} // namespace Platform
