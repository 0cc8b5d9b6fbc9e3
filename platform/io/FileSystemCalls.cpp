/*
 * Passes each operation straight to the system through an object that can be swapped, and hands
 * out the one in force. Callers read errno after a failure, so an override that fails has to set
 * it too.
 */
#include "platform/io/FileSystemCalls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

ssize_t FileSystemCalls::Write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }

int FileSystemCalls::Sync(int fd) { return ::fsync(fd); }

int FileSystemCalls::SyncFileSystem(int fd) { return ::syncfs(fd); }

int UnsyncedFileSystemCalls::Sync(int) { return 0; }

int UnsyncedFileSystemCalls::SyncFileSystem(int) { return 0; }

int FileSystemCalls::Close(int fd) { return ::close(fd); }

int FileSystemCalls::Rename(const char* from, const char* to) { return ::rename(from, to); }

int FileSystemCalls::RenameNoReplace(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // EINVAL comes from a file system without the flag, ENOSYS from a kernel without the call.
    // Other errors, EEXIST among them, are the real answer and go back to the caller.
    if (errno != EINVAL && errno != ENOSYS) {
        return -1;
    }
    // A file system without the flag: check, then rename (one game per data folder, so nobody
    // else makes the name in between).
    struct stat st {};
    // lstat, so that a dangling link counts as an existing name.
    if (::lstat(to, &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from, to);
}

FileSystemCalls& FileSystemCalls::Current() {
    static FileSystemCalls system;
    FileSystemCalls* installed = ServiceSlot<FileSystemCalls>::Get();
    return installed ? *installed : system;
}

} // namespace Platform
