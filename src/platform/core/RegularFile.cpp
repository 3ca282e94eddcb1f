/*
 * Reads whole regular files into memory and opens regular files for appending, turning away
 * directories, FIFOs and devices. Both functions open the path first and then inspect the open
 * descriptor, so the check and the later reading or writing concern the same file even if the path
 * is replaced in between. Failures come back as a short reason in *error.
 */
#include "platform/core/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kivrana {
namespace {

// Picks the largest unit that divides the count exactly: 16777216 gives "16 MiB", while 1536 gives
// "1536 bytes".
std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kKiB = 1024, kMiB = kKiB * kKiB;
    if (bytes % kMiB == 0) {
        return std::to_string(bytes / kMiB) + " MiB";
    }
    if (bytes % kKiB == 0) {
        return std::to_string(bytes / kKiB) + " KiB";
    }
    return std::to_string(bytes) + " bytes";
}

// Owns the descriptor, so each early return of ReadRegularFile closes it; the negative value of a
// failed open is left alone.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

bool CheckRegular(int fd, std::size_t* size, std::string* error) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        *error = "is a directory";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        *error = "is not a regular file";
        return false;
    }
    *size = std::size_t(info.st_size);
    return true;
}

} // namespace

bool ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string* text,
                     std::string* error) {
    // Non-blocking so that opening a FIFO with no writer returns at once.
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.Get() < 0) {
        *error = std::strerror(errno);
        return false;
    }
    std::size_t size = 0;
    if (!CheckRegular(file.Get(), &size, error)) {
        return false;
    }
    auto tooLarge = [&] {
        *error = "is larger than " + SizeText(maxBytes);
        return false;
    };
    if (size > maxBytes) {
        return tooLarge();
    }
    std::string content;
    content.resize(size + 1);
    std::size_t filled = 0;
    // One byte beyond the size seen tells a file that grew since from one that did not.
    while (filled < content.size()) {
        ssize_t n = ::read(file.Get(), content.data() + filled, content.size() - filled);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            *error = std::strerror(errno);
            return false;
        }
        if (n == 0) {
            break;
        }
        filled += std::size_t(n);
        // The buffer fills up only when the file has outgrown its reported size. For 100 bytes it
        // starts at 101 and, once full, grows to 202, but not past maxBytes + 1: that one extra
        // byte is enough to prove the limit broken.
        if (filled == content.size() && filled <= maxBytes) {
            content.resize(std::min(maxBytes + 1, content.size() * 2));
        }
    }
    if (filled > maxBytes) {
        return tooLarge();
    }
    content.resize(filled);
    *text = std::move(content);
    return true;
}

std::FILE* OpenRegularFileToAppend(const std::filesystem::path& path, std::string* error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) {
        // ENXIO: a FIFO that nobody reads.
        *error = errno == ENXIO ? "is not a regular file" : std::strerror(errno);
        return nullptr;
    }
    std::size_t size = 0;
    if (!CheckRegular(fd, &size, error)) {
        ::close(fd);
        return nullptr;
    }
    // On success the stream owns fd and fclose closes it; if fdopen fails, fd is still ours to
    // close.
    std::FILE* file = ::fdopen(fd, "a");
    if (!file) {
        *error = std::strerror(errno);
        ::close(fd);
    }
    return file;
}

} // namespace kivrana
