// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "app/quiz_game.h"
#include "menus/player_table.h"
#include "menus/top_bar.h"
#include "platform/clock.h"
#include "quiz/prize_ladder.h"
#include "quiz/round_steps.h"
#include "quiz/round_texts.h"
#include "ui/screen_description.h"
#include "ui/sheet_regions.h"

// One frame of the game round, in all three of its states. The order of the
// steps is the order of drawing; the buttons are read as they are drawn.

namespace {

constexpr Rect Background{0, 0, 320, 240};
constexpr int32_t TakeMoneyRow = 3; // of the lifeline cells
constexpr uint32_t RevealPauseMs = 30;

} // namespace

void QuizGame::roundFrame(Canvas& canvas, int32_t phase) {
    menus::PlayerTable& table = menus::playerTable();

    canvas.SetOpacity(255);
    canvas.Put(0, 0, *picRound, Background);

    if (imageButton(canvas, 210, 2, icons::Home, {keys::Home})) {
        // The game is abandoned and nothing is recorded; nor may an answer
        // still waiting to be acted on reach the next game.
        pendingAction = PendingAction::None;
        quiz::resetBoxResult();
        appState = AppState::MenuFadeIn;
        return;
    }
    if (imageButton(canvas, 235, 2, table.soundOn == 1 ? icons::SpeakerOn : icons::SpeakerOff,
                    menus::SoundKey))
        menus::toggleSound();
    if (imageButton(canvas, 260, 2, icons::Minimise, menus::MinimiseKey))
        menus::sendToBackground(*this);
    if (menus::finishExitQuestion(*this))
        return; // the screen this canvas draws into is gone
    if (imageButton(canvas, 285, 2, icons::Exit, menus::ExitKey))
        quiz::openRoundBox(*this, PendingAction::PendingExit, quiz::texts::ExitQuestion,
                           DialogYesNo);

    if (pendingAction == PendingAction::PendingGameOver) {
        pendingAction = PendingAction::None;
        quiz::leaveEndedGame(*this); // recorded when its box opened
        return;
    }
    if (pendingAction == PendingAction::PendingTakeMoney) {
        pendingAction = PendingAction::None;
        if (messageDialog.dialogResult == 0) {
            playCue(CueGameEnd);
            table.bankedWinnings = quiz::moneyTaken(table.level, table.bankedWinnings);
            describe::EventF(false, quiz::texts::MoneyTakenFormat,
                             static_cast<int>(table.bankedWinnings));
            quiz::recordGameAndLeave(*this, table.bankedWinnings);
            return;
        }
        quiz::resetBoxResult();
    }
    // Once an answer is chosen it decides the game: while it is shown, taking
    // the money and the lifelines are drawn as always but take no press. The
    // top bar stays live.
    const bool choosing = phase == 0;
    if (lifelineButton(canvas, 20, 10, TakeMoneyRow, 0, {keys::Letter('T')}, choosing))
        quiz::openRoundBox(*this, PendingAction::PendingTakeMoney, quiz::texts::TakeMoneyQuestion,
                           DialogYesNo);

    quiz::finishLifeline(*this);
    quiz::lifelineButtons(*this, canvas, choosing);

    quiz::drawLadder(*this, canvas);
    quiz::drawQuestion(*this, canvas);

    if (phase == 0) {
        quiz::chooseAnswer(*this, canvas);
    } else {
        quiz::revealAnswer(*this, canvas, phase == 2);
        platform::Sleep(RevealPauseMs);
    }
}
