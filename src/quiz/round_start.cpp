// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "app/quiz_game.h"
#include "menus/player_table.h"
#include "quiz/question_bank.h"
#include "quiz/round_steps.h"

#include <cstring>

// Starting a game, and recording one that has ended.

void QuizGame::startGame() {
    playCue(CueAccept);
    menus::PlayerTable& table = menus::playerTable();
    std::memset(table.lifelineUsed, 0, sizeof table.lifelineUsed);
    std::memset(table.answerRemoved, 0, sizeof table.answerRemoved);
    table.level = 1;
    table.bankedWinnings = 0;
    table.questionIndex = quiz::pickQuestion(1);
    // Should the player go home before the first answer, the menu's
    // fade-in starts from here.
    animCounter = 155;
    appState = AppState::RoundQuestion;
}

namespace quiz {

void recordGameAndLeave(QuizGame& game, int32_t amount) {
    menus::recordGame(menus::playerTable(), amount);
    leaveEndedGame(game);
}

void leaveEndedGame(QuizGame& game) {
    messageDialog.dialogResult = DialogOpen;
    game.appState = AppState::NewGameScreen;
}

void endGame(QuizGame& game) {
    if (openRoundBox(game, PendingAction::PendingGameOver, game.textBuffer, DialogInfo))
        menus::recordGame(menus::playerTable(), menus::playerTable().bankedWinnings);
}

bool boxOpen(const QuizGame& game) {
    return game.appState == AppState::DialogShown;
}

bool openRoundBox(QuizGame& game, PendingAction action, const char* text, int32_t kind) {
    if (boxOpen(game))
        return false;
    game.pendingAction = action;
    game.openDialog(BoxX, BoxY, text, BoxTextColor, kind);
    return true;
}

} // namespace quiz
