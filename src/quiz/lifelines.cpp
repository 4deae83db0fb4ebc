// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "app/quiz_game.h"
#include "menus/player_table.h"
#include "platform/random.h"
#include "quiz/lifeline_rules.h"
#include "quiz/question_bank.h"
#include "quiz/round_steps.h"
#include "quiz/round_texts.h"

#include <cstdio>

// The three lifelines: their buttons and confirmation (step 11 of the
// round's frame) and what a confirmed one does (step 10).

namespace quiz {

namespace {

enum Lifeline : int { FiftyFifty = 0, PhoneFriend = 1, AskAudience = 2 };
constexpr int LifelineCount = 3;

void fiftyFifty(QuizGame& game) {
    menus::PlayerTable& table = menus::playerTable();
    game.playCue(CueLifeline);
    platform::ReseedFromClock();
    removeTwoWrongAnswers(currentRightAnswer(), table.answerRemoved, platform::Random);
    table.lifelineUsed[FiftyFifty] = 1;
}

void phoneFriend(QuizGame& game) {
    menus::PlayerTable& table = menus::playerTable();
    table.lifelineUsed[PhoneFriend] = 1;
    game.playCue(CuePhone);
    platform::ReseedFromClock();
    const int32_t advice =
        friendAdvice(currentRightAnswer(), table.answerRemoved, platform::Random);
    const char* answer = currentLevel().answerText[table.questionIndex][advice];
    std::snprintf(game.textBuffer, sizeof game.textBuffer, texts::FriendAdviceFormat, answer);
    resetBoxResult();
    game.pendingAction = PendingAction::None;
    openRoundBox(game, PendingAction::PendingInfo, game.textBuffer, DialogInfo);
}

void askAudience(QuizGame& game) {
    menus::PlayerTable& table = menus::playerTable();
    table.lifelineUsed[AskAudience] = 1;
    game.playCue(CueLifeline);
    // Drawn on from the generator as it stands: no re-seeding here.
    audiencePercentages(table.level, currentRightAnswer(), table.answerRemoved, audiencePercent,
                        platform::Random);
    game.pendingAction = PendingAction::None;
    resetBoxResult();
    if (!boxOpen(game))
        game.openDialog(BoxX, ChartY, "-", BoxTextColor, DialogAudience);
}

} // namespace

void finishLifeline(QuizGame& game) {
    const bool yes = messageDialog.dialogResult == 0;
    if (game.pendingAction == PendingAction::PendingFiftyFifty) {
        if (yes)
            fiftyFifty(game);
        game.pendingAction = PendingAction::None;
        resetBoxResult();
    }
    if (game.pendingAction == PendingAction::PendingInfo) {
        resetBoxResult();
        game.pendingAction = PendingAction::None;
    }
    if (game.pendingAction == PendingAction::PendingPhoneFriend) {
        if (yes) {
            phoneFriend(game);
        } else {
            resetBoxResult();
            game.pendingAction = PendingAction::None;
        }
    }
    if (game.pendingAction == PendingAction::PendingAskAudience) {
        if (yes)
            askAudience(game);
        else
            resetBoxResult();
        game.pendingAction = PendingAction::None;
    }
}

void lifelineButtons(QuizGame& game, Canvas& canvas, bool live) {
    // "50 X 50" F (fifty), the call to a friend P (phone), the audience V (vote).
    constexpr Shortcut LifelineKeys[LifelineCount] = {
        {keys::Letter('F')}, {keys::Letter('P')}, {keys::Letter('V')}};
    const menus::PlayerTable& table = menus::playerTable();
    for (int i = 0; i < LifelineCount; ++i) {
        if (game.lifelineButton(canvas, 20, 40 + 26 * i, i, table.lifelineUsed[i], LifelineKeys[i],
                                live))
            openRoundBox(game, static_cast<PendingAction>(32 + i), texts::LifelineQuestion,
                         DialogYesNo);
    }
}

} // namespace quiz
