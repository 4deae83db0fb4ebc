// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// A player never meets a question again before every question of its level
// has been shown, across games and across runs of the program (the memory
// is on disk, beside the settings file). tests/data/game/three_each.txt has
// three questions a level, their right answer at A; the question shown is
// told by the pixels of the question's panel.

#include "e2e_runner.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using e2e::Script;

constexpr int Levels = 15;
constexpr int PerLevel = 3;
constexpr size_t EmptyMemoryFileSize = 10 + 8 * (12 + 2 * Levels) + 8;

std::string shotName(const std::string& run, int game, int level) {
    return run + "_g" + std::to_string(game) + "_l" + std::to_string(level);
}

// Wins `games` games in a row from the new-game screen with the player
// chosen, a shot of every question before it is answered.
Script& winGames(Script& s, const std::string& run, int games) {
    for (int g = 0; g < games; ++g) {
        s.tap(e2e::Start);
        for (int level = 1; level <= Levels; ++level)
            s.shot(shotName(run, g, level)).answer(0);
        s.tap(e2e::Ok, 3); // the final message
    }
    return s;
}

// The question's panel, where only the question's text changes.
std::vector<uint16_t> questionPanel(const std::vector<uint16_t>& shot) {
    std::vector<uint16_t> panel;
    if (shot.size() != 320 * 240)
        return panel;
    for (int y = 150; y < 192; ++y)
        panel.insert(panel.end(), shot.begin() + y * 320, shot.begin() + y * 320 + 320);
    return panel;
}

// The questions shown, level by level in the order shown, each named by the
// number of its look among the looks of its level met so far.
class Shown {
  public:
    void read(const e2e::Sandbox& box, const std::string& run, int games) {
        for (int g = 0; g < games; ++g) {
            for (int level = 1; level <= Levels; ++level) {
                const auto shot = e2e::shotPixels(box.shotPath(shotName(run, g, level)));
                ASSERT_FALSE(shot.empty()) << run << " " << g << " " << level;
                std::vector<std::vector<uint16_t>>& known = looks[level - 1];
                const auto panel = questionPanel(shot);
                size_t id = 0;
                while (id < known.size() && known[id] != panel)
                    ++id;
                if (id == known.size())
                    known.push_back(panel);
                order[level - 1].push_back(static_cast<int>(id));
            }
        }
    }
    std::vector<int> order[Levels];
    std::vector<std::vector<uint16_t>> looks[Levels];
};

// The rule: a question shown is not among those shown since the level last
// started again; a level starts again, holding the question just shown,
// when all of its questions have been shown.
void expectNoRepeatUntilUsedUp(const std::vector<int>& order, int level) {
    std::set<int> seen;
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(seen.count(order[i]), 0u) << "level " << level << ", game " << i;
        seen.insert(order[i]);
        if (seen.size() == PerLevel)
            seen = {order[i]};
    }
}

TEST(NoRepeat, EveryQuestionOfALevelBeforeAnyAgainAcrossGamesAndRuns) {
    e2e::Sandbox box("three_each.txt");
    Script first;
    first.toMainMenu().tap(e2e::MenuNewGame).tap(e2e::NewPlayer).typeName("NORA");
    winGames(first, "first", 4);
    const e2e::Result one = box.run(first);
    ASSERT_EQ(one.exitCode, 0) << one.trace;
    ASSERT_EQ(one.settings.size(), e2e::SettingsSize); // the table's file as it always was
    EXPECT_EQ(one.player(0).games, 4);
    const std::vector<uint8_t> memory = e2e::readFile(box.seenPath());
    ASSERT_GE(memory.size(), 10u);
    EXPECT_EQ(std::string(memory.begin(), memory.begin() + 8), "TSLYSEEN");

    // The program started again: the memory comes back from the disk.
    Script second;
    second.toMainMenu().tap(e2e::MenuNewGame);
    winGames(second, "second", 5);
    const e2e::Result two = box.run(second);
    ASSERT_EQ(two.exitCode, 0) << two.trace;
    EXPECT_EQ(two.player(0).games, 9);

    Shown shown;
    shown.read(box, "first", 4);
    shown.read(box, "second", 5);
    for (int level = 1; level <= Levels; ++level) {
        const std::vector<int>& order = shown.order[level - 1];
        SCOPED_TRACE("level " + std::to_string(level));
        // The first three games show the three questions of the level, and
        // there are no others.
        EXPECT_EQ(std::set<int>(order.begin(), order.begin() + PerLevel).size(), 3u);
        EXPECT_EQ(shown.looks[level - 1].size(), 3u);
        expectNoRepeatUntilUsedUp(order, level);
    }
}

// One game won from the new-game screen with the clock set at its start, so
// that two runs draw alike exactly when their memories are alike.
Script& gameAtTick(Script& s, const std::string& run) {
    s.line("tick 700000");
    return winGames(s, run, 1);
}

std::vector<std::vector<uint16_t>> shotsOf(const e2e::Sandbox& box, const std::string& run) {
    std::vector<std::vector<uint16_t>> out;
    for (int level = 1; level <= Levels; ++level)
        out.push_back(questionPanel(e2e::shotPixels(box.shotPath(shotName(run, 0, level)))));
    EXPECT_FALSE(out.front().empty()) << run;
    return out;
}

class Fresh : public ::testing::Test {
  protected:
    // NORA in slot 0, chosen, who has played six games in `box`.
    void SetUp() override {
        Script s;
        s.toMainMenu().tap(e2e::MenuNewGame).tap(e2e::NewPlayer).typeName("NORA");
        winGames(s, "past", 6);
        ASSERT_EQ(played.run(s).exitCode, 0);
        ASSERT_TRUE(e2e::fs::exists(played.seenPath()));
    }
    // The draws of a game played by a player with no memory: in the same
    // folders (two sandboxes of one test would share them), the files set
    // aside and put back afterwards.
    std::vector<std::vector<uint16_t>> freshGame(const std::string& name, bool create) {
        const std::vector<uint8_t> settings = e2e::readFile(played.settingsPath());
        const std::vector<uint8_t> memory = e2e::readFile(played.seenPath());
        e2e::fs::remove(played.seenPath());
        played.writeSettings(create ? e2e::settingsWith({})
                                    : e2e::settingsWith({{0, {name, 0, 0}}}));
        Script s;
        s.toMainMenu().tap(e2e::MenuNewGame);
        if (create)
            s.tap(e2e::NewPlayer).typeName(name);
        gameAtTick(s, "fresh");
        EXPECT_EQ(played.run(s).exitCode, 0);
        played.writeSettings(settings);
        e2e::writeFile(played.seenPath(), std::string(memory.begin(), memory.end()));
        return shotsOf(played, "fresh");
    }
    e2e::Sandbox played{"three_each.txt"};
};

TEST_F(Fresh, ThePlayersMemoryChangesTheDraws) {
    Script s;
    s.toMainMenu().tap(e2e::MenuNewGame);
    gameAtTick(s, "again");
    const e2e::Result r = played.run(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_NE(shotsOf(played, "again"), freshGame("NORA", false));
}

TEST_F(Fresh, DeletingAPlayerForgetsAndANewPlayerInTheSlotStartsFresh) {
    const size_t remembered = e2e::readFile(played.seenPath()).size();
    Script deleting;
    deleting.toMainMenu().tap(e2e::MenuNewGame).tap(e2e::DeletePlayer).tap(e2e::Yes);
    ASSERT_EQ(played.run(deleting).exitCode, 0);
    // The file is left with no question at all: its header, the eight
    // names and counts, and its checksum.
    EXPECT_GT(remembered, EmptyMemoryFileSize);
    EXPECT_EQ(e2e::readFile(played.seenPath()).size(), EmptyMemoryFileSize);

    Script s;
    s.toMainMenu().tap(e2e::MenuNewGame);
    s.tap(e2e::NewPlayer).typeName("OLGA"); // slot 0 again
    gameAtTick(s, "olga");
    const e2e::Result r = played.run(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.player(0).name, "OLGA");
    EXPECT_EQ(shotsOf(played, "olga"), freshGame("OLGA", true));
}

TEST_F(Fresh, ADamagedMemoryFileStartsFresh) {
    const struct {
        const char* name;
        size_t keep; // bytes of the file kept, or
        size_t flip; // the byte flipped
    } damages[] = {{"short", 100, 0}, {"flipped", 0, 40}, {"empty", 1, 0}};
    const std::vector<uint8_t> good = e2e::readFile(played.seenPath());
    const std::vector<uint8_t> settings = e2e::readFile(played.settingsPath());
    const auto fresh = freshGame("NORA", false);
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        std::vector<uint8_t> bad = good;
        if (d.keep > 0)
            bad.resize(d.keep - 1);
        else
            bad[d.flip] ^= 0x10;
        e2e::writeFile(played.seenPath(), std::string(bad.begin(), bad.end()));
        played.writeSettings(settings);
        // Only the menus: the settings file stays as it was, the memory is
        // written again whole.
        Script menus;
        menus.toMainMenu().tap(e2e::MenuNewGame);
        const e2e::Result looked = played.run(menus);
        ASSERT_EQ(looked.exitCode, 0) << looked.trace;
        EXPECT_EQ(looked.settings, settings);
        const std::vector<uint8_t> rewritten = e2e::readFile(played.seenPath());
        ASSERT_GE(rewritten.size(), 8u);
        EXPECT_EQ(std::string(rewritten.begin(), rewritten.begin() + 8), "TSLYSEEN");
        // Then a game: drawn as for a player who has seen nothing.
        e2e::writeFile(played.seenPath(), std::string(bad.begin(), bad.end()));
        Script s;
        s.toMainMenu().tap(e2e::MenuNewGame);
        gameAtTick(s, d.name);
        ASSERT_EQ(played.run(s).exitCode, 0);
        EXPECT_EQ(shotsOf(played, d.name), fresh);
    }
}

} // namespace
