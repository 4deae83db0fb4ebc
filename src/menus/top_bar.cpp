// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "menus/top_bar.h"

#include "app/quiz_game.h"
#include "menus/player_table.h"

namespace menus {

void toggleSound() {
    PlayerTable& table = playerTable();
    table.soundOn = table.soundOn == 0 ? 1 : 0;
}

void sendToBackground(QuizGame& game) {
    game.speaker.stopMusics();
    game.ShowDesktop(); // the window is minimised
}

bool finishExitQuestion(QuizGame& game) {
    if (game.pendingAction != PendingAction::PendingExit)
        return false;
    const bool leave = messageDialog.dialogResult == 0;
    game.pendingAction = PendingAction::None;
    messageDialog.dialogResult = DialogOpen;
    if (leave)
        game.Close();
    return leave;
}

} // namespace menus
