// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// A tap acts only on the screen where the stylus went down: a press begun
// before the current question or screen appeared presses nothing on it.
// Played end to end through the scripted runner.

#include "e2e_runner.h"

#include <gtest/gtest.h>

namespace {

using e2e::Script;

constexpr int StateMainMenu = 3, StateRules = 4, StateQuestion = 20, StateCorrect = 22;

std::string down(e2e::Spot s) {
    return "down " + std::to_string(s.x) + " " + std::to_string(s.y);
}
std::string up(e2e::Spot s) {
    return "up " + std::to_string(s.x) + " " + std::to_string(s.y);
}

TEST(TapScreen, AStylusHeldOverTheEndOfARevealDoesNotAnswerTheNextQuestion) {
    // Answer A of question 1 (right); then, in the reveal's tenth frame, the
    // stylus goes down on A again and is lifted in its eleventh, as the
    // next question appears.
    Script s;
    s.toMainMenu().tap(e2e::MenuNewGame).tap(e2e::Start);
    s.line("tap 85 197").frames(9); // the tap's frames, then reveal frames 1-9
    s.line(down(e2e::Answer[0])).frames(1);
    s.line(up(e2e::Answer[0])).frames(1);
    s.frames(30);
    s.tap(e2e::Answer[0], 20); // a new tap answers question 2 as always
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(e2e::settingsWith({{0, {"ANNA", 0, 0}}}));
    const e2e::Result r = box.run(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;

    const std::vector<int> states = r.states();
    // Frames: 160 + 4 + 4 of the menus, the answer's two, then the reveal.
    const size_t revealStart = 160 + 4 + 4 + 2;
    ASSERT_GT(states.size(), revealStart + 12);
    for (size_t f = revealStart; f < revealStart + 11; ++f)
        ASSERT_EQ(states[f], StateCorrect) << "frame " << f;
    EXPECT_EQ(states[revealStart + 11], StateQuestion); // question 2 appears
    // Question 2 waits for 30 frames, unanswered, until the new tap.
    for (size_t f = revealStart + 11; f < revealStart + 11 + 30; ++f)
        EXPECT_EQ(states[f], StateQuestion) << "frame " << f;
    EXPECT_EQ(r.entries(StateCorrect), 2); // question 1, then the new tap's question 2
}

TEST(TapScreen, ATapLiftedDuringTheIntroPressesNothingInTheMainMenu) {
    // The stylus touches and leaves the place of "Правила" during the intro;
    // the main menu's first frame draws the button there.
    Script s;
    s.frames(50).line(down(e2e::MenuRules)).frames(10).line(up(e2e::MenuRules));
    s.frames(150);
    const size_t menuFrames = 50 + 10 + 150;
    s.tap(e2e::MenuRules, 3); // a tap made on the main menu opens the rules
    e2e::Sandbox box("all_a.txt");
    const e2e::Result r = box.run(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;

    const std::vector<int> states = r.states();
    ASSERT_GT(states.size(), menuFrames);
    EXPECT_EQ(states[menuFrames - 1], StateMainMenu);
    for (size_t f = 0; f < menuFrames; ++f)
        ASSERT_NE(states[f], StateRules) << "frame " << f;
    EXPECT_EQ(r.lastState(), StateRules);
}

TEST(TapScreen, APressHeldOnItsOwnScreenStillTaps) {
    // A long press, begun and lifted on the main menu, opens the rules as before.
    Script s;
    s.toMainMenu().line(down(e2e::MenuRules)).frames(40).line(up(e2e::MenuRules)).frames(3);
    e2e::Sandbox box("all_a.txt");
    const e2e::Result r = box.run(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.lastState(), StateRules);
    EXPECT_EQ(r.sounds(278), 1); // one click for the whole press
}

} // namespace
