// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "quiz/question_set.h"
#include "quiz/round_layout.h"
#include "quiz/text_encoding.h"

#include <vector>

// What makes a read set playable, and what a teacher should hear about it.
namespace quiz {

// A warning for each character that could not be kept (at most a few of each kind).
void ReportEncodingIssues(QuestionSet& set, const std::vector<EncodingIssue>& issues);

// The checks of a whole set, after its reading: a level of 1 to 15 with no
// question (and fewer than 15 levels) is an error; a question that runs
// below its box onto the answers, an answer wider than its button (both
// measured with the game's font and its wrapping), a level of more than
// 300 questions are warnings.
void CheckQuestionSet(QuestionSet& set);

// How many lines drawTextWrapped gives the question in its box, and whether
// they all stand above the answer buttons.
[[nodiscard]] int QuestionLines(std::string_view question, bool& fits);

} // namespace quiz
