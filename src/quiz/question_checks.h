#pragma once

#include "quiz/question_set.h"
#include "quiz/text_encoding.h"

#include <vector>

// What makes a read set playable, and what a teacher should hear about it.
namespace quiz {

// Where the round's screen draws a question and its answers: the question
// box of drawTextWrapped, the top of the answer buttons below it, and the
// room for an answer's label on its button (the label starts 31 pixels into
// the 143-pixel panel).
inline constexpr int32_t QuestionBoxX = 28;
inline constexpr int32_t QuestionBoxY = 153;
inline constexpr int32_t QuestionBoxWidth = 305;
inline constexpr int32_t QuestionBoxHeight = 25;
inline constexpr int32_t AnswerButtonsTop = 186;
inline constexpr int32_t AnswerLabelRoom = 143 - 31;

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
