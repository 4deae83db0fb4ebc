// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "app/quiz_game.h"
#include "menus/menu_common.h"
#include "menus/menu_texts.h"
#include "ui/screen_description.h"

// The menu screens' dispatch and the frame they share.

void QuizGame::menuFrame(Canvas& canvas, int32_t mode) {
    switch (mode) {
    case 0:
        menus::fadeInFrame(*this, canvas);
        break;
    case 1:
        menus::mainMenuFrame(*this, canvas);
        break;
    case 4:
        menus::rulesFrame(*this, canvas);
        break;
    case 5:
        menus::aboutFrame(*this, canvas);
        break;
    case 7:
        menus::recordsFrame(*this, canvas);
        break;
    case 8:
        menus::newGameFrame(*this, canvas);
        break;
    case 11:
        menus::newPlayerFrame(*this, canvas);
        break;
    default:
        break; // no other mode draws anything
    }
}

namespace menus {

void drawSubScreenFrame(QuizGame& game, Canvas& canvas, const char* title) {
    canvas.SetOpacity(255);
    canvas.Fill(0);
    canvas.Put(0, 5, *game.picSheet, sheet::TitlePanel);
    game.drawTextShadowed(canvas, 110, 20, title, 0x0000, TitleColor);
    describe::Title(title);
}

void drawSeparator(QuizGame& game, Canvas& canvas, int32_t y) {
    canvas.Put(0, y, *game.picSheet, sheet::Separator);
}

void backButton(QuizGame& game, Canvas& canvas) {
    if (game.textButton(canvas, 180, 211, texts::BackButton, LabelColor, PressedColor,
                        {keys::Escape, keys::Return})) {
        game.animCounter = ReturnFadeStart;
        game.appState = AppState::MenuFadeIn;
    }
}

void openMenuBox(QuizGame& game, PendingAction action, const char* text, int32_t kind) {
    if (game.appState == AppState::DialogShown)
        return;
    game.pendingAction = action;
    game.openDialog(15, 80, text, 0xFFFF, kind);
}

} // namespace menus
