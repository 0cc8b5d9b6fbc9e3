#pragma once

#include "platform/io/IoException.h"

#include <filesystem>

namespace Platform {

// Another game holds the data folder.
class DataFolderInUseException : public IoException {
public:
    using IoException::IoException;
};

// One game per data folder: an exclusive lock (flock) on "mossgate.lock" in the folder, held
// while this object lives. The kernel lets go of it when the process ends, however it ends. The
// holder's process id is written into the file, for the message the next one gives.
class DataFolderLock {
public:
    static constexpr const char* FileName = "mossgate.lock";

    // Takes the lock; DataFolderInUseException when another game holds it, IoException when the
    // lock file can't be opened.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int _fd = -1;
};

} // namespace Platform
