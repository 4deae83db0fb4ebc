// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

// What the menu screens share: colours, picture regions and the common
// frame of the sub-screens. Used by the files of menus/ only.

#include "app/quiz_game.h"
#include "menus/player_table.h"
#include "ui/sheet_regions.h"

#include <cstdint>

namespace menus {

inline constexpr int32_t LabelColor = 0xFFFF;
inline constexpr int32_t TitleColor = 0xFFDF;
inline constexpr int32_t PressedColor = 0x9CDF;
inline constexpr int32_t DisabledColor = 0x632C;
inline constexpr int32_t ReturnFadeStart = 155; // animCounter on every way back to the menu

// Full opacity, black, the title panel and the screen's title.
void drawSubScreenFrame(QuizGame& game, Canvas& canvas, const char* title);
// The separator line across the screen at y.
void drawSeparator(QuizGame& game, Canvas& canvas, int32_t y);
// "Ок" at (180, 211): back to the main menu, which unfolds from 155.
void backButton(QuizGame& game, Canvas& canvas);
// Leaves `action` and opens a box at (15, 80) in white, unless a box was
// already opened in this frame (the dialog holds one at a time).
void openMenuBox(QuizGame& game, PendingAction action, const char* text, int32_t kind);

// The column heads and one player's counters of the records and the list.
void drawColumnHeads(QuizGame& game, Canvas& canvas);
void drawPlayerCounters(QuizGame& game, Canvas& canvas, const PlayerRecord& player, int32_t y);

void fadeInFrame(QuizGame& game, Canvas& canvas);
void mainMenuFrame(QuizGame& game, Canvas& canvas);
void rulesFrame(QuizGame& game, Canvas& canvas);
void aboutFrame(QuizGame& game, Canvas& canvas);
void recordsFrame(QuizGame& game, Canvas& canvas);
void newGameFrame(QuizGame& game, Canvas& canvas);
void newPlayerFrame(QuizGame& game, Canvas& canvas);

} // namespace menus
