// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "menus/menu_common.h"
#include "menus/menu_texts.h"
#include "menus/player_table.h"
#include "platform/build_credits.h"
#include "ui/screen_description.h"

#include <cstdio>

// The screens that only show something: the rules, the credits and the
// records table.

namespace menus {

void rulesFrame(QuizGame& game, Canvas& canvas) {
    drawSubScreenFrame(game, canvas, texts::RulesTitle);
    game.drawText(canvas, 7, 55, texts::RulesText, TitleColor);
    describe::Text(texts::RulesText);
    drawSeparator(game, canvas, 220);
    backButton(game, canvas);
}

void aboutFrame(QuizGame& game, Canvas& canvas) {
    drawSubScreenFrame(game, canvas, texts::AboutTitle);
    game.drawText(canvas, 7, 55, texts::AboutText, TitleColor);
    describe::Text(texts::AboutText);
    game.drawText(canvas, 7, 55 + 10 * texts::AboutTextLines, platform::BuiltOnCredits(),
                  TitleColor);
    describe::Text(platform::BuiltOnCredits());
    drawSeparator(game, canvas, 220);
    backButton(game, canvas);
}

void drawColumnHeads(QuizGame& game, Canvas& canvas) {
    game.drawText(canvas, 110, 50, texts::WinningsHead, LabelColor);
    game.drawText(canvas, 170, 50, texts::GamesHead, LabelColor);
}

void drawPlayerCounters(QuizGame& game, Canvas& canvas, const PlayerRecord& player, int32_t y) {
    char number[16];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(player.totalWinnings));
    game.drawText(canvas, 110, y, number, LabelColor);
    std::snprintf(number, sizeof number, "%d", static_cast<int>(player.gamesPlayed));
    game.drawText(canvas, 170, y, number, LabelColor);
    // The row as its heads read it: "IVAN: Выигрыш 1000, Кво.игр 2".
    describe::TextF("%s: %s %d, %s %d", player.name, texts::WinningsHead,
                    static_cast<int>(player.totalWinnings), texts::GamesHead,
                    static_cast<int>(player.gamesPlayed));
}

void recordsFrame(QuizGame& game, Canvas& canvas) {
    const PlayerTable& table = playerTable();
    drawSubScreenFrame(game, canvas, texts::RecordsTitle);
    drawColumnHeads(game, canvas);
    // Rows keep their slot positions: an empty slot leaves its row blank.
    for (int k = 0; k < PlayerSlots; ++k) {
        if (!slotInUse(table, k))
            continue;
        const int32_t y = 80 + 12 * k;
        drawPlayerCounters(game, canvas, table.players[k], y);
        game.drawText(canvas, 10, y, table.players[k].name, LabelColor);
    }
    drawSeparator(game, canvas, 220);
    backButton(game, canvas);
}

} // namespace menus
