/*
 * Reads the values from a file whose path is asked for at each fetch; a missing file gives none
 * silently, a failed read gives none with a warning.
 */
#include "platform/sdk/RemoteValuesSource.h"

#include "platform/base/Log.h"
#include "platform/io/Files.h"

#include <exception>

namespace Platform {

Task<std::optional<std::string>> FileRemoteValuesSource::FetchJson(CancellationToken token) {
    // Outside the try block, so a cancellation is not turned into none.
    token.ThrowIfCancellationRequested();
    const std::filesystem::path file = _file ? _file() : std::filesystem::path();
    if (file.empty() || !Files::FileExists(file)) {
        co_return std::nullopt;
    }
    try {
        co_return Files::ReadRegularText(file, MaxFileSize);
    } catch (const std::exception& e) {
        Log::Warning(std::string("Remote values could not be read: ") + e.what());
    }
    co_return std::nullopt;
}

} // namespace Platform
