// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "menus/player_table.h"

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/trace.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

namespace menus {
namespace {

PlayerTable table; // process-wide, set by loadSettings at start-up

// The bytes last written to the settings file or tried (as read at
// start-up until the first save): a save is due only when the table differs.
PlayerTableBytes lastSaved{};
bool saveFailureReported = false; // until the next save that succeeds
// The file was there but could not be read: it is never overwritten, and the
// game plays on without saving.
bool settingsUnreadable = false;
// The slot whose name is being typed, and the player chosen before it: what
// is saved shows the slot free and that player chosen until "Ок".
int nameEntrySlot = -1;
uint8_t playerBeforeEntry = 0;

void putU8s(PlayerTableBytes& out, size_t at, const uint8_t* from, size_t n) {
    std::memcpy(out.data() + at, from, n);
}

void getU8s(const PlayerTableBytes& in, size_t at, uint8_t* to, size_t n) {
    std::memcpy(to, in.data() + at, n);
}

void putI32(PlayerTableBytes& out, size_t at, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (size_t i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

int32_t getI32(const PlayerTableBytes& in, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(in[at + i]) << (8 * i);
    return static_cast<int32_t>(v);
}

// Adds without the undefined wrap of signed overflow: a record that reaches
// the limit stays there.
int32_t addSaturating(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + int64_t{b};
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void sanitiseName(PlayerRecord& record) {
    // A name from the file ends at its first control byte and always inside
    // its field, so nothing reads past it and no code below 32 reaches the
    // text renderer. Any other byte has a glyph and is kept: a hand-edited
    // name in lower case or in Cyrillic keeps its player's record.
    int length = 0;
    while (length < NameSize - 1 && static_cast<uint8_t>(record.name[length]) >= 32)
        ++length;
    if (record.name[length] != '\0')
        record.name[length] = '\0';
    if (length == 0) { // a free slot has no record
        record.totalWinnings = 0;
        record.gamesPlayed = 0;
    }
}

} // namespace

void encodePlayerTable(const PlayerTable& t, PlayerTableBytes& out) {
    out[offsets::soundOn] = t.soundOn;
    putU8s(out, offsets::lifelineUsed, t.lifelineUsed, sizeof t.lifelineUsed);
    putU8s(out, offsets::answerRemoved, t.answerRemoved, sizeof t.answerRemoved);
    putI32(out, offsets::level, t.level);
    out[offsets::currentPlayer] = t.currentPlayer;
    putU8s(out, offsets::unused13, t.unused13, sizeof t.unused13);
    for (int k = 0; k < PlayerSlots; ++k) {
        const size_t at = offsets::players + offsets::recordSize * size_t(k);
        const PlayerRecord& r = t.players[k];
        std::memcpy(out.data() + at, r.name, NameSize);
        putI32(out, at + NameSize, r.totalWinnings);
        putI32(out, at + NameSize + 4, r.gamesPlayed);
    }
    putU8s(out, offsets::reserved, t.reserved, sizeof t.reserved);
    putI32(out, offsets::bankedWinnings, t.bankedWinnings);
    putI32(out, offsets::questionIndex, t.questionIndex);
    putI32(out, offsets::chosenAnswer, t.chosenAnswer);
}

void decodePlayerTable(const PlayerTableBytes& in, PlayerTable& t) {
    t.soundOn = in[offsets::soundOn];
    getU8s(in, offsets::lifelineUsed, t.lifelineUsed, sizeof t.lifelineUsed);
    getU8s(in, offsets::answerRemoved, t.answerRemoved, sizeof t.answerRemoved);
    t.level = getI32(in, offsets::level);
    t.currentPlayer = in[offsets::currentPlayer];
    getU8s(in, offsets::unused13, t.unused13, sizeof t.unused13);
    for (int k = 0; k < PlayerSlots; ++k) {
        const size_t at = offsets::players + offsets::recordSize * size_t(k);
        PlayerRecord& r = t.players[k];
        std::memcpy(r.name, in.data() + at, NameSize);
        r.totalWinnings = getI32(in, at + NameSize);
        r.gamesPlayed = getI32(in, at + NameSize + 4);
    }
    getU8s(in, offsets::reserved, t.reserved, sizeof t.reserved);
    t.bankedWinnings = getI32(in, offsets::bankedWinnings);
    t.questionIndex = getI32(in, offsets::questionIndex);
    t.chosenAnswer = getI32(in, offsets::chosenAnswer);
}

PlayerTable freshPlayerTable() {
    PlayerTable t{};
    t.soundOn = 1;
    return t;
}

PlayerTable playerTableFromBytes(std::span<const uint8_t> bytes) {
    PlayerTableBytes block{};
    encodePlayerTable(freshPlayerTable(), block);
    std::copy_n(bytes.begin(), std::min(bytes.size(), block.size()), block.begin());
    PlayerTable t{};
    decodePlayerTable(block, t);
    sanitisePlayerTable(t);
    return t;
}

void sanitisePlayerTable(PlayerTable& t) {
    if (t.currentPlayer >= PlayerSlots)
        t.currentPlayer = 0;
    for (PlayerRecord& record : t.players)
        sanitiseName(record);
}

PlayerTable loadPlayerTable(const std::filesystem::path& path) {
    platform::ReadStatus status = platform::ReadStatus::Missing;
    int error = 0;
    return loadPlayerTable(path, status, error);
}

PlayerTable loadPlayerTable(const std::filesystem::path& path, platform::ReadStatus& status,
                            int& error) {
    PlayerTableBytes bytes{};
    size_t got = 0;
    status = platform::ReadExistingFilePrefix(path, bytes.data(), bytes.size(), got, error);
    if (status != platform::ReadStatus::Read)
        return freshPlayerTable();
    return playerTableFromBytes(std::span<const uint8_t>(bytes.data(), got));
}

bool savePlayerTable(const PlayerTable& t, const std::filesystem::path& path) {
    PlayerTableBytes bytes{};
    encodePlayerTable(t, bytes);
    return platform::WriteFileReplacing(path, bytes.data(), bytes.size());
}

PlayerTable& playerTable() {
    return table;
}

uint64_t playerTableHash(const PlayerTableBytes& bytes) {
    uint64_t hash = 0xCBF29CE484222325u; // 64-bit FNV-1a
    for (uint8_t b : bytes)
        hash = (hash ^ b) * 0x100000001B3u;
    return hash;
}

namespace {

// Shown outside the picture (the window's title, the page), in UTF-8.
constexpr char NotSavedLine[] = "Рекорды не сохраняются";
constexpr char NotReadableLine[] = "Рекорды не сохраняются: файл рекордов не читается";

// The line beside the picture while the records are not being saved.
void showSaveProblem(const char* what, const char* why) {
    char line[160];
    std::snprintf(line, sizeof line, "%s (%s)", what, why);
    if (platform::Backend* backend = platform::CurrentBackend())
        backend->ShowSaveProblem(line);
}

void clearSaveProblem() {
    if (platform::Backend* backend = platform::CurrentBackend())
        backend->ShowSaveProblem(nullptr);
}

// The bytes the file is to hold: the table, with a name being typed left out.
void encodeForSaving(PlayerTableBytes& bytes) {
    PlayerTable saved = table;
    if (nameEntrySlot >= 0 && nameEntrySlot < PlayerSlots) {
        std::memset(saved.players[nameEntrySlot].name, 0, NameSize);
        saved.players[nameEntrySlot].totalWinnings = 0;
        saved.players[nameEntrySlot].gamesPlayed = 0;
        saved.currentPlayer = playerBeforeEntry;
    }
    encodePlayerTable(saved, bytes);
}

// Writes the bytes whole (temporary file, flush, rename): an interrupted or
// failed save leaves the previous file as it was. A failure is reported
// once, and the same table is not tried again until it changes (or at exit).
bool writeSettings(const PlayerTableBytes& bytes) {
    lastSaved = bytes;
    const auto hash = static_cast<unsigned long long>(playerTableHash(bytes));
    if (settingsUnreadable) {
        platform::TraceEvent("save refused %016llx", hash);
        return false;
    }
    platform::TraceEvent("save begin %016llx", hash);
    std::filesystem::path path;
    const bool resolved = platform::ResolveDevicePath(settingsPath, path);
    int error = ENOENT;
    if (resolved && platform::WriteFileReplacing(path, bytes.data(), bytes.size(), &error)) {
        platform::TraceEvent("save end %016llx", hash);
        if (saveFailureReported)
            clearSaveProblem();
        saveFailureReported = false;
        return true;
    }
    platform::TraceEvent("save failed %016llx", hash);
    if (!saveFailureReported) {
        std::fprintf(stderr,
                     "tessaly: cannot save the players' records in %s (%s); the game goes on and "
                     "tries again at the next change\n",
                     resolved ? path.string().c_str() : settingsPath,
                     std::strerror(error > 0 ? error : EIO));
        showSaveProblem(NotSavedLine, platform::FileErrorWords(error));
        saveFailureReported = true;
    }
    return false;
}

} // namespace

void loadSettings() {
    std::filesystem::path path;
    platform::ReadStatus status = platform::ReadStatus::Missing;
    int error = 0;
    table = platform::ResolveDevicePath(settingsPath, path) ? loadPlayerTable(path, status, error)
                                                            : freshPlayerTable();
    encodePlayerTable(table, lastSaved);
    nameEntrySlot = -1;
    saveFailureReported = false;
    // Only a file that is not there starts an empty table that may be saved:
    // one that is there but could not be read keeps every record it holds.
    settingsUnreadable = status == platform::ReadStatus::Failed;
    if (settingsUnreadable) {
        std::fprintf(stderr,
                     "tessaly: cannot read the players' records in %s (%s); the game plays "
                     "without saving and leaves the file as it is\n",
                     path.string().c_str(),
                     error == platform::NotARegularFile ? "not a regular file"
                                                        : std::strerror(error));
        showSaveProblem(NotReadableLine, platform::FileErrorWords(error));
    }
}

bool settingsReadOnly() {
    return settingsUnreadable;
}

bool saveSettings() {
    PlayerTableBytes bytes{};
    encodeForSaving(bytes);
    return writeSettings(bytes);
}

bool saveSettingsIfChanged() {
    PlayerTableBytes bytes{};
    encodeForSaving(bytes);
    if (bytes == lastSaved)
        return true;
    return writeSettings(bytes);
}

void beginNameEntry(uint8_t previousPlayer) {
    nameEntrySlot = table.currentPlayer;
    playerBeforeEntry = previousPlayer < PlayerSlots ? previousPlayer : 0;
}

void endNameEntry() {
    nameEntrySlot = -1;
}

bool slotInUse(const PlayerTable& t, int slot) {
    return slot >= 0 && slot < PlayerSlots && t.players[slot].name[0] != '\0';
}

int firstFreeSlot(const PlayerTable& t) {
    for (int k = 0; k < PlayerSlots; ++k)
        if (!slotInUse(t, k))
            return k;
    return -1;
}

bool createPlayer(PlayerTable& t) {
    const int slot = firstFreeSlot(t);
    if (slot < 0)
        return false;
    t.currentPlayer = static_cast<uint8_t>(slot);
    // The name is typed letter by letter into the field: no letters of a
    // deleted player may show through behind the first terminator.
    std::memset(t.players[slot].name, 0, NameSize);
    return true;
}

void deleteCurrentPlayer(PlayerTable& t) {
    if (t.currentPlayer < PlayerSlots) {
        PlayerRecord& r = t.players[t.currentPlayer];
        r.name[0] = '\0';
        r.totalWinnings = 0;
        r.gamesPlayed = 0;
    }
    t.currentPlayer = 0;
}

void recordGame(PlayerTable& t, int32_t amount) {
    if (t.currentPlayer >= PlayerSlots)
        return;
    PlayerRecord& r = t.players[t.currentPlayer];
    r.totalWinnings = addSaturating(r.totalWinnings, amount);
    r.gamesPlayed = addSaturating(r.gamesPlayed, 1);
}

} // namespace menus
