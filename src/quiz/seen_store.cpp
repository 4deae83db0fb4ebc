// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "quiz/seen_store.h"

#include "menus/player_table.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "quiz/seen_file.h"

#include <cstring>
#include <filesystem>

namespace quiz {
namespace {

static_assert(SeenPlayerSlots == menus::PlayerSlots && SeenNameSize == menus::NameSize);

SeenMemory memory; // static storage: starts empty, ~576 KB
// The file's bytes as read or written; a byte past the largest file tells a
// longer (foreign) one when reading.
uint8_t fileBytes[SeenFileMaxSize + 1];
bool changed = false; // since the memory was last written or tried

void takeOwnersFrom(const menus::PlayerTable& table) {
    for (int k = 0; k < SeenPlayerSlots; ++k) {
        std::memset(memory.players[k].owner, 0, SeenNameSize);
        std::memcpy(memory.players[k].owner, table.players[k].name,
                    strnlen(table.players[k].name, SeenNameSize - 1));
    }
}

bool write() {
    // The memory belongs to the players of the table: while the settings file could not be
    // read, the file beside it is left as it is too (this memory was started afresh).
    if (menus::settingsReadOnly())
        return false;
    changed = false;
    takeOwnersFrom(menus::playerTable());
    const size_t size = encodeSeenMemory(memory, fileBytes);
    std::filesystem::path path;
    return platform::ResolveDevicePath(seenPath, path) &&
           platform::WriteFileReplacing(path, fileBytes, size);
}

} // namespace

SeenMemory& seenMemory() {
    return memory;
}

void loadSeenQuestions() {
    std::memset(&memory, 0, sizeof memory);
    changed = false;
    std::filesystem::path path;
    size_t got = 0;
    if (!platform::ResolveDevicePath(seenPath, path) ||
        !platform::ReadFilePrefix(path, fileBytes, sizeof fileBytes, got) ||
        !decodeSeenMemory(std::span<const uint8_t>(fileBytes, got), memory))
        return;
    const menus::PlayerTable& table = menus::playerTable();
    for (int k = 0; k < SeenPlayerSlots; ++k) {
        const bool sameName =
            std::strncmp(memory.players[k].owner, table.players[k].name, SeenNameSize) == 0;
        if (!sameName || !menus::slotInUse(table, k))
            changed = forgetPlayer(memory, k) || changed;
    }
}

bool saveSeenQuestions() {
    return write();
}

bool saveSeenQuestionsIfChanged() {
    return changed ? write() : true;
}

void forgetPlayerQuestions(int slot) {
    changed = forgetPlayer(memory, slot) || changed;
}

int pickUnseenQuestion(const QuestionBank& bank, int level) {
    platform::ReseedFromClock();
    const int r = platform::Random();
    if (level < FirstLevel || level > LastLevel || bank.levels[level].questionCount <= 0)
        return 0;
    const int slot = menus::playerTable().currentPlayer % SeenPlayerSlots;
    changed = true;
    return drawUnseen(bank.levels[level], memory.players[slot].levels[level - 1], r);
}

} // namespace quiz
