#include "platform/testing/LoopbackServer.h"

#include <chrono>
#include <stdexcept>

namespace Platform {

namespace {
// Held requests and slow answers each keep a thread; give the pool room for several at once.
constexpr std::size_t PoolThreads = 16;
// A held request is let go after this long even if nobody releases it, so a thread never stays
// stuck for the rest of a long run.
constexpr auto LongestHold = std::chrono::seconds(60);
// Requests a kept connection serves before the server closes it.
constexpr std::size_t KeptRequests = 100000;
} // namespace

LoopbackServer::LoopbackServer() : _server(std::make_unique<httplib::Server>()) { Configure(); }

LoopbackServer::LoopbackServer(const std::filesystem::path& certificate, const std::filesystem::path& key)
    : _server(std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str())), _tls(true) {
    if (!_server->is_valid()) {
        throw std::runtime_error("The TLS loopback server could not load " + certificate.string());
    }
    Configure();
}

void LoopbackServer::Configure() {
    _server->new_task_queue = [] { return new httplib::ThreadPool(PoolThreads); };
    // One request per connection: an idle kept-alive connection would hold Stop() for seconds.
    _server->set_keep_alive_max_count(1);
}

void LoopbackServer::KeepConnections() {
    if (_started) {
        throw std::logic_error("The loopback server's connections are set before it starts");
    }
    _server->set_keep_alive_max_count(KeptRequests);
    // A kept connection's answer goes out in several small writes: without this the second
    // waits for the client's delayed acknowledgement.
    _server->set_tcp_nodelay(true);
}

LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::Start() {
    if (_started) {
        return;
    }
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
        throw std::runtime_error("The loopback server could not bind a port");
    }
    _started = true;
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // stop() before the accept loop runs would be missed, and Stop() would then wait forever.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!_server->is_running()) {
        if (std::chrono::steady_clock::now() > limit) {
            throw std::runtime_error("The loopback server did not start serving");
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

void LoopbackServer::Stop() {
    if (!_started) {
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        ++_releases;
    }
    _release.notify_all();
    _server->stop();
    if (_thread.joinable()) {
        _thread.join();
    }
    _started = false;
}

std::string LoopbackServer::Url(std::string_view path) const {
    return std::string(_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

void LoopbackServer::Hold(const httplib::Request& request) {
    const auto port = static_cast<std::uint16_t>(request.remote_port);
    std::unique_lock lock(_mutex);
    auto it = _held.insert(port);
    const std::uint64_t releases = _releases;
    _release.wait_for(lock, LongestHold, [&] { return _stopping || _releases != releases; });
    _held.erase(it);
}

bool LoopbackServer::IsHolding(std::uint16_t clientPort) const {
    std::lock_guard lock(_mutex);
    return _held.count(clientPort) != 0;
}

void LoopbackServer::ReleaseHeld() {
    {
        std::lock_guard lock(_mutex);
        ++_releases;
    }
    _release.notify_all();
}

} // namespace Platform
