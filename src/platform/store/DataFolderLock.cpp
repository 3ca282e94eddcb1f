/*
 * Opens a lock file in the data folder and takes an exclusive lock that lasts as long as the
 * object owning the descriptor.
 */
#include "platform/store/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kivrana {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                        std::string* error) {
    std::filesystem::path file = folder / kFileName;
    // O_CLOEXEC keeps a program started from the game from inheriting the descriptor and with it
    // the lock; O_NOFOLLOW refuses a symbolic link.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        *error =
            "data folder " + folder.string() + ": cannot open " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    int rc = 0;
    // LOCK_NB makes a lock held elsewhere fail at once; just an interrupted call is repeated.
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        // Kept now because close() may change errno.
        int why = errno;
        ::close(fd);
        *error = why == EWOULDBLOCK
                     ? "data folder " + folder.string() + ": another game is running on it (it holds " +
                           file.string() + "); close that game or start with another --data-dir"
                     : "data folder " + folder.string() + ": cannot lock " + file.string() + ": " +
                           std::strerror(why);
        return nullptr;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    ::close(fd_);
}

} // namespace kivrana
