// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The players' records against what a machine can throw at them: a file
// that cannot be read, one that is not a file, links, a failing sync, a
// second copy of the program, a half-typed name at exit, a huge question
// file; and records carried from one machine to another. The faults are
// injected from outside the real program (tests/fault_shim/).

#include "background_run.h"
#include "fault_injection.h"
#include "menus/records_file.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using e2e::Script;
namespace fs = std::filesystem;

const std::vector<uint8_t> Anna = e2e::settingsWith({{0, {"ANNA", 500, 3}}});

// A run that changes the table several times (the speaker, a game).
Script changes() {
    Script s;
    s.toMainMenu().tap(e2e::MenuSpeaker).tap(e2e::MenuNewGame).tap(e2e::Start);
    s.answer(1).tap(e2e::Ok, 3);
    return s;
}

std::string text(const std::vector<uint8_t>& b) {
    return {b.begin(), b.end()};
}

// F1: a file there but unreadable is never replaced by an empty table.
TEST(RecordsFaults, AFileThatCannotBeReadIsNeverOverwritten) {
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(Anna);
    FaultInjection unreadable("TESSALY_FAULT_READ", "Tessaly_def.ini");
    const e2e::Result r = box.run(changes());
    EXPECT_EQ(r.exitCode, 0) << r.trace;
    EXPECT_EQ(r.settings, Anna);
    EXPECT_EQ(r.trace.find("save begin"), std::string::npos) << r.trace;
    EXPECT_NE(r.trace.find("save refused"), std::string::npos);
    EXPECT_NE(r.trace.find("save problem Рекорды не сохраняются: файл рекордов не читается "
                           "(ошибка диска)"),
              std::string::npos)
        << r.trace;
    EXPECT_NE(r.trace.find("cannot read the players' records"), std::string::npos);
}

// F1, F7: a folder or a FIFO at the settings name is left as it is, and a
// FIFO never holds up the start (nor the stop signals).
TEST(RecordsFaults, SomethingNotAFileAtTheNameIsLeftAloneAndNeverWaitedOn) {
    for (const bool fifo : {true, false}) {
        e2e::Sandbox box("all_a.txt");
        if (fifo)
            ASSERT_EQ(::mkfifo(box.settingsPath().c_str(), 0666), 0);
        else
            fs::create_directories(box.settingsPath() / "inside");
        // The memory of the questions shown belongs to the players of that table: it stays too.
        const std::vector<uint8_t> memory = {'n', 'o', 't', ' ', 'o', 'u', 'r', 's'};
        e2e::writeFile(box.seenPath(), std::string(memory.begin(), memory.end()));
        Script s = changes();
        s.frames(10000000);
        e2e::BackgroundRun run(box, s);
        ASSERT_TRUE(run.started());
        ASSERT_TRUE(run.waitForLine("save refused", 60)) << run.traceText();
        run.signal(SIGTERM);
        const int status = run.waitFor(30);
        ASSERT_NE(status, -1) << "SIGTERM did not end it";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        struct stat info {};
        ASSERT_EQ(::lstat(box.settingsPath().c_str(), &info), 0);
        EXPECT_EQ(fifo ? S_ISFIFO(info.st_mode) : S_ISDIR(info.st_mode), true);
        EXPECT_EQ(run.traceText().find("save begin"), std::string::npos);
        EXPECT_NE(run.traceText().find("(это не обычный файл)"), std::string::npos);
        EXPECT_EQ(e2e::readFile(box.seenPath()), memory);
    }
}

// F6: the link stays a link; the file it names gets the table.
TEST(RecordsFaults, ALinkedSettingsFileStaysLinked) {
    e2e::Sandbox box("all_a.txt");
    const fs::path real = box.settingsPath().parent_path().parent_path() / "synced" / "mine.ini";
    fs::create_directories(real.parent_path());
    e2e::writeFile(real, text(Anna));
    fs::create_symlink("../synced/mine.ini", box.settingsPath());
    const e2e::Result r = box.run(changes());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(fs::is_symlink(box.settingsPath()));
    const std::vector<uint8_t> saved = e2e::readFile(real);
    ASSERT_EQ(saved.size(), e2e::SettingsSize);
    EXPECT_EQ(e2e::playerIn(saved, 0).name, "ANNA");
    EXPECT_EQ(e2e::playerIn(saved, 0).games, 4);
    EXPECT_EQ(saved[0], 0); // the speaker turned off
}

// F3: a folder that cannot be synced is a failed save, told and shown.
TEST(RecordsFaults, AFailingSyncOfTheFolderIsAFailedSave) {
    e2e::Sandbox box("all_a.txt");
    FaultInjection sync("TESSALY_FAULT_FSYNC", "dir");
    const e2e::Result r = box.run(changes());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.trace.find("save end"), std::string::npos) << r.trace;
    EXPECT_NE(r.trace.find("save failed"), std::string::npos);
    EXPECT_NE(r.trace.find("save problem Рекорды не сохраняются (ошибка диска)"),
              std::string::npos);
    EXPECT_NE(r.trace.find("cannot save the players' records"), std::string::npos);
}

// A failed save is shown until one succeeds again.
TEST(RecordsFaults, TheProblemLineGoesWhenASaveSucceedsAgain) {
    e2e::Sandbox box("all_a.txt");
    const fs::path home = box.settingsPath().parent_path();
    const fs::path away = home.parent_path() / "away";
    Script s;
    s.toMainMenu().tap(e2e::MenuSpeaker).frames(10000000);
    // The folder gone while the game runs: the save fails; back: it succeeds.
    e2e::BackgroundRun run(box, s);
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.waitForLine("save end", 60));
    fs::rename(home, away);
    run.signal(SIGTERM); // the exit's save fails
    ASSERT_NE(run.waitFor(30), -1);
    EXPECT_NE(run.traceText().find("save problem Рекорды не сохраняются (нет папки)"),
              std::string::npos)
        << run.traceText();
    fs::rename(away, home);
    const e2e::Result again = box.run(changes());
    EXPECT_EQ(again.trace.find("save problem"), std::string::npos);
}

// F5: a name counts from its "Ок": closed (or stopped) during its entry,
// the game keeps no half-typed player.
TEST(RecordsFaults, ClosingDuringNameEntryCreatesNoPlayer) {
    for (const bool bySignal : {false, true}) {
        e2e::Sandbox box("all_a.txt");
        box.writeSettings(e2e::settingsWith({{0, {"ANNA", 500, 3}}, {1, {"BORIS", 0, 1}}}, 1));
        Script s;
        s.toMainMenu().tap(e2e::MenuNewGame).tap(e2e::NewPlayer);
        for (char c : std::string("HALF"))
            s.tap(e2e::letterKey(c), 1);
        if (bySignal)
            s.frames(10000000);
        e2e::BackgroundRun run(box, s);
        ASSERT_TRUE(run.started());
        if (bySignal) {
            ASSERT_TRUE(run.waitForLine("frame 400 ", 60));
            run.signal(SIGTERM);
        }
        const int status = run.waitFor(60);
        ASSERT_TRUE(WIFEXITED(status)) << bySignal;
        const std::vector<uint8_t> file = e2e::readFile(box.settingsPath());
        ASSERT_EQ(file.size(), e2e::SettingsSize);
        EXPECT_EQ(e2e::playerIn(file, 2).name, "") << bySignal;
        EXPECT_EQ(file[12], 1) << bySignal; // BORIS still chosen
        EXPECT_EQ(e2e::playerIn(file, 1).name, "BORIS");
    }
}

// F2: two copies started together: one plays, the other says so and ends
// without touching the files; the records stay whole.
TEST(RecordsFaults, TwoCopiesAtOnceHaveOneWriter) {
    e2e::Sandbox box("all_a.txt");
    box.writeSettings(Anna);
    Script s = changes();
    s.frames(10000000);
    e2e::BackgroundRun first(box, s, "first"), second(box, s, "second");
    ASSERT_TRUE(first.started() && second.started());
    // One of them ends at once, with exit code 3.
    int ended = -1;
    e2e::BackgroundRun* left = nullptr;
    for (int i = 0; i < 3000 && ended == -1; ++i) {
        for (e2e::BackgroundRun* r : {&first, &second}) {
            const int status = r->waitFor(0);
            if (status != -1) {
                ended = status;
                left = r == &first ? &second : &first;
                EXPECT_NE(r->errorText().find("another copy of Tessaly is running"),
                          std::string::npos);
                EXPECT_TRUE(r->traceText().empty()) << r->traceText();
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == 3);
    ASSERT_TRUE(left->waitForLine("frame 300 ", 60));
    left->signal(SIGTERM);
    ASSERT_NE(left->waitFor(30), -1);
    const std::vector<uint8_t> file = e2e::readFile(box.settingsPath());
    ASSERT_EQ(file.size(), e2e::SettingsSize);
    EXPECT_EQ(e2e::playerIn(file, 0).name, "ANNA");
    // Only the lock file, the table and the memory of the questions shown are left in the
    // folder: no temporary file of either copy.
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(box.settingsPath().parent_path()))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names,
              (std::set<std::string>{"Tessaly.lock", "Tessaly_def.ini", "Tessaly_seen.dat"}));
}

// A killed writer's temporary files go when the next one takes the folder;
// nothing else does, and no link is followed.
TEST(RecordsFaults, WhatAKilledWriterLeftHalfWayGoes) {
    e2e::Sandbox box("all_a.txt");
    const fs::path home = box.settingsPath().parent_path();
    const fs::path victim = home.parent_path() / "victim";
    e2e::writeFile(victim, "mine");
    e2e::writeFile(home / "Tessaly_def.ini.tmp-4242-0", "half");
    e2e::writeFile(home / "Tessaly_seen.dat.tmp-7-3", "half");
    fs::create_symlink(victim, home / "Tessaly_def.ini.tmp-4242-1");
    e2e::writeFile(home / "Tessaly_def.ini.tmp-notes", "kept");
    fs::create_directories(home / "Tessaly_def.ini.tmp-1-1");
    const e2e::Result r = box.run(Script().toMainMenu());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(fs::exists(home / "Tessaly_def.ini.tmp-4242-0"));
    EXPECT_FALSE(fs::exists(home / "Tessaly_seen.dat.tmp-7-3"));
    EXPECT_FALSE(fs::is_symlink(home / "Tessaly_def.ini.tmp-4242-1"));
    EXPECT_EQ(text(e2e::readFile(victim)), "mine");
    EXPECT_TRUE(fs::exists(home / "Tessaly_def.ini.tmp-notes"));
    EXPECT_TRUE(fs::is_directory(home / "Tessaly_def.ini.tmp-1-1"));
}

// make soak: two copies started together on one folder and killed together
// at random moments, again and again. The file is never torn: missing (never
// written) or 228 bytes of a table the game could have written.
TEST(RecordsSoak, TwoCopiesKilledTogetherNeverTearTheFile) {
    const char* rounds = std::getenv("TESSALY_SOAK");
    if (rounds == nullptr)
        GTEST_SKIP() << "make soak runs it (TESSALY_SOAK=ROUNDS)";
    e2e::Sandbox box("all_a.txt");
    std::mt19937 random(7);
    Script s;
    s.toMainMenu();
    for (int i = 0; i < 40; ++i)
        s.tap(e2e::MenuSpeaker);
    s.frames(10000000);
    const int total = std::max(1, std::atoi(rounds));
    for (int round = 0; round < total; ++round) {
        e2e::BackgroundRun first(box, s, "first"), second(box, s, "second");
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 400));
        first.signal(SIGKILL);
        second.signal(SIGKILL);
        ASSERT_NE(first.waitFor(10), -1);
        ASSERT_NE(second.waitFor(10), -1);
        if (!fs::exists(box.settingsPath()))
            continue;
        const std::vector<uint8_t> file = e2e::readFile(box.settingsPath());
        ASSERT_EQ(file.size(), e2e::SettingsSize) << "round " << round;
        std::string reason;
        ASSERT_TRUE(menus::isValidPlayerTableFile(file, reason)) << reason << ", round " << round;
    }
}

// F8: a question file of 200 MB (sparse) is refused unread, with its reason.
TEST(RecordsFaults, AHugeQuestionFileIsRefusedUnread) {
    e2e::Sandbox box("all_a.txt");
    const fs::path big =
        box.settingsPath().parent_path().parent_path() / "program" / "question.txt";
    fs::resize_file(big, 200u << 20);
    Script s;
    s.toMainMenu().tap(e2e::MenuNewGame).frames(50);
    e2e::BackgroundRun run(box, s);
    ASSERT_TRUE(run.started());
    const int status = run.waitFor(60);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(run.errorText().find("200 MB is more than the 16 MB a question file may hold"),
              std::string::npos)
        << run.errorText();
    // Memory stays that of a game without questions, far below the file's size.
    struct rusage usage {};
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
    EXPECT_LT(usage.ru_maxrss, 150L * 1024) << "kB at most";
}

// Records that travel: a valid table (with the memory beside it) becomes the
// home's own byte for byte; anything else is refused and changes nothing.
TEST(RecordsImport, ImportsAValidTableWithItsMemoryAndRefusesTheRest) {
    e2e::Sandbox box("all_a.txt");
    const fs::path root = box.settingsPath().parent_path().parent_path();
    const fs::path from = root / "phone";
    fs::create_directories(from);
    std::vector<uint8_t> exported = e2e::settingsWith({{0, {"ANNA", 500, 3}}, {4, {"OLGA", 7, 1}}});
    exported[200] = 0x5A; // reserved bytes travel as they are
    e2e::writeFile(from / "Tessaly_def.ini", text(exported));
    e2e::writeFile(from / menus::memoryFileName, std::string("\x01\x02opaque\x00", 9));
    const std::string tessaly = std::string("\"") + TESSALY_BINARY + "\" --home \"" +
                                box.settingsPath().parent_path().string() + "\" --import-records ";
    const std::string out = (root / "out.txt").string();
    ASSERT_EQ(std::system((tessaly + "\"" + (from / "Tessaly_def.ini").string() + "\" > \"" + out +
                           "\" 2>&1")
                              .c_str()),
              0);
    EXPECT_EQ(e2e::readFile(box.settingsPath()), exported);
    EXPECT_EQ(text(e2e::readFile(box.settingsPath().parent_path() / menus::memoryFileName)),
              std::string("\x01\x02opaque\x00", 9));
    const std::string told = text(e2e::readFile(out));
    EXPECT_NE(told.find("ANNA"), std::string::npos) << told;
    EXPECT_NE(told.find("OLGA"), std::string::npos) << told;

    struct Bad {
        std::string bytes;
        const char* reason;
    };
    std::string badName = text(exported);
    badName[16 + 2] = '\x07';
    std::string badSlot = text(exported);
    badSlot[12] = 9;
    std::string ghost = text(exported);
    ghost[16 + 20 * 2 + 12] = 1; // counters on a free slot
    const Bad bad[] = {
        {text(exported).substr(0, 100), "100 bytes instead of 228"},
        {text(exported) + "x", "229 bytes instead of 228"},
        {badName, "the name in slot 1 is not a name"},
        {badSlot, "the chosen player's slot is 9"},
        {ghost, "slot 3 has records but no name"},
    };
    for (const Bad& b : bad) {
        e2e::writeFile(root / "bad.ini", b.bytes);
        EXPECT_EQ(
            std::system((tessaly + "\"" + (root / "bad.ini").string() + "\" > \"" + out + "\" 2>&1")
                            .c_str()),
            1 << 8);
        EXPECT_NE(text(e2e::readFile(out)).find(b.reason), std::string::npos)
            << text(e2e::readFile(out));
        EXPECT_EQ(e2e::readFile(box.settingsPath()), exported);
    }
    std::string reason;
    EXPECT_TRUE(menus::isValidPlayerTableFile(exported, reason)) << reason;
}

} // namespace
