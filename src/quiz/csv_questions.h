// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "quiz/question_set.h"

#include <string_view>

// Questions from a spreadsheet saved as CSV or TSV (LibreOffice, Excel,
// Google Sheets): one question a row, the columns level (1 to 15),
// question, answers A to D, and the right answer (1 to 4, or the letter A
// to D, Latin or Cyrillic А to Г); fields may be quoted with "", a quote
// inside doubled; a first row of headings is skipped; plain spaces.
namespace quiz {

// The separator of a spreadsheet (',', ';' or '\t'), or 0 when the text is
// a question file: its first line that is not blank begins with '[', or
// holds fewer than five of any separator outside quotes.
[[nodiscard]] char SpreadsheetSeparator(std::string_view text);

// Reads the rows into the set (text already Windows-1251): the blanks of a
// text become '_', as the question file writes them.
void ReadSpreadsheet(QuestionSet& set, std::string_view text, char separator);

} // namespace quiz
