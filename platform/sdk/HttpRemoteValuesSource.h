#pragma once

#include "platform/net/HttpClient.h"
#include "platform/sdk/RemoteValuesSource.h"

#include <string>

namespace Platform {

// Remote values from an HTTP(S) address (a loopback server in tests): a GET with "Cache-Control:
// no-cache" within the time-out; any failure (offline, status, time-out, over the cap) gives none,
// logged as a warning. A cancelled token ends the fetch with OperationCanceledException.
class HttpRemoteValuesSource final : public IRemoteValuesSource {
public:
    HttpRemoteValuesSource(HttpClient& client, std::string url, int timeoutSeconds = 10);

    Task<std::optional<std::string>> FetchJson(CancellationToken token) override;

private:
    HttpClient& _client;
    std::string _url;
    int _timeoutSeconds;
};

} // namespace Platform
