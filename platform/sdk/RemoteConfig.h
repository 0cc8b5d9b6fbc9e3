#pragma once

#include "platform/async/Lifetime.h"
#include "platform/reactive/Subject.h"
#include "platform/reactive/Unit.h"
#include "platform/sdk/RemoteValuesSource.h"
#include "platform/sdk/SdkContext.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Platform {

enum class RemoteFetchOutcome { Success, Cancelled, Faulted };

// The remote-configuration stand-in: settings (fetch time-out, minimum interval), defaults,
// fetch -> success, cancelled or faulted after a latency, activate, and values by key (the
// activated value, else the default, else none). Values come from a source: the file one
// (remote_values.json of the data folder, or "sdk.remote.file") unless another is set (the HTTP
// one, made by the run when "sdk.remote.url" is set). Scripted: "sdk.remote.fetch" = success | fail | hang, and
// the steps "remote values FILE", "remote fail", "remote latency D". A fetch that would take
// longer than the fetch time-out is faulted at the time-out. A fetched value that is not a JSON
// object fails the fetch; the values keep what was activated before.
class RemoteConfig {
public:
    explicit RemoteConfig(SdkContext& context);

    static constexpr const char* DefaultFile = "remote_values.json";

    // Null: the file source.
    void SetSource(IRemoteValuesSource* source) { _source = source; }
    // The file the file source reads (relative to the data folder or absolute).
    void SetFile(const std::filesystem::path& file);
    std::filesystem::path File() const;

    void SetConfigSettings(int64_t fetchTimeoutMs, int64_t minimumFetchIntervalMs, std::function<void()> done = {});
    void SetDefaults(const std::map<std::string, std::string>& defaults, std::function<void()> done = {});
    void Fetch(int64_t cacheExpirationSeconds, std::function<void(RemoteFetchOutcome)> answer);
    void Activate(std::function<void(bool changed)> done = {});
    std::optional<std::string> GetValue(const std::string& key) const;
    // Whether the value comes from the fetched values (non-empty), not from the in-app defaults.
    bool HasRemoteValue(const std::string& key) const;

    // The re-fetch trigger: raised (in a later frame) when the values at the source changed.
    Subject<Unit>& OnRefetchRequested() { return _refetch; }
    void RequestRefetch();

private:
    void Finish(double latency, RemoteFetchOutcome outcome, std::optional<std::map<std::string, std::string>> values,
                std::function<void(RemoteFetchOutcome)> answer);
    static Task<> Run(WeakRef<RemoteConfig> self, IRemoteValuesSource* source, double latency, CancellationToken token,
                      std::function<void(RemoteFetchOutcome)> answer);

    SdkContext& _context;
    FileRemoteValuesSource _fileSource;
    IRemoteValuesSource* _source = nullptr;
    std::filesystem::path _file;
    int64_t _fetchTimeoutMs = 60000;
    std::map<std::string, std::string> _defaults;
    std::optional<std::map<std::string, std::string>> _fetched;
    std::map<std::string, std::string> _active;
    Subject<Unit> _refetch;
    Lifetime _life;
};

} // namespace Platform
