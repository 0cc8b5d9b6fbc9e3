#pragma once

#include "platform/base/DateTime.h"
#include "platform/testing/LoopbackServer.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace Platform {

class Settings;

// How one loopback endpoint answers.
struct EndpointScript {
    enum class Answer : std::uint8_t { Ok, Fail, Hang };
    Answer answer = Answer::Ok;
    // Real seconds before the answer (a slow peer).
    double delaySeconds = 0;
    // Time services: seconds added to the true time they report.
    double skewSeconds = 0;
};

// The loopback peers of the connectivity probes and the server-time services, on one server:
//  probe 1 "/" (a home page), probe 2 "/cdn-cgi/trace", probe 3 "/ip";
//  time service 1 "/api/timezone/UTC" (a time-zone record with "datetime"), 2
//  "/api/Time/current/zone?timeZone=UTC" (year ... seconds fields), 3 "/api/json/utc/now"
//  (with "currentDateTime").
// Each endpoint answers ok (200), fail (500), or hangs, after an optional delay; time services
// report the true time plus their skew. Scenario runs point the game's endpoint settings here.
class NetworkFixtures {
public:
    static constexpr int Count = 3;
    // The settings holding the endpoints the game asks ("connectivity.url1" ..., "time.url1" ...).
    static std::string ProbeUrlSetting(int n);
    static std::string TimeServiceUrlSetting(int n);

    // `trueTime` is what the time services take as the correct UTC time (called on the server's
    // threads: it must be thread-safe). Starts serving; with `keepConnections`, on connections
    // kept for the next request (see LoopbackServer::KeepConnections).
    explicit NetworkFixtures(std::function<DateTime()> trueTime, bool keepConnections = false);
    ~NetworkFixtures();
    NetworkFixtures(const NetworkFixtures&) = delete;
    NetworkFixtures& operator=(const NetworkFixtures&) = delete;

    // n is 1..3 (std::out_of_range otherwise).
    std::string ProbeUrl(int n) const;
    std::string TimeServiceUrl(int n) const;
    void SetProbe(int n, EndpointScript script);
    void SetTimeService(int n, EndpointScript script);
    EndpointScript Probe(int n) const;
    EndpointScript TimeService(int n) const;
    int ProbeRequests(int n) const;
    int TimeServiceRequests(int n) const;

    // Points the six endpoint settings at these peers.
    void PointSettings(Settings& settings) const;
    // For HttpClient::SetHeldProbe.
    bool IsHolding(std::uint16_t clientPort) const { return _server.IsHolding(clientPort); }
    LoopbackServer& Server() noexcept { return _server; }

    // The three reply shapes for a time (public for tests of readers).
    static std::string WorldTimeReply(DateTime utc);
    static std::string TimeApiReply(DateTime utc);
    static std::string WorldClockReply(DateTime utc);

private:
    // Runs the script of an endpoint: false when it fails or hangs (the response is then set).
    bool Play(const EndpointScript& script, const httplib::Request& request, httplib::Response& response);

    std::function<DateTime()> _trueTime;
    mutable std::mutex _mutex;
    std::array<EndpointScript, Count> _probes{};
    std::array<EndpointScript, Count> _times{};
    std::array<std::atomic<int>, Count> _probeCounts{};
    std::array<std::atomic<int>, Count> _timeCounts{};
    LoopbackServer _server;
};

} // namespace Platform
