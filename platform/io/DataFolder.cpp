#include "platform/io/DataFolder.h"

#include "platform/io/Files.h"

#include <cstdlib>

namespace Platform {

DataFolder::Path DataFolder::DefaultRoot() {
    // Per the XDG rules a relative XDG_DATA_HOME is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return Path(xdg) / "mossgate";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return Path(home) / ".local" / "share" / "mossgate";
    }
    return Path("mossgate-data");
}

DataFolder DataFolder::Resolve(const std::optional<std::string>& dataDir) {
    if (dataDir && !dataDir->empty()) {
        return DataFolder(Path(*dataDir));
    }
    return DataFolder(DefaultRoot());
}

void DataFolder::EnsureCreated() const {
    Files::CreateFolders(_root);
    Files::CreateFolders(Datas());
    Files::CreateFolders(Levels());
}

} // namespace Platform
