/*
 * Compares a delivered groups index, position by position, with the built-in and persistent ones
 * and stores the levels that the pack still lacks. Each completed fetch runs OnFetchCompleted,
 * which parses the index and hands it to StartComparing. That method first collects all the files
 * to write, then writes them, and lets the loader adopt the index last.
 */
#include "gamedata/levels/LevelsRemoteFetcher.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/io/Files.h"

#include <filesystem>
#include <utility>
#include <vector>

namespace Veltrane::Core {

std::string LevelsRemoteFetcher::GroupsInfoKey(std::string_view packName) { return "levels_groups_info_" + std::string(packName); }

std::string LevelsRemoteFetcher::LevelKey(std::string_view packName, int32_t flatIndex) {
    return std::string(packName) + "_level_" + std::to_string(flatIndex);
}

LevelsRemoteFetcher::LevelsRemoteFetcher(LevelsPackLoader& loader, const IRemoteConfigCollector& remoteConfigCollector)
    : _loader(&loader), _remoteConfigCollector(&remoteConfigCollector) {
    // The callback holds this, so the object must keep its address; the class is not copyable for
    // that reason.
    _subscription = _remoteConfigCollector->OnFetchCompletedEvent().Subscribe([this](Platform::Unit) { OnFetchCompleted(); });
}

void LevelsRemoteFetcher::OnFetchCompleted() {
    std::string text;
    if (!_remoteConfigCollector->TryGetValue(GroupsInfoKey(_loader->PackName()), text) || text.empty()) {
        return;
    }
    // This runs inside the event's callback, so a refused index or level is caught and logged here
    // and does not reach the code that raised the event.
    try {
        StartComparing(LevelsGroupsInfo::Parse(text));
    } catch (...) {
        Platform::Log::Error("The remote levels of the pack " + _loader->PackName() +
                             " were refused, nothing was written: " + Platform::Describe(std::current_exception()));
    }
}

void LevelsRemoteFetcher::StartComparing(const LevelsGroupsInfo& remote) {
    if (remote.TotalGroupsCount() == 0) {
        throw Platform::InvalidOperationException("the delivered groups index holds no group");
    }
    const std::vector<std::string> remoteHashes = remote.Flat();
    const std::vector<std::string> builtIn = _loader->GetLevelsGroupsInfoFromResource().Flat();
    const std::vector<std::string> persistent = _loader->GetLevelsGroupsInfoFromPersistent().Flat();
    // The loop below falls back on builtIn.back(), which needs at least one element.
    if (builtIn.empty()) {
        throw Platform::InvalidOperationException("the built-in groups index holds no level");
    }
    // Every level is checked before anything is written.
    std::vector<std::pair<std::filesystem::path, std::string>> writes;
    for (size_t i = 0; i < remoteHashes.size(); ++i) {
        const std::string& r = remoteHashes[i];
        // A longer remote index is compared with the last built-in hash past the end: with 3
        // built-in levels, position 5 uses builtIn[2]. Past the persistent end p is empty, which
        // gives no path below, so the level counts as not stored.
        const std::string& b = i < builtIn.size() ? builtIn[i] : builtIn.back();
        const std::string p = i < persistent.size() ? persistent[i] : std::string();
        if (r == p && p == b) {
            continue;
        }
        const auto persistentFile = _loader->LevelFromPersistentPath(p);
        // The hash is unchanged but differs from the built-in one, so the level has to come from
        // its file. If that file is gone, the level is taken from the delivery again.
        if (r == p && persistentFile && Platform::Files::FileExists(*persistentFile)) {
            continue;
        }
        std::string levelText;
        if (!_remoteConfigCollector->TryGetValue(LevelKey(_loader->PackName(), static_cast<int32_t>(i)), levelText) || levelText.empty()) {
            continue; // not delivered: the lookup falls back to a built-in level
        }
        try {
            // Parsed only as a check: the result is dropped and the delivered text is stored
            // unchanged. One broken level refuses the whole delivery.
            App::LevelData::Parse(levelText);
        } catch (...) {
            throw Platform::InvalidOperationException("the level " + r +
                                                      " does not parse: " + Platform::Describe(std::current_exception()));
        }
        // Parse checked every hash, so the path is inside the pack's folder.
        writes.emplace_back(*_loader->LevelFromPersistentPath(r), std::move(levelText));
    }
    for (const auto& [path, levelText] : writes) {
        Platform::Files::ReplaceAtomically(path, levelText);
    }
    // Adopted after the files, so the persistent index does not name a delivered level before its
    // text is in place.
    _loader->AdoptGroupsIndex(remote);
}

} // namespace Veltrane::Core
