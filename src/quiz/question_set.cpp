// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "quiz/question_set.h"

#include "quiz/csv_questions.h"
#include "quiz/question_checks.h"
#include "quiz/question_file_reader.h"
#include "quiz/text_encoding.h"

#include <algorithm>

namespace quiz {

int QuestionSet::errorCount() const {
    return static_cast<int>(std::count_if(problems.begin(), problems.end(), [](const Problem& p) {
        return p.severity == Severity::Error;
    }));
}

int QuestionSet::warningCount() const {
    return static_cast<int>(problems.size()) - errorCount();
}

int QuestionSet::levelCount(int level) const {
    const auto n = std::count_if(questions.begin(), questions.end(),
                                 [level](const SetQuestion& q) { return q.level == level; });
    return std::min(static_cast<int>(n), MaxQuestions);
}

QuestionSet ReadQuestionSet(std::string_view bytes) {
    QuestionSet set;
    std::vector<EncodingIssue> issues;
    std::string text(bytes.size(), '\0');
    text.resize(DecodeToWindows1251(bytes.data(), bytes.size(), text.data(), &issues));
    ReportEncodingIssues(set, issues);
    const char separator = SpreadsheetSeparator(text);
    if (separator != 0) {
        set.format = SetFormat::Spreadsheet;
        set.separator = separator;
        ReadSpreadsheet(set, text, separator);
    } else {
        ReadQuestionFileText(set, text);
    }
    CheckQuestionSet(set);
    std::stable_sort(set.problems.begin(), set.problems.end(),
                     [](const Problem& a, const Problem& b) {
                         const int32_t la = a.line == 0 ? INT32_MAX : a.line;
                         const int32_t lb = b.line == 0 ? INT32_MAX : b.line;
                         return la != lb ? la < lb : a.column < b.column;
                     });
    return set;
}

namespace set_text {

void AppendUtf8(std::string& out, std::string_view windows1251) {
    for (const char c : windows1251)
        quiz::AppendUtf8(out, FromWindows1251(static_cast<unsigned char>(c)));
}

std::string Quoted(std::string_view windows1251) {
    constexpr size_t Longest = 40;
    std::string out = "«";
    AppendUtf8(out, windows1251.substr(0, Longest));
    if (windows1251.size() > Longest)
        out += "…";
    out += "»";
    return out;
}

void Add(QuestionSet& set, Severity severity, int32_t line, int32_t column, std::string text) {
    set.problems.push_back(Problem{severity, line, column, std::move(text)});
}

} // namespace set_text

} // namespace quiz
