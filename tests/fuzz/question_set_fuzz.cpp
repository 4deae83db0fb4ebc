// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The reader of question files and spreadsheets with any bytes: the set, its
// report (text and JSON), its question file, and the bank filled from it.

#include "fuzz_check.h"
#include "quiz/question_bank.h"
#include "quiz/question_report.h"
#include "quiz/question_set.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

quiz::QuestionBank bank; // 1.8 MB: static, as the game's own

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const quiz::QuestionSet set =
        quiz::ReadQuestionSet(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const quiz::SetQuestion& q : set.questions)
        FUZZ_CHECK(q.right >= 1 && q.right <= quiz::AnswerCount && q.level >= 0 && q.level <= 16);
    for (const quiz::Problem& p : set.problems)
        FUZZ_CHECK(p.line >= 0 && p.column >= 0 && !p.text.empty());
    FUZZ_CHECK(!quiz::FormatReport(set, "f").empty());
    const std::string json = quiz::ReportJson(set);
    FUZZ_CHECK(json.front() == '{' && json.back() == '}');

    bank.loadFromSet(set);
    FUZZ_CHECK(set.plays() == (bank.firstEmptyLevel() == 0));
    for (const quiz::QuestionLevel& level : bank.levels)
        for (int i = 0; i < level.questionCount; ++i)
            FUZZ_CHECK(memchr(level.questionText[i], 0, quiz::QuestionTextSize) != nullptr);

    // A set that plays, written as a question file, reads back with as many
    // questions in each level.
    if (set.plays()) {
        const quiz::QuestionSet again = quiz::ReadQuestionSet(quiz::QuestionFileUtf8(set));
        for (int l = quiz::FirstLevel; l <= quiz::LastLevel; ++l)
            FUZZ_CHECK(again.levelCount(l) == set.levelCount(l));
    }
    return 0;
}
