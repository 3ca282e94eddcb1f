#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace kivrana {

// One game per data folder: two games on one store would each save what they read at their start
// and lose the other's updates. The lock is an advisory lock on a file in the folder, so the
// kernel drops it when the process ends, however it ends.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "kivrana.lock";

    // Null with *error (one line naming the folder) when another process holds the folder.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string* error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace kivrana
