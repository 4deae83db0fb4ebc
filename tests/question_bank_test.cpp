// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "quiz/question_bank.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {
using quiz::QuestionBank;

const std::string dataDir = std::string(TESSALY_TEST_DATA) + "/questions";

// The caller owns the bank. In a one-line use such as loaded(x)->levelTotal(0, 15) the bank dies
// at the end of that expression, so no reference into it may be kept.
std::unique_ptr<QuestionBank> loaded(const std::string& bytes) {
    auto bank = std::make_unique<QuestionBank>(); // zero-filled like the process-wide one
    bank->loadFromBytes(bytes);
    return bank;
}

// Gives one line of six tokens, such as "Q A B C D 1". The text must hold no white space, or its
// later words would be read as answers; `right` is free text so that a test can pass a bad one.
std::string question(const std::string& text, const std::string& right = "1") {
    return text + " A B C D " + right + "\n";
}

// "Q7" and the like (built with append: GCC 12 warns falsely on "Q" + to_string).
std::string numbered(const char* prefix, int n) {
    std::string text(prefix);
    text.append(std::to_string(n));
    return text;
}

// Whatever the file held: counts within 0..300 and every stored text ends inside its slot.
void expectWellFormed(const QuestionBank& bank) {
    // The count is asserted before it is used as the loop's bound, since a bad count would send
    // the loop outside the slots. A failed ASSERT leaves only this helper, not the test that
    // called it.
    for (const quiz::QuestionLevel& l : bank.levels) {
        ASSERT_GE(l.questionCount, 0);
        ASSERT_LE(l.questionCount, quiz::MaxQuestions);
        for (int i = 0; i < l.questionCount; ++i) {
            // The search covers exactly one slot, so a missing terminator is found without running
            // on into the next slot as strlen would.
            EXPECT_NE(std::memchr(l.questionText[i], 0, quiz::QuestionTextSize), nullptr);
            for (const auto& answer : l.answerText[i])
                EXPECT_NE(std::memchr(answer, 0, quiz::AnswerTextSize), nullptr);
            EXPECT_GE(l.rightAnswer[i], 1);
            EXPECT_LE(l.rightAnswer[i], 4);
        }
    }
}

TEST(Random, IsTheClassicGeneratorOnEveryPlatform) {
    platform::SeedRandom(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int e : expected)
        EXPECT_EQ(platform::Random(), e);
    // The largest 32-bit seed must not push results below zero or above RandomMax.
    platform::SeedRandom(0xFFFFFFFFu);
    for (int i = 0; i < 1000; ++i) {
        const int r = platform::Random();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, platform::RandomMax);
    }
}

TEST(QuestionBank, ReadsMarkersAndTokensInOrder) {
    // This is the bank shared by the whole process; the load replaces whatever an earlier test
    // left in it.
    QuestionBank& bank = quiz::questionBank();
    ASSERT_TRUE(bank.loadFromFile(dataDir + "/reading_rules.txt"));
    const auto& levels = bank.levels;
    // Before the first marker: level 0, never asked.
    EXPECT_EQ(levels[0].questionCount, 1);
    EXPECT_STREQ(levels[0].questionText[0], "Orphan");
    // "[Level_one": the text after "[" has no effect.
    ASSERT_EQ(levels[1].questionCount, 1);
    EXPECT_STREQ(levels[1].questionText[0], "Question_one"); // underscores kept
    EXPECT_STREQ(levels[1].answerText[0][0], "Ans_A");
    EXPECT_STREQ(levels[1].answerText[0][3], "Ans_D");
    EXPECT_EQ(levels[1].rightAnswer[0], 2); // 2 = B
    // A marker right after a marker is a question text.
    ASSERT_EQ(levels[2].questionCount, 1);
    EXPECT_STREQ(levels[2].questionText[0], "[not_a_marker");
    EXPECT_EQ(levels[2].rightAnswer[0], 4);
    // Answers beginning with "[" are answers; trailing white space adds nothing.
    ASSERT_EQ(levels[3].questionCount, 2);
    EXPECT_STREQ(levels[3].answerText[0][1], "[B");
    EXPECT_STREQ(levels[3].questionText[1], "More");
    EXPECT_EQ(levels[3].rightAnswer[1], 3);
    // Levels 1 to 3 hold 1 + 1 + 2 = 4 questions; starting at 0 adds the orphan and gives 5. Level
    // 4 is then the first one without a question.
    EXPECT_EQ(bank.levelTotal(1, 15), 4);
    EXPECT_EQ(bank.levelTotal(0, 15), 5);
    EXPECT_EQ(bank.firstEmptyLevel(), 4);
}

TEST(QuestionBank, MissingFileLeavesEveryLevelEmpty) {
    // The bank starts with one question so that the failed load has something to clear.
    auto bank = loaded("[ Q a b c d 1");
    EXPECT_FALSE(bank->loadFromFile(dataDir + "/no_such_file.txt"));
    EXPECT_EQ(bank->levelTotal(0, 15), 0);
    // Level 0 is empty too, but the search starts at level 1, which leaves 0 free to mean that no
    // level is empty.
    EXPECT_EQ(bank->firstEmptyLevel(), 1);
}

TEST(QuestionBank, LoadQuestionFileReadsTheProgramFolder) {
    // The folder has to be set before the load, which takes no path of its own.
    platform::SetProgramDir(dataDir + "/program");
    quiz::loadQuestionFile();
    // Fifteen questions in total and no empty level together mean exactly one question in each of
    // the 15 levels.
    EXPECT_EQ(quiz::levelTotal(1, 15), 15);
    EXPECT_EQ(quiz::questionBank().firstEmptyLevel(), 0);
    // The text is compared byte for byte, so bytes above 0x7F must come through the load
    // unchanged.
    EXPECT_STREQ(quiz::questionBank().levels[15].questionText[0], "\xC2\xEE\xEF\xF0\xEE\xF1_15");
}

TEST(QuestionBank, TrailingPartialQuestionIsDropped) {
    // Five tokens of the six are not a question. In the next line the first question is whole and
    // only "R a b" is lost; in the last one a closing marker with nothing after it adds nothing.
    EXPECT_EQ(loaded("[ Q a b c d")->levels[1].questionCount, 0);
    EXPECT_EQ(loaded("[ Q a b c d 1 R a b")->levels[1].questionCount, 1);
    EXPECT_EQ(loaded("[ Q a b c d 1\n[\n")->levelTotal(0, 15), 1);
}

TEST(QuestionBank, OverLongTokensAreCutKeepingTheTerminator) {
    struct Case {
        size_t questionLength, answerLength, storedQuestion, storedAnswer;
    };
    // The lengths are the longest that fits, one byte more, and far more. A 300-byte question slot
    // keeps 299 bytes and the terminator, a 20-byte answer slot 19.
    const Case cases[] = {{299, 19, 299, 19}, {300, 20, 299, 19}, {5000, 500, 299, 19}};
    for (const Case& c : cases) {
        const std::string q(c.questionLength, 'Q'), a(c.answerLength, 'a');
        auto bank = loaded("[ " + q + " " + a + " " + a + " " + a + " " + a + " 3 Next x y z w 1");
        const quiz::QuestionLevel& l = bank->levels[1];
        ASSERT_EQ(l.questionCount, 2);
        EXPECT_EQ(std::strlen(l.questionText[0]), c.storedQuestion);
        EXPECT_EQ(std::strlen(l.answerText[0][3]), c.storedAnswer);
        EXPECT_EQ(l.rightAnswer[0], 3);
        EXPECT_STREQ(l.questionText[1], "Next"); // the rest of the token was not taken for another
    }
}

TEST(QuestionBank, RightAnswerMustBeANumberFromOneToFour) {
    struct Case {
        const char* token;
        int stored; // 0: the question is skipped
    };
    // The whole token must be a number: a plus sign or a leading zero is accepted, but "2x" is not
    // cut down to 2. The last token is too large for a 64-bit integer and must be refused, not
    // wrapped into the range.
    const Case cases[] = {{"1", 1},
                          {"4", 4},
                          {"+3", 3},
                          {"02", 2},
                          {"0", 0},
                          {"5", 0},
                          {"-1", 0},
                          {"x", 0},
                          {"2x", 0},
                          {"+", 0},
                          {"99999999999999999999", 0}};
    for (const Case& c : cases) {
        auto bank = loaded("[\n" + question("Q", c.token) + question("Next", "2"));
        const quiz::QuestionLevel& l = bank->levels[1];
        if (c.stored) {
            ASSERT_EQ(l.questionCount, 2) << c.token;
            EXPECT_EQ(l.rightAnswer[0], c.stored) << c.token;
        } else {
            ASSERT_EQ(l.questionCount, 1) << c.token;
            EXPECT_STREQ(l.questionText[0], "Next") << c.token; // reading stays in step
        }
    }
}

TEST(QuestionBank, The301stQuestionOfALevelIsSkipped) {
    std::string file = "[\n";
    // Q0 to Q299 fill the 300 slots and Q300 is one too many. Slot 299 still holding Q299 shows
    // that the extra question did not overwrite the last one, and level 2 shows that the next
    // marker is still seen.
    for (int i = 0; i < 301; ++i)
        file += question(numbered("Q", i));
    file += "[\n" + question("Level_two");
    auto bank = loaded(file);
    EXPECT_EQ(bank->levels[1].questionCount, 300);
    EXPECT_STREQ(bank->levels[1].questionText[299], "Q299");
    EXPECT_EQ(bank->levels[2].questionCount, 1);
    EXPECT_STREQ(bank->levels[2].questionText[0], "Level_two");
}

TEST(QuestionBank, LevelsPastFifteenAreSkipped) {
    std::string file;
    for (int level = 1; level <= 20; ++level)
        file += "[\n" + question(numbered("L", level));
    auto bank = loaded(file);
    EXPECT_EQ(bank->levelTotal(1, 15), 15);
    EXPECT_STREQ(bank->levels[15].questionText[0], "L15");
    // A count of 1 shows that L16 to L20 were dropped and not added to the last level.
    EXPECT_EQ(bank->levels[15].questionCount, 1);
    EXPECT_EQ(bank->firstEmptyLevel(), 0);
}

TEST(QuestionBank, GarbageNeverOverrunsTheStore) {
    std::string binary(200000, '\0');
    // A fixed seed makes the 200000 bytes the same on each run, so a failure can be repeated.
    platform::SeedRandom(7);
    for (char& c : binary)
        c = static_cast<char>(platform::Random() & 0xFF);
    std::string manyMarkers;
    for (int i = 0; i < 1000; ++i)
        manyMarkers += "[ ";
    // The last input has no marker, so it is one valid question for level 0 whose text is far
    // longer than its slot.
    const std::string inputs[] = {"",
                                  " \n\t ",
                                  "[",
                                  "[\n[\n[\n",
                                  manyMarkers,
                                  binary,
                                  std::string(10000, '\0'),
                                  std::string(100000, '1') + " 1 1 1 1 1"};
    for (const std::string& input : inputs) {
        auto bank = loaded(input);
        expectWellFormed(*bank);
    }
    // Markers only: a "[" in the right answer's place skips every question.
    EXPECT_EQ(loaded(manyMarkers)->levelTotal(0, 15), 0);
    // The second "[" is taken as a question text and the input ends before its other five tokens.
    EXPECT_EQ(loaded("[\n[\n[\n")->levelTotal(0, 15), 0);
}

TEST(QuestionBank, NulByteEndsTheStoredTextButNotTheToken) {
    // The length is passed because the constructor would otherwise stop at the first NUL byte; 34
    // counts every byte up to the final "2".
    auto bank = loaded(std::string("[ Ab\0cd A B\0x C D 1 Next a b c d 2", 34));
    const quiz::QuestionLevel& l = bank->levels[1];
    ASSERT_EQ(l.questionCount, 2);
    EXPECT_STREQ(l.questionText[0], "Ab");
    EXPECT_STREQ(l.answerText[0][1], "B");
    EXPECT_STREQ(l.questionText[1], "Next");
}

TEST(QuestionBank, ReloadingReplacesEverything) {
    // The first load is longer in both count and text, so leftovers of either would show after the
    // second.
    auto bank = loaded("[ A_long_first_question a b c d 1 Second a b c d 2");
    bank->loadFromBytes("[ Q a b c d 4");
    EXPECT_EQ(bank->levels[1].questionCount, 1);
    EXPECT_STREQ(bank->levels[1].questionText[0], "Q");
}

TEST(QuestionBank, NewGameCheckCountsLevelsOneToFourteen) {
    for (int total : {19, 20}) {
        std::string file;
        for (int level = 1; level <= 14; ++level) {
            file += "[\n";
            // Level 1 takes what the other 13 levels leave: 19 - 13 = 6 questions or 20 - 13 = 7.
            // The 100 questions of level 15 must not lift the sum over the limit.
            const int here = level == 1 ? total - 13 : 1;
            for (int i = 0; i < here; ++i)
                file += question("Q");
        }
        file += "[\n";
        for (int i = 0; i < 100; ++i)
            file += question("Q15");
        auto bank = loaded(file);
        EXPECT_EQ(bank->levelTotal(1, 14), total);
        EXPECT_EQ(bank->levelTotal(1, 14) >= 20, total == 20);
        EXPECT_EQ(bank->firstEmptyLevel(), 0);
    }
}

TEST(QuestionBank, PickQuestionReseedsFromTheTickCount) {
    platform::VirtualClock clock(12345);
    platform::SetClock(&clock);
    std::string file = "[\n" + question("Only");
    file += "[\n";
    for (int i = 0; i < 7; ++i)
        file += question("Q");
    auto bank = loaded(file);
    for (uint32_t tick : {0u, 1u, 999u, 4000000000u}) {
        clock.Set(tick);
        EXPECT_EQ(bank->pickQuestion(1), 0); // a one-question level always yields 0
        // Repeats by hand what the pick should do: seed with the tick, draw once, take the
        // remainder by the level's 7 questions. The draw here moves the shared generator on, so
        // the picks below match only if each one seeds it again.
        platform::SeedRandom(tick);
        const int expected = platform::Random() % 7;
        EXPECT_EQ(bank->pickQuestion(2), expected);
        EXPECT_EQ(bank->pickQuestion(2), expected); // same tick, same pick: no memory
    }
    // Empty or impossible levels never divide by zero.
    EXPECT_EQ(bank->pickQuestion(3), 0);
    EXPECT_EQ(bank->pickQuestion(0), 0);
    EXPECT_EQ(bank->pickQuestion(16), 0);
    EXPECT_EQ(bank->pickQuestion(-1), 0);
    // The installed clock is a local variable, so it is taken out before it goes out of scope. The
    // checks above are EXPECTs, which don't return early and skip this line.
    platform::SetClock(nullptr);
}

} // namespace
