// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The question file loader with any bytes, then every query the game makes
// of the bank, with any levels.

#include "fuzz_check.h"
#include "quiz/question_bank.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

quiz::QuestionBank bank; // 1.8 MB: static, as the game's own

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bank.loadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));

    for (const quiz::QuestionLevel& level : bank.levels) {
        FUZZ_CHECK(level.questionCount >= 0 && level.questionCount <= quiz::MaxQuestions);
        for (int i = 0; i < level.questionCount; ++i) {
            FUZZ_CHECK(level.rightAnswer[i] >= 1 && level.rightAnswer[i] <= quiz::AnswerCount);
            FUZZ_CHECK(memchr(level.questionText[i], 0, quiz::QuestionTextSize) != nullptr);
            for (const char* answer : level.answerText[i])
                FUZZ_CHECK(memchr(answer, 0, quiz::AnswerTextSize) != nullptr);
        }
    }

    // The levels a caller may ask for, in range or not: the first bytes of
    // the input when there are any, and the edges always.
    int32_t asked[] = {-1, 0, 1, 15, 16, INT32_MIN, INT32_MAX, 0};
    if (size >= 4)
        std::memcpy(&asked[7], data, 4);
    for (int32_t level : asked) {
        const int picked = bank.pickQuestion(level);
        const bool usable = level >= quiz::FirstLevel && level <= quiz::LastLevel &&
                            bank.levels[level].questionCount > 0;
        FUZZ_CHECK(picked >= 0 &&
                   (usable ? picked < bank.levels[level].questionCount : picked == 0));
        for (int32_t last : asked) {
            const int total = bank.levelTotal(level, last);
            FUZZ_CHECK(total >= 0 && total <= quiz::LevelCount * quiz::MaxQuestions);
        }
    }
    const int empty = bank.firstEmptyLevel();
    FUZZ_CHECK(empty >= 0 && empty <= quiz::LastLevel);
    return 0;
}
