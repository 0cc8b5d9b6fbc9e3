#pragma once

#include "platform/base/ServiceSlot.h"

#include <cstddef>
#include <sys/types.h>

namespace Platform {

// The system calls through which saved data reaches the disk (the atomic replacement and moving
// a damaged file aside). Each returns what the system call does (-1 with errno set on failure).
// The system's are used unless a test installs its own with a Scope, to watch their order or to
// make one of them fail.
class FileSystemCalls {
public:
    virtual ~FileSystemCalls() = default;

    virtual ssize_t Write(int fd, const void* data, size_t size);
    // Flushes the file's data and metadata to the disk (fsync).
    virtual int Sync(int fd);
    // Flushes every file of the filesystem that holds `fd` (syncfs): one flush for a folder of
    // many new files, where a flush per file would wait for the disk once per file.
    virtual int SyncFileSystem(int fd);
    virtual int Close(int fd);
    // Replaces `to` when it exists.
    virtual int Rename(const char* from, const char* to);
    // Fails with EEXIST when `to` exists.
    virtual int RenameNoReplace(const char* from, const char* to);
    // False when Sync flushes nothing: a folder is then not even opened to be flushed.
    virtual bool Flushes() const { return true; }

    // The installed calls, else the system's.
    static FileSystemCalls& Current();
    using Scope = ServiceSlot<FileSystemCalls>::Scope;
};

// The system's calls without the flush to the disk: for a data folder that is removed when the
// run ends, whose files need not outlive a crash.
class UnsyncedFileSystemCalls final : public FileSystemCalls {
public:
    int Sync(int fd) override;
    int SyncFileSystem(int fd) override;
    bool Flushes() const override { return false; }
};

} // namespace Platform
