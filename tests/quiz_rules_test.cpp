// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "platform/random.h"
#include "quiz/lifeline_rules.h"
#include "quiz/prize_ladder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Hands out a fixed list of "random" numbers and counts how many were used.
struct Sequence {
    // at() throws when a rule draws more numbers than the test listed, so a surplus draw fails the
    // test instead of reading past the end.
    std::vector<int> values;
    size_t next = 0;
    int operator()() { return values.at(next++); }
};

// The process's generator, seeded as the lifelines seed it.
struct Lcg {
    // The state lives in the platform, not in this object: making an Lcg restarts the one
    // generator, so two of them cannot run side by side.
    explicit Lcg(uint32_t seed) { platform::SeedRandom(seed); }
    int operator()() const { return platform::Random(); }
};

} // namespace

TEST(PrizeLadder, AmountsAndLabelsOfEveryRung) {
    const int32_t amounts[15] = {100,   200,   300,   500,    1000,   2000,   4000,   8000,
                                 16000, 32000, 64000, 125000, 250000, 500000, 1000000};
    const char* labels[15] = {"100",    "200",     "300",     "500",     "1.000",
                              "2.000",  "4.000",   "8.000",   "16.000",  "32.000",
                              "64.000", "125.000", "250.000", "500.000", "1000000"};
    for (int rung = 1; rung <= 15; ++rung) {
        EXPECT_EQ(quiz::prizeAmount(rung), amounts[rung - 1]) << rung;
        EXPECT_STREQ(quiz::prizeLabel(rung), labels[rung - 1]) << rung;
        // Strictly less, because the size has to leave room for the terminating zero.
        EXPECT_LT(std::strlen(quiz::prizeLabel(rung)), size_t{quiz::PrizeLabelSize});
        EXPECT_EQ(quiz::isMilestoneRung(rung), rung == 5 || rung == 10 || rung == 15) << rung;
    }
    // Rungs run from 1 to 15; their neighbours 0 and 16 must give no money.
    EXPECT_EQ(quiz::prizeAmount(0), 0);
    EXPECT_EQ(quiz::prizeAmount(16), 0);
    EXPECT_STREQ(quiz::prizeLabel(16), "");
}

TEST(PrizeLadder, WhatAGameEndsWith) {
    struct Case {
        int32_t wrongAnswer; // kept by a wrong answer at this question
        int32_t taken;       // taken with the money at this question
    };
    // Entry 0 is a filler, so that the question number is the index. The money taken is the prize
    // of the question before: 4000 at question 8, where a wrong answer keeps 1000.
    const Case atQuestion[16] = {{},
                                 {0, 0},
                                 {0, 100},
                                 {0, 200},
                                 {0, 300},
                                 {0, 500},
                                 {1000, 1000},
                                 {1000, 2000},
                                 {1000, 4000},
                                 {1000, 8000},
                                 {1000, 16000},
                                 {32000, 32000},
                                 {32000, 64000},
                                 {32000, 125000},
                                 {32000, 250000},
                                 {32000, 500000}};
    // Banking along a whole game: only the milestones change the sum.
    int32_t banked = 0;
    for (int32_t level = 1; level <= 15; ++level) {
        // Both checks come before the banking, as the table holds what applies while the question
        // is still open. Level 5 is compared with 0, then banks 1000, which is first compared at
        // level 6.
        EXPECT_EQ(banked, atQuestion[level].wrongAnswer) << level;
        EXPECT_EQ(quiz::moneyTaken(level, banked), atQuestion[level].taken) << level;
        banked = quiz::bankedAfterRightAnswer(level, banked);
    }
    EXPECT_EQ(banked, 1000000);
}

TEST(FiftyFifty, RemovesTheFirstTwoWrongAnswersDrawn) {
    // right answer C (3): draws 2 (C, skipped), 4 (A), 8 (A again), 5 (B).
    uint8_t removed[4] = {0, 0, 0, 0};
    // 99 is a spare: a rule that went on drawing after the second removal would leave next at 5,
    // not 4.
    Sequence draw{{2, 4, 8, 5, 99}};
    quiz::removeTwoWrongAnswers(3, removed, draw);
    const uint8_t expected[4] = {1, 1, 0, 0};
    EXPECT_EQ(0, std::memcmp(removed, expected, 4));
    EXPECT_EQ(draw.next, 4u);
}

TEST(FiftyFifty, AlwaysLeavesTheRightAnswerAndOneWrong) {
    for (uint32_t seed = 0; seed < 2000; ++seed) {
        for (int32_t right = 1; right <= 4; ++right) {
            uint8_t removed[4] = {0, 0, 0, 0};
            // The temporary reseeds the generator, so all four right answers of a seed start from
            // the same numbers.
            quiz::removeTwoWrongAnswers(right, removed, Lcg{seed});
            EXPECT_EQ(removed[right - 1], 0);
            EXPECT_EQ(removed[0] + removed[1] + removed[2] + removed[3], 2);
        }
    }
}

TEST(PhoneFriend, AdvisesTheRightAnswerInNinetyChancesOfAHundred) {
    const uint8_t none[4] = {0, 0, 0, 0};
    const uint8_t afterFifty[4] = {1, 0, 0, 1}; // B right, C shown
    struct Case {
        std::vector<int> draws;
        const uint8_t (&removed)[4];
        int32_t advice;
    };
    // The right answer passed below is 2 (B), which is 1 as advice. The first draw counts modulo
    // 100: 189 gives 89, under 90, and B is named at once. 199 gives 99, and numbers are then
    // drawn until one hits an answer still shown.
    const Case cases[] = {
        {{0}, none, 1},                  // t = 0: right
        {{189}, none, 1},                // t = 89: still right
        {{90, 3}, none, 3},              // t = 90: any answer shown, here D
        {{199, 0, 3, 2}, afterFifty, 2}, // A and D are gone: C
        {{99, 1}, afterFifty, 1},        // the right one can come out of the draw too
    };
    for (const Case& c : cases) {
        Sequence draw{c.draws};
        EXPECT_EQ(quiz::friendAdvice(2, c.removed, draw), c.advice);
        EXPECT_EQ(draw.next, c.draws.size());
    }
}

TEST(PhoneFriend, NeverNamesARemovedAnswer) {
    const uint8_t removed[4] = {0, 1, 1, 0}; // A right, D shown
    for (uint32_t seed = 0; seed < 5000; ++seed) {
        const int32_t advice = quiz::friendAdvice(1, removed, Lcg{seed});
        EXPECT_TRUE(advice == 0 || advice == 3) << seed;
    }
}

TEST(AudienceOpinion, ExactValuesForAGivenDraw) {
    // Question 4: b = 6. Right answer B; A draws 13 (6 + 2), C is removed and
    // draws 5 (2), D draws 10 (6 + 10). B gets 100 - 8 - 2 - 16.
    const uint8_t removed[4] = {0, 0, 1, 0};
    int32_t percent[4] = {};
    // The draws are used in the order A, C, D; the right answer takes none and gets the remainder,
    // 74. 13 modulo 11 gives A its 2 above the base, and 5 modulo 3 gives C its 2.
    Sequence draw{{13, 5, 10}};
    quiz::audiencePercentages(4, 2, removed, percent, draw);
    const int32_t expected[4] = {8, 74, 2, 16};
    EXPECT_EQ(0, std::memcmp(percent, expected, sizeof percent));
}

TEST(AudienceOpinion, RangesAndSumOverManySeeds) {
    struct Case {
        int32_t level;
        bool fiftyFiftyUsed;
        int32_t rightLow, rightHigh; // the right answer's range
    };
    // The bounds follow from the other answers' shares. Level 15 has base 22, so three wrong
    // answers take 66 to 96 and leave 4 to 34. After the fifty-fifty one wrong answer takes 22 to
    // 32 and the two removed ones 0 to 4 together, which leaves 64 to 78.
    const Case cases[] = {{1, false, 67, 97},
                          {15, false, 4, 34},
                          {8, false, 34, 64},
                          {1, true, 85, 99},
                          {15, true, 64, 78}};
    for (const Case& c : cases) {
        const int32_t base = c.level + c.level / 2;
        for (uint32_t seed = 0; seed < 3000; ++seed) {
            for (int32_t right = 1; right <= 4; ++right) {
                uint8_t removed[4] = {0, 0, 0, 0};
                Lcg rng{seed * 7u + 1u};
                if (c.fiftyFiftyUsed)
                    quiz::removeTwoWrongAnswers(right, removed, rng);
                // -1 lies outside the ranges allowed below, so an entry left unwritten is caught.
                int32_t percent[4] = {-1, -1, -1, -1};
                quiz::audiencePercentages(c.level, right, removed, percent, rng);
                EXPECT_EQ(percent[0] + percent[1] + percent[2] + percent[3], 100);
                for (int i = 0; i < 4; ++i) {
                    if (i + 1 == right) {
                        EXPECT_GE(percent[i], c.rightLow);
                        EXPECT_LE(percent[i], c.rightHigh);
                    } else if (removed[i]) {
                        EXPECT_GE(percent[i], 0);
                        EXPECT_LE(percent[i], 2);
                    } else {
                        EXPECT_GE(percent[i], base);
                        EXPECT_LE(percent[i], base + 10);
                    }
                }
            }
        }
    }
}

TEST(RightAnswerCue, EvenDrawPlaysThePlainCue) {
    EXPECT_TRUE(quiz::acceptCueIsPlain(0));
    EXPECT_TRUE(quiz::acceptCueIsPlain(32766));
    EXPECT_FALSE(quiz::acceptCueIsPlain(1));
}
