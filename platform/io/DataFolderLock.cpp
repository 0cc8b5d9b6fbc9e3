/*
 * Takes a non-blocking flock on the lock file in the constructor and keeps it until destruction,
 * so a second game on the same folder fails at once instead of waiting. The constructor either
 * returns with the lock held or throws with the descriptor closed.
 */
#include "platform/io/DataFolderLock.h"

#include "platform/base/Numbers.h"
#include "platform/io/Files.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Platform {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / FileName;
    // Never through a link: the pid written below would truncate the link's target.
    try {
        _fd = Files::OpenOwned(file, O_RDWR);
    } catch (const IoException& e) {
        throw IoException("Cannot open the lock file '" + file.string() + "': " + e.what());
    }
    int result;
    do {
        result = ::flock(_fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Closing may overwrite errno, and a constructor that throws runs no destructor, so the
        // descriptor is closed by hand here.
        const int error = errno;
        ::close(_fd);
        _fd = -1;
        if (error != EWOULDBLOCK) {
            throw IoException("Cannot lock the data folder '" + folder.string() + "': " + std::strerror(error));
        }
        std::string holder;
        if (auto text = Files::TryReadText(file)) {
            const std::string_view pid = NumbersDetail::TrimBlanks(*text);
            // The file can be empty while the holder is still starting, so the id is quoted only
            // when it is 1 to 11 digits.
            if (!pid.empty() && pid.size() < 12 && pid.find_first_not_of("0123456789") == std::string_view::npos) {
                holder = " (process " + std::string(pid) + ")";
            }
        }
        throw DataFolderInUseException("The data folder '" + folder.string() + "' is in use by another game" + holder +
                                       "; close that one or start with another --data-dir.");
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Truncate only once the lock is held: doing it earlier would wipe the running game's id.
    if (::ftruncate(_fd, 0) == 0) {
        // Only for the message above; the lock itself is what counts.
        [[maybe_unused]] const ssize_t written = ::pwrite(_fd, pid.data(), pid.size(), 0);
    }
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) {
        // Closing the last descriptor releases the lock.
        ::close(_fd);
    }
}

} // namespace Platform
