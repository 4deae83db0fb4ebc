// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The program killed (SIGKILL) at hundreds of instants while it plays games
// and creates and deletes players: the settings file is never torn, never a
// mix, never older than the last save that completed, and holds every game
// whose end the screen had shown before that save.
//
// The trace tells what the killed program had done: "save begin H" and
// "save end H" around each save (flushed at once, with every frame line
// before them), H the hash of the table written.

#include "background_run.h"
#include "quiz/seen_file.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <sstream>

namespace {

using e2e::Script;
namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr int RandomKills = 30, SaveKills = 10; // each run is several times slower
#else
constexpr int RandomKills = 160, SaveKills = 60;
#endif

// Four games by three players, a player created and deleted, the speaker,
// a game abandoned: about 1000 frames and some 27 saves.
Script gamesAndPlayers() {
    Script s;
    s.toMainMenu().tap(e2e::MenuSpeaker).tap(e2e::MenuSpeaker).tap(e2e::MenuNewGame);
    s.tap(e2e::NewPlayer).typeName("ANNA").tap(e2e::Start);
    s.answer(0).answer(0).answer(0).tap(e2e::TakeMoney).tap(e2e::Yes, 3); // 300
    s.tap(e2e::Start).answer(1).tap(e2e::Ok, 3);                          // 0
    s.tap(e2e::NewPlayer).typeName("BORIS").tap(e2e::Start);
    for (int q = 0; q < 5; ++q)
        s.answer(0);
    s.answer(2).tap(e2e::Ok, 3); // 1000
    s.tap(e2e::NewPlayer).typeName("CAT").tap(e2e::DeletePlayer).tap(e2e::Yes);
    s.tap(e2e::playerRow(0)).tap(e2e::Start).answer(0).answer(0).tap(e2e::Home, 30);
    s.tap(e2e::MenuSpeaker).tap(e2e::MenuNewGame).tap(e2e::Start);
    s.answer(3).tap(e2e::Ok, 3).frames(50); // 0
    return s;
}

uint64_t hashOf(const std::vector<uint8_t>& bytes) {
    uint64_t hash = 0xCBF29CE484222325u; // 64-bit FNV-1a, as the trace names tables
    for (uint8_t b : bytes)
        hash = (hash ^ b) * 0x100000001B3u;
    return hash;
}

// What a (killed) program's trace says about its saves and games.
struct TraceStory {
    std::vector<uint64_t> begun, done; // hashes, in order
    int gamesShown = 0;                // round -> new-game screen, shown
    int gamesShownBeforeLastSave = 0;  // of those, before the last "save end"

    explicit TraceStory(const std::string& trace) {
        // A killed program may leave half a line: only whole lines count.
        std::istringstream in(trace.substr(0, trace.rfind('\n') + 1));
        int previousState = -1;
        for (std::string l; std::getline(in, l);) {
            unsigned long long hash = 0;
            int frame = 0, state = 0;
            if (std::sscanf(l.c_str(), "save begin %llx", &hash) == 1) {
                begun.push_back(hash);
            } else if (std::sscanf(l.c_str(), "save end %llx", &hash) == 1) {
                done.push_back(hash);
                gamesShownBeforeLastSave = gamesShown;
            } else if (std::sscanf(l.c_str(), "frame %d state %d", &frame, &state) == 2) {
                const bool fromRound = previousState >= 20 && previousState <= 23;
                gamesShown += fromRound && state == 8 ? 1 : 0;
                previousState = state;
            }
        }
    }
    [[nodiscard]] bool insideSave() const { return begun.size() > done.size(); }
};

size_t savesBegun(const std::string& trace) {
    size_t n = 0;
    for (size_t at = trace.find("save begin"); at != std::string::npos;
         at = trace.find("save begin", at + 1))
        ++n;
    return n;
}

int gamesIn(const std::vector<uint8_t>& file) {
    int games = 0;
    for (int slot = 0; slot < 8; ++slot)
        games += e2e::playerIn(file, slot).games;
    return games;
}

// One run to be killed: its own home folder, and when to kill it.
struct Victim {
    fs::path home;
    double at = 0;        // seconds after its start, or
    size_t afterSave = 0; // as this save begins (counted from 1; 0: by time)
    double offset = 0;    // plus these seconds
    std::unique_ptr<e2e::BackgroundRun> run;
    std::chrono::steady_clock::time_point started, killAt;
};

class KillTest : public ::testing::Test {
  protected:
    // Checks the file left in `home` by a run killed with the trace `story`.
    void checkKilled(const TraceStory& story, const fs::path& home, int kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // The killed run played the same game: its saves are the first of
        // the reference run's, in order.
        ASSERT_LE(story.begun.size(), reference.begun.size());
        ASSERT_TRUE(std::equal(story.begun.begin(), story.begun.end(), reference.begun.begin()));
        ASSERT_TRUE(std::equal(story.done.begin(), story.done.end(), reference.done.begin()));
        ASSERT_GE(story.begun.size(), story.done.size());

        const fs::path settings = home / "Tessaly_def.ini";
        std::error_code error;
        if (!fs::exists(settings, error)) {
            // Before the first save completed, and only then.
            EXPECT_TRUE(story.done.empty());
            return;
        }
        const std::vector<uint8_t> file = e2e::readFile(settings);
        ASSERT_EQ(file.size(), e2e::SettingsSize);
        // The table of the last completed save, or of the one under way:
        // never a mix, never an older one.
        const uint64_t hash = hashOf(file);
        const bool lastDone = !story.done.empty() && hash == story.done.back();
        const bool underWay = story.insideSave() && hash == story.begun.back();
        EXPECT_TRUE(lastDone || underWay)
            << "saves begun " << story.begun.size() << ", done " << story.done.size();
        EXPECT_GE(gamesIn(file), story.gamesShownBeforeLastSave);
        // The questions shown, written beside it in the same way: never torn either.
        const fs::path seen = home / "Tessaly_seen.dat";
        if (fs::exists(seen, error)) {
            auto memory = std::make_unique<quiz::SeenMemory>();
            EXPECT_TRUE(quiz::decodeSeenMemory(e2e::readFile(seen), *memory));
        }
    }

    e2e::Sandbox box{"all_a.txt"};
    TraceStory reference{""};
};

std::chrono::steady_clock::duration Seconds(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

// Runs side by side: a save waits mostly for the disk, not the processor.
constexpr int SideBySide = 6;

TEST_F(KillTest, TheSettingsFileSurvivesAKillAtAnyInstant) {
    const Script script = gamesAndPlayers();
    const fs::path root = box.settingsPath().parent_path().parent_path();
    // The reference: whole runs side by side, as the killed ones will run,
    // to learn how long a run takes then and what it saves. All play alike.
    double runSeconds = 0;
    {
        std::vector<std::unique_ptr<e2e::BackgroundRun>> runs;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < SideBySide; ++i) {
            const fs::path home = root / ("reference" + std::to_string(i));
            fs::create_directories(home);
            runs.push_back(std::make_unique<e2e::BackgroundRun>(home, script,
                                                                "reference" + std::to_string(i)));
            ASSERT_TRUE(runs.back()->started());
        }
        // The mean time to the end.
        for (size_t ended = 0; ended < runs.size();) {
            for (auto& run : runs) {
                if (!run->started())
                    continue; // ended already
                const int status = run->waitFor(0);
                if (status == -1)
                    continue;
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run->errorText();
                runSeconds +=
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                        .count() /
                    SideBySide;
                ++ended;
            }
            ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(300));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        reference = TraceStory(runs.front()->traceText());
        for (auto& run : runs) {
            const TraceStory story(run->traceText());
            ASSERT_EQ(story.done, reference.done);
            ASSERT_EQ(story.gamesShown, reference.gamesShown);
        }
    }
    ASSERT_GE(reference.done.size(), 20u);
    ASSERT_EQ(reference.gamesShown, 4);
    ASSERT_EQ(gamesIn(e2e::readFile(root / "reference0" / "Tessaly_def.ini")), 4);

    // The instants: anywhere in the whole run (start-up included), and as a
    // chosen save begins or a moment later, to land inside the write.
    std::mt19937 random(20261216);
    std::vector<Victim> victims(RandomKills + SaveKills);
    for (size_t i = 0; i < victims.size(); ++i) {
        Victim& v = victims[i];
        if (i < RandomKills)
            v.at = std::uniform_real_distribution<double>(0, runSeconds * 1.05)(random);
        else
            v.afterSave = 1 + random() % reference.begun.size();
        v.offset = v.afterSave > 0 ? (random() % 3000) * 1e-6 : 0;
    }
    std::shuffle(victims.begin(), victims.end(), random);

    int inside = 0, beforeFirstSave = 0, after = 0;
    // A pool of runs side by side: each slot starts the next victim as soon
    // as its last one has been killed and checked.
    std::vector<Victim*> slots(SideBySide, nullptr);
    size_t next = 0, checked = 0;
    while (checked < victims.size()) {
        const auto now = std::chrono::steady_clock::now();
        for (size_t slot = 0; slot < slots.size(); ++slot) {
            Victim*& v = slots[slot];
            if (v == nullptr) {
                if (next == victims.size())
                    continue;
                v = &victims[next++];
                v->home = root / ("home" + std::to_string(slot));
                std::error_code ignored;
                fs::remove_all(v->home, ignored);
                fs::create_directories(v->home);
                v->run = std::make_unique<e2e::BackgroundRun>(v->home, script,
                                                              "killed" + std::to_string(slot));
                ASSERT_TRUE(v->run->started());
                v->started = std::chrono::steady_clock::now();
                v->killAt = v->started + Seconds(v->at + v->offset);
                continue;
            }
            if (v->afterSave > 0 && savesBegun(v->run->traceText()) >= v->afterSave) {
                v->afterSave = 0; // from now on by time: the offset
                v->killAt = now + Seconds(v->offset);
            }
            const bool due = v->afterSave == 0 && now >= v->killAt;
            if (!due && now - v->started < std::chrono::seconds(120))
                continue;
            v->run->signal(SIGKILL);
            ASSERT_NE(v->run->waitFor(30), -1);
            const TraceStory story(v->run->traceText());
            inside += story.insideSave() ? 1 : 0;
            beforeFirstSave += story.begun.empty() ? 1 : 0;
            after += story.done.size() == reference.done.size() ? 1 : 0;
            checkKilled(story, v->home, static_cast<int>(v - victims.data()));
            v->run.reset();
            v = nullptr;
            ++checked;
            if (HasFatalFailure())
                return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::printf("%zu kills over a run of %.2f s and %zu saves: %d inside a save, %d before the "
                "first, %d after the last\n",
                victims.size(), runSeconds, reference.done.size(), inside, beforeFirstSave, after);
    // Kills inside a save: dozens where the disk syncs slowly, a few where
    // it is fast; at least one, or the test did not test the save.
    EXPECT_GE(inside, 1);
    EXPECT_GE(beforeFirstSave, 1);
}

} // namespace
