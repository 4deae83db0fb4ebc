#include "quiz/question_bank.h"
#include "quiz/question_report.h"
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

constexpr int FirstErrorsTold = 5;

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

void ReportUnplayable(const QuestionSet& set, const std::string& name, std::FILE* out) {
    std::fprintf(out, "tessaly: %s: набор вопросов не играет (ошибок: %d)\n", name.c_str(),
                 set.errorCount());
    int told = 0;
    for (const Problem& p : set.problems) {
        if (p.severity != Severity::Error)
            continue;
        if (told++ == FirstErrorsTold)
            break;
        std::fprintf(out, "tessaly: %s: %s\n", name.c_str(), ProblemLine(p).c_str());
    }
    if (set.errorCount() > FirstErrorsTold)
        std::fprintf(out, "tessaly: все ошибки: tessaly --check-questions FILE\n");
}

} // namespace quiz
