// PLACEHOLDER screens, to be deleted when the menu screens and the game round
// land: they only let the application link and run. Weak, so that the real
// definitions win wherever both are linked.

#include <cstdio>

#include "app/quiz_game.h"

__attribute__((weak)) void QuizGame::menuFrame(Canvas& canvas, int32_t mode) {
    if (mode <= 1) {
        drawBackdrop(canvas);
    } else {
        canvas.SetOpacity(255);
        canvas.Fill(0);
    }
    std::snprintf(textBuffer, sizeof textBuffer, "menu %d", static_cast<int>(mode));
    drawText(canvas, 8, 8, textBuffer, 0xFFFF);
}

__attribute__((weak)) void QuizGame::roundFrame(Canvas& canvas, int32_t phase) {
    canvas.SetOpacity(255);
    canvas.Fill(0);
    std::snprintf(textBuffer, sizeof textBuffer, "round %d", static_cast<int>(phase));
    drawText(canvas, 8, 8, textBuffer, 0xFFFF);
}

__attribute__((weak)) void QuizGame::startGame() { appState = AppState::RoundQuestion; }
