// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// One question file saved in each encoding a teacher's editor may choose:
// the game, given the file with --questions, plays the same game shot for
// shot as from the Windows-1251 original.

#include "e2e_runner.h"

#include <gtest/gtest.h>

namespace {

using e2e::Script;

constexpr int Return = 13;
constexpr int StateQuestion = 20;

TEST(QuestionFileEncodings, TheSameGameShotForShot) {
    const e2e::fs::path data = e2e::fs::path(TESSALY_TEST_DATA) / "encodings";
    Script s;
    s.toMainMenu().key(Return).key('N').typeNameByKeys("ENC").key(Return).shot("q1");
    s.key('2', 16).shot("q2").line("key 70").frames(1).shot("held").line("keyup 70").frames(3);
    s.key(Return, 3).shot("fifty").key('1', 16).shot("reveal");
    std::vector<std::vector<uint16_t>> original;
    for (const char* file :
         {"cp1251.txt", "utf8.txt", "utf8_bom.txt", "utf16le.txt", "utf16be.txt"}) {
        e2e::Sandbox box(""); // no question.txt beside the program
        const e2e::Result r = box.run(s, "--questions \"" + (data / file).string() + "\"");
        ASSERT_EQ(r.exitCode, 0) << file << r.trace;
        EXPECT_GE(r.entries(StateQuestion), 1) << file;
        std::vector<std::vector<uint16_t>> shots;
        for (const char* name : {"q1", "q2", "held", "fifty", "reveal"}) {
            shots.push_back(e2e::shotPixels(box.shotPath(name)));
            ASSERT_FALSE(shots.back().empty()) << file << " " << name;
        }
        if (original.empty())
            original = shots;
        else
            EXPECT_TRUE(shots == original) << file;
    }
}

} // namespace
