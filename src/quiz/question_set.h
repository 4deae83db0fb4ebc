// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "quiz/question_bank.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A question file or spreadsheet as read for a teacher: every question with
// the line it came from, and every problem found in it. The game plays a set
// only when it has no error.
namespace quiz {

enum class Severity { Error, Warning }; // the game cannot play it / it plays, but...

struct Problem {
    Severity severity;
    int32_t line;     // from 1; 0 when the problem is the whole file's
    int32_t column;   // from 1 (a character of the line, or a spreadsheet's column); 0 for none
    std::string text; // UTF-8, in Russian, as a teacher reads it
};

struct SetQuestion {
    int32_t level; // 0 (before the first marker) to 16 (beyond the 15th)
    int32_t line;
    std::string question;             // Windows-1251, '_' for a blank, as the bank stores it
    std::string answers[AnswerCount]; // the same
    int32_t right;                    // 1 to 4
};

enum class SetFormat { QuestionFile, Spreadsheet };

struct QuestionSet {
    SetFormat format = SetFormat::QuestionFile;
    char separator = 0; // a spreadsheet's: ',', ';' or '\t'
    std::vector<SetQuestion> questions;
    std::vector<Problem> problems;          // in the order of the file
    int32_t markers = 0;                    // a question file's level markers
    int32_t markerLine[LastLevel + 1] = {}; // the line of the marker of each level 1 to 15
    int32_t lastLine = 0;                   // the line the file ends on
    bool refused[LastLevel + 1] = {};       // a level lost a question to an error

    [[nodiscard]] int errorCount() const;
    [[nodiscard]] int warningCount() const;
    [[nodiscard]] bool plays() const { return errorCount() == 0; }
    // The questions of one level that the game keeps (at most 300).
    [[nodiscard]] int levelCount(int level) const;
};

// Reads a question file (Windows-1251, UTF-8, UTF-16: text_encoding.h) or a
// spreadsheet saved as CSV or TSV, and checks it: question_checks.h.
[[nodiscard]] QuestionSet ReadQuestionSet(std::string_view bytes);

// What the readers share.
namespace set_text {
// UTF-8 of Windows-1251 text.
void AppendUtf8(std::string& out, std::string_view windows1251);
// «text» in UTF-8, cut to a readable length.
[[nodiscard]] std::string Quoted(std::string_view windows1251);
void Add(QuestionSet& set, Severity severity, int32_t line, int32_t column, std::string text);
} // namespace set_text

} // namespace quiz
