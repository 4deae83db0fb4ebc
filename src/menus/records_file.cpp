// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "menus/records_file.h"

#include "menus/player_table.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace menus {

bool isValidPlayerTableFile(std::span<const uint8_t> bytes, std::string& reason) {
    if (bytes.size() != PlayerTableSize) {
        reason = "not a table of the players: " + std::to_string(bytes.size()) +
                 " bytes instead of " + std::to_string(PlayerTableSize);
        return false;
    }
    PlayerTableBytes block{};
    std::memcpy(block.data(), bytes.data(), block.size());
    PlayerTable table{};
    decodePlayerTable(block, table);
    if (table.currentPlayer >= PlayerSlots) {
        reason = "the chosen player's slot is " + std::to_string(table.currentPlayer);
        return false;
    }
    PlayerTable kept = table;
    sanitisePlayerTable(kept);
    for (int k = 0; k < PlayerSlots; ++k) {
        if (std::memcmp(kept.players[k].name, table.players[k].name, NameSize) != 0) {
            reason = "the name in slot " + std::to_string(k + 1) + " is not a name";
            return false;
        }
        if (kept.players[k].totalWinnings != table.players[k].totalWinnings ||
            kept.players[k].gamesPlayed != table.players[k].gamesPlayed) {
            reason = "slot " + std::to_string(k + 1) + " has records but no name";
            return false;
        }
    }
    return true;
}

namespace {

bool readSmallFile(const std::filesystem::path& file, std::vector<char>& bytes, int& error) {
    return platform::ReadWholeFile(file, bytes, &error);
}

} // namespace

int importRecords(const std::filesystem::path& file, std::FILE* out, std::FILE* errors) {
    std::vector<char> bytes;
    int error = 0;
    if (!readSmallFile(file, bytes, error)) {
        std::fprintf(errors, "tessaly: cannot read %s (%s)\n", file.string().c_str(),
                     error > 0                         ? std::strerror(error)
                     : error == platform::FileTooLarge ? "too large"
                                                       : "not a regular file");
        return 1;
    }
    const std::span<const uint8_t> table(reinterpret_cast<const uint8_t*>(bytes.data()),
                                         bytes.size());
    std::string reason;
    if (!isValidPlayerTableFile(table, reason)) {
        std::fprintf(errors, "tessaly: %s is refused: %s\n", file.string().c_str(), reason.c_str());
        return 1;
    }
    std::vector<char> memory;
    const std::filesystem::path memoryPath = file.parent_path() / memoryFileName;
    const bool withMemory = readSmallFile(memoryPath, memory, error);

    std::filesystem::path settings, memoryTarget;
    if (!platform::ResolveDevicePath(settingsPath, settings))
        return 1;
    memoryTarget = settings.parent_path() / memoryFileName;
    // The memory first: a failure between the two leaves the old table,
    // which the game reads as ever.
    if (withMemory &&
        !platform::WriteFileReplacing(memoryTarget, memory.data(), memory.size(), &error)) {
        std::fprintf(errors, "tessaly: cannot write %s (%s)\n", memoryTarget.string().c_str(),
                     std::strerror(error));
        return 1;
    }
    if (!platform::WriteFileReplacing(settings, bytes.data(), bytes.size(), &error)) {
        std::fprintf(errors, "tessaly: cannot write %s (%s)\n", settings.string().c_str(),
                     std::strerror(error));
        return 1;
    }
    PlayerTableBytes block{};
    std::memcpy(block.data(), bytes.data(), block.size());
    PlayerTable imported{};
    decodePlayerTable(block, imported);
    std::fprintf(out, "tessaly: the records of %s are now in %s%s\n", file.string().c_str(),
                 settings.string().c_str(), withMemory ? ", with the memory beside them" : "");
    for (const PlayerRecord& r : imported.players)
        if (r.name[0] != '\0')
            std::fprintf(out, "  %-9s %11d roubles, %d games\n", r.name, r.totalWinnings,
                         r.gamesPlayed);
    return 0;
}

} // namespace menus
