// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/files.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;

namespace {

// A file descriptor closed when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int get() const { return fd_; }
    [[nodiscard]] bool valid() const { return fd_ >= 0; }
    // Closes now; false when the close reports a failure (a late write error).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

// Opens a file for reading without ever waiting: a FIFO or a device at the
// name is opened non-blocking and then refused by its type.
ReadStatus OpenRegularForReading(const fs::path& path, int& fd, struct stat& info, int& error) {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        return error == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISREG(info.st_mode) ? errno : NotARegularFile;
        ::close(fd);
        fd = -1;
        return ReadStatus::Failed;
    }
    return ReadStatus::Read;
}

// Reads up to `capacity` bytes; the count, or -1 with errno set.
ssize_t ReadUpTo(int fd, char* to, size_t capacity) {
    size_t got = 0;
    while (got < capacity) {
        const ssize_t n = ::read(fd, to + got, capacity - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

bool WriteAll(int fd, const char* from, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, from, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        from += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool SyncDescriptor(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

// The file a name stands for: symbolic links followed, as many as the
// system would follow, each relative one from its own folder. A link to
// nothing names the file it would create.
fs::path FollowLinks(fs::path path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<size_t>(n) >= target.size())
            return path;
        target.resize(static_cast<size_t>(n));
        const fs::path next(target);
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path; // a loop: opening it fails, as it should
}

// A temporary name beside `target` that no other writer uses: the process
// id and a counter of its own, created with O_EXCL (a clash or anything left
// at the name is passed over, never opened).
int CreateTemporary(const fs::path& target, fs::path& temp) {
    static std::atomic<uint32_t> counter{0};
    for (int attempt = 0; attempt < 64; ++attempt) {
        temp = target;
        temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Makes a rename in the folder durable: the new name must survive a power
// cut as well as the bytes it names. A folder that cannot be opened or
// synced is a failed save; only a file system that has no sync for folders
// at all (EINVAL) has already made the rename as durable as it can.
bool SyncFolder(const fs::path& folder) {
    Descriptor dir(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid())
        return false;
    if (!SyncDescriptor(dir.get()) && errno != EINVAL)
        return false;
    return true;
}

bool Fail(int* error, int value) {
    if (error != nullptr)
        *error = value;
    return false;
}

} // namespace

ReadStatus ReadExistingFilePrefix(const fs::path& path, void* buffer, size_t capacity,
                                  size_t& bytesRead, int& error) {
    bytesRead = 0;
    error = 0;
    int fd = -1;
    struct stat info {};
    const ReadStatus status = OpenRegularForReading(path, fd, info, error);
    if (status != ReadStatus::Read)
        return status;
    Descriptor file(fd);
    const ssize_t got = ReadUpTo(file.get(), static_cast<char*>(buffer), capacity);
    if (got < 0) {
        error = errno;
        return ReadStatus::Failed;
    }
    bytesRead = static_cast<size_t>(got);
    return ReadStatus::Read;
}

bool ReadFilePrefix(const fs::path& path, void* buffer, size_t capacity, size_t& bytesRead) {
    int error = 0;
    return ReadExistingFilePrefix(path, buffer, capacity, bytesRead, error) == ReadStatus::Read;
}

bool ReadWholeFile(const fs::path& path, std::vector<char>& out, int* error) {
    out.clear();
    int fd = -1;
    int reason = 0;
    struct stat info {};
    if (OpenRegularForReading(path, fd, info, reason) != ReadStatus::Read)
        return Fail(error, reason);
    Descriptor file(fd);
    // Refused before a byte is read: memory stays proportional to what is kept.
    if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > MaxWholeFileSize)
        return Fail(error, FileTooLarge);
    // Sized once; a file that grew meanwhile is read up to the size seen.
    out.resize(static_cast<size_t>(info.st_size));
    const ssize_t got = ReadUpTo(file.get(), out.data(), out.size());
    if (got < 0) {
        const int why = errno;
        out.clear();
        return Fail(error, why);
    }
    out.resize(static_cast<size_t>(got));
    return true;
}

bool WriteFileReplacing(const fs::path& path, const void* data, size_t size, int* error) {
    const fs::path target = FollowLinks(path);
    fs::path temp;
    Descriptor file(CreateTemporary(target, temp));
    if (!file.valid())
        return Fail(error, errno);
    // The bytes must be on the disk before the rename makes them the file.
    const bool written =
        WriteAll(file.get(), static_cast<const char*>(data), size) && SyncDescriptor(file.get());
    const int writeError = errno;
    if (!file.close() || !written) {
        const int why = written ? errno : writeError;
        ::unlink(temp.c_str());
        return Fail(error, why);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int why = errno;
        ::unlink(temp.c_str());
        return Fail(error, why);
    }
    if (!SyncFolder(target.parent_path()))
        return Fail(error, errno);
    if (error != nullptr)
        *error = 0;
    return true;
}

void RemoveStaleTemporaries(const fs::path& path) {
    const fs::path target = FollowLinks(path);
    const std::string prefix = target.filename().string() + ".tmp-";
    std::error_code error;
    for (fs::directory_iterator
             it(target.parent_path().empty() ? "." : target.parent_path(), error),
         end;
         !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        // PID-N, as CreateTemporary names them.
        const std::string rest = name.substr(prefix.size());
        const size_t dash = rest.find('-');
        const auto digits = [](const std::string& t) {
            return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
        };
        if (dash == std::string::npos || !digits(rest.substr(0, dash)) ||
            !digits(rest.substr(dash + 1)))
            continue;
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
            ::unlink(it->path().c_str());
    }
}

FolderLock LockDataFolder(const fs::path& folder) {
    // Opened once for the whole run and never closed: the lock lives as long
    // as the process. An flock is the kernel's: a killed program leaves none.
    const fs::path name = folder / "Tessaly.lock";
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return FolderLock::Unavailable;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        const int why = errno;
        ::close(fd);
        return why == EWOULDBLOCK ? FolderLock::Busy : FolderLock::Unavailable;
    }
    return FolderLock::Held;
}

} // namespace platform
