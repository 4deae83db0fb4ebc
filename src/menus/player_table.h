// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/files.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace menus {

inline constexpr int PlayerSlots = 8;
inline constexpr int NameSize = 12;     // bytes of the name field, terminator included
inline constexpr int MaxNameLength = 9; // letters 'A' to 'Z'

// The settings file, a device path in "\My Documents".
inline constexpr char settingsPath[] = "\\My Documents\\Tessaly_def.ini";

struct PlayerRecord {
    char name[NameSize];   // zero-terminated; empty (first byte 0): a free slot
    int32_t totalWinnings; // roubles won in all finished games
    int32_t gamesPlayed;   // finished games
};

// Everything the game keeps between runs. In the file it is 228 bytes,
// little-endian, at the offsets of encodePlayerTable; in memory it is only
// a record of fields and is never copied to or from the file as a whole.
struct PlayerTable {
    uint8_t soundOn;          // 1: cues are played
    uint8_t lifelineUsed[3];  // game in progress
    uint8_t answerRemoved[4]; // game in progress, A to D
    int32_t level;            // game in progress: 1 to 15 once startGame has run
    uint8_t currentPlayer;    // slot 0 to 7
    uint8_t unused13[3];      // kept as read
    PlayerRecord players[PlayerSlots];
    uint8_t reserved[40];   // bytes 176-215: never looked at, written back as read
    int32_t bankedWinnings; // game in progress
    int32_t questionIndex;  // game in progress: valid only once startGame has run
    int32_t chosenAnswer;   // game in progress: 0 to 3
};

// Offsets in the file.
namespace offsets {
inline constexpr size_t soundOn = 0, lifelineUsed = 1, answerRemoved = 4, level = 8,
                        currentPlayer = 12, unused13 = 13, players = 16, recordSize = 20,
                        reserved = 176, bankedWinnings = 216, questionIndex = 220,
                        chosenAnswer = 224;
} // namespace offsets
inline constexpr size_t PlayerTableSize = 228;
static_assert(offsets::players + PlayerSlots * offsets::recordSize == offsets::reserved);
static_assert(offsets::chosenAnswer + 4 == PlayerTableSize);

using PlayerTableBytes = std::array<uint8_t, PlayerTableSize>;

// Field by field, little-endian whatever the host.
void encodePlayerTable(const PlayerTable& table, PlayerTableBytes& out);
void decodePlayerTable(const PlayerTableBytes& in, PlayerTable& table);

// The start values: all zero, sound on.
[[nodiscard]] PlayerTable freshPlayerTable();

// The table read from the bytes of a settings file: the start values
// overlaid by the first min(size, 228) bytes, then sanitised.
[[nodiscard]] PlayerTable playerTableFromBytes(std::span<const uint8_t> bytes);

// Makes a table read from outside safe to use: currentPlayer above 7 becomes
// 0; each name ends at its first control byte (below 32) and within its
// field, and a slot left without a name gets zero counters (a free slot).
// A valid table is left byte for byte as it is.
void sanitisePlayerTable(PlayerTable& table);

// Reads the file (missing or unreadable: the start values).
[[nodiscard]] PlayerTable loadPlayerTable(const std::filesystem::path& path);
// The same, telling whether the file was read, missing or there but unreadable.
[[nodiscard]] PlayerTable loadPlayerTable(const std::filesystem::path& path,
                                          platform::ReadStatus& status, int& error);
// Replaces the file with the 228 bytes; false, silently, when it cannot.
bool savePlayerTable(const PlayerTable& table, const std::filesystem::path& path);

// The process-wide table, and its load at start-up and saves to the
// settings file. With --trace each save leaves "save begin H" before and
// "save end H" (or "save failed H") after it, H the hash below in 16 hex
// digits. A failed save is reported once on standard error and shown beside
// the picture (Backend::ShowSaveProblem) until a save succeeds again. A
// settings file that exists but cannot be read (or is not a regular file)
// is never overwritten: every save is then refused ("save refused H").
[[nodiscard]] PlayerTable& playerTable();
void loadSettings();
// Writes the table (at shutdown: always).
bool saveSettings();
// Writes the table only when it differs from what was last saved or tried:
// run after every frame, it puts each change on the disk before the screen
// shows it, and writes nothing while nothing changes.
bool saveSettingsIfChanged();
// True when the settings file could not be read and is left alone.
[[nodiscard]] bool settingsReadOnly();
// A name is being typed into currentPlayer's slot (just made by
// createPlayer; `previousPlayer` was chosen before): until endNameEntry (its
// "Ок" or "Отмена") every save leaves the slot free and that player chosen,
// so a program closed or killed meanwhile does not keep half a name.
void beginNameEntry(uint8_t previousPlayer);
void endNameEntry();
// 64-bit FNV-1a of the 228 bytes, as the trace names a saved table.
[[nodiscard]] uint64_t playerTableHash(const PlayerTableBytes& bytes);

// Player records.
[[nodiscard]] bool slotInUse(const PlayerTable& table, int slot);
// The first slot 0..7 with an empty name, -1 when all are in use.
[[nodiscard]] int firstFreeSlot(const PlayerTable& table);
// Makes the first free slot currentPlayer, ready for its name to be typed;
// false (nothing changed) when all eight are in use.
bool createPlayer(PlayerTable& table);
// Empties the name and counters of currentPlayer; currentPlayer becomes 0.
void deleteCurrentPlayer(PlayerTable& table);
// Adds a finished game to currentPlayer's record.
void recordGame(PlayerTable& table, int32_t amount);

} // namespace menus
