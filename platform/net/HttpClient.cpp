/*
 * Runs HTTP GETs with libcurl for a client that lives on the main thread. Get records each request
 * under an id in State::pending and hands its Transfer to TransferLoop, whose Run drives the
 * transfers on a worker and settles each result under the loop's mutex. With virtual time off, a
 * notification posted to the main thread collects the result; with it on, a frame timer does. A
 * response, time-out or cancel ends a request through State::Take, which removes the entry first,
 * so a later one finds nothing. The end of the file looks for a default route in routing tables.
 */
#include "platform/net/HttpClient.h"

#include "platform/async/Forget.h"
#include "platform/async/Scheduler.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/Workers.h"
#include "platform/base/Log.h"
#include "platform/io/Settings.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stop_token>
#include <vector>

namespace Platform {

// The switch has no default; the last return serves a value outside the enumerators listed here.
std::string_view ToString(HttpError error) noexcept {
    switch (error) {
    case HttpError::None: return "None";
    case HttpError::Offline: return "Offline";
    case HttpError::Timeout: return "Timeout";
    case HttpError::Network: return "Network";
    case HttpError::Status: return "Status";
    case HttpError::BodyTooLarge: return "BodyTooLarge";
    case HttpError::TooManyRedirects: return "TooManyRedirects";
    case HttpError::Certificate: return "Certificate";
    }
    return "Unknown";
}

namespace {

// libcurl's global set-up has to come before other use of the library. The TransferLoop
// constructor calls this before it creates its multi handle, and call_once keeps a second client
// from repeating it.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The query may carry keys: log lines show the address without it.
std::string ForLog(const std::string& url) {
    // Cuts at whichever of the two marks comes first: "/list?key=1#top" is logged as "/list". An
    // address with neither is logged whole.
    const std::size_t cut = url.find_first_of("?#");
    return cut == std::string::npos ? url : url.substr(0, cut);
}

HttpResponse Failure(HttpError error, std::string text) {
    HttpResponse response;
    response.error = error;
    response.errorText = std::move(text);
    return response;
}

// One request's transfer. Its buffers belong to it alone: the worker fills them while the
// transfer runs, the main thread reads the result only after `done` is set.
struct Transfer {
    std::uint64_t id = 0;
    std::string url;
    std::vector<std::string> headerLines;
    long timeoutSeconds = 0;
    // The largest body accepted, in bytes; a body of exactly this size still passes.
    std::size_t cap = 0;
    long maxRedirects = 5;
    std::string caFile;

    // Both pointers are owned here and freed by Release. While the handle is in the multi handle,
    // only the worker touches them.
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool overCap = false;
    // curl writes into this array through a raw pointer set in Start, and WriteBody gets the
    // Transfer's own address, so the object must not move or be copied while the handle lives.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Set by the main thread and read by the worker on its next turn, so an abort is a request to
    // stop and not an immediate end.
    std::atomic<bool> abort{false};
    // Stays 0 until curl reports a connection. The worker writes it and WaitSettled reads it to
    // ask the held probe.
    std::atomic<std::uint16_t> localPort{0};
    // Guarded by the loop's mutex.
    bool done = false;
    HttpResponse result;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() { Release(); }
    // Frees the easy handle before the header list, because curl keeps using the list it was given
    // and does not copy it. Nulling both makes a second call, such as the destructor's, do
    // nothing. A handle that was added to the multi handle must be removed from it first.
    void Release() noexcept {
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        if (headers != nullptr) {
            curl_slist_free_all(headers);
            headers = nullptr;
        }
    }
};

// Called by curl on the worker for each piece of body. With a cap of 1000 and 990 bytes stored, a
// piece of 10 is kept, while one of 11 sets overCap and is refused whole. curl then ends with
// CURLE_WRITE_ERROR, and overCap lets ResultOf tell this from another write failure.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->cap) {
        transfer->overCap = true;
        return 0; // aborts the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// Turns curl's end code into a response. It reads the easy handle and the error buffer and moves
// the body out, so it must run before Release and only once for a transfer.
HttpResponse ResultOf(Transfer& transfer, CURLcode code) {
    HttpResponse response;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
    // curl fills the buffer only for some failures; when it is empty, the general text for the
    // code is used.
    const std::string detail = transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(code);
    if (code == CURLE_OK) {
        // The transfer itself worked, so the server's answer decides. A 404 becomes
        // HttpError::Status with the text "HTTP 404" and still carries its body, whereas the curl
        // failures below return no body.
        if (status >= 400) {
            response.error = HttpError::Status;
            response.errorText = "HTTP " + std::to_string(status);
        } else {
            response.success = true;
        }
        response.body = std::move(transfer.body);
        return response;
    }
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        response.error = HttpError::Timeout;
        response.errorText = "Request timeout";
        break;
    case CURLE_TOO_MANY_REDIRECTS:
        response.error = HttpError::TooManyRedirects;
        response.errorText = "More than " + std::to_string(transfer.maxRedirects) + " redirects";
        break;
    case CURLE_FILESIZE_EXCEEDED: response.error = HttpError::BodyTooLarge; break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        response.error = HttpError::Certificate;
        response.errorText = "Certificate not trusted: " + detail;
        break;
    default:
        response.error = HttpError::Network;
        response.errorText = detail;
        break;
    }
    // A write error has just been given the Network kind by the default case; overCap corrects it.
    // Both ways of passing the cap, curl's own size check and WriteBody's count, then share one
    // text.
    if (code == CURLE_WRITE_ERROR && transfer.overCap) {
        response.error = HttpError::BodyTooLarge;
    }
    if (response.error == HttpError::BodyTooLarge) {
        response.errorText = "Body over the cap of " + std::to_string(transfer.cap) + " bytes";
    }
    return response;
}

} // namespace

// The transfers in flight, driven by one curl multi handle on a worker while there are any.
class TransferLoop {
public:
    using Notify = std::function<void(const std::shared_ptr<Transfer>&)>;

    explicit TransferLoop(Notify notify) : _notify(std::move(notify)) {
        InitCurlOnce();
        _multi = curl_multi_init();
    }
    ~TransferLoop() { curl_multi_cleanup(_multi); }
    TransferLoop(const TransferLoop&) = delete;
    TransferLoop& operator=(const TransferLoop&) = delete;

    // True when no loop runs and the caller must start one on a worker.
    bool Add(std::shared_ptr<Transfer> transfer) {
        bool start = false;
        {
            std::lock_guard lock(_mutex);
            _incoming.push_back(std::move(transfer));
            start = !_running;
            _running = true;
        }
        // Called after the lock is released, because Wake takes the same non-recursive mutex. It
        // cuts short a poll in progress, so the new transfer does not wait for the poll to run
        // out.
        Wake();
        return start;
    }
    // Under the lock, as CloseIdle may swap the multi handle.
    void Wake() noexcept {
        std::lock_guard lock(_mutex);
        curl_multi_wakeup(_multi);
    }

    // The connections curl keeps for reuse live in the multi handle, so a fresh one has none.
    // While transfers run, the handle stays, and the loop replaces it when they are done.
    void CloseIdle() {
        std::lock_guard lock(_mutex);
        if (_running) {
            _closeWhenIdle = true;
            return;
        }
        FreshMulti();
    }

    std::mutex& Mutex() noexcept { return _mutex; }
    std::condition_variable& Settled() noexcept { return _settled; }

    // Worker thread: runs until no transfer is left, or the workers stop (quit).
    void Run(std::stop_token stop) {
        // Makes a stop request interrupt the poll below. Wake takes the mutex, so this object must
        // be created while the mutex is not held: the callback runs at once if a stop was already
        // requested.
        std::stop_callback wake(stop, [this] { Wake(); });
        std::vector<std::shared_ptr<Transfer>> active;
        std::vector<std::shared_ptr<Transfer>> fresh;
        while (true) {
            {
                std::lock_guard lock(_mutex);
                fresh.swap(_incoming);
                // The queue is emptied and _running cleared under one lock. An Add therefore
                // either gets its transfer into this swap or sees _running false and starts a new
                // loop; it cannot slip between the two.
                if (!stop.stop_requested() && active.empty() && fresh.empty()) {
                    _running = false;
                    if (_closeWhenIdle) {
                        FreshMulti();
                    }
                    return;
                }
            }
            for (std::shared_ptr<Transfer>& transfer : fresh) {
                // Cancelled before it was started, so there is no curl handle to remove. Aborted
                // transfers are settled without a notification, because their request has already
                // left the pending map.
                if (transfer->abort) {
                    Settle(*transfer, Failure(HttpError::Network, "Aborted"));
                } else if (Start(*transfer)) {
                    active.push_back(std::move(transfer));
                } else {
                    Settle(*transfer, Failure(HttpError::Network, "Could not set up the request"));
                    _notify(transfer);
                }
            }
            fresh.clear();
            // Comes after the fresh transfers were started, so they are in active and get cleaned
            // up with the rest. Nothing is notified here. Clearing _incoming also drops what was
            // added since the swap.
            if (stop.stop_requested()) {
                for (std::shared_ptr<Transfer>& transfer : active) {
                    curl_multi_remove_handle(_multi, transfer->easy);
                    transfer->Release();
                    Settle(*transfer, Failure(HttpError::Network, "Aborted at quit"));
                }
                std::lock_guard lock(_mutex);
                _incoming.clear();
                _running = false;
                return;
            }
            std::erase_if(active, [this](const std::shared_ptr<Transfer>& transfer) {
                if (!transfer->abort) {
                    return false;
                }
                // The order matters: curl wants an easy handle out of the multi handle before it
                // is cleaned up, and Release does the clean-up.
                curl_multi_remove_handle(_multi, transfer->easy);
                transfer->Release();
                Settle(*transfer, Failure(HttpError::Network, "Aborted"));
                return true;
            });
            int running = 0;
            curl_multi_perform(_multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
                if (message->msg != CURLMSG_DONE) {
                    continue;
                }
                // Both values are copied out now because the message does not survive
                // curl_multi_remove_handle.
                CURL* easy = message->easy_handle;
                const CURLcode code = message->data.result;
                auto it = std::find_if(active.begin(), active.end(), [easy](const auto& t) { return t->easy == easy; });
                if (it == active.end()) {
                    continue;
                }
                // A copy of the pointer, not a reference, as the erase on the next line destroys
                // the element it came from.
                std::shared_ptr<Transfer> transfer = *it;
                active.erase(it);
                // The response is built while the easy handle still exists, then the handle is
                // removed and freed, then the result is published. The notification comes last, so
                // whoever receives it finds done set and the result in place.
                HttpResponse response = ResultOf(*transfer, code);
                curl_multi_remove_handle(_multi, easy);
                transfer->Release();
                Settle(*transfer, std::move(response));
                _notify(transfer);
            }
            // The port is known only once a connection exists, so this is tried on each turn until
            // it succeeds; after that the first port found is kept.
            for (const std::shared_ptr<Transfer>& transfer : active) {
                if (transfer->localPort == 0) {
                    long port = 0;
                    if (curl_easy_getinfo(transfer->easy, CURLINFO_LOCAL_PORT, &port) == CURLE_OK && port > 0) {
                        transfer->localPort = static_cast<std::uint16_t>(port);
                    }
                }
            }
            // Sleeps until a socket is ready, Wake is called or 50 ms have passed. A wake-up sent
            // before the poll begins is not lost: it makes the poll return at once.
            curl_multi_poll(_multi, nullptr, 0, 50, nullptr);
        }
    }

private:
    // Sets up the easy handle and adds it to the multi handle. On false the transfer holds no curl
    // resources and was not added, so the caller only has to settle it.
    bool Start(Transfer& t) {
        t.easy = curl_easy_init();
        if (t.easy == nullptr) {
            return false;
        }
        for (const std::string& line : t.headerLines) {
            t.headers = curl_slist_append(t.headers, line.c_str());
        }
        curl_easy_setopt(t.easy, CURLOPT_URL, t.url.c_str());
        curl_easy_setopt(t.easy, CURLOPT_HTTPGET, 1L);
        // Keeps curl from using signals for its time-outs, which would not suit a process with
        // several threads.
        curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
        // A transfer dropped while its name resolution runs (a cancel, the quit) is let go at
        // once: the resolver's thread is left to end on its own instead of being waited for.
        curl_easy_setopt(t.easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // The limit is set for redirects as well, so a server cannot send the client on to another
        // scheme such as file.
        curl_easy_setopt(t.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(t.easy, CURLOPT_MAXREDIRS, t.maxRedirects);
        // Whole seconds for the entire transfer, including connecting and following redirects.
        curl_easy_setopt(t.easy, CURLOPT_TIMEOUT, t.timeoutSeconds);
        curl_easy_setopt(t.easy, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 demands that the certificate names the host asked for, in addition to the
        // chain check above.
        curl_easy_setopt(t.easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!t.caFile.empty()) {
            curl_easy_setopt(t.easy, CURLOPT_CAINFO, t.caFile.c_str());
        }
        // Lets curl fail on an announced length over the cap. WriteBody still counts, as a server
        // may send a body without giving its length.
        curl_easy_setopt(t.easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.cap));
        curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
        curl_easy_setopt(t.easy, CURLOPT_USERAGENT, "Mossgate");
        if (t.headers != nullptr) {
            curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers);
        }
        if (curl_multi_add_handle(_multi, t.easy) != CURLM_OK) {
            t.Release();
            return false;
        }
        return true;
    }

    // Under the lock, with no transfer in the handle.
    void FreshMulti() {
        curl_multi_cleanup(_multi);
        _multi = curl_multi_init();
        _closeWhenIdle = false;
    }

    // Writes the result and done under the mutex, so a reader that sees done also sees the full
    // result. The notify wakes a main thread waiting in WaitSettled.
    void Settle(Transfer& transfer, HttpResponse response) {
        {
            std::lock_guard lock(_mutex);
            transfer.result = std::move(response);
            transfer.done = true;
        }
        _settled.notify_all();
    }

    // Called on the worker without the mutex held, for transfers that ended on their own or could
    // not be started.
    Notify _notify;
    CURLM* _multi = nullptr;
    std::mutex _mutex;
    std::condition_variable _settled;
    std::vector<std::shared_ptr<Transfer>> _incoming;
    // True from the Add that asks for a loop until Run returns, so it also covers the time before
    // the worker picks the job up.
    bool _running = false;
    bool _closeWhenIdle = false;
};

struct HttpClient::State {
    // The main thread's side of one request. The Transfer is shared with the worker, which may
    // hold it for a while after this record is gone.
    struct Pending {
        TaskCompletionSource<HttpResponse> source;
        std::shared_ptr<Transfer> transfer;
        CancellationRegistration registration;
        std::unique_ptr<FrameTimer> timer;
        double timeout = 0;
        bool latencyPassed = false;
    };

    HttpClientOptions options;
    Scheduler* scheduler = nullptr;
    // Shared with the worker's job, so a loop that is still winding down outlives the client.
    std::shared_ptr<TransferLoop> loop;
    HeldProbe heldProbe;
    // Ids are not reused, so a late timer, cancel or notification for an ended request finds no
    // entry.
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, std::unique_ptr<Pending>> pending;
    CancellationRegistration shutdownRegistration;

    // Removes a request and aborts its transfer (null when it has already ended): the first end
    // wins, and the state changes before its awaiter resumes.
    std::unique_ptr<Pending> Take(std::uint64_t id) {
        auto it = pending.find(id);
        if (it == pending.end()) {
            return nullptr;
        }
        std::unique_ptr<Pending> request = std::move(it->second);
        pending.erase(it);
        // Also set when the transfer has already finished; the loop has dropped it by then, so the
        // flag has no effect.
        request->transfer->abort = true;
        loop->Wake();
        return request;
    }

    void Complete(std::uint64_t id, HttpResponse response) {
        std::unique_ptr<Pending> request = Take(id);
        if (!request) {
            return;
        }
        if (!response.success) {
            // These three kinds are logged as warnings; the rest, such as time-outs and HTTP error
            // statuses, go to the debug log.
            const bool loud = response.error == HttpError::BodyTooLarge || response.error == HttpError::TooManyRedirects ||
                              response.error == HttpError::Certificate;
            const std::string line = "HTTP GET " + ForLog(request->transfer->url) + " failed: " + response.errorText;
            loud ? Log::Warning(line) : Log::Debug(line);
        }
        request->source.TrySetResult(std::move(response));
    }

    void Cancel(std::uint64_t id) {
        if (std::unique_ptr<Pending> request = Take(id)) {
            request->source.TrySetCanceled();
        }
    }

    void OnTransferDone(const std::shared_ptr<Transfer>& transfer) {
        auto it = pending.find(transfer->id);
        // The request may have been cancelled or timed out between the worker's post and this
        // call; its result is then ignored.
        if (it == pending.end() || it->second->transfer != transfer) {
            return;
        }
        HttpResponse response;
        {
            std::lock_guard lock(loop->Mutex());
            response = transfer->result;
        }
        Complete(transfer->id, std::move(response));
    }

    enum class Settling { Done, Held, Unsettled };

    // Headless: the real-time wait at the frame where a request's latency ends.
    Settling WaitSettled(Transfer& transfer) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                                     std::chrono::duration<double>(std::max(0.0, options.settleSeconds)));
        std::unique_lock lock(loop->Mutex());
        while (!transfer.done) {
            const std::uint16_t port = transfer.localPort;
            if (heldProbe && port != 0) {
                // The probe is outside code, so it runs without the lock, and the worker can
                // settle transfers meanwhile. That is why done is looked at again afterwards: a
                // finished transfer wins over a "held" answer.
                lock.unlock();
                const bool held = heldProbe(port);
                lock.lock();
                if (held && !transfer.done) {
                    return Settling::Held;
                }
            }
            if (transfer.done) {
                break;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                return Settling::Unsettled;
            }
            // The short wait is there for the probe and the port, since neither signals the
            // condition variable when it changes.
            loop->Settled().wait_for(lock, std::chrono::milliseconds(2));
        }
        return Settling::Done;
    }

    // Fires at most twice per request. With a latency of 0.1 and a time-out of 30, the first
    // firing at 0.1 s waits for the transfer; if that brings no result, the timer is set for the
    // remaining 29.9 s and the second firing reports the time-out. With a latency of 60 and a
    // time-out of 30, the first firing, at 30 s, is already the time-out.
    void OnTimer(std::uint64_t id) {
        auto it = pending.find(id);
        if (it == pending.end()) {
            return;
        }
        Pending& request = *it->second;
        if (!request.latencyPassed && options.virtualLatency < request.timeout) {
            request.latencyPassed = true;
            const Settling settling = WaitSettled(*request.transfer);
            if (settling == Settling::Done) {
                HttpResponse response;
                {
                    std::lock_guard lock(loop->Mutex());
                    response = request.transfer->result;
                }
                // Complete destroys the record that request refers to, so nothing may use it after
                // this call.
                Complete(id, std::move(response));
                return;
            }
            if (settling == Settling::Unsettled) {
                Log::Warning("HTTP GET " + ForLog(request.transfer->url) + ": no answer within " + std::to_string(options.settleSeconds) +
                             " s of real time; waiting for its time-out");
            }
            request.timer->Start(request.timeout - options.virtualLatency);
            return;
        }
        Complete(id, Failure(HttpError::Timeout, "Request timeout"));
    }

    // Run at scheduler shutdown. Unlike the client's destructor, it neither completes nor cancels
    // the sources of the dropped requests.
    void DropAll() noexcept {
        auto dropped = std::move(pending);
        // A moved-from map is valid but its content is unspecified; clearing it makes it surely
        // empty.
        pending.clear();
        for (auto& [id, request] : dropped) {
            request->transfer->abort = true;
        }
        if (loop) {
            loop->Wake();
        }
    }
};

void HttpClient::DefineSettings(Settings& settings) {
    settings.Define(OfflineSetting, false);
    settings.Define(CaFileSetting, std::string());
    // Seconds a virtual-time request answers after; beyond a minute the start would wait for nothing.
    settings.Define(LatencySetting, 0.1, {0.0, 60.0});
}

// Takes only the offline flag, CA file and latency from the settings; body cap, redirects and
// default time-out keep the values of HttpClientOptions.
HttpClientOptions HttpClient::OptionsFrom(const Settings& settings, bool virtualTime) {
    HttpClientOptions options;
    options.offline = settings.GetBool(OfflineSetting, false);
    options.caFile = settings.GetString(CaFileSetting);
    options.virtualTime = virtualTime;
    options.virtualLatency = std::max(0.0, settings.GetDouble(LatencySetting, 0.1));
    // Headless runs must not depend on the machine's routes.
    options.checkRoute = !virtualTime;
    return options;
}

HttpClient::HttpClient(HttpClientOptions options) : _state(std::make_shared<State>()) {
    _state->options = std::move(options);
    _state->scheduler = &Scheduler::Get();
    // The callbacks hold the state weakly. The state owns the loop and the loop owns its callback,
    // so a strong pointer there would form a cycle and neither would be freed.
    std::weak_ptr<State> weak = _state;
    MainThreadDispatcher dispatcher = _state->scheduler->Dispatcher();
    const bool post = !_state->options.virtualTime;
    _state->loop = std::make_shared<TransferLoop>([weak, dispatcher, post](const std::shared_ptr<Transfer>& transfer) {
        if (!post) {
            return; // headless: the request's frame timer collects it
        }
        // Dropped (never run) once the scheduler has shut down.
        dispatcher.Post([weak, transfer] {
            if (auto state = weak.lock()) {
                state->OnTransferDone(transfer);
            }
        });
    });
    _state->shutdownRegistration = _state->scheduler->ShutdownToken().Register([weak] {
        if (auto state = weak.lock()) {
            state->DropAll();
        }
    });
}

HttpClient::~HttpClient() {
    // Comes first so that a shutdown can no longer call DropAll for this client. The requests are
    // then moved out of the map before they are cancelled, so code resumed by a cancel sees no
    // pending requests.
    _state->shutdownRegistration.Dispose();
    auto left = std::move(_state->pending);
    _state->pending.clear();
    for (auto& [id, request] : left) {
        request->transfer->abort = true;
    }
    _state->loop->Wake();
    // Nobody waits forever on a client that is gone.
    for (auto& [id, request] : left) {
        request->source.TrySetCanceled();
    }
}

Task<HttpResponse> HttpClient::Get(HttpRequest request, CancellationToken token) {
    State& state = *_state;
    // The checks run in this order, so a cancelled token gives a cancelled task even when the
    // client is offline. None of these early returns uses an id or starts a transfer.
    if (token.IsCancellationRequested()) {
        TaskCompletionSource<HttpResponse> canceled;
        canceled.TrySetCanceled();
        return canceled.GetTask();
    }
    if (state.options.offline) {
        Log::Debug("HTTP GET " + ForLog(request.url) + ": offline");
        return FromResult(Failure(HttpError::Offline, "Offline: the request was not sent"));
    }
    if (state.scheduler->IsShutDown()) {
        return FromResult(Failure(HttpError::Network, "The game is quitting"));
    }
    // A request value of 0 or less selects the client's default. That is raised to at least 1,
    // because curl reads a time-out of 0 as no limit.
    const int timeout = request.timeoutSeconds > 0 ? request.timeoutSeconds : std::max(1, state.options.defaultTimeoutSeconds);

    auto transfer = std::make_shared<Transfer>();
    transfer->id = state.nextId++;
    transfer->url = std::move(request.url);
    for (const auto& [name, value] : request.headers) {
        transfer->headerLines.push_back(name + ": " + value);
    }
    transfer->cap = request.maxBodyBytes > 0 ? request.maxBodyBytes : state.options.maxBodyBytes;
    transfer->maxRedirects = state.options.maxRedirects;
    transfer->caFile = state.options.caFile;
    // Headless, the time-out runs on the virtual clock; curl's own is only a real-time backstop.
    transfer->timeoutSeconds =
        state.options.virtualTime ? timeout + static_cast<long>(std::ceil(std::max(0.0, state.options.settleSeconds))) + 1 : timeout;

    auto pending = std::make_unique<State::Pending>();
    pending->transfer = transfer;
    pending->timeout = timeout;
    // Taken now, because pending is moved into the map below and the request may end before this
    // method returns.
    Task<HttpResponse> task = pending->source.GetTask();
    const std::uint64_t id = transfer->id;
    std::weak_ptr<State> weak = _state;
    if (state.options.virtualTime) {
        pending->timer = std::make_unique<FrameTimer>(*state.scheduler, Clock::Realtime, [weak, id] {
            if (auto self = weak.lock()) {
                self->OnTimer(id);
            }
        });
        // The smaller of the two, so a time-out shorter than the latency still ends on time.
        pending->timer->Start(std::min<double>(state.options.virtualLatency, timeout));
    }
    if (token.CanBeCanceled()) {
        pending->registration = token.Register([weak, id] {
            if (auto self = weak.lock()) {
                self->Cancel(id);
            }
        });
    }
    // The entry must be in the map before the transfer reaches the loop, so that its completion
    // finds it.
    state.pending.emplace(id, std::move(pending));

    if (state.loop->Add(transfer)) {
        std::shared_ptr<TransferLoop> loop = state.loop;
        // The job holds the loop itself and not the client, so destroying the client while Run is
        // active is allowed for.
        Forget(RunOnWorker([loop](std::stop_token stop) { loop->Run(std::move(stop)); }));
    }
    return task;
}

// Affects later calls of Get; requests already under way go on.
void HttpClient::SetOffline(bool offline) noexcept { _state->options.offline = offline; }
bool HttpClient::IsOffline() const noexcept { return _state->options.offline; }
// Offline is tested first, so the routing tables are then not read. Otherwise they are read anew
// on each call, without a cache.
bool HttpClient::IsReachable() const { return !_state->options.offline && (!_state->options.checkRoute || HasDefaultRoute()); }
std::size_t HttpClient::PendingCount() const noexcept { return _state->pending.size(); }
const HttpClientOptions& HttpClient::Options() const noexcept { return _state->options; }
void HttpClient::SetHeldProbe(HeldProbe probe) { _state->heldProbe = std::move(probe); }
void HttpClient::CloseIdleConnections() { _state->loop->CloseIdle(); }

namespace {

// Splits each line at white space and looks for an all-zero destination on an interface that is up
// and is not "lo". A file that cannot be opened yields no lines and so gives false; lines with too
// few fields are skipped.
bool RouteFileHasDefault(const char* path, bool ipv6) {
    std::ifstream file(path);
    std::string line;
    if (!ipv6) {
        std::getline(file, line); // header
    }
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string field; fields >> field;) {
            f.push_back(field);
        }
        if (!ipv6 && f.size() >= 4) {
            // IPv4 columns: interface in 0, destination in 1, hexadecimal flags in 3. Bit 0x1
            // means the route is up, so flags of "0003" pass and "0002" do not.
            const unsigned long flags = std::strtoul(f[3].c_str(), nullptr, 16);
            if (f[1] == "00000000" && (flags & 0x1) != 0 && f[0] != "lo") {
                return true;
            }
        } else if (ipv6 && f.size() >= 10) {
            // IPv6 columns: destination in 0 as 32 hex digits, prefix length in 1, flags in 8,
            // interface in 9. The prefix length must be zero too, as only that makes the all-zero
            // destination match every address.
            const unsigned long flags = std::strtoul(f[8].c_str(), nullptr, 16);
            if (f[0] == std::string(32, '0') && f[1] == "00" && (flags & 0x1) != 0 && f[9] != "lo") {
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool HasDefaultRoute(const std::string& ipv4Table, const std::string& ipv6Table) {
    return RouteFileHasDefault(ipv4Table.c_str(), false) || RouteFileHasDefault(ipv6Table.c_str(), true);
}

// These tables are Linux's; where neither file exists, the answer is false.
bool HasDefaultRoute() { return HasDefaultRoute("/proc/net/route", "/proc/net/ipv6_route"); }

} // namespace Platform
