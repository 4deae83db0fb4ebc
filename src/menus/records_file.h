// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

// Records that travel: a settings file brought from another machine (the
// browser's export, another desktop) checked and made this folder's own.
namespace menus {

// The no-repeat memory kept beside the settings file; carried with it as
// opaque bytes when it is there.
inline constexpr char memoryFileName[] = "Tessaly_seen.dat";

// True when `bytes` are a whole valid table: exactly 228 bytes that the
// game would keep as they are (a chosen slot 0 to 7, each name ended inside
// its field by a zero before any control byte, no counters on a free slot).
// Otherwise false, and `reason` says what is wrong (in English).
bool isValidPlayerTableFile(std::span<const uint8_t> bytes, std::string& reason);

// `tessaly --import-records FILE`: FILE becomes the settings file of the home
// folder (replaced atomically), and a Tessaly_seen.dat beside FILE the memory
// beside it. Lists the players imported on `out`; a refused file leaves
// everything as it was and says why on `errors`. Returns the exit code: 0,
// 1 when the file is refused or cannot be written.
int importRecords(const std::filesystem::path& file, std::FILE* out, std::FILE* errors);

} // namespace menus
