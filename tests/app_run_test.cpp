// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The application run whole through the scripted runner: the intro's length,
// the first run without a settings file, sound and keys.

#include "e2e_runner.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using e2e::Sandbox;
using e2e::Script;

constexpr int ClickId = 278;

Script IntroScript() {
    std::ifstream in(std::string(TESSALY_TEST_DATA) + "/app/intro.script");
    std::stringstream text;
    text << in.rdbuf();
    Script s;
    s.line(text.str());
    return s;
}

// Runs of equal states: (state, frames), in order.
std::vector<std::pair<int, int>> Runs(const std::vector<int>& states) {
    std::vector<std::pair<int, int>> runs;
    for (int s : states) {
        if (runs.empty() || runs.back().first != s) {
            runs.emplace_back(s, 0);
        }
        ++runs.back().second;
    }
    return runs;
}

TEST(AppRun, IntroSpinsFor101FramesAndFadesFor25) {
    Sandbox box("all_a.txt");
    const e2e::Result r = box.run(IntroScript());
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    const auto runs = Runs(r.states());
    ASSERT_GE(runs.size(), 3u) << r.trace;
    EXPECT_EQ(runs[0], std::make_pair(0, 101));
    EXPECT_EQ(runs[1], std::make_pair(1, 25));
    EXPECT_EQ(runs[2].first, 2);
    EXPECT_EQ(r.count("sound " + std::to_string(ClickId)), 0);
}

TEST(AppRun, FirstRunStartsWithSoundOnAndNoPlayers) {
    Sandbox box("all_a.txt");
    const e2e::Result r = box.run(Script().frames(3));
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    ASSERT_EQ(r.settings.size(), e2e::SettingsSize); // written at the exit
    EXPECT_EQ(r.settings[0], 1);
    for (int slot = 0; slot < 8; ++slot) {
        EXPECT_EQ(e2e::playerIn(r.settings, slot).name, "") << slot;
    }
}

// Held on a menu button for many frames, the stylus clicks once; a second
// press clicks again.
TEST(AppRun, HoldingAButtonClicksOnce) {
    Sandbox box("all_a.txt");
    Script s;
    s.toMainMenu().line("down 80 180").frames(40).line("move 90 185").frames(10);
    s.line("up 80 180").frames(3).tap(e2e::BackOk, 3);
    const e2e::Result r = box.run(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.count("sound " + std::to_string(ClickId)), 2) << r.trace;
}

TEST(AppRun, SoundOffPlaysNothingAtAll) {
    Sandbox box("all_a.txt");
    box.writeSettings(e2e::settingsWith({{0, {"ANNA", 0, 0}}}, 0, 0));
    Script s;
    s.toMainMenu().line("down 80 180").frames(40).line("up 80 180").frames(3);
    s.tap(e2e::BackOk, 12).tap(e2e::MenuNewGame, 3).tap(e2e::Start, 3).answer(0);
    const e2e::Result r = box.run(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.trace.find("sound"), std::string::npos) << r.trace;
    EXPECT_GE(r.entries(20), 1) << r.trace; // the round was reached
}

TEST(AppRun, KeysChangeNothing) {
    Sandbox box("all_a.txt");
    Script plain;
    plain.frames(140);
    Script keyed;
    keyed.frames(5).line("key 13").line("keyup 13").frames(100).line("key 38").line("key 32");
    keyed.frames(35);
    const e2e::Result a = box.run(plain);
    const e2e::Result b = box.run(keyed);
    ASSERT_EQ(b.exitCode, 0) << b.trace;
    EXPECT_EQ(a.states(), b.states());
}

} // namespace
