/*
 * Takes a non-blocking flock on a file in the data directory and sorts the failures: a lock held
 * elsewhere throws, while others leave _fd at -1 and the reason in _problem. Closing the
 * descriptor releases the lock.
 */
#include "hosts/session/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/prefs/PrefsDisk.h"

namespace hosts {

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& dataDir) {
    std::error_code ignored;
    engine::PrefsDisk::MakeDirectories(dataDir, ignored);
    const std::filesystem::path file = dataDir / kFileName;
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor and holding the
    // lock on.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        _problem = "cannot open " + file.string() + ": " + std::strerror(errno);
        return;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // Saved first, since close may change errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            throw std::runtime_error("the data directory " + dataDir.string() +
                                     " is in use by another instance of gunsim");
        }
        _problem = "cannot lock " + file.string() + ": " + std::strerror(error);
        return;
    }
    _fd = fd;
}

DataDirectoryLock::~DataDirectoryLock() {
    if (_fd >= 0) ::close(_fd);
}

}  // namespace hosts
