#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Platform {

// Where the remote-configuration stand-in gets its values: a JSON object text, or none when
// the source failed. platform/net gives one over loopback HTTP.
class IRemoteValuesSource {
public:
    virtual ~IRemoteValuesSource() = default;
    virtual Task<std::optional<std::string>> FetchJson(CancellationToken token) = 0;
};

// Values from a file: remote_values.json of the data folder, or the file the setting
// "sdk.remote.file" names. A missing, unreadable or oversized file is a failed fetch.
class FileRemoteValuesSource final : public IRemoteValuesSource {
public:
    // `file` is asked at each fetch, so a scenario step can point it elsewhere.
    explicit FileRemoteValuesSource(std::function<std::filesystem::path()> file) : _file(std::move(file)) {}
    Task<std::optional<std::string>> FetchJson(CancellationToken token) override;

    static constexpr size_t MaxFileSize = 1u << 20;

private:
    std::function<std::filesystem::path()> _file;
};

} // namespace Platform
