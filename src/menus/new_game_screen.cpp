// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "menus/menu_common.h"
#include "menus/menu_texts.h"
#include "menus/player_table.h"
#include "quiz/question_bank.h"
#include "quiz/seen_store.h"

// The new-game screen: the packed list of players, deleting and creating
// players, and the start of a game.

namespace menus {

namespace {

// A game asks one question of every level from 1 to 15: a bank with an empty
// level cannot start one. A set of one question a level plays (a teacher's
// fifteen questions); the count of levels 1 to 14 is kept for the screen.
bool bankUsable(QuizGame& game) {
    game.questionTotal = quiz::levelTotal(1, 14);
    return quiz::questionBank().firstEmptyLevel() == 0;
}

void playerList(QuizGame& game, Canvas& canvas) {
    PlayerTable& table = playerTable();
    int32_t y = 80;
    int32_t row = 0;
    for (int k = 0; k < PlayerSlots; ++k) {
        if (!slotInUse(table, k))
            continue;
        drawPlayerCounters(game, canvas, table.players[k], y);
        // The digits 1 to 8 choose the rows as listed.
        game.radioRow(canvas, 10, y, table.players[k].name, LabelColor, table.currentPlayer,
                      static_cast<uint8_t>(k), {keys::Digit(row + 1)});
        y += 12;
        ++row;
    }
}

// The lower row: deleting the chosen player and creating a new one.
void playerButtons(QuizGame& game, Canvas& canvas, int32_t playerColor) {
    PlayerTable& table = playerTable();
    if (game.pendingAction == PendingAction::PendingDeletePlayer) {
        if (messageDialog.dialogResult == 0) {
            quiz::forgetPlayerQuestions(table.currentPlayer);
            deleteCurrentPlayer(table);
        }
        game.pendingAction = PendingAction::None;
        messageDialog.dialogResult = DialogOpen;
    }
    drawSeparator(game, canvas, 190);
    if (game.textButton(canvas, 10, 181, texts::DeleteButton, playerColor, PressedColor,
                        {keys::Delete}))
        openMenuBox(game, PendingAction::PendingDeletePlayer, texts::DeleteQuestion, DialogYesNo);
    if (game.textButton(canvas, 180, 181, texts::NewPlayerButton, LabelColor, PressedColor,
                        {keys::Letter('N')})) {
        const uint8_t chosen = table.currentPlayer;
        if (createPlayer(table)) {
            // The slot was free; whatever it remembered is not the new player's.
            quiz::forgetPlayerQuestions(table.currentPlayer);
            beginNameEntry(chosen); // the player counts from "Ок"
            game.appState = AppState::NewPlayerScreen;
        } else {
            openMenuBox(game, PendingAction::None, texts::NoFreeSlot, DialogInfo);
        }
        game.pendingAction = PendingAction::None;
    }
}

} // namespace

void newGameFrame(QuizGame& game, Canvas& canvas) {
    const PlayerTable& table = playerTable();
    drawSubScreenFrame(game, canvas, texts::NewGameTitle);
    drawColumnHeads(game, canvas);
    // "Старт" and "Удалть" are live only while the chosen slot holds a player.
    const int32_t playerColor = slotInUse(table, table.currentPlayer) ? LabelColor : DisabledColor;
    playerList(game, canvas);
    drawSeparator(game, canvas, 215);
    if (game.textButton(canvas, 10, 206, texts::CancelButton, LabelColor, PressedColor,
                        {keys::Escape})) {
        game.animCounter = ReturnFadeStart;
        game.appState = AppState::MenuFadeIn;
    }

    const bool usable = bankUsable(game);
    if (game.pendingAction == PendingAction::PendingNoQuestions) {
        game.pendingAction = PendingAction::None;
        messageDialog.dialogResult = DialogOpen;
        game.animCounter = ReturnFadeStart;
        game.appState = AppState::MenuFadeIn;
        return;
    }
    if (!usable)
        openMenuBox(game, PendingAction::PendingNoQuestions, texts::NoQuestions, DialogInfo);

    if (game.textButton(canvas, 180, 206, texts::StartButton, playerColor, PressedColor,
                        {keys::Return}) &&
        usable && game.appState != AppState::DialogShown) {
        game.startGame();
        game.animCounter = ReturnFadeStart;
    }
    playerButtons(game, canvas, playerColor);
}

} // namespace menus
