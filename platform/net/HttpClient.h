#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/net/HttpTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Platform {

class Settings;

struct HttpClientOptions {
    // A PEM file of trusted CAs that replaces the system's store (tests' own CA); empty: the
    // system's CAs. Certificates are always checked.
    std::string caFile;
    std::size_t maxBodyBytes = 1u << 20;
    int maxRedirects = 5;
    // Used when a request gives no time-out of its own.
    int defaultTimeoutSeconds = 30;
    // Requests fail at once, without connecting.
    bool offline = false;
    // Reachability asks the system for a default route; off: reachable unless offline.
    bool checkRoute = true;

    // Headless runs: a completion lands in the first frame at least `virtualLatency` seconds
    // (real clock of the scheduler, virtual there) after the request, and a time-out ends on that
    // clock too. At that frame the client waits, in real time, for the loopback transfer to finish
    // (at most `settleSeconds`, or until the held-request probe says its server holds it).
    bool virtualTime = false;
    double virtualLatency = 0.1;
    double settleSeconds = 10;
};

// GET over HTTP(S) with libcurl, on the scheduler's worker threads, never blocking a frame
// (except the headless settling above). One transfer loop runs on a worker while requests are
// in flight; its results come back through the main-thread queue. The awaiting coroutine resumes
// on the main thread exactly once: with the response (also for a time-out or any failure), or
// with OperationCanceledException inside Cancel() when its token is cancelled (the transfer is
// then aborted and its late result dropped). Quit (Scheduler::Shutdown) stops and joins the
// workers, so transfers end there and nothing they produce runs afterwards. Main thread only.
class HttpClient {
public:
    static constexpr const char* OfflineSetting = "net.offline";
    static constexpr const char* CaFileSetting = "net.ca_file";
    static constexpr const char* LatencySetting = "net.latency";
    static void DefineSettings(Settings& settings);
    static HttpClientOptions OptionsFrom(const Settings& settings, bool virtualTime);

    // Needs a current Scheduler, which must outlive the client.
    explicit HttpClient(HttpClientOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    Task<HttpResponse> Get(HttpRequest request, CancellationToken token = {});

    void SetOffline(bool offline) noexcept;
    bool IsOffline() const noexcept;
    // False when offline or (with checkRoute) when the system has no default route.
    bool IsReachable() const;
    // Requests whose awaiter has not resumed yet.
    std::size_t PendingCount() const noexcept;
    const HttpClientOptions& Options() const noexcept;

    // Headless runs: tells, for the local port of a loopback connection, whether the server
    // holds that request without answering (so settling need not wait for it). Called on the main
    // thread.
    using HeldProbe = std::function<bool(std::uint16_t localPort)>;
    void SetHeldProbe(HeldProbe probe);

    // Closes the connections kept open for the next request to their server (one that is about
    // to stop); transfers in flight keep theirs until they end, and are closed then.
    void CloseIdleConnections();

    struct State;

private:
    std::shared_ptr<State> _state;
};

// True when the system routing table has a default route (IPv4 or IPv6) that is up and not on
// the loopback interface.
bool HasDefaultRoute();
// The same over tables in the format of /proc/net/route and /proc/net/ipv6_route.
bool HasDefaultRoute(const std::string& ipv4Table, const std::string& ipv6Table);

} // namespace Platform
