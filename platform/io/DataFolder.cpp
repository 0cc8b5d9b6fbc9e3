/*
 * Picks the game's data folder from the command line or the environment, then creates it with its
 * two subfolders. Resolve only builds the path and creates nothing, so EnsureCreated has to run
 * before anything is written there.
 */
#include "platform/io/DataFolder.h"

#include "platform/io/Files.h"
#include "platform/io/IoException.h"

#include <cstdlib>

namespace Platform {

DataFolder::Path DataFolder::DefaultRoot(std::string_view app) {
    // Per the XDG rules a relative XDG_DATA_HOME is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return Path(xdg) / app;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return Path(home) / ".local" / "share" / app;
    }
    return Path(std::string(app) + "-data");
}

DataFolder DataFolder::Resolve(const std::optional<std::string>& dataDir, std::string_view app) {
    // An empty argument counts as absent and falls back to the environment.
    if (dataDir && !dataDir->empty()) {
        return DataFolder(Path(*dataDir));
    }
    return DataFolder(DefaultRoot(app));
}

bool DataFolder::IsFileSystemRoot(const Path& folder) {
    std::error_code ec;
    const Path absolute = std::filesystem::absolute(folder, ec);
    if (ec) {
        return false;
    }
    // This resolves "..", repeated slashes and links even when the tail does not exist yet, so
    // "/usr/.." becomes "/" and equals its own root path. A link to "/" is caught too.
    const Path full = std::filesystem::weakly_canonical(absolute, ec);
    return !ec && full == full.root_path();
}

void DataFolder::EnsureCreated() const {
    // The game makes folders and moves files aside in it: never the whole file system's.
    if (IsFileSystemRoot(_root)) {
        throw IoException("The data folder '" + _root.string() + "' is the file-system root; give the game a folder of its own");
    }
    Files::CreateFolders(_root);
    Files::CreateFolders(Datas());
    Files::CreateFolders(Levels());
}

} // namespace Platform
