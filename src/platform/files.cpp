// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/files.h"

#include <cstdio>
#include <memory>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {
namespace fs = std::filesystem;

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenFile(const fs::path& path, const char* mode) {
    return File(std::fopen(path.c_str(), mode));
}

// A name beside the target that no other writer of the same file uses at
// the same moment (one process, one thread: a fixed suffix is enough).
fs::path TemporaryPathFor(const fs::path& path) {
    fs::path temp = path;
    temp += ".tmp";
    return temp;
}

bool WriteAndFlush(const fs::path& path, const void* data, size_t size) {
    File file = OpenFile(path, "wb");
    if (!file)
        return false;
    if (size > 0 && std::fwrite(data, 1, size, file.get()) != size)
        return false;
    if (std::fflush(file.get()) != 0)
        return false;
#if defined(__unix__) || defined(__APPLE__)
    // The bytes must be on the disk before the rename makes them the file.
    if (::fsync(::fileno(file.get())) != 0)
        return false;
#endif
    return std::fclose(file.release()) == 0;
}

// Makes a rename in the folder durable: the new name must survive a power
// cut as well as the bytes it names. A file system that cannot sync a folder
// has already made the rename as durable as it can.
void SyncFolder(const fs::path& folder) {
#if defined(__unix__) || defined(__APPLE__)
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
#else
    (void)folder;
#endif
}

} // namespace

bool ReadFilePrefix(const fs::path& path, void* buffer, size_t capacity, size_t& bytesRead) {
    bytesRead = 0;
    File file = OpenFile(path, "rb");
    if (!file)
        return false;
    bytesRead = std::fread(buffer, 1, capacity, file.get());
    if (std::ferror(file.get())) {
        bytesRead = 0;
        return false;
    }
    return true;
}

bool ReadWholeFile(const fs::path& path, std::vector<char>& out) {
    out.clear();
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return false;
    const auto size = fs::file_size(path, error);
    if (error)
        return false;
    File file = OpenFile(path, "rb");
    if (!file)
        return false;
    // Size the buffer once; a file that grew meanwhile is read up to the size seen.
    out.resize(static_cast<size_t>(size));
    const size_t got = std::fread(out.data(), 1, out.size(), file.get());
    if (std::ferror(file.get())) {
        out.clear();
        return false;
    }
    out.resize(got);
    return true;
}

bool WriteFileReplacing(const fs::path& path, const void* data, size_t size) {
    const fs::path temp = TemporaryPathFor(path);
    std::error_code error;
    if (!WriteAndFlush(temp, data, size)) {
        fs::remove(temp, error);
        return false;
    }
    fs::rename(temp, path, error);
    if (error) {
        fs::remove(temp, error);
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

} // namespace platform
