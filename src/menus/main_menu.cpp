// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "menus/menu_common.h"
#include "menus/menu_texts.h"
#include "menus/player_table.h"
#include "menus/top_bar.h"
#include "ui/screen_description.h"
#include "ui/sheet_regions.h"
#include "ui/widget_touch.h"

// The main menu: its panels unfolding, then its buttons.

namespace menus {

namespace {

constexpr int32_t UnfoldedAt = 255;

// The four buttons of the menu, in drawing order, over the four panels.
enum class MenuChoice { Rules, NewGame, About, Records };
struct MenuButton {
    int32_t x, y;
    const char* label;
    Shortcut keys;
    MenuChoice choice;
};
constexpr MenuButton MenuButtons[4] = {
    {10, 171, texts::RulesButton, {keys::Letter('R'), keys::F1}, MenuChoice::Rules},
    {170, 171, texts::NewGameButton, {keys::Return, keys::Letter('N')}, MenuChoice::NewGame},
    {10, 201, texts::AboutButton, {keys::Letter('C')}, MenuChoice::About},
    {170, 201, texts::RecordsButton, {keys::Letter('H')}, MenuChoice::Records},
};

void choose(QuizGame& game, MenuChoice choice) {
    switch (choice) {
    case MenuChoice::Rules:
        game.appState = AppState::RulesScreen;
        break;
    case MenuChoice::NewGame:
        game.playCue(CueAccept);
        game.appState = AppState::NewGameScreen;
        break;
    case MenuChoice::About:
        game.appState = AppState::AboutScreen;
        break;
    case MenuChoice::Records:
        game.playCue(CueAccept);
        game.appState = AppState::RecordsScreen;
        break;
    }
}

} // namespace

void fadeInFrame(QuizGame& game, Canvas& canvas) {
    game.drawBackdrop(canvas);
    describe::Title(texts::MainMenuName); // its buttons are said once they are live
    game.animCounter += 10;
    drawSeparator(game, canvas, 180);
    drawSeparator(game, canvas, 210);
    // The four panels open from their middle lines. They are the buttons
    // appearing: a press begun on one now counts for it once it is live.
    const int32_t e = game.animCounter / 22;
    for (const MenuButton& b : MenuButtons) {
        canvas.PutScaled(Rect{b.x, b.y + 11 - e, b.x + 143, b.y + 12 + e}, *game.picSheet,
                         sheet::PlainPanel);
        ShowWidget({WidgetKind::Text, b.x, b.y, b.label});
    }
    if (game.animCounter >= UnfoldedAt)
        game.appState = AppState::MainMenu;
}

void mainMenuFrame(QuizGame& game, Canvas& canvas) {
    const PlayerTable& table = playerTable();
    game.drawBackdrop(canvas);
    describe::Title(texts::MainMenuName);
    if (game.imageButton(canvas, 240, 2, table.soundOn == 1 ? icons::SpeakerOn : icons::SpeakerOff,
                         SoundKey))
        toggleSound();
    if (game.imageButton(canvas, 265, 2, icons::Minimise, MinimiseKey))
        sendToBackground(game);
    if (finishExitQuestion(game))
        return; // the screen this canvas draws into is gone
    if (game.imageButton(canvas, 290, 2, icons::Exit, ExitKey))
        openMenuBox(game, PendingAction::PendingExit, texts::ExitQuestion, DialogYesNo);
    drawSeparator(game, canvas, 180);
    drawSeparator(game, canvas, 210);
    for (const MenuButton& b : MenuButtons) {
        if (game.textButton(canvas, b.x, b.y, b.label, LabelColor, PressedColor, b.keys))
            choose(game, b.choice);
    }
    game.drawText(canvas, 2, 230, texts::Version, TitleColor);
    describe::Text(texts::Version);
}

} // namespace menus
