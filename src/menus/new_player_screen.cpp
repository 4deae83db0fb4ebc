// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "menus/menu_common.h"
#include "menus/menu_texts.h"
#include "menus/player_table.h"
#include "ui/screen_description.h"

#include <cstdio>
#include <cstring>

// The name entry of a new player: 26 keys typing straight into the name
// of the slot `currentPlayer`, which was free on entry.

namespace menus {

namespace {

constexpr int KeyCount = 26;
constexpr int KeysPerRow = 13;
constexpr int32_t EraseKeyX = 12 + 23 * (KeysPerRow - 1); // under "Z"
constexpr int32_t EraseKeyY = 160;

} // namespace

void newPlayerFrame(QuizGame& game, Canvas& canvas) {
    PlayerTable& table = playerTable();
    char* name = table.players[table.currentPlayer % PlayerSlots].name;
    drawSubScreenFrame(game, canvas, texts::NewPlayerTitle);

    for (int k = 0; k < KeyCount; ++k) {
        game.textBuffer[0] = static_cast<char>('A' + k);
        game.textBuffer[1] = '\0';
        game.keyButton(canvas, 12 + 23 * (k % KeysPerRow), 100 + 30 * (k / KeysPerRow),
                       game.textBuffer, LabelColor, name, MaxNameLength,
                       {keys::Letter(static_cast<char>('A' + k))});
    }
    // The key that takes back the last letter, under the last key of the
    // keyboard, and Backspace.
    game.eraseKeyButton(canvas, EraseKeyX, EraseKeyY, texts::EraseKey, LabelColor, name,
                        {keys::Backspace});
    std::snprintf(game.textBuffer, sizeof game.textBuffer, texts::NameLineFormat, name);
    game.drawText(canvas, 50, 80, game.textBuffer, LabelColor);
    describe::Text(game.textBuffer);

    drawSeparator(game, canvas, 200);
    if (game.textButton(canvas, 10, 191, texts::CancelButton, LabelColor, PressedColor,
                        {keys::Escape})) {
        game.animCounter = ReturnFadeStart;
        game.appState = AppState::NewGameScreen;
        std::memset(name, 0, NameSize); // the slot is free again
        table.currentPlayer = 0;
        endNameEntry();
    }
    if (game.textButton(canvas, 180, 191, texts::BackButton, LabelColor, PressedColor,
                        {keys::Return})) {
        game.animCounter = ReturnFadeStart;
        game.appState = AppState::NewGameScreen;
        endNameEntry(); // the player exists from now on
    }
}

} // namespace menus
