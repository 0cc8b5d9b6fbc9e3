#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

// Why a request did not succeed.
enum class HttpError : std::uint8_t {
    None,
    Offline,          // the offline switch is on: nothing was sent
    Timeout,          // no whole answer within the time-out
    Network,          // could not connect, connection lost, bad URL, ...
    Status,           // the server answered with a status of 400 or more
    BodyTooLarge,     // the body went over the cap
    TooManyRedirects, // more redirects than the limit
    Certificate,      // the server's certificate did not verify
};

std::string_view ToString(HttpError error) noexcept;

struct HttpRequest {
    std::string url;
    // Sent as "Name: value", in this order.
    std::vector<std::pair<std::string, std::string>> headers;
    // Whole seconds, for the whole transfer; <= 0 takes the client's default, so nothing waits forever.
    int timeoutSeconds = 10;
    // 0 takes the client's cap (1 MiB by default).
    std::size_t maxBodyBytes = 0;
};

struct HttpResponse {
    // A complete answer with a status below 400.
    bool success = false;
    // The last HTTP status seen (0 when none arrived).
    long status = 0;
    HttpError error = HttpError::None;
    // Empty on success.
    std::string errorText;
    std::string body;
};

} // namespace Platform
