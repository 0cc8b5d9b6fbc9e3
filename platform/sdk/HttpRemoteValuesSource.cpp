/*
 * Fetches remote values as text with one GET, turning an unsuccessful response into an empty
 * result and a warning.
 */
#include "platform/sdk/HttpRemoteValuesSource.h"

#include "platform/base/Log.h"

#include <utility>

namespace Platform {

namespace {

// A free coroutine that takes the request and token by value, so they live in its own frame and it
// never touches the source object. The client is held by reference and must outlive the task.
Task<std::optional<std::string>> Fetch(HttpClient& client, HttpRequest request, CancellationToken token) {
    // Copied because the request is moved away before the warning needs the address.
    const std::string url = request.url;
    HttpResponse response = co_await client.Get(std::move(request), std::move(token));
    if (!response.success) {
        // The address only: its query may carry a key.
        Log::Warning("Remote values from " + url.substr(0, url.find_first_of("?#")) + " failed: " + response.errorText);
        co_return std::nullopt;
    }
    co_return std::move(response.body);
}

} // namespace

HttpRemoteValuesSource::HttpRemoteValuesSource(HttpClient& client, std::string url, int timeoutSeconds)
    : _client(client), _url(std::move(url)), _timeoutSeconds(timeoutSeconds) {}

Task<std::optional<std::string>> HttpRemoteValuesSource::FetchJson(CancellationToken token) {
    HttpRequest request;
    request.url = _url;
    request.headers = {{"Cache-Control", "no-cache"}};
    request.timeoutSeconds = _timeoutSeconds;
    return Fetch(_client, std::move(request), std::move(token));
}

} // namespace Platform
