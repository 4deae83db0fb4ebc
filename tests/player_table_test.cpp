// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "menus/player_table.h"
#include "platform/paths.h"
#include "temp_folder.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using menus::PlayerTable;

const fs::path settingsData = fs::path(TESSALY_TEST_DATA) / "settings";

std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

PlayerTable fromBytes(const std::vector<uint8_t>& bytes) {
    return menus::playerTableFromBytes(bytes);
}

void setName(PlayerTable& t, int slot, const char* name) {
    std::memset(t.players[slot].name, 0, menus::NameSize);
    std::memcpy(t.players[slot].name, name, std::strlen(name));
}

int32_t le32(const menus::PlayerTableBytes& b, size_t at) {
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                   uint32_t(b[at + 3]) << 24);
}

TEST(PlayerTable, EveryFieldAtItsOffsetLittleEndian) {
    PlayerTable t{};
    t.soundOn = 1;
    t.lifelineUsed[2] = 0x11;
    t.answerRemoved[3] = 0x22;
    t.level = 0x01020304;
    t.currentPlayer = 5;
    setName(t, 0, "ANNA");
    setName(t, 7, "ZED");
    t.players[7].totalWinnings = -2;
    t.players[7].gamesPlayed = 0x0A0B0C0D;
    t.reserved[0] = 0x33;
    t.reserved[39] = 0x44;
    t.bankedWinnings = 32000;
    t.questionIndex = 299;
    t.chosenAnswer = 3;
    menus::PlayerTableBytes b{};
    menus::encodePlayerTable(t, b);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[3], 0x11);
    EXPECT_EQ(b[7], 0x22);
    EXPECT_EQ(b[8], 0x04); // low byte first
    EXPECT_EQ(le32(b, 8), 0x01020304);
    EXPECT_EQ(b[12], 5);
    EXPECT_EQ(std::memcmp(&b[16], "ANNA\0", 5), 0);
    EXPECT_EQ(std::memcmp(&b[16 + 7 * 20], "ZED\0", 4), 0);
    EXPECT_EQ(le32(b, 16 + 7 * 20 + 12), -2);
    EXPECT_EQ(le32(b, 16 + 7 * 20 + 16), 0x0A0B0C0D);
    EXPECT_EQ(b[176], 0x33);
    EXPECT_EQ(b[215], 0x44);
    EXPECT_EQ(le32(b, 216), 32000);
    EXPECT_EQ(le32(b, 220), 299);
    EXPECT_EQ(le32(b, 224), 3);
}

TEST(PlayerTable, FileComesBackByteForByte) {
    TempFolder dir;
    const std::vector<uint8_t> original = readBytes(settingsData / "full.ini");
    ASSERT_EQ(original.size(), menus::PlayerTableSize);
    const PlayerTable t = menus::loadPlayerTable(settingsData / "full.ini");
    EXPECT_EQ(t.soundOn, 0);
    EXPECT_EQ(t.level, 7);
    EXPECT_EQ(t.currentPlayer, 2);
    EXPECT_STREQ(t.players[2].name, "BORIS");
    EXPECT_EQ(t.players[3].totalWinnings, 1000000);
    EXPECT_EQ(t.players[6].gamesPlayed, 0x12345678);
    EXPECT_EQ(t.questionIndex, 123);
    ASSERT_TRUE(menus::savePlayerTable(t, dir.path() / "out.ini"));
    EXPECT_EQ(readBytes(dir.path() / "out.ini"), original); // reserved and unused bytes too
}

TEST(PlayerTable, MissingShortAndLongFiles) {
    TempFolder dir;
    const PlayerTable missing = menus::loadPlayerTable(dir.path() / "none.ini");
    EXPECT_EQ(missing.soundOn, 1);
    EXPECT_EQ(menus::firstFreeSlot(missing), 0);
    EXPECT_EQ(missing.currentPlayer, 0);
    ASSERT_TRUE(menus::savePlayerTable(missing, dir.path() / "fresh.ini"));
    EXPECT_EQ(readBytes(dir.path() / "fresh.ini").size(), 228u);

    // One byte 0: silent, no players.
    EXPECT_EQ(fromBytes({0}).soundOn, 0);
    EXPECT_FALSE(menus::slotInUse(fromBytes({0}), 0));

    // Only the bytes present overlay the start values.
    std::vector<uint8_t> full = readBytes(settingsData / "full.ini");
    const PlayerTable part = fromBytes(std::vector<uint8_t>(full.begin(), full.begin() + 28));
    EXPECT_STREQ(part.players[0].name, "ANNA");
    EXPECT_EQ(part.players[0].totalWinnings, 0); // byte 28 was not in the file
    EXPECT_EQ(part.questionIndex, 0);

    // Bytes beyond 228 do not count.
    full.resize(300, 0xEE);
    writeBytes(dir.path() / "long.ini", full);
    const PlayerTable t = menus::loadPlayerTable(dir.path() / "long.ini");
    EXPECT_EQ(t.chosenAnswer, 2);
    ASSERT_TRUE(menus::savePlayerTable(t, dir.path() / "long.ini"));
    full.resize(228);
    EXPECT_EQ(readBytes(dir.path() / "long.ini"), full);
}

TEST(PlayerTable, BadFieldsAreReadSafely) {
    std::vector<uint8_t> bytes = readBytes(settingsData / "full.ini");
    bytes[12] = 200; // currentPlayer
    struct Case {
        std::string field; // 12 bytes of the name field
        const char* name;  // as read
        int32_t winnings;  // the record's winnings as read (the file holds 500)
    };
    const Case cases[] = {
        {std::string("ANNA\0\xFF\x01zzzzzz", 12), "ANNA", 500}, // bytes after the end kept
        {"ABCDEFGHIJKL", "ABCDEFGHIJK", 500},                   // no terminator
        {std::string("ABCDEFGHIJK\0", 12), "ABCDEFGHIJK", 500}, // more than nine letters
        {std::string("AB\x01"
                     "CD\0\0\0\0\0\0\0",
                     12),
         "AB", 500},
        {std::string("ANNA\xC0\0\0\0\0\0\0\0", 12), "ANNA\xC0", 500}, // drawable: kept
        {std::string("anna\0\0\0\0\0\0\0\0", 12), "anna", 500},
        {std::string("\0anna\0\0\0\0\0\0\0", 12), "", 0}, // a free slot has no record
        {std::string("\x1F\0\0\0\0\0\0\0\0\0\0\0", 12), "", 0},
    };
    for (const Case& c : cases) {
        std::memcpy(&bytes[16 + 20 * 5], c.field.data(), 12);
        bytes[16 + 20 * 5 + 12] = 500 & 0xFF;
        bytes[16 + 20 * 5 + 13] = 500 >> 8;
        const PlayerTable t = fromBytes(bytes);
        EXPECT_EQ(t.currentPlayer, 0);
        EXPECT_STREQ(t.players[5].name, c.name) << c.name;
        EXPECT_EQ(t.players[5].totalWinnings, c.winnings) << c.name;
        if (c.winnings == 0) {
            EXPECT_EQ(t.players[5].gamesPlayed, 0);
        }
        for (const menus::PlayerRecord& r : t.players) {
            const size_t length = strnlen(r.name, menus::NameSize);
            ASSERT_LT(length, size_t(menus::NameSize));
            for (size_t i = 0; i < length; ++i)
                EXPECT_GE(static_cast<uint8_t>(r.name[i]), 32);
        }
    }
}

// The game never indexes with them: startGame sets them first (the scripted
// game of GameRound.StaleGameFieldsOfTheSettingsFileAreNeverUsed).
TEST(PlayerTable, GameFieldsOutOfRangeAreKeptAsRead) {
    std::vector<uint8_t> bytes = readBytes(settingsData / "full.ini");
    const uint8_t level[4] = {0xFB, 0xFF, 0xFF, 0xFF}; // -5
    const uint8_t index[4] = {0x00, 0xCA, 0x9A, 0x3B}; // 1 000 000 000
    std::memcpy(&bytes[8], level, 4);
    std::memcpy(&bytes[220], index, 4);
    const PlayerTable t = fromBytes(bytes);
    EXPECT_EQ(t.level, -5); // left for startGame to set; written back as read
    EXPECT_EQ(t.questionIndex, 1000000000);
}

TEST(PlayerTable, CreateRecordAndDeletePlayers) {
    PlayerTable t = menus::freshPlayerTable();
    setName(t, 0, "OLEG");
    setName(t, 2, "IRA");
    setName(t, 3, "PETR");
    setName(t, 4, "VERA");
    t.players[4].totalWinnings = 4000;
    t.players[4].gamesPlayed = 4;
    ASSERT_TRUE(menus::createPlayer(t));
    EXPECT_EQ(t.currentPlayer, 1);             // the first free slot
    std::memcpy(t.players[1].name, "ANNA", 4); // typed by the name entry
    menus::recordGame(t, 2000);
    EXPECT_EQ(t.players[1].totalWinnings, 2000);
    EXPECT_EQ(t.players[1].gamesPlayed, 1);

    t.currentPlayer = 3;
    const menus::PlayerRecord before = t.players[4];
    menus::deleteCurrentPlayer(t);
    EXPECT_FALSE(menus::slotInUse(t, 3));
    EXPECT_EQ(t.players[3].totalWinnings, 0);
    EXPECT_EQ(t.players[3].gamesPlayed, 0);
    EXPECT_EQ(t.currentPlayer, 0);
    EXPECT_EQ(std::memcmp(&t.players[4], &before, sizeof before), 0);

    // A player created in the freed slot starts with 0 and 0 and no old letters.
    ASSERT_TRUE(menus::createPlayer(t));
    EXPECT_EQ(t.currentPlayer, 3);
    EXPECT_EQ(t.players[3].totalWinnings, 0);
    for (char c : t.players[3].name)
        EXPECT_EQ(c, 0);

    for (int k = 0; k < menus::PlayerSlots; ++k)
        setName(t, k, "X");
    t.currentPlayer = 6;
    EXPECT_FALSE(menus::createPlayer(t)); // all eight in use
    EXPECT_EQ(t.currentPlayer, 6);
}

TEST(PlayerTable, RecordsStopAtTheLimitInsteadOfWrapping) {
    PlayerTable t = menus::freshPlayerTable();
    setName(t, 0, "RICH");
    t.players[0].totalWinnings = 2147000000;
    menus::recordGame(t, 1000000);
    EXPECT_EQ(t.players[0].totalWinnings, 2147483647);
    EXPECT_EQ(t.players[0].gamesPlayed, 1);
}

TEST(PlayerTable, SettingsFileLivesInTheHomeFolder) {
    TempFolder dir;
    platform::SetHomeDir(dir.path() / "home");
    menus::loadSettings();
    EXPECT_EQ(menus::playerTable().soundOn, 1);
    ASSERT_TRUE(menus::createPlayer(menus::playerTable()));
    std::memcpy(menus::playerTable().players[0].name, "ANNA", 4);
    menus::recordGame(menus::playerTable(), 2000);
    ASSERT_TRUE(menus::saveSettings());
    EXPECT_EQ(fs::file_size(dir.path() / "home" / "Tessaly_def.ini"), 228u);
    menus::playerTable() = menus::freshPlayerTable();
    menus::loadSettings();
    EXPECT_STREQ(menus::playerTable().players[0].name, "ANNA");
    EXPECT_EQ(menus::playerTable().players[0].totalWinnings, 2000);
    EXPECT_EQ(menus::playerTable().players[0].gamesPlayed, 1);

    // A home folder that cannot be written: nothing saved (and told on stderr).
    fs::create_directories(dir.path() / "blocked");
    std::ofstream(dir.path() / "blocked" / "file") << "x";
    platform::SetHomeDir(dir.path() / "blocked" / "file");
    EXPECT_FALSE(menus::saveSettings());
}

} // namespace
