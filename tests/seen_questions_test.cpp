// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The memory of the questions each player has been shown: the hash that
// names a question, the draw among the unseen, and the file it is kept in.

#include "menus/player_table.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "quiz/question_bank.h"
#include "quiz/seen_file.h"
#include "quiz/seen_questions.h"
#include "quiz/seen_store.h"
#include "temp_folder.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using quiz::SeenLevel;
using quiz::SeenMemory;

std::unique_ptr<quiz::QuestionBank> bankOf(const std::string& file) {
    auto bank = std::make_unique<quiz::QuestionBank>();
    bank->loadFromBytes(file);
    return bank;
}

// One level of n questions "Q0".."Qn-1", their right answer A.
std::unique_ptr<quiz::QuestionBank> levelOf(int n, const char* prefix = "Q") {
    std::string file = "[\n";
    for (int i = 0; i < n; ++i) // appended: GCC 12 warns falsely on prefix + to_string
        file.append(prefix).append(std::to_string(i)).append(" A B C D 1\n");
    return bankOf(file);
}

std::unique_ptr<SeenLevel> freshLevel() {
    return std::make_unique<SeenLevel>(); // value-initialised: empty
}

std::vector<uint64_t> hashesOf(const SeenLevel& seen) {
    return {seen.hashes, seen.hashes + seen.count};
}

TEST(QuestionHash, NamesTheTextTheAnswersAndTheRightNumber) {
    // Every field of a question is part of its name; its place is not.
    const auto bank = bankOf("[\nQ A B C D 1\nX A B C D 1\nQ A B C D 1\n"
                             "[\nQ X B C D 1\nQ A X C D 1\nQ A B X D 1\nQ A B C X 1\nQ A B C D 2\n"
                             "QA B C D _ 1\n");
    const quiz::QuestionLevel& one = bank->levels[1];
    const quiz::QuestionLevel& two = bank->levels[2];
    const uint64_t q = quiz::questionHash(one, 0);
    EXPECT_EQ(quiz::questionHash(one, 2), q);
    std::set<uint64_t> all{q, quiz::questionHash(one, 1)};
    for (int i = 0; i < two.questionCount; ++i)
        all.insert(quiz::questionHash(two, i));
    EXPECT_EQ(all.size(), 8u); // the text, each answer, the number, where the tokens part
    // Bytes behind a terminator (a longer text that stood there before) are not.
    quiz::QuestionLevel& edited = bank->levels[1];
    edited.questionText[1][5] = 'Z';
    edited.questionText[1][0] = 'Q';
    edited.questionText[1][1] = '\0';
    EXPECT_EQ(quiz::questionHash(edited, 1), q);
}

// A level of three questions drawn with the numbers r: the questions shown
// and the memory's hashes (as indices of the level) after the last draw.
struct DrawCase {
    const char* name;
    std::vector<int> r;
    std::vector<int> shown;
    std::vector<int> remembered;
};

void PrintTo(const DrawCase& c, std::ostream* os) {
    *os << c.name;
}

class Draw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(Draw, TakesTheKthUnseenAndStartsAgainWhenALevelIsUsedUp) {
    const DrawCase& c = GetParam();
    const auto bank = levelOf(3);
    auto seen = freshLevel();
    std::vector<int> shown;
    for (int r : c.r)
        shown.push_back(quiz::drawUnseen(bank->levels[1], *seen, r));
    EXPECT_EQ(shown, c.shown);
    std::vector<uint64_t> expected;
    for (int i : c.remembered)
        expected.push_back(quiz::questionHash(bank->levels[1], i));
    EXPECT_EQ(hashesOf(*seen), expected);
}

INSTANTIATE_TEST_SUITE_P(
    ThreeQuestions, Draw,
    ::testing::Values(DrawCase{"FirstIsRModN", {7}, {1}, {1}},
                      DrawCase{"SecondSkipsTheSeen", {7, 1}, {1, 2}, {1, 2}},
                      DrawCase{"SecondKZero", {7, 0}, {1, 0}, {1, 0}},
                      // The third is the last unseen whatever r is; the level then starts
                      // again holding only it, so the fourth is one of the other two.
                      DrawCase{"UsedUpStartsAgain", {7, 1, 32767}, {1, 2, 0}, {0}},
                      DrawCase{"AfterTheStartNotTheLastShown", {7, 1, 5, 0}, {1, 2, 0, 1}, {0, 1}},
                      DrawCase{"AfterTheStartKOne", {7, 1, 5, 1}, {1, 2, 0, 2}, {0, 2}},
                      DrawCase{"SecondRound", {0, 0, 0, 0, 0, 0}, {0, 1, 2, 0, 1, 0}, {1, 0}}),
    [](const ::testing::TestParamInfo<DrawCase>& p) { return std::string(p.param.name); });

TEST(Draw, AFreshMemoryDrawsWhatADrawWithoutMemoryDraws) {
    for (int n = 1; n <= 9; ++n) {
        const auto bank = levelOf(n);
        for (int r = 0; r <= platform::RandomMax; r += 97) {
            auto seen = freshLevel();
            ASSERT_EQ(quiz::drawUnseen(bank->levels[1], *seen, r), r % n) << n << " " << r;
        }
    }
}

TEST(Draw, NoRepeatUntilTheLevelIsUsedUp) {
    // Against a model of the rule, with the game's generator.
    for (int n : {1, 2, 5, 17}) {
        const auto bank = levelOf(n);
        auto seen = freshLevel();
        std::set<int> model;
        platform::SeedRandom(static_cast<uint32_t>(n));
        for (int draw = 0; draw < 20 * n; ++draw) {
            const int i = quiz::drawUnseen(bank->levels[1], *seen, platform::Random());
            ASSERT_TRUE(n == 1 || model.count(i) == 0) << n << " draw " << draw;
            model.insert(i);
            if (static_cast<int>(model.size()) == n)
                model = {i};
            ASSERT_EQ(seen->count, static_cast<int32_t>(model.size()));
        }
    }
}

TEST(Draw, AnotherFilesQuestionsAreKeptAndMakeRoomWhenTheListIsFull) {
    const auto other = levelOf(2, "Other");
    const auto bank = levelOf(3);
    auto seen = freshLevel();
    const int otherShown = quiz::drawUnseen(other->levels[1], *seen, 0);
    for (int r : {0, 0, 0}) // a whole round of the bank
        (void)quiz::drawUnseen(bank->levels[1], *seen, r);
    ASSERT_EQ(seen->count, 2);
    EXPECT_EQ(seen->hashes[0], quiz::questionHash(other->levels[1], otherShown));
    // Back to the other file: its memory is as it was.
    EXPECT_EQ(quiz::drawUnseen(other->levels[1], *seen, 0), 1 - otherShown);

    // A full list: the oldest hash of another file makes room, none of the bank's.
    auto full = freshLevel();
    full->hashes[0] = quiz::questionHash(bank->levels[1], 0);
    for (int i = 1; i < quiz::SeenCapacity; ++i)
        full->hashes[i] = 1000u + static_cast<uint64_t>(i);
    full->count = quiz::SeenCapacity;
    EXPECT_EQ(quiz::drawUnseen(bank->levels[1], *full, 0), 1);
    ASSERT_EQ(full->count, quiz::SeenCapacity);
    EXPECT_EQ(full->hashes[0], quiz::questionHash(bank->levels[1], 0));
    EXPECT_EQ(full->hashes[1], 1002u);
    EXPECT_EQ(full->hashes[quiz::SeenCapacity - 1], quiz::questionHash(bank->levels[1], 1));
}

TEST(Draw, AMemoryWithNothingUnseenStartsAgainAndAnEmptyLevelGivesZero) {
    const auto bank = levelOf(3);
    auto seen = freshLevel();
    for (int i = 0; i < 3; ++i)
        seen->hashes[i] = quiz::questionHash(bank->levels[1], i);
    seen->hashes[3] = 77; // another file's
    seen->count = 4;
    EXPECT_EQ(quiz::drawUnseen(bank->levels[1], *seen, 4), 1);
    EXPECT_EQ(hashesOf(*seen), (std::vector<uint64_t>{77, quiz::questionHash(bank->levels[1], 1)}));
    EXPECT_EQ(quiz::drawUnseen(bank->levels[2], *seen, 4), 0);

    // A question the file holds twice is seen in both places.
    const auto twice = bankOf("[\nQ A B C D 1\nR A B C D 1\nQ A B C D 1\n");
    auto memory = freshLevel();
    EXPECT_EQ(quiz::drawUnseen(twice->levels[1], *memory, 0), 0);
    EXPECT_EQ(quiz::drawUnseen(twice->levels[1], *memory, 0), 1); // used up: starts again
    EXPECT_EQ(hashesOf(*memory), (std::vector<uint64_t>{quiz::questionHash(twice->levels[1], 1)}));
}

// ---- The file ----------------------------------------------------------

std::unique_ptr<SeenMemory> sampleMemory() {
    auto m = std::make_unique<SeenMemory>();
    std::strcpy(m->players[0].owner, "ANNA");
    m->players[0].levels[0].count = 2;
    m->players[0].levels[0].hashes[0] = 0x0123456789ABCDEFu;
    m->players[0].levels[0].hashes[1] = 42;
    std::strcpy(m->players[7].owner, "ZOEZOEZOE");
    m->players[7].levels[14].count = quiz::SeenCapacity;
    for (int i = 0; i < quiz::SeenCapacity; ++i)
        m->players[7].levels[14].hashes[i] = ~static_cast<uint64_t>(i);
    return m;
}

std::vector<uint8_t> encoded(const SeenMemory& m) {
    std::vector<uint8_t> out(quiz::SeenFileMaxSize);
    out.resize(quiz::encodeSeenMemory(m, out));
    return out;
}

void resum(std::vector<uint8_t>& file) {
    uint64_t hash = 0xCBF29CE484222325u;
    for (size_t i = 0; i + 8 < file.size(); ++i)
        hash = (hash ^ file[i]) * 0x100000001B3u;
    for (size_t i = 0; i < 8; ++i)
        file[file.size() - 8 + i] = static_cast<uint8_t>(hash >> (8 * i));
}

TEST(SeenFile, LayoutAndRoundTrip) {
    auto empty = std::make_unique<SeenMemory>();
    const std::vector<uint8_t> fresh = encoded(*empty);
    ASSERT_EQ(fresh.size(), quiz::SeenFileMinSize);
    EXPECT_EQ(std::string(fresh.begin(), fresh.begin() + 10), std::string("TSLYSEEN\x01\0", 10));

    const auto m = sampleMemory();
    const std::vector<uint8_t> file = encoded(*m);
    ASSERT_EQ(file.size(), quiz::SeenFileMinSize + 8 * (2 + quiz::SeenCapacity));
    // Slot 0: the name, then level 1's count and its hashes, little-endian.
    EXPECT_EQ(std::string(file.begin() + 10, file.begin() + 22),
              std::string("ANNA\0\0\0\0\0\0\0\0", 12));
    EXPECT_EQ(file[22], 2);
    EXPECT_EQ(file[23], 0);
    EXPECT_EQ(file[24], 0xEF);
    EXPECT_EQ(file[31], 0x01);
    EXPECT_EQ(file[32], 42);

    auto back = std::make_unique<SeenMemory>();
    ASSERT_TRUE(quiz::decodeSeenMemory(file, *back));
    EXPECT_EQ(encoded(*back), file);
    EXPECT_EQ(std::memcmp(back.get(), m.get(), sizeof(SeenMemory)), 0);
}

TEST(SeenFile, ReadsTheDocumentedLayoutWrittenByAnotherProgram) {
    // The fuzz seed two_players was written by a few lines of Python from the
    // layout described in seen_file.h, not by this encoder.
    std::ifstream in(std::string(TESSALY_SOURCE_DIR) +
                         "/tests/fuzz/corpus/seen_file_fuzz/two_players",
                     std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    auto m = std::make_unique<SeenMemory>();
    ASSERT_TRUE(quiz::decodeSeenMemory(file, *m));
    EXPECT_STREQ(m->players[0].owner, "ANNA");
    EXPECT_EQ(hashesOf(m->players[0].levels[0]), (std::vector<uint64_t>{1, 2, 3}));
    EXPECT_EQ(hashesOf(m->players[0].levels[14]), (std::vector<uint64_t>{~uint64_t{0}}));
    EXPECT_STREQ(m->players[5].owner, "BORIS");
    EXPECT_EQ(hashesOf(m->players[5].levels[6]), (std::vector<uint64_t>{42}));
    EXPECT_EQ(encoded(*m), file);
}

struct Damage {
    const char* name;
    void (*apply)(std::vector<uint8_t>&);
    bool resummed; // the checksum made to match again: the layout itself is at fault
};

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, IsAFreshMemory) {
    const Damage& d = GetParam();
    std::vector<uint8_t> file = encoded(*sampleMemory());
    d.apply(file);
    if (d.resummed)
        resum(file);
    auto m = sampleMemory();
    EXPECT_FALSE(quiz::decodeSeenMemory(file, *m));
    auto empty = std::make_unique<SeenMemory>();
    EXPECT_EQ(std::memcmp(m.get(), empty.get(), sizeof(SeenMemory)), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedFile,
    ::testing::Values(
        Damage{"Empty", [](std::vector<uint8_t>& f) { f.clear(); }, false},
        Damage{"OneByte", [](std::vector<uint8_t>& f) { f.resize(1); }, false},
        Damage{"Short", [](std::vector<uint8_t>& f) { f.resize(f.size() - 1); }, false},
        Damage{"ShortResummed", [](std::vector<uint8_t>& f) { f.resize(f.size() - 8); }, true},
        Damage{"LongerResummed", [](std::vector<uint8_t>& f) { f.push_back(0); }, true},
        Damage{"AByteFlipped", [](std::vector<uint8_t>& f) { f[200] ^= 4; }, false},
        Damage{"ChecksumFlipped", [](std::vector<uint8_t>& f) { f.back() ^= 1; }, false},
        Damage{"OtherMagic", [](std::vector<uint8_t>& f) { f[0] = 'X'; }, true},
        Damage{"Version2", [](std::vector<uint8_t>& f) { f[8] = 2; }, true},
        Damage{"CountAboveCapacity",
               [](std::vector<uint8_t>& f) {
                   f[22] = 0x59;
                   f[23] = 2;
               },
               true},
        Damage{"NameNotPadded", [](std::vector<uint8_t>& f) { f[20] = 'X'; }, true},
        Damage{"NameWithoutEnd",
               [](std::vector<uint8_t>& f) { std::fill_n(f.begin() + 10, 12, 'A'); }, true},
        Damage{"TheSettingsFile", [](std::vector<uint8_t>& f) { f.assign(228, 0), f[0] = 1; },
               false}),
    [](const ::testing::TestParamInfo<Damage>& p) { return std::string(p.param.name); });

// ---- The process-wide memory --------------------------------------------

class SeenStore : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::SetHomeDir(home.path());
        saved = menus::playerTable();
        menus::PlayerTable& t = menus::playerTable();
        t = menus::freshPlayerTable();
        std::strcpy(t.players[0].name, "ANNA");
        std::strcpy(t.players[2].name, "BORIS");
        platform::SetClock(&clock);
    }
    void TearDown() override {
        platform::SetClock(nullptr);
        menus::playerTable() = saved;
        std::memset(&quiz::seenMemory(), 0, sizeof(SeenMemory));
    }
    [[nodiscard]] std::vector<uint8_t> file() const {
        std::ifstream in(home.path() / "Tessaly_seen.dat", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TempFolder home;
    menus::PlayerTable saved{};
    platform::VirtualClock clock{1000};
};

TEST_F(SeenStore, TheCurrentPlayersDrawsReachTheFileAndComeBack) {
    const auto bank = levelOf(3);
    quiz::loadSeenQuestions(); // no file: fresh
    EXPECT_TRUE(quiz::saveSeenQuestionsIfChanged());
    EXPECT_TRUE(file().empty()); // nothing changed, nothing written
    menus::playerTable().currentPlayer = 2;
    const int first = quiz::pickUnseenQuestion(*bank, 1);
    platform::SeedRandom(1000);
    EXPECT_EQ(first, platform::Random() % 3);
    ASSERT_TRUE(quiz::saveSeenQuestionsIfChanged());
    const std::vector<uint8_t> written = file();
    ASSERT_EQ(written.size(), quiz::SeenFileMinSize + 8);

    quiz::loadSeenQuestions();
    EXPECT_EQ(quiz::seenMemory().players[2].levels[0].count, 1);
    EXPECT_STREQ(quiz::seenMemory().players[2].owner, "BORIS");
    EXPECT_NE(quiz::pickUnseenQuestion(*bank, 1), first); // the same tick, another question

    // Deleting BORIS forgets his questions; the next save writes that.
    quiz::forgetPlayerQuestions(2);
    ASSERT_TRUE(quiz::saveSeenQuestionsIfChanged());
    EXPECT_EQ(file().size(), quiz::SeenFileMinSize);
}

TEST_F(SeenStore, AMemoryOfAnotherPlayerInTheSlotIsForgotten) {
    auto m = sampleMemory(); // slot 0 remembered for ANNA, slot 7 for ZOEZOEZOE
    std::strcpy(m->players[2].owner, "BOB");
    m->players[2].levels[3].count = 1;
    const std::vector<uint8_t> bytes = encoded(*m);
    std::ofstream(home.path() / "Tessaly_seen.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    quiz::loadSeenQuestions();
    const SeenMemory& got = quiz::seenMemory();
    EXPECT_EQ(got.players[0].levels[0].count, 2);  // ANNA's own
    EXPECT_EQ(got.players[2].levels[3].count, 0);  // BOB's, but slot 2 is BORIS now
    EXPECT_EQ(got.players[7].levels[14].count, 0); // a free slot
    ASSERT_TRUE(quiz::saveSeenQuestionsIfChanged());
    EXPECT_EQ(file().size(), quiz::SeenFileMinSize + 2 * 8);
}

} // namespace
