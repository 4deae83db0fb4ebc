// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

// Files as the game needs them: a whole file read at once, a file replaced
// whole. Every failure is returned, nothing throws. Another backend (the
// browser) provides its own implementation of these functions.
namespace platform {

// Reads at most `capacity` bytes from the start of the file into `buffer` and
// stores how many were read in `bytesRead`. False when the file cannot be
// opened or read (then `bytesRead` is 0).
[[nodiscard]] bool ReadFilePrefix(const std::filesystem::path& path, void* buffer, size_t capacity,
                                  size_t& bytesRead);

// Reads the whole file into `out` (reserved once at the file's size). False
// when the file cannot be opened or read; `out` is then empty.
[[nodiscard]] bool ReadWholeFile(const std::filesystem::path& path, std::vector<char>& out);

// Replaces the file with `size` bytes: they go to a temporary file in the
// same folder, flushed and synced to the disk, which is then renamed over
// the old file, and the folder is synced, so a failed or interrupted write
// (a killed process, a power cut) leaves the previous file whole. False when anything
// fails (a folder that cannot be written, a full disk); nothing is reported.
[[nodiscard]] bool WriteFileReplacing(const std::filesystem::path& path, const void* data,
                                      size_t size);

} // namespace platform
