#include "menus/menu_common.h"
#include "menus/menu_texts.h"
#include "menus/player_table.h"
#include "menus/top_bar.h"
#include "ui/sheet_regions.h"

// The main menu: its panels unfolding, then its buttons.

namespace menus {

namespace {

constexpr int32_t UnfoldedAt = 255;

} // namespace

void fadeInFrame(QuizGame& game, Canvas& canvas) {
    game.drawBackdrop(canvas);
    game.animCounter += 10;
    drawSeparator(game, canvas, 180);
    drawSeparator(game, canvas, 210);
    // The four panels open from their middle lines.
    const int32_t e = game.animCounter / 22;
    const Rect panels[4] = {{10, 182 - e, 153, 183 + e},
                            {170, 182 - e, 313, 183 + e},
                            {10, 212 - e, 153, 213 + e},
                            {170, 212 - e, 313, 213 + e}};
    for (const Rect& panel : panels)
        canvas.PutScaled(panel, *game.picSheet, sheet::PlainPanel);
    if (game.animCounter >= UnfoldedAt)
        game.appState = AppState::MainMenu;
}

void mainMenuFrame(QuizGame& game, Canvas& canvas) {
    const PlayerTable& table = playerTable();
    game.drawBackdrop(canvas);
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

    if (game.textButton(canvas, 10, 171, texts::RulesButton, LabelColor, PressedColor,
                        {keys::Letter('R'), keys::F1}))
        game.appState = AppState::RulesScreen;
    if (game.textButton(canvas, 170, 171, texts::NewGameButton, LabelColor, PressedColor,
                        {keys::Return, keys::Letter('N')})) {
        game.playCue(CueAccept);
        game.appState = AppState::NewGameScreen;
    }
    if (game.textButton(canvas, 10, 201, texts::AboutButton, LabelColor, PressedColor,
                        {keys::Letter('C')}))
        game.appState = AppState::AboutScreen;
    if (game.textButton(canvas, 170, 201, texts::RecordsButton, LabelColor, PressedColor,
                        {keys::Letter('H')})) {
        game.playCue(CueAccept);
        game.appState = AppState::RecordsScreen;
    }
    game.drawText(canvas, 2, 230, texts::Version, TitleColor);
}

} // namespace menus
