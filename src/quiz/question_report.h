// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "quiz/question_set.h"

#include <cstdio>
#include <string>
#include <string_view>

// A read set's report as a teacher reads it: the errors (the game cannot
// play the set) and the warnings (it plays, but...) apart, each with its
// line, then a last line that says whether the set plays.
namespace quiz {

// Plain text, UTF-8, for the terminal: "NAME:LINE:COLUMN: ошибка: ..." lines.
[[nodiscard]] std::string FormatReport(const QuestionSet& set, std::string_view name);

// One problem as a line of the report, without the file's name.
[[nodiscard]] std::string ProblemLine(const Problem& problem);

// The report and the questions as JSON (UTF-8) for the page and the editor:
// {"plays", "format", "levels": [15 counts], "errors": [{"line", "column",
// "text"}], "warnings": [...], "questions": [{"level", "line", "question",
// "answers": [4], "right"}]}, the texts with blanks for '_'.
[[nodiscard]] std::string ReportJson(const QuestionSet& set);

// The set as the game's question file in UTF-8: a marker line "[N]" for
// each level 1 to 15, then its questions one a line in the set's order.
[[nodiscard]] std::string QuestionFileUtf8(const QuestionSet& set);

// The start-up's word on a set that does not play: its first errors.
void ReportUnplayable(const QuestionSet& set, const std::string& name, std::FILE* out);

} // namespace quiz
