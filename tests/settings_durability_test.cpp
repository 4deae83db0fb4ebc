// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The players' table reaches the disk with every change, not only at exit:
// what the screen has shown survives a killed program, a failing disk is
// reported once and loses nothing already saved, and the system's stop
// signals end the game in order.

#include "background_run.h"
#include "fault_injection.h"
#include "menus/player_table.h"
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using e2e::Script;
namespace fs = std::filesystem;

std::vector<std::string> traceLines(const std::string& trace, const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream in(trace);
    for (std::string l; std::getline(in, l);)
        if (l.rfind(prefix, 0) == 0)
            out.push_back(l);
    return out;
}

// The save lines that come right before the trace line of a frame that drew
// `state` (a frame's saves are traced before its own line).
int savesInFramesOf(const std::string& trace, int state) {
    int n = 0;
    std::istringstream in(trace);
    std::string previous;
    const std::string tail = " state " + std::to_string(state);
    for (std::string l; std::getline(in, l); previous = l) {
        const bool frameOfState = l.rfind("frame ", 0) == 0 && l.size() > tail.size() &&
                                  l.compare(l.size() - tail.size(), tail.size(), tail) == 0;
        n += frameOfState && previous.rfind("save end ", 0) == 0 ? 1 : 0;
    }
    return n;
}

TEST(SaveOnChange, EachChangeWritesOnceAndIdleFramesWriteNothing) {
    Script s;
    s.toMainMenu().frames(300);
    s.tap(e2e::MenuSpeaker).frames(300);                 // 1: the speaker
    s.tap(e2e::MenuNewGame).frames(100);                 // (nothing changes)
    s.tap(e2e::NewPlayer).typeName("ANNA").frames(100);  // 2: a player created with "Ок"
    s.tap(e2e::NewPlayer).typeName("BORIS").frames(100); // 3: another, made current
    s.tap(e2e::playerRow(0)).frames(100);                // 4: ANNA chosen
    s.tap(e2e::DeletePlayer).tap(e2e::Yes).frames(300);  // 5: ANNA deleted, slot 0 current
    // 6: a name begun in slot 0 and cancelled: the slot is free again, and
    // the letters the deleted ANNA left behind its terminator are cleared.
    s.tap(e2e::NewPlayer).tap(e2e::letterKey('X'), 1).tap(e2e::NameCancel).frames(100);
    e2e::Sandbox box("all_a.txt");
    const e2e::Result r = box.run(s); // 7: at exit, as always

    ASSERT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(traceLines(r.trace, "save begin ").size(), 7u) << r.trace;
    EXPECT_EQ(traceLines(r.trace, "save end ").size(), 7u);
    EXPECT_TRUE(traceLines(r.trace, "save failed").empty());
    // The letters typed were never saved on their own: the name entry's
    // only saves are those of the frames that left it ("Ок", "Ок", "Отмена").
    EXPECT_EQ(savesInFramesOf(r.trace, 11), 3);
    ASSERT_EQ(r.settings.size(), e2e::SettingsSize);
    EXPECT_EQ(r.settings[0], 0); // sound off
    EXPECT_EQ(r.player(0).name, "");
    EXPECT_EQ(r.player(1).name, "BORIS");
}

TEST(SaveOnChange, AKilledProgramKeepsTheGameItShowed) {
    e2e::Sandbox box("all_a.txt");
    Script s;
    s.toMainMenu().tap(e2e::MenuNewGame).tap(e2e::NewPlayer).typeName("ANNA");
    s.tap(e2e::Start).answer(0).answer(0).tap(e2e::TakeMoney).tap(e2e::Yes, 3);
    s.frames(10000000); // and it never ends by itself
    e2e::BackgroundRun run(box, s);
    ASSERT_TRUE(run.started());
    // The game is on the disk while the program still runs...
    e2e::Player anna;
    for (int i = 0; i < 1200 && anna.games == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::vector<uint8_t> file = e2e::readFile(box.settingsPath());
        if (file.size() == e2e::SettingsSize)
            anna = e2e::playerIn(file, 0);
    }
    // ...and stays there when it is killed.
    run.signal(SIGKILL);
    ASSERT_NE(run.waitFor(10), -1);
    const std::vector<uint8_t> file = e2e::readFile(box.settingsPath());
    ASSERT_EQ(file.size(), e2e::SettingsSize);
    anna = e2e::playerIn(file, 0);
    EXPECT_EQ(anna.name, "ANNA");
    EXPECT_EQ(anna.games, 1);
    EXPECT_EQ(anna.winnings, 200); // the money taken at question 3
}

TEST(SaveOnChange, AFailingSaveIsReportedOnceAndTheOldFileStaysWhole) {
    e2e::Sandbox box("all_a.txt");
    const std::vector<uint8_t> before = e2e::settingsWith({{0, {"ANNA", 500, 3}}});
    box.writeSettings(before);
    // Every write of a temporary file fails, as on a full disk.
    FaultInjection full("TESSALY_FAULT_WRITE", "Tessaly_def.ini.tmp");
    Script s;
    s.toMainMenu().tap(e2e::MenuSpeaker).tap(e2e::MenuSpeaker).tap(e2e::MenuSpeaker);
    s.tap(e2e::MenuNewGame).tap(e2e::Start).answer(1).tap(e2e::Ok, 3); // a game recorded
    e2e::BackgroundRun run(box, s);
    ASSERT_TRUE(run.started());
    const int status = run.waitFor(120);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The game went on to its end, and the failure was told once.
    EXPECT_EQ(e2e::readFile(box.settingsPath()), before);
    const std::string errors = run.errorText();
    const std::string message = "cannot save the players' records";
    ASSERT_NE(errors.find(message), std::string::npos) << errors;
    EXPECT_EQ(errors.find(message), errors.rfind(message)) << errors;
    EXPECT_GE(traceLines(run.traceText(), "save failed").size(), 4u);
    EXPECT_NE(run.traceText().find("state 8\n"), std::string::npos);
    // Beside the picture (the window's title), once, until a save succeeds.
    EXPECT_EQ(traceLines(run.traceText(), "save problem ").size(), 1u) << run.traceText();
    EXPECT_EQ(traceLines(run.traceText(), "save problem ")[0],
              "save problem Рекорды не сохраняются (диск полон)");
}

TEST(SaveOnChange, WritesOnlyAChangedTableAndReportsAFailingSaveOnce) {
    TempFolder dir;
    const fs::path home = dir.path() / "home", away = dir.path() / "away";
    platform::SetHomeDir(home);
    const fs::path file = home / "Tessaly_def.ini";
    menus::loadSettings(); // no file: the start values, nothing to write
    EXPECT_TRUE(menus::saveSettingsIfChanged());
    EXPECT_FALSE(fs::exists(file));
    menus::playerTable().soundOn = 0;
    EXPECT_TRUE(menus::saveSettingsIfChanged());
    const std::vector<uint8_t> saved = e2e::readFile(file);
    ASSERT_EQ(saved.size(), e2e::SettingsSize);
    EXPECT_EQ(saved[0], 0);

    // The disk refuses (the folder has gone, as a drive taken away): told
    // once, the file stays as it was, the same table is not tried again
    // every frame.
    fs::rename(home, away);
    ::testing::internal::CaptureStderr();
    menus::playerTable().soundOn = 1;
    EXPECT_FALSE(menus::saveSettingsIfChanged());
    EXPECT_TRUE(menus::saveSettingsIfChanged());
    menus::playerTable().currentPlayer = 3;
    EXPECT_FALSE(menus::saveSettingsIfChanged());
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(told.find("cannot save"), told.rfind("cannot save")) << told;
    EXPECT_NE(told.find(file.string()), std::string::npos) << told;
    EXPECT_EQ(e2e::readFile(away / "Tessaly_def.ini"), saved);

    // The disk is back: the next change saves everything; a new failure is told again.
    fs::rename(away, home);
    menus::playerTable().currentPlayer = 2;
    EXPECT_TRUE(menus::saveSettingsIfChanged());
    EXPECT_EQ(e2e::readFile(file)[12], 2);
    EXPECT_EQ(e2e::readFile(file)[0], 1);
    fs::rename(home, away);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(menus::saveSettings());
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot save"), std::string::npos);
    fs::rename(away, home);
}

class StopSignal : public ::testing::TestWithParam<int> {};

TEST_P(StopSignal, EndsTheGameInOrder) {
    e2e::Sandbox box("all_a.txt");
    Script s;
    s.toMainMenu().tap(e2e::MenuSpeaker).frames(10000000);
    e2e::BackgroundRun run(box, s);
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.waitForLine("save end", 60));
    run.signal(GetParam());
    const int status = run.waitFor(30);
    ASSERT_NE(status, -1) << "still running after the signal";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The shutdown ran: its save is the second one.
    EXPECT_EQ(traceLines(run.traceText(), "save end ").size(), 2u);
    const std::vector<uint8_t> file = e2e::readFile(box.settingsPath());
    ASSERT_EQ(file.size(), e2e::SettingsSize);
    EXPECT_EQ(file[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return std::string(param.param == SIGINT    ? "SIGINT"
                                                : param.param == SIGTERM ? "SIGTERM"
                                                                         : "SIGHUP");
                         });

} // namespace
