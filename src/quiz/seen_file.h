// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "quiz/seen_questions.h"

#include <cstddef>
#include <cstdint>
#include <span>

// The file of the questions shown, "Tessaly_seen.dat" beside the settings
// file (never inside its 228 bytes). Little-endian, the same bytes on every
// backend:
//
//   offset  size  field
//   0       8     magic "TSLYSEEN"
//   8       2     version, 1
//   10      ...   8 players, slot 0 first, each:
//                   12 bytes  the slot's name when written, zero-padded
//                   15 levels, level 1 first, each:
//                     2 bytes        n, the hashes that follow (0 to 600)
//                     n x 8 bytes    question hashes, oldest first
//   end - 8 8     64-bit FNV-1a of every byte before it
//
// A file that is missing, shorter or longer than its counts say, of another
// magic or version, with a count above 600, a name without its terminator
// or not zero-padded, or a checksum that does not match is a fresh memory:
// nothing of it is used, and the next save replaces it.
namespace quiz {

inline constexpr char seenPath[] = "\\My Documents\\Tessaly_seen.dat";

inline constexpr uint16_t SeenFileVersion = 1;
inline constexpr size_t SeenHeaderSize = 10;
inline constexpr size_t SeenChecksumSize = 8;
inline constexpr size_t SeenPlayerHeadSize = SeenNameSize + 2 * LastLevel;
inline constexpr size_t SeenFileMinSize =
    SeenHeaderSize + SeenPlayerSlots * SeenPlayerHeadSize + SeenChecksumSize; // 354
inline constexpr size_t SeenFileMaxSize =
    SeenFileMinSize + size_t{SeenPlayerSlots} * LastLevel * SeenCapacity * 8; // 576 354

// Writes the memory into `out` (at least SeenFileMaxSize bytes) and returns
// how many bytes it took. Counts beyond the capacity are written as full.
size_t encodeSeenMemory(const SeenMemory& memory, std::span<uint8_t> out);

// Reads a file's bytes into `memory`; false (and `memory` all empty) when
// they are not a valid file. A valid file encodes back to the same bytes.
bool decodeSeenMemory(std::span<const uint8_t> bytes, SeenMemory& memory);

} // namespace quiz
