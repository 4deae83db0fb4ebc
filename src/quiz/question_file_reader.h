// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "quiz/question_set.h"

#include <string_view>

namespace quiz {

// Reads the game's own question file (already Windows-1251) into the set,
// exactly as QuestionBank::loadFromBytes reads it: white-space-separated
// tokens, a token beginning with '[' starts the next level, six tokens a
// question. Adds the problems of its reading: a right answer that is not 1
// to 4, a question cut short by the end of the file, questions before the
// first marker or beyond the 15th level. After a bad right answer it reads
// on from the next line (the set has an error and never plays).
void ReadQuestionFileText(QuestionSet& set, std::string_view text);

// The right answer's number of a question file: the whole token a decimal 1
// to 4 (leading zeros and a '+' allowed, as "%d" reads them); 0 otherwise.
[[nodiscard]] int RightAnswerNumber(std::string_view token);

} // namespace quiz
