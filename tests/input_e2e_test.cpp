// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// Input that never answers for the player, played end to end through the
// scripted runner: a press counts for the widget the player saw when it
// began, a key acts on the screen the player saw, one action a frame, the
// second tap of a double tap stays off the screen the first one opened, the
// chosen answer decides the game, and a letter typed by touch can be taken
// back. Every question of tests/data/game/all_a.txt has its right answer at A.

#include "e2e_runner.h"

#include <gtest/gtest.h>

namespace {

using e2e::Answer;
using e2e::Script;
using e2e::Spot;

constexpr int StateMenuFadeIn = 2, StateRules = 4, StateNewGame = 8, StateQuestion = 20,
              StateCorrect = 22, StateWrong = 23, StateDialog = 50;
constexpr int KeyT = 'T', KeyS = 'S', KeyF = 'F', KeyEscape = 27;
constexpr Spot EraseKey{288 + 7, 160 + 7};

std::string at(const char* what, Spot s) {
    return std::string(what) + " " + std::to_string(s.x) + " " + std::to_string(s.y);
}

std::vector<uint8_t> annaSettings() {
    return e2e::settingsWith({{0, {"ANNA", 500, 3}}});
}

Script toFirstQuestion() {
    Script s;
    s.toMainMenu().tap(e2e::MenuNewGame).tap(e2e::Start);
    return s;
}

e2e::Result play(const Script& s) {
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(annaSettings());
    return box.run(s);
}

// Answer A of question 1 is tapped (its two frames), then `frames` of its
// reveal run; the eleventh shows question 2.
Script& answerAndReveal(Script& s, int frames) {
    return s.line(at("tap", Answer[0])).frames(frames);
}

// ---- A press held across a change of screen the player did not make ------

TEST(HeldPress, ATouchDownInARevealsLastFrameReachesTheSpeaker) {
    Script s = toFirstQuestion();
    answerAndReveal(s, 10);
    s.line(at("down", e2e::RoundSpeaker)).frames(1); // reveal frame 11: question 2 next
    s.line(at("up", e2e::RoundSpeaker)).frames(3);
    const e2e::Result r = play(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.entries(StateCorrect), 1);
    EXPECT_EQ(r.lastState(), StateQuestion);
    EXPECT_EQ(r.settings[0], 0); // the speaker was switched off
}

TEST(HeldPress, HomeHeldAcrossTheEndOfARevealLeavesTheGame) {
    Script s = toFirstQuestion();
    answerAndReveal(s, 4);
    s.line(at("down", e2e::Home)).frames(20).line(at("up", e2e::Home)).frames(3);
    const e2e::Result r = play(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.entries(StateMenuFadeIn), 2); // after the intro, and home
    EXPECT_EQ(r.player(0).games, 3);          // nothing recorded
}

TEST(HeldPress, TakeTheMoneyHeldWhileAKeyAnswersTakesItOnTheNextQuestion) {
    Script s = toFirstQuestion();
    s.line(at("down", e2e::TakeMoney)).frames(1);
    s.key('1', 15); // question 1 answered right; the reveal ends
    s.line(at("up", e2e::TakeMoney)).frames(3).tap(e2e::Yes, 3);
    const e2e::Result r = play(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.entries(StateCorrect), 1);
    EXPECT_EQ(r.entries(StateDialog), 1);
    EXPECT_EQ(r.player(0).winnings, 500 + 100);
    EXPECT_EQ(r.player(0).games, 4);
}

TEST(HeldPress, AMenuButtonPressedAsItUnfoldsOpensOnTheMenu) {
    Script s;
    s.frames(140).line(at("down", e2e::MenuRules)); // the panels are unfolding
    s.frames(20).line(at("up", e2e::MenuRules)).frames(3);
    e2e::Sandbox box("all_a.txt");
    const e2e::Result r = box.run(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.lastState(), StateRules);
    EXPECT_EQ(r.sounds(278), 1); // one click for the press
}

// ---- A key acts on the screen the player saw -----------------------------

TEST(KeySeen, AKeyPressedAsARevealEndsAnswersNothingOnTheNextQuestion) {
    Script s = toFirstQuestion();
    answerAndReveal(s, 11); // the last reveal frame has run
    s.key('2', 20);
    const e2e::Result r = play(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.entries(StateWrong), 0);
    EXPECT_EQ(r.entries(StateCorrect), 1);
    EXPECT_EQ(r.lastState(), StateQuestion);
}

// ---- One frame, one action -----------------------------------------------

// The key and the stylus go down before the same frame and up before the next.
Script& keyWithTap(Script& s, int key, Spot spot) {
    s.line("key " + std::to_string(key)).line(at("down", spot)).frames(1);
    s.line("keyup " + std::to_string(key)).line(at("up", spot)).frames(3);
    return s;
}

TEST(OneAction, TakeTheMoneyKeyWithATapOnAnAnswerAsksFirst) {
    Script s = toFirstQuestion();
    keyWithTap(s, KeyT, Answer[0]);
    s.tap(e2e::No, 10); // "Нет": the question waits, unanswered
    const e2e::Result r = play(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.entries(StateDialog), 1);
    EXPECT_EQ(r.entries(StateCorrect), 0);
    EXPECT_EQ(r.lastState(), StateQuestion);
    EXPECT_EQ(r.player(0).games, 3);
}

TEST(OneAction, EscapeWithATapOnRulesAsksToExit) {
    Script s;
    s.toMainMenu();
    keyWithTap(s, KeyEscape, e2e::MenuRules);
    const e2e::Result r = play(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.lastState(), StateDialog);
    EXPECT_EQ(r.entries(StateRules), 0);
}

TEST(OneAction, TheSpeakerKeyWithATapOnRulesOnlySwitchesTheSound) {
    Script s;
    s.toMainMenu();
    keyWithTap(s, KeyS, e2e::MenuRules).frames(5);
    const e2e::Result r = play(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.settings[0], 0);
    EXPECT_EQ(r.entries(StateRules), 0);
}

// ---- Double taps ---------------------------------------------------------

TEST(DoubleTap, TheSecondTapOnStartAnswersNothing) {
    Script s;
    s.toMainMenu().tap(e2e::MenuNewGame);
    s.line(at("down", e2e::Start)).frames(1).line(at("up", e2e::Start)).frames(6); // 60 ms
    s.line(at("down", e2e::Start)).frames(1).line(at("up", e2e::Start)).frames(30);
    s.answer(0); // a tap of its own answers as always
    const e2e::Result r = play(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.entries(StateQuestion), 2);
    EXPECT_EQ(r.entries(StateWrong), 0);
    EXPECT_EQ(r.entries(StateCorrect), 1);
}

// ---- The chosen answer decides the game ----------------------------------

Script atQuestion7() {
    Script s = toFirstQuestion();
    for (int q = 1; q < 7; ++q)
        s.answer(0);
    return s; // 2 000 reached, 1 000 guaranteed
}

TEST(FinalAnswer, TakingTheMoneyInAWrongRevealPaysTheGuaranteedSum) {
    Script s = atQuestion7();
    s.tap(Answer[1], 1).tap(e2e::TakeMoney, 1).key(KeyT, 1).frames(12);
    s.tap(e2e::Ok, 3); // the game-over message
    const e2e::Result r = play(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.player(0).winnings, 500 + 1000);
    EXPECT_EQ(r.player(0).games, 4);
    EXPECT_EQ(r.entries(StateDialog), 1);
    EXPECT_EQ(r.lastState(), StateNewGame);
}

TEST(FinalAnswer, TakingTheMoneyInARightRevealWaitsForTheNextQuestion) {
    Script s = atQuestion7();
    s.tap(Answer[0], 1).tap(e2e::TakeMoney, 1).frames(15); // question 8 shows
    s.tap(e2e::TakeMoney).tap(e2e::Yes, 3);                // now it pays question 7's 4 000
    const e2e::Result r = play(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.entries(StateCorrect), 7);
    EXPECT_EQ(r.entries(StateDialog), 1);
    EXPECT_EQ(r.player(0).winnings, 500 + 4000);
}

TEST(FinalAnswer, LifelinesTakeNoPressBegunInAReveal) {
    Script s = toFirstQuestion();
    answerAndReveal(s, 2);
    for (int i = 0; i < 3; ++i)
        s.tap(e2e::Lifeline[i], 0);
    s.key(KeyF, 0).frames(20); // question 2 shows; the presses stay dead
    s.tap(e2e::RoundSpeaker);  // the top bar is live as always
    const e2e::Result r = play(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.entries(StateDialog), 0);
    EXPECT_EQ(r.lastState(), StateQuestion);
    EXPECT_EQ(r.settings[1] + r.settings[2] + r.settings[3], 0); // no lifeline used
    EXPECT_EQ(r.settings[0], 0);
}

// ---- Taking back a letter by touch ---------------------------------------

TEST(EraseKey, TakesBackTheLastLetterTypedByTouch) {
    e2e::Sandbox box("all_a.txt");
    Script s;
    s.toMainMenu().tap(e2e::MenuNewGame).tap(e2e::NewPlayer);
    s.tap(EraseKey); // nothing to take back: the key is dead
    for (char c : std::string("ANNB"))
        s.tap(e2e::letterKey(c), 1);
    s.tap(EraseKey).tap(e2e::letterKey('A'), 1).shot("name").typeName("");
    const e2e::Result r = box.run(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.player(0).name, "ANNA");
    EXPECT_EQ(r.sounds(278), 2 + 4 + 2 + 1); // the dead key never clicked

    // Drawn as the letter keys are: the panel of "Z" above it, but its label.
    const std::vector<uint16_t> shot = e2e::shotPixels(box.shotPath("name"));
    ASSERT_FALSE(shot.empty());
    int same = 0, label = 0;
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 19; ++x) {
            const bool isLabel = x >= 6 && x < 12 && y >= 6 && y < 14;
            const bool equal = shot[(160 + y) * 320 + 288 + x] == shot[(130 + y) * 320 + 288 + x];
            same += !isLabel && equal;
            label += isLabel && !equal;
        }
    }
    EXPECT_EQ(same, 19 * 22 - 6 * 8);
    EXPECT_GT(label, 0);
}

} // namespace
