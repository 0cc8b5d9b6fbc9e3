/*
 * Keeps three sets of values: defaults, the last successful fetch and the activated values. Fetch
 * asks the script how the request should go, and on success Run reads the source, parses the text
 * and passes the result to Finish. Finish stores it in _fetched after the latency, and Activate
 * moves it to _active, where GetValue can see it. Callbacks go through the shared answer queue and
 * are dropped if this object is gone by then.
 */
#include "platform/sdk/RemoteConfig.h"

#include "platform/base/Log.h"
#include "platform/json/JsonText.h"

#include <algorithm>
#include <exception>

namespace Platform {

namespace {

const char* OutcomeName(RemoteFetchOutcome outcome) {
    switch (outcome) {
    case RemoteFetchOutcome::Success: return "success";
    case RemoteFetchOutcome::Cancelled: return "cancelled";
    case RemoteFetchOutcome::Faulted: return "faulted";
    }
    return "?";
}

// Remote values are outside input: a JSON object of bounded size and depth; each value as text
// (strings as they are, anything else as its JSON).
std::optional<std::map<std::string, std::string>> ParseValues(const std::string& text) {
    // The file source's size limit is applied again here, so text from another source is bounded
    // too.
    Json::JsonCaps caps;
    caps.maxTextSize = FileRemoteValuesSource::MaxFileSize;
    caps.maxDepth = 16;
    try {
        const Json::Value parsed = Json::Parse(text, caps);
        if (!parsed.is_object()) {
            Log::Warning("Remote values are not a JSON object; the fetch failed.");
            return std::nullopt;
        }
        std::map<std::string, std::string> values;
        for (const auto& [key, value] : parsed.items()) {
            // For example, {"a": "x", "b": 3, "c": true} gives the texts x, 3 and true; a string
            // loses its quotes.
            values[key] = value.is_string() ? value.get<std::string>() : Json::Dump(value);
        }
        return values;
    } catch (const std::exception& e) {
        Log::Warning(std::string("Remote values could not be read: ") + e.what());
        return std::nullopt;
    }
}

} // namespace

// The file source asks File() for the path at fetch time, so a later SetFile takes effect without
// rebuilding the source. The lambda holds this, which ties the source to this object's address.
RemoteConfig::RemoteConfig(SdkContext& context) : _context(context), _fileSource([this] { return File(); }) {
    _file = _context.GetString("sdk.remote.file", "");
}

void RemoteConfig::SetFile(const std::filesystem::path& file) {
    _file = file;
    _context.records.Record("remote.set_file", {{"file", file.string()}});
}

// With a data folder of "/data" and no file set, this gives "/data/remote_values.json". An
// absolute path is returned unchanged, and so is a relative one when there is no data folder.
std::filesystem::path RemoteConfig::File() const {
    std::filesystem::path file = _file.empty() ? std::filesystem::path(DefaultFile) : _file;
    if (file.is_relative() && !_context.dataFolder.empty()) {
        file = _context.dataFolder / file;
    }
    return file;
}

void RemoteConfig::SetConfigSettings(int64_t fetchTimeoutMs, int64_t minimumFetchIntervalMs, std::function<void()> done) {
    _fetchTimeoutMs = fetchTimeoutMs;
    _context.records.Record("remote.set_config_settings", {{"fetch_timeout_ms", std::to_string(fetchTimeoutMs)},
                                                           {"minimum_interval_ms", std::to_string(minimumFetchIntervalMs)}});
    WeakRef<RemoteConfig> self = _life.Weak(this);
    _context.answers.After(0.0, [self, done = std::move(done)] {
        if (self && done) {
            done();
        }
    });
}

void RemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults, std::function<void()> done) {
    // Replaces the whole set rather than merging into it. GetValue sees the new defaults at once;
    // only the callback waits.
    _defaults = defaults;
    _context.records.Record("remote.set_defaults", {{"count", std::to_string(defaults.size())}});
    WeakRef<RemoteConfig> self = _life.Weak(this);
    _context.answers.After(0.0, [self, done = std::move(done)] {
        if (self && done) {
            done();
        }
    });
}

void RemoteConfig::Fetch(int64_t cacheExpirationSeconds, std::function<void(RemoteFetchOutcome)> answer) {
    _context.records.Record("remote.fetch", {{"cache_expiration", std::to_string(cacheExpirationSeconds)}});
    SdkPlan plan = _context.script.Next(
        {"remote", "fetch", "success", "fail", [](std::string_view o) { return o == "success" || o == "fail" || o == "hang"; }});
    // The setting is in milliseconds and the latency in seconds: 60000 becomes 60.0. Zero or less
    // becomes -1.0, which switches the check below off.
    const double timeout = _fetchTimeoutMs > 0 ? static_cast<double>(_fetchTimeoutMs) / 1000.0 : -1.0;
    if (plan.outcome == "hang") {
        return; // the caller's own bounded wait ends it
    }
    // With a limit of 60 seconds, a scripted latency of 90 faults at 60 and the source is never
    // read; a latency of exactly 60 still goes through.
    if (timeout >= 0 && plan.latency > timeout) {
        Finish(timeout, RemoteFetchOutcome::Faulted, std::nullopt, std::move(answer));
        return;
    }
    if (plan.outcome == "fail") {
        Finish(plan.latency, RemoteFetchOutcome::Faulted, std::nullopt, std::move(answer));
        return;
    }
    IRemoteValuesSource* source = _source != nullptr ? _source : &_fileSource;
    // The source is held as a plain pointer across the read, so one given to SetSource must
    // outlive a running fetch.
    _life.StartTask(Run(_life.Weak(this), source, plan.latency, _life.Token(), std::move(answer)));
}

// Static, with a weak reference, because the object may be destroyed while the source is being
// read. In that case the coroutine ends without calling the answer.
Task<> RemoteConfig::Run(WeakRef<RemoteConfig> self, IRemoteValuesSource* source, double latency, CancellationToken token,
                         std::function<void(RemoteFetchOutcome)> answer) {
    std::optional<std::string> text = co_await source->FetchJson(token);
    if (!self) {
        co_return;
    }
    std::optional<std::map<std::string, std::string>> values;
    if (text) {
        values = ParseValues(*text);
    } else {
        Log::Warning("The remote values source gave nothing; the fetch failed.");
    }
    const RemoteFetchOutcome outcome = values ? RemoteFetchOutcome::Success : RemoteFetchOutcome::Faulted;
    // The latency starts counting here, once the source has replied.
    self->Finish(latency, outcome, std::move(values), std::move(answer));
}

void RemoteConfig::Finish(double latency, RemoteFetchOutcome outcome, std::optional<std::map<std::string, std::string>> values,
                          std::function<void(RemoteFetchOutcome)> answer) {
    WeakRef<RemoteConfig> self = _life.Weak(this);
    // Mutable so that the values can be moved out of the closure when it runs.
    _context.answers.After(latency, [self, outcome, values = std::move(values), answer = std::move(answer)]() mutable {
        if (!self) {
            return;
        }
        // A faulted fetch carries no values, so an earlier result still waiting for Activate is
        // kept.
        if (values) {
            self->_fetched = std::move(values);
        }
        self->_context.records.Record("remote.fetched", {{"outcome", OutcomeName(outcome)}});
        if (answer) {
            answer(outcome);
        }
    });
}

void RemoteConfig::Activate(std::function<void(bool changed)> done) {
    _context.records.Record("remote.activate");
    bool changed = false;
    if (_fetched) {
        // Compared before the move, which empties the fetched map. The new set replaces the old
        // one whole: a key absent from it falls back to its default. With nothing fetched since
        // the last activation, changed stays false.
        changed = *_fetched != _active;
        _active = std::move(*_fetched);
        _fetched.reset();
    }
    WeakRef<RemoteConfig> self = _life.Weak(this);
    _context.answers.After(0.0, [self, changed, done = std::move(done)] {
        if (self && done) {
            done(changed);
        }
    });
}

// An activated empty string still wins over a default here, although HasRemoteValue reports false
// for it.
std::optional<std::string> RemoteConfig::GetValue(const std::string& key) const {
    if (auto found = _active.find(key); found != _active.end()) {
        return found->second;
    }
    if (auto found = _defaults.find(key); found != _defaults.end()) {
        return found->second;
    }
    return std::nullopt;
}

bool RemoteConfig::HasRemoteValue(const std::string& key) const {
    const auto found = _active.find(key);
    return found != _active.end() && !found->second.empty();
}

// Only raises the trigger; fetching and activating are left to the subscribers.
void RemoteConfig::RequestRefetch() {
    _context.records.Record("remote.refetch_requested");
    WeakRef<RemoteConfig> self = _life.Weak(this);
    _context.answers.After(0.0, [self] {
        if (self) {
            self->_refetch.OnNext();
        }
    });
}

} // namespace Platform
