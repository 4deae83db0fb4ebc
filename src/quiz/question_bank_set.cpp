// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "quiz/question_bank.h"
#include "quiz/question_set.h"

#include <algorithm>
#include <cstring>

namespace quiz {
namespace {

void CopyText(const std::string& text, char* slot, size_t slotSize) {
    const size_t n = std::min(text.size(), slotSize - 1);
    std::memcpy(slot, text.data(), n);
    slot[n] = '\0';
}

} // namespace

void QuestionBank::loadFromSet(const QuestionSet& set) {
    for (QuestionLevel& l : levels)
        l.questionCount = 0;
    if (!set.plays())
        return;
    for (const SetQuestion& q : set.questions) {
        if (q.level < 0 || q.level >= LevelCount || levels[q.level].questionCount >= MaxQuestions)
            continue;
        QuestionLevel& l = levels[q.level];
        const int i = l.questionCount;
        CopyText(q.question, l.questionText[i], QuestionTextSize);
        for (int a = 0; a < AnswerCount; ++a)
            CopyText(q.answers[a], l.answerText[i][a], AnswerTextSize);
        l.rightAnswer[i] = q.right;
        l.questionCount = i + 1;
    }
}

} // namespace quiz
