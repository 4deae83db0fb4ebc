// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

// Where the round's screen draws a question and its answers, for the screen
// and for the checker that tells a teacher whether a text fits.
namespace quiz {

// The box of drawTextWrapped for the question.
inline constexpr int32_t QuestionBoxX = 28;
inline constexpr int32_t QuestionBoxY = 153;
inline constexpr int32_t QuestionBoxWidth = 305;
inline constexpr int32_t QuestionBoxHeight = 25;
// The top of the first row of answer buttons, below the question.
inline constexpr int32_t AnswerButtonsTop = 186;
// An answer's label starts 31 pixels into its 143-pixel panel.
inline constexpr int32_t AnswerLabelRoom = 143 - 31;

} // namespace quiz
