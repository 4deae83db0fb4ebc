// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "quiz/question_bank.h"
#include "quiz/seen_questions.h"

// The process-wide memory of the questions shown, kept in the file of
// seen_file.h beside the settings file and written with the players' table:
// in the frame of every change, and at exit.
namespace quiz {

[[nodiscard]] SeenMemory& seenMemory();

// Reads the file at start-up, after the players' table: a missing or
// invalid file is a fresh memory, and a slot whose player is not the one the
// memory was written for (or is free) starts empty. Touches nothing else.
void loadSeenQuestions();
// Writes the memory (at exit, and as the page goes away: always), the
// players' names of the table beside it.
bool saveSeenQuestions();
// Writes the memory only when it changed since it was last written or
// tried. A failure is silent: the settings file beside it tells the player
// that the folder cannot be written.
bool saveSeenQuestionsIfChanged();

// Forgets what the player of the slot has seen: a player deleted, or a new
// player taking the slot.
void forgetPlayerQuestions(int slot);

// The draw of pickQuestion for the table's current player: re-seeds from the
// tick count, draws one number and takes the question drawUnseen gives.
[[nodiscard]] int pickUnseenQuestion(const QuestionBank& bank, int level);

} // namespace quiz
