#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>

namespace Platform {

// A cpp-httplib server on 127.0.0.1 and a free port, serving on a thread of its own: the far end
// of every network test, so nothing leaves the machine. Add routes on Http(), then Start().
class LoopbackServer {
public:
    // Plain HTTP.
    LoopbackServer();
    // HTTPS with this certificate chain and key (PEM files).
    LoopbackServer(const std::filesystem::path& certificate, const std::filesystem::path& key);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& Http() noexcept { return *_server; }
    // Before Start(): a connection stays open for its client's next request, as a real server
    // keeps it. A client that outlives the server must close its idle connections first
    // (HttpClient::CloseIdleConnections), or Stop() waits out the server's keep-alive time.
    void KeepConnections();
    // Binds and starts serving; throws std::runtime_error when it cannot bind.
    void Start();
    // Releases held requests, stops serving and joins. Idempotent.
    void Stop();

    int Port() const noexcept { return _port; }
    // "http://127.0.0.1:PORT" + path (https for a TLS server).
    std::string Url(std::string_view path) const;

    // Inside a handler: keeps the request unanswered until Stop() or ReleaseHeld(), with its
    // client's port counted as held (IsHolding), the way a peer that never answers behaves.
    void Hold(const httplib::Request& request);
    bool IsHolding(std::uint16_t clientPort) const;
    void ReleaseHeld();

private:
    void Configure();

    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    bool _tls = false;
    bool _started = false;
    mutable std::mutex _mutex;
    std::condition_variable _release;
    std::multiset<std::uint16_t> _held;
    std::uint64_t _releases = 0;
    bool _stopping = false;
};

} // namespace Platform
