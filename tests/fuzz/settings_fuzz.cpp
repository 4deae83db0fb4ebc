// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The settings file decoder and encoder with any bytes: the 228 bytes decode,
// encode and decode again to the same table, byte for byte; a table read
// from a file of any length is safe and reads back as itself; the record
// changes the game makes keep it safe.

#include "fuzz_check.h"
#include "menus/player_table.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace {

using menus::PlayerTable;
using menus::PlayerTableBytes;

PlayerTableBytes Encoded(const PlayerTable& table) {
    PlayerTableBytes bytes{};
    menus::encodePlayerTable(table, bytes);
    return bytes;
}

// What sanitisePlayerTable promises of a table.
void CheckSafe(const PlayerTable& table, bool freeSlotsEmpty = true) {
    FUZZ_CHECK(table.currentPlayer < menus::PlayerSlots);
    for (const menus::PlayerRecord& record : table.players) {
        const void* end = memchr(record.name, 0, menus::NameSize);
        FUZZ_CHECK(end != nullptr);
        for (const char* c = record.name; c != end; ++c)
            FUZZ_CHECK(static_cast<uint8_t>(*c) >= 32);
        if (freeSlotsEmpty && record.name[0] == '\0')
            FUZZ_CHECK(record.totalWinnings == 0 && record.gamesPlayed == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The raw codec: decode, encode, decode again.
    PlayerTableBytes raw{};
    std::copy_n(data, std::min(size, raw.size()), raw.begin());
    PlayerTable first{};
    menus::decodePlayerTable(raw, first);
    const PlayerTableBytes encoded = Encoded(first);
    FUZZ_CHECK(encoded == raw);
    PlayerTable second{};
    menus::decodePlayerTable(encoded, second);
    FUZZ_CHECK(Encoded(second) == raw);

    // A file of any length: safe, and a safe table reads back unchanged.
    PlayerTable table = menus::playerTableFromBytes(std::span<const uint8_t>(data, size));
    CheckSafe(table);
    const PlayerTableBytes safe = Encoded(table);
    FUZZ_CHECK(Encoded(menus::playerTableFromBytes(safe)) == safe);
    menus::sanitisePlayerTable(table);
    FUZZ_CHECK(Encoded(table) == safe);

    // The changes the menus and the round make, driven by the bytes past the file.
    for (size_t i = menus::PlayerTableSize; i + 5 <= size; i += 5) {
        int32_t amount = 0;
        std::memcpy(&amount, data + i + 1, 4);
        switch (data[i] % 4) {
        case 0:
            (void)menus::createPlayer(table);
            break;
        case 1:
            menus::deleteCurrentPlayer(table);
            break;
        case 2:
            menus::recordGame(table, amount);
            break;
        default:
            table.currentPlayer = static_cast<uint8_t>(amount);
            FUZZ_CHECK(menus::firstFreeSlot(table) >= -1 &&
                       menus::firstFreeSlot(table) < menus::PlayerSlots);
            (void)menus::slotInUse(table, amount);
            menus::sanitisePlayerTable(table);
            break;
        }
    }
    // A record may be added to a new player before the name is typed.
    CheckSafe(table, false);
    return 0;
}
