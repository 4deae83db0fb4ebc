// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The whole game on the keyboard: every button's key goes through the same
// widget as its tap, so a key game is a stylus game frame for frame. Driven
// through the real program's scripted runner with `key` lines.

#include "e2e_runner.h"

#include <gtest/gtest.h>

namespace {

using e2e::Script;

constexpr int Backspace = 8, Return = 13, Escape = 27, Home = 36, Delete = 46;
constexpr int StateMainMenu = 3, StateRules = 4, StateNewGame = 8, StateNewPlayer = 11,
              StateQuestion = 20, StateCorrect = 22, StateDialog = 50;
constexpr int SoundClick = 278;

// No stylus at all: a player is made (with a letter mended), plays six
// questions by digits and letters, asks the audience, takes the money and
// leaves the program through the exit box.
TEST(Keyboard, AWholeGameIsPlayedByKeysAlone) {
    e2e::Sandbox box("all_a.txt");
    Script s;
    s.toMainMenu().key(Return).key('N');
    for (int c : {int{'A'}, int{'N'}, int{'N'}, int{'B'}, Backspace, int{'A'}})
        s.key(c, 1);
    s.key(Return).key(Return);                                    // "Ок", then "Старт"
    s.key('1', 16).key('A', 16).key('V').key(Return).key(Return); // the audience: "Да", "Ok"
    for (int q = 3; q <= 6; ++q)
        s.key(q % 2 == 0 ? '1' : 'A', 16);
    s.key('T').key(Return, 3);                 // take the money: "Да"
    s.key(Escape, 12).key(Escape).key(Return); // "Отмена", the exit button, "Да"
    s.shot("never");
    const e2e::Result r = box.run(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.player(0).name, "ANNA");
    EXPECT_EQ(r.player(0).winnings, 2000);
    EXPECT_EQ(r.player(0).games, 1);
    EXPECT_EQ(r.entries(StateCorrect), 6);
    EXPECT_EQ(r.settings[3], 1);                          // the audience was asked
    EXPECT_FALSE(e2e::fs::exists(box.shotPath("never"))); // "Да" ended the program
}

// The same way through the menus to the first question, once tapped and once
// keyed: the same frames, states and sounds (the click included), the same
// players, and the same picture of a held button.
TEST(Keyboard, AKeyIsItsButtonsTapFrameForFrame) {
    e2e::Sandbox box("all_a.txt");
    Script tapped;
    tapped.toMainMenu().line("down 240 180").frames(1).shot("held").line("up 240 180").frames(3);
    tapped.tap(e2e::NewPlayer).tap(e2e::letterKey('Z'), 1).tap(e2e::NameOk).tap(e2e::Start);
    Script keyed;
    keyed.toMainMenu().line("key 13").frames(1).shot("held").line("keyup 13").frames(3);
    keyed.key('N').key('Z', 1).key(Return).key(Return);
    const e2e::Result byStylus = box.run(tapped);
    const std::vector<uint16_t> heldByStylus = e2e::shotPixels(box.shotPath("held"));
    e2e::fs::remove(box.settingsPath());
    const e2e::Result byKeys = box.run(keyed);
    ASSERT_EQ(byKeys.exitCode, 0) << byKeys.trace;
    EXPECT_EQ(byKeys.trace, byStylus.trace);
    EXPECT_EQ(byKeys.settings, byStylus.settings);
    EXPECT_GE(byKeys.sounds(SoundClick), 5);
    EXPECT_EQ(byKeys.lastState(), StateQuestion);
    ASSERT_FALSE(heldByStylus.empty());
    EXPECT_EQ(e2e::shotPixels(box.shotPath("held")), heldByStylus);
}

// A key is one tap on the screen it went down on. Held down, Escape leaves
// the rules once and does not go on to open the main menu's exit box; sent
// in the frame in which the stylus starts the game, it is not the round's
// exit button; a key with no button on its screen is not kept for the next.
TEST(Keyboard, AKeyActsOnlyOnTheScreenItWentDownOn) {
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(e2e::settingsWith({{0, {"ANNA", 0, 0}}, {1, {"BOB", 0, 0}}}));
    Script s;
    s.toMainMenu().key('R').line("key 27").frames(20).line("keyup 27").frames(2);
    s.key('2').key(Return);
    s.line("down 250 216").frames(1).line("up 250 216").line("key 27").frames(5);
    const e2e::Result r = box.run(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.entries(StateRules), 1);
    EXPECT_EQ(r.entries(StateMainMenu), 2);
    EXPECT_EQ(r.entries(StateDialog), 0);
    EXPECT_EQ(r.settings[12], 0); // ANNA still, not BOB
    EXPECT_EQ(r.lastState(), StateQuestion);
}

// The name entry keeps its rules for keys: nine letters at most, Backspace
// takes back the last one, Escape frees the slot again. A key that goes down
// while the last one is still held is taken as well.
TEST(Keyboard, NameEntryTypesMendsAndCancels) {
    e2e::Sandbox box("all_a.txt");
    Script s;
    s.toMainMenu().key(Return).key('N');
    s.line("key 65").frames(1).line("key 78").frames(1).line("keyup 65").frames(1);
    s.line("keyup 78").frames(1).key('N', 1).key('A', 1); // "ANNA"
    for (char c : std::string("BCDEFGH"))
        s.key(c, 1);
    s.key(Backspace).key(Return);       // "ANNABCDE" + "FGH" cut to nine, less one
    s.key('N').key('Z', 1).key(Escape); // a second player, cancelled
    const e2e::Result r = box.run(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.player(0).name, "ANNABCDE");
    EXPECT_EQ(r.player(1).name, "");
    EXPECT_EQ(r.entries(StateNewPlayer), 2);
    EXPECT_EQ(r.lastState(), StateNewGame);
}

// Boxes: Escape is "Нет" (or the only "Ok"), Return "Да"; the digits choose
// players; a disabled button ignores its key as it ignores the stylus.
TEST(Keyboard, BoxesPlayerRowsAndDisabledButtons) {
    e2e::Sandbox box("all_a.txt");
    std::vector<std::pair<int, e2e::Player>> eight;
    for (int k = 0; k < 8; ++k)
        eight.push_back({k, {std::string(1, static_cast<char>('A' + k)), 0, 0}});
    box.writeSettings(e2e::settingsWith(eight, 5));
    Script s;
    s.toMainMenu().key(Escape).key(Escape); // the exit box, "Нет"
    s.key(Return).key('N').key(Escape); // "Нельзя больше создать игрока!", "Ok"
    s.key('1').key(Delete).key(Return); // row 1 chosen and deleted ("Да")
    s.key(Return, 5);                   // "Старт" is disabled now
    const e2e::Result r = box.run(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.entries(StateDialog), 3);
    EXPECT_EQ(r.player(0).name, "");
    EXPECT_EQ(r.player(1).name, "B");
    EXPECT_EQ(r.player(5).name, "F");
    EXPECT_EQ(r.entries(StateQuestion), 0);
    EXPECT_EQ(r.lastState(), StateNewGame);
}

} // namespace
