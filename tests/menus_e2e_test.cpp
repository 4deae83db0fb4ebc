// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The menu screens and the players, driven through the real program's
// scripted runner; the settings file is read back after each run.

#include "e2e_runner.h"

#include <gtest/gtest.h>

namespace {

using e2e::Script;

constexpr int StateMainMenu = 3, StateRecords = 7, StateNewGame = 8, StateNewPlayer = 11,
              StateQuestion = 20, StateDialog = 50, StateMenuFadeIn = 2;
constexpr int SoundAccept = 274;

Script toNewGame() {
    Script s;
    s.toMainMenu().tap(e2e::MenuNewGame);
    return s;
}

// ---- Players -----------------------------------------------------------------

TEST(Players, AnnaIsCreatedPlaysAndIsRememberedAfterARestart) {
    e2e::Sandbox box("all_a.txt");
    Script s = toNewGame();
    s.tap(e2e::NewPlayer).typeName("ANNA").tap(e2e::Start);
    for (int q = 1; q < 7; ++q)
        s.answer(0);
    s.tap(e2e::TakeMoney).tap(e2e::Yes, 3);
    const e2e::Result first = box.run(s);
    ASSERT_EQ(first.exitCode, 0) << first.trace;
    ASSERT_EQ(first.settings.size(), e2e::SettingsSize);

    // The next start reads the table back and writes it out again.
    const e2e::Result second = box.run(Script().toMainMenu().tap(e2e::MenuRecords));
    ASSERT_EQ(second.exitCode, 0) << second.trace;
    EXPECT_EQ(second.player(0).name, "ANNA");
    EXPECT_EQ(second.player(0).winnings, 2000);
    EXPECT_EQ(second.player(0).games, 1);
}

TEST(Players, ANewPlayerGoesToTheFirstFreeSlot) {
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(e2e::settingsWith({{0, {"ANNA", 100, 1}}, {2, {"CLARA", 300, 3}}}));
    const e2e::Result r = box.run(toNewGame().tap(e2e::NewPlayer).typeName("BOB"));
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.player(1).name, "BOB");
    EXPECT_EQ(r.player(1).winnings, 0);
    EXPECT_EQ(r.player(1).games, 0);
    EXPECT_EQ(r.player(2).name, "CLARA");
    EXPECT_EQ(r.settings[12], 1); // BOB is the chosen player
    EXPECT_EQ(r.lastState(), StateNewGame);
}

TEST(Players, DeletingSlotThreeLeavesSlotFourUntouched) {
    e2e::Sandbox box("all_a.txt");
    const std::vector<uint8_t> start = e2e::settingsWith({{0, {"A", 1, 1}},
                                                          {1, {"B", 2, 2}},
                                                          {2, {"C", 3, 3}},
                                                          {3, {"DORA", 4000, 4}},
                                                          {4, {"EVA", 5000, 5}}});
    box.writeSettings(start);
    Script s = toNewGame();
    s.tap(e2e::playerRow(3)).tap(e2e::DeletePlayer).tap(e2e::Yes);
    const e2e::Result r = box.run(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.player(3).name, "");
    EXPECT_EQ(r.player(3).winnings, 0);
    EXPECT_EQ(r.player(3).games, 0);
    EXPECT_EQ(r.settings[12], 0);
    // Slot 4 byte for byte, and the others.
    EXPECT_TRUE(std::equal(start.begin() + 96, start.begin() + 116, r.settings.begin() + 96));
    EXPECT_EQ(r.player(2).name, "C");
}

TEST(Players, NoMeansTheDeletedPlayerStays) {
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(e2e::settingsWith({{0, {"ANNA", 100, 1}}}));
    const e2e::Result r = box.run(toNewGame().tap(e2e::DeletePlayer).tap(e2e::No));
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.player(0).name, "ANNA");
    EXPECT_EQ(r.lastState(), StateNewGame);
}

TEST(Players, ANinthPlayerIsRefusedWithItsBox) {
    e2e::Sandbox box("all_a.txt");
    std::vector<std::pair<int, e2e::Player>> eight;
    for (int k = 0; k < 8; ++k)
        eight.push_back({k, {std::string(1, static_cast<char>('A' + k)), k, k}});
    const std::vector<uint8_t> start = e2e::settingsWith(eight, 5);
    box.writeSettings(start);
    const e2e::Result r = box.run(toNewGame().tap(e2e::NewPlayer).tap(e2e::Ok));
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.entries(StateDialog), 1);
    EXPECT_EQ(r.entries(StateNewPlayer), 0);
    EXPECT_EQ(r.lastState(), StateNewGame);
    EXPECT_EQ(r.settings, start);
}

TEST(Players, TheTenthLetterIsIgnored) {
    e2e::Sandbox box("all_a.txt");
    const e2e::Result r = box.run(toNewGame().tap(e2e::NewPlayer).typeName("ABCDEFGHIJ"));
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.player(0).name, "ABCDEFGHI");
}

TEST(Players, CancelFreesTheSlot) {
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(e2e::settingsWith({{0, {"ANNA", 100, 1}}}));
    Script s = toNewGame();
    s.tap(e2e::NewPlayer);
    for (char c : std::string("ZED"))
        s.tap(e2e::letterKey(c), 1);
    s.tap(e2e::NameCancel);
    const e2e::Result r = box.run(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.player(1).name, "");
    EXPECT_EQ(r.settings[12], 0);
    EXPECT_EQ(r.lastState(), StateNewGame);
}

TEST(Players, StartAndDeleteAreDeadWithoutAPlayer) {
    e2e::Sandbox box("all_a.txt");
    const e2e::Result r = box.run(toNewGame().tap(e2e::Start).tap(e2e::DeletePlayer));
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.entries(StateQuestion), 0);
    EXPECT_EQ(r.entries(StateDialog), 0);
    EXPECT_EQ(r.lastState(), StateNewGame);
    ASSERT_EQ(r.settings.size(), e2e::SettingsSize);
    EXPECT_EQ(r.settings[0], 1); // a first start: sound on, nobody
    EXPECT_EQ(r.player(0).name, "");
}

// ---- The question check of the new-game screen ------------------------------------

struct BankCase {
    const char* name;
    const char* file;
    bool accepted;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const BankCase& c, std::ostream* os) {
    *os << c.name;
}

// Nineteen questions in levels 1 to 14 play: every level holds one.
class QuestionCheck : public ::testing::TestWithParam<BankCase> {};

TEST_P(QuestionCheck, RefusesABankThatCannotPlayAGame) {
    const BankCase& c = GetParam();
    e2e::Sandbox box(c.file);
    box.writeSettings(e2e::settingsWith({{0, {"ANNA", 0, 0}}}));
    const e2e::Result r = box.run(toNewGame().tap(e2e::Ok, 3).tap(e2e::Start));
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    if (c.accepted) {
        EXPECT_EQ(r.entries(StateDialog), 0);
        EXPECT_EQ(r.lastState(), StateQuestion);
    } else {
        EXPECT_EQ(r.entries(StateDialog), 1);
        EXPECT_EQ(r.entries(StateMenuFadeIn), 2);
        EXPECT_EQ(r.entries(StateQuestion), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Banks, QuestionCheck,
                         ::testing::Values(BankCase{"Nineteen", "nineteen.txt", true},
                                           BankCase{"Twenty", "twenty.txt", true},
                                           BankCase{"EmptyLevel15", "no_level_15.txt", false},
                                           BankCase{"NoFile", "", false}),
                         [](const ::testing::TestParamInfo<BankCase>& p) {
                             return std::string(p.param.name);
                         });

// ---- The main menu -------------------------------------------------------------

TEST(MainMenu, ExitNoChangesNothing) {
    e2e::Sandbox box("all_a.txt");
    const std::vector<uint8_t> start = e2e::settingsWith({{0, {"ANNA", 100, 1}}});
    box.writeSettings(start);
    const e2e::Result r = box.run(Script().toMainMenu().tap(e2e::MenuExit).tap(e2e::No));
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.lastState(), StateMainMenu);
    EXPECT_EQ(r.settings, start);
}

TEST(MainMenu, ExitYesSavesAndEnds) {
    e2e::Sandbox box("all_a.txt");
    Script s;
    s.toMainMenu().tap(e2e::MenuSpeaker).tap(e2e::MenuExit).tap(e2e::Yes).frames(30);
    s.tap(e2e::MenuSpeaker);
    const e2e::Result r = box.run(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    ASSERT_EQ(r.settings.size(), e2e::SettingsSize);
    EXPECT_EQ(r.settings[0], 0); // saved as it stood; the second tap never ran
    const std::vector<int> states = r.states();
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[states.size() - 2], StateDialog);
    EXPECT_EQ(states.back(), StateMainMenu);
}

TEST(MainMenu, RecordsPlaysTheCueOnlyWithSoundOn) {
    for (uint8_t soundOn : {0, 1}) {
        e2e::Sandbox box("all_a.txt");
        box.writeSettings(e2e::settingsWith({}, 0, soundOn));
        const e2e::Result r = box.run(Script().toMainMenu().tap(e2e::MenuRecords));
        ASSERT_EQ(r.exitCode, 0) << r.trace;
        EXPECT_EQ(r.lastState(), StateRecords);
        EXPECT_EQ(r.sounds(SoundAccept), soundOn) << int{soundOn};
    }
}

TEST(MainMenu, RulesAndCreditsPlayNoCueAndReturnToTheMenu) {
    e2e::Sandbox box("all_a.txt");
    Script s;
    s.toMainMenu().tap(e2e::MenuRules).tap(e2e::BackOk).frames(15);
    s.tap(e2e::MenuAbout).tap(e2e::BackOk).frames(15);
    const e2e::Result r = box.run(s);
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.sounds(SoundAccept), 0);
    EXPECT_EQ(r.entries(4), 1);
    EXPECT_EQ(r.entries(5), 1);
    EXPECT_EQ(r.lastState(), StateMainMenu);
}

TEST(MainMenu, SpeakerButtonIsSaved) {
    e2e::Sandbox box("all_a.txt");
    const e2e::Result r = box.run(Script().toMainMenu().tap(e2e::MenuSpeaker));
    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.settings[0], 0);
}

} // namespace
