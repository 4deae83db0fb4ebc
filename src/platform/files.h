// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

// Files as the game needs them: a whole file read at once, a file replaced
// whole, the one-writer lock of the data folder. Every failure is returned,
// nothing throws. Another backend (the browser) provides its own
// implementation of these functions.
namespace platform {

// How the read of a file that may exist ended.
enum class ReadStatus {
    Read,    // the file exists and its bytes were read
    Missing, // there is no file at the name (nor at the end of its links)
    Failed,  // something is there but could not be read: not to be overwritten
};

// Reasons beside the system's errno values (which are positive).
inline constexpr int NotARegularFile = -1; // a folder, a FIFO, a device...
inline constexpr int FileTooLarge = -2;    // above MaxWholeFileSize

// The most ReadWholeFile reads: far above any question file or script (a
// full bank is well under 1 MB); a larger file is refused before it is read.
inline constexpr size_t MaxWholeFileSize = size_t{16} << 20;

// Reads at most `capacity` bytes from the start of a regular file into
// `buffer`; `bytesRead` is how many (0 unless Read). Never blocks (a FIFO is
// refused, not waited on); `error` gets the reason of a failure (errno or one
// of the values above), 0 otherwise.
[[nodiscard]] ReadStatus ReadExistingFilePrefix(const std::filesystem::path& path, void* buffer,
                                                size_t capacity, size_t& bytesRead, int& error);

// The same, true only when read.
[[nodiscard]] bool ReadFilePrefix(const std::filesystem::path& path, void* buffer, size_t capacity,
                                  size_t& bytesRead);

// Reads the whole regular file into `out` (reserved once at the file's
// size). False when it cannot be opened or read, is not a regular file or is
// larger than MaxWholeFileSize; `out` is then empty and `error` (when given)
// says why.
[[nodiscard]] bool ReadWholeFile(const std::filesystem::path& path, std::vector<char>& out,
                                 int* error = nullptr);

// Replaces the file with `size` bytes. A symbolic link at `path` is followed
// to the file it names, which is the one replaced, in its own folder. The
// bytes go to a temporary file beside it under a name of this writer's own,
// created exclusively (nothing already there, not even a link, is written
// through), flushed and synced to the disk, which is then renamed over the
// old file; the folder is synced last. A failed or interrupted write (a
// killed process, a power cut) leaves the previous file whole. False when
// anything fails (a folder that cannot be written, a full disk, a failing
// sync); `error` (when given) gets the errno. Nothing is reported.
[[nodiscard]] bool WriteFileReplacing(const std::filesystem::path& path, const void* data,
                                      size_t size, int* error = nullptr);

// The one-writer lock of a data folder, held until the process ends (the
// system releases it when the process dies, however it dies).
enum class FolderLock {
    Held,        // this process is the folder's one writer
    Busy,        // another running program holds it
    Unavailable, // no lock can be made there (a read-only folder): not held
};
[[nodiscard]] FolderLock LockDataFolder(const std::filesystem::path& folder);

// Removes what writers of `path` killed half way left behind: the
// temporary names of WriteFileReplacing beside the file its links name
// (never a folder, never through a link). Only for the folder's one writer.
void RemoveStaleTemporaries(const std::filesystem::path& path);

// A few words for the player on why a file failed (UTF-8 Russian).
[[nodiscard]] const char* FileErrorWords(int error);

} // namespace platform
