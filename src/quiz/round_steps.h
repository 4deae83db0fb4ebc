// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

// The steps of the game round's frame, shared by the files of the round
// (round_frame.cpp, round_draw.cpp, lifelines.cpp). They work on the
// QuizGame whose frame is running; nothing here outlives the frame.

#include "app/app_state.h"
#include "app/quiz_game.h"
#include "menus/player_table.h"
#include "quiz/question_bank.h"

#include <cstdint>

namespace quiz {

// Every box of the round stands here, in white; the audience chart higher up.
inline constexpr int32_t BoxX = 15;
inline constexpr int32_t BoxY = 80;
inline constexpr int32_t ChartY = 30;
inline constexpr int32_t BoxTextColor = 0xFFFF;

// Sets the box's result back to "no answer yet" once the round has acted on it.
inline void resetBoxResult() {
    messageDialog.dialogResult = DialogOpen;
}

// The bank level of the question being played, and its right answer (1 to 4).
inline const QuestionLevel& currentLevel() {
    return questionBank().levels[menus::playerTable().level];
}
inline int32_t currentRightAnswer() {
    return currentLevel().rightAnswer[menus::playerTable().questionIndex];
}

// True while a box opened earlier in this frame waits to be shown. The
// dialog holds one box at a time, so nothing else may open one then.
[[nodiscard]] bool boxOpen(const QuizGame& game);

// Leaves `action` behind and opens a box at (15, 80) in white, unless a box
// is already open in this frame: then nothing happens and it returns false.
bool openRoundBox(QuizGame& game, PendingAction action, const char* text, int32_t kind);

// Step 10: carries out a lifeline whose box has been answered.
void finishLifeline(QuizGame& game);
// Step 11: the three lifeline buttons and their confirmation box; dead but
// drawn as always when not live.
void lifelineButtons(QuizGame& game, Canvas& canvas, bool live);

// Steps 12 to 14: ladder, question panel and text, separator lines.
void drawLadder(QuizGame& game, Canvas& canvas);
void drawQuestion(QuizGame& game, Canvas& canvas);
// Step 15 in RoundQuestion: the four answers, live.
void chooseAnswer(QuizGame& game, Canvas& canvas);
// Step 15 in RoundCorrect and RoundWrong: the blinking reveal and its end.
void revealAnswer(QuizGame& game, Canvas& canvas, bool right);

// Adds the game's amount to the current player's record and returns to the
// new-game screen.
void recordGameAndLeave(QuizGame& game, int32_t amount);
// Returns to the new-game screen from a game already recorded.
void leaveEndedGame(QuizGame& game);
// Opens the box that tells how a game ended and records the game at once, so
// that the record reaches the settings file while the box is still showing
// (a window closed or a process killed on that box loses nothing).
void endGame(QuizGame& game);

} // namespace quiz
