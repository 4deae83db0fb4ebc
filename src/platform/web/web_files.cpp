// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// Files in the browser. The program's folder is the site: its files (the
// question file) are fetched by the page before the game starts and handed
// over as bytes. The home folder is the browser's localStorage: a file is one
// entry, its bytes in base64, written synchronously so that a save has
// finished before the page can go away.

#include "platform/files.h"
#include "platform/paths.h"

#include <algorithm>
#include <cerrno>
#include <emscripten.h>
#include <string>

// clang-format off
// The size of a file (where: 0 the site, 1 the storage), -1 when there is none.
EM_JS(int, web_file_size, (int where, const char* name), {
    const bytes = Module.tessalyFiles.read(where, UTF8ToString(name));
    return bytes ? bytes.length : -1;
});

// Copies at most `capacity` bytes of the file; the count, -1 when there is
// none, -2 when the storage refuses to be read.
EM_JS(int, web_file_read, (int where, const char* name, void* buffer, int capacity), {
    const bytes = Module.tessalyFiles.read(where, UTF8ToString(name));
    if (bytes === false) return -2;
    if (!bytes) return -1;
    const count = Math.min(bytes.length, capacity);
    HEAPU8.set(bytes.subarray(0, count), buffer);
    return count;
});

EM_JS(int, web_file_write, (const char* name, const void* data, int size), {
    return Module.tessalyFiles.write(UTF8ToString(name), HEAPU8.subarray(data, data + size)) ? 1 : 0;
});
// clang-format on

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr int Site = 0;
constexpr int Storage = 1;

// Which store holds the path and the file's name in it; false for a path
// outside both folders.
bool Locate(const fs::path& path, int& where, std::string& name) {
    const fs::path folder = path.parent_path();
    if (folder == ProgramDir())
        where = Site;
    else if (folder == HomeDir())
        where = Storage;
    else
        return false;
    name = path.filename().string();
    return !name.empty();
}

} // namespace

fs::path SystemProgramDir() {
    return "/site";
}

fs::path SystemHomeDir() {
    return "/storage";
}

ReadStatus ReadExistingFilePrefix(const fs::path& path, void* buffer, size_t capacity,
                                  size_t& bytesRead, int& error) {
    bytesRead = 0;
    error = 0;
    int where = 0;
    std::string name;
    if (!Locate(path, where, name))
        return ReadStatus::Missing;
    const int capped = static_cast<int>(std::min<size_t>(capacity, 0x7FFFFFFF));
    const int got = web_file_read(where, name.c_str(), buffer, capped);
    if (got == -1)
        return ReadStatus::Missing;
    if (got < 0) { // the storage refused to be read: not to be overwritten
        error = EACCES;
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
    int where = 0;
    std::string name;
    if (!Locate(path, where, name))
        return false;
    const int size = web_file_size(where, name.c_str());
    if (size < 0) {
        if (error != nullptr)
            *error = ENOENT;
        return false;
    }
    if (static_cast<size_t>(size) > MaxWholeFileSize) {
        if (error != nullptr)
            *error = FileTooLarge;
        return false;
    }
    out.resize(static_cast<size_t>(size));
    const int got = web_file_read(where, name.c_str(), out.data(), size);
    if (got < 0) {
        out.clear();
        return false;
    }
    out.resize(static_cast<size_t>(got));
    return true;
}

bool WriteFileReplacing(const fs::path& path, const void* data, size_t size, int* error) {
    int where = 0;
    std::string name;
    if (!Locate(path, where, name) || where != Storage || size > 0x7FFFFFFF) {
        if (error != nullptr)
            *error = EACCES;
        return false;
    }
    const bool written = web_file_write(name.c_str(), data, static_cast<int>(size)) != 0;
    if (error != nullptr)
        *error = written ? 0 : ENOSPC; // a full or refused storage
    return written;
}

// One tab writes: the page takes the site's Web Lock before it starts the
// program, so a program that runs holds it.
FolderLock LockDataFolder(const fs::path&) {
    return FolderLock::Held;
}

// The browser's storage is written whole by one call: nothing is left half way.
void RemoveStaleTemporaries(const fs::path&) {}

} // namespace platform
