// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// Whole games played by the real program through its scripted runner.
// Every question of tests/data/game/all_a.txt has its right answer at A.

#include "e2e_runner.h"

#include <gtest/gtest.h>

namespace {

using e2e::Answer;
using e2e::Script;

constexpr int StateNewGame = 8, StateQuestion = 20, StateCorrect = 22, StateWrong = 23,
              StateDialog = 50, StateMenuFadeIn = 2;
constexpr int SoundPhone = 271, SoundLifeline = 272, SoundGameEnd = 279, SoundWrong = 276,
              SoundFinal = 275;

// ANNA in slot 0 with an earlier record, chosen; sound on.
std::vector<uint8_t> annaSettings() {
    return e2e::settingsWith({{0, {"ANNA", 500, 3}}});
}

// From the start of the program to question 1 of a game.
Script toFirstQuestion() {
    Script s;
    s.toMainMenu().tap(e2e::MenuNewGame).tap(e2e::Start);
    return s;
}

// Answers the questions before `question` right.
Script& climbTo(Script& s, int question) {
    for (int q = 1; q < question; ++q)
        s.answer(0);
    return s;
}

struct EndCase {
    const char* name;
    int question;   // where the game ends
    bool takeMoney; // by taking the money; otherwise by a wrong answer
    int32_t amount;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class GameEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(GameEnd, RecordsTheAmountAndOneGame) {
    const EndCase& c = GetParam();
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(annaSettings());
    Script s = toFirstQuestion();
    climbTo(s, c.question);
    if (c.takeMoney)
        s.tap(e2e::TakeMoney).tap(e2e::Yes, 3);
    else
        s.answer(1).tap(e2e::Ok, 3); // the game-over message
    const e2e::Result r = box.run(s);

    ASSERT_EQ(r.exitCode, 0) << r.trace;
    ASSERT_EQ(r.settings.size(), e2e::SettingsSize);
    EXPECT_EQ(r.player(0).name, "ANNA");
    EXPECT_EQ(r.player(0).winnings, 500 + c.amount);
    EXPECT_EQ(r.player(0).games, 4);
    EXPECT_EQ(r.lastState(), StateNewGame);
    // Taking the money shows no message: its yes/no box is the only one.
    EXPECT_EQ(r.entries(StateDialog), 1);
    EXPECT_EQ(r.sounds(SoundGameEnd), 1);
    // A wrong answer: its reveal, then back from the message to record.
    EXPECT_EQ(r.entries(StateWrong), c.takeMoney ? 0 : 2);
    EXPECT_EQ(r.entries(StateCorrect), c.question - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, GameEnd,
    ::testing::Values(EndCase{"WrongAt1", 1, false, 0}, EndCase{"WrongAt5", 5, false, 0},
                      EndCase{"WrongAt6", 6, false, 1000}, EndCase{"WrongAt10", 10, false, 1000},
                      EndCase{"WrongAt11", 11, false, 32000},
                      EndCase{"WrongAt15", 15, false, 32000}, EndCase{"MoneyAt1", 1, true, 0},
                      EndCase{"MoneyAt7", 7, true, 2000}),
    [](const ::testing::TestParamInfo<EndCase>& p) { return std::string(p.param.name); });

TEST(GameRound, RightAnswerAtFifteenWinsTheMillion) {
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(annaSettings());
    Script s = toFirstQuestion();
    climbTo(s, 16).tap(e2e::Ok, 3);
    const e2e::Result r = box.run(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.sounds(SoundFinal), 1);
    EXPECT_EQ(r.entries(StateCorrect), 16); // and back from the final message
    EXPECT_EQ(r.player(0).winnings, 500 + 1000000);
    EXPECT_EQ(r.player(0).games, 4);
    EXPECT_EQ(r.lastState(), StateNewGame);
}

// The game is recorded as its end is shown: a window closed on the message
// (or a process killed there) keeps it.
TEST(GameRound, AGameIsRecordedWhenItsEndIsShown) {
    const struct {
        int answersRight;
        int32_t amount;
    } cases[] = {{5, 1000}, {15, 1000000}};
    for (const auto& c : cases) {
        e2e::Sandbox box("all_a.txt");
        box.writeSettings(annaSettings());
        Script s = toFirstQuestion();
        climbTo(s, c.answersRight + 1);
        if (c.answersRight < 15)
            s.answer(1);
        s.frames(3); // the message stays up; the script ends with the close message
        const e2e::Result r = box.run(s);
        ASSERT_EQ(r.exitCode, 0) << r.trace;
        EXPECT_EQ(r.lastState(), StateDialog);
        EXPECT_EQ(r.player(0).winnings, 500 + c.amount) << c.answersRight;
        EXPECT_EQ(r.player(0).games, 4) << c.answersRight;
    }
}

TEST(GameRound, HomeRecordsNothingAndTheNextGameStartsAfresh) {
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(annaSettings());
    Script s = toFirstQuestion();
    s.tap(e2e::Lifeline[0]).tap(e2e::Yes);
    climbTo(s, 6).tap(e2e::Home).frames(40);
    // The next game starts at question 1 with "50 X 50" there again: one
    // right answer and the money taken is 100 (from question 6 it would be
    // 2000).
    s.tap(e2e::MenuNewGame).tap(e2e::Start);
    s.tap(e2e::Lifeline[0]).tap(e2e::Yes);
    s.tap(Answer[0], 16);
    s.tap(e2e::TakeMoney).tap(e2e::Yes, 3);
    const e2e::Result r = box.run(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.entries(StateMenuFadeIn), 2); // after the intro, and home
    EXPECT_EQ(r.sounds(SoundLifeline), 2);
    EXPECT_EQ(r.player(0).winnings, 500 + 100);
    EXPECT_EQ(r.player(0).games, 4);
}

TEST(GameRound, ExitNoKeepsTheGameAndYesEndsWithoutRecording) {
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(annaSettings());
    Script s = toFirstQuestion();
    climbTo(s, 3).tap(e2e::RoundExit).tap(e2e::No);
    s.answer(0).tap(e2e::RoundExit).tap(e2e::Yes).frames(50).tap(e2e::Home);
    const e2e::Result r = box.run(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.entries(StateCorrect), 3); // question 3 went on after "Нет"
    // The frame that acted on "Да" was the last one: the script's rest never ran.
    const std::vector<int> states = r.states();
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[states.size() - 2], StateDialog);
    EXPECT_EQ(states.back(), StateQuestion);
    EXPECT_EQ(r.player(0).games, 3);
    EXPECT_EQ(r.settings[8], 4); // the level saved with the table
}

// A settings file left by a game in progress (or damaged): the game fields
// are out of every range and the chosen slot is past the eighth. Nothing
// indexes with them: the first slot plays, and the game starts at question 1
// with all four answers and every lifeline.
TEST(GameRound, StaleGameFieldsOfTheSettingsFileAreNeverUsed) {
    e2e::Sandbox box("all_a.txt");
    std::vector<uint8_t> stale = e2e::settingsWith({{0, {"ANNA", 500, 3}}}, 200);
    for (size_t at = 1; at < 8; ++at)
        stale[at] = 1;                     // lifelineUsed, answerRemoved
    e2e::writeInt(stale, 8, -5);           // level
    e2e::writeInt(stale, 220, 1000000000); // questionIndex
    e2e::writeInt(stale, 224, 99);         // chosenAnswer
    box.writeSettings(stale);
    Script s = toFirstQuestion();
    s.tap(e2e::Lifeline[0]).tap(e2e::Yes).answer(0);
    s.tap(e2e::TakeMoney).tap(e2e::Yes, 3);
    const e2e::Result r = box.run(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.entries(StateDialog), 2); // "50 X 50" was live
    EXPECT_EQ(r.sounds(SoundLifeline), 1);
    EXPECT_EQ(r.player(0).winnings, 500 + 100);
    EXPECT_EQ(r.player(0).games, 4);
    EXPECT_EQ(r.settings[12], 0);
    EXPECT_EQ(e2e::readInt(r.settings, 8), 2);
}

TEST(GameRound, SpeakerButtonOfTheRoundIsSaved) {
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(annaSettings());
    Script s = toFirstQuestion();
    s.tap(e2e::RoundSpeaker).answer(1);
    const e2e::Result r = box.run(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.settings[0], 0);
    EXPECT_EQ(r.sounds(SoundWrong), 0); // silent, but the reveal ran its course
    EXPECT_EQ(r.entries(StateWrong), 1);
    EXPECT_EQ(r.lastState(), StateDialog);
}

// ---- Lifelines ---------------------------------------------------------------

TEST(Lifelines, NoKeepsTheLifeline) {
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(annaSettings());
    Script s = toFirstQuestion();
    s.tap(e2e::Lifeline[1]).tap(e2e::No).tap(e2e::Lifeline[1]).tap(e2e::Yes).tap(e2e::Ok);
    const e2e::Result r = box.run(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.entries(StateDialog), 3); // asked twice, then the advice
    EXPECT_EQ(r.sounds(SoundPhone), 1);
    EXPECT_EQ(r.settings[2], 1);
    EXPECT_EQ(r.lastState(), StateQuestion);
}

TEST(Lifelines, AllThreeOnOneQuestion) {
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(annaSettings());
    Script s = toFirstQuestion();
    s.tap(e2e::Lifeline[2]).tap(e2e::Yes).tap(e2e::Ok);
    s.tap(e2e::Lifeline[0]).tap(e2e::Yes);
    s.tap(e2e::Lifeline[1]).tap(e2e::Yes).tap(e2e::Ok);
    s.tap(e2e::Lifeline[0]); // spent: no box
    s.answer(0);
    const e2e::Result r = box.run(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.entries(StateDialog), 5);
    EXPECT_EQ(r.sounds(SoundLifeline), 2);
    EXPECT_EQ(r.sounds(SoundPhone), 1);
    EXPECT_EQ(r.settings[1] + r.settings[2] + r.settings[3], 3);
    EXPECT_EQ(r.settings[8], 2); // the right answer led on to question 2
    // The answers removed at question 1 are back at question 2.
    EXPECT_EQ(r.settings[4] + r.settings[5] + r.settings[6] + r.settings[7], 0);
}

TEST(Lifelines, FiftyFiftyHidesTwoWrongAnswersThatCannotBeTapped) {
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(annaSettings());
    Script s = toFirstQuestion();
    s.shot("before").tap(e2e::Lifeline[0]).tap(e2e::Yes).shot("after");
    const e2e::Result first = box.run(s);
    ASSERT_EQ(first.exitCode, 0) << first.trace;
    const auto before = e2e::shotPixels(box.shotPath("before"));
    const auto after = e2e::shotPixels(box.shotPath("after"));
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    // The left edge of an answer's panel, where neither text nor marker is:
    // the panel when the answer is shown, the photograph when it is gone.
    const auto sameEdge = [](const auto& a, const auto& b, int j) {
        const int x = Answer[j].x - 70, y = Answer[j].y - 11;
        return e2e::sameArea(a, b, x, y, x + 6, y + 22);
    };
    std::vector<int> removed;
    for (int j = 0; j < 4; ++j)
        if (!sameEdge(before, after, j))
            removed.push_back(j);
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_NE(removed[0], 0); // A is right and stays

    // The same run again (the virtual clock repeats the draw, and ANNA's
    // memory of the question shown is forgotten so that the same one comes
    // again), now tapping where the removed answers stood: nothing happens.
    // Then A, right, and question 2 shows all four answers.
    e2e::fs::remove(box.seenPath());
    s.tap(Answer[removed[0]], 16).tap(Answer[removed[1]], 16).answer(0).shot("next");
    const e2e::Result second = box.run(s);
    ASSERT_EQ(second.exitCode, 0) << second.trace;
    EXPECT_EQ(second.entries(StateWrong), 0);
    EXPECT_EQ(second.entries(StateCorrect), 1);
    EXPECT_EQ(second.settings[8], 2);
    const auto next = e2e::shotPixels(box.shotPath("next"));
    ASSERT_FALSE(next.empty());
    for (int j = 0; j < 4; ++j)
        EXPECT_TRUE(sameEdge(before, next, j)) << j;
}

} // namespace
