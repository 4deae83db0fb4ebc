// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "app/quiz_game.h"
#include "menus/player_table.h"
#include "platform/random.h"
#include "quiz/lifeline_rules.h"
#include "quiz/prize_ladder.h"
#include "quiz/question_bank.h"
#include "quiz/round_layout.h"
#include "quiz/round_steps.h"
#include "quiz/round_texts.h"
#include "ui/screen_description.h"
#include "ui/sheet_regions.h"

#include <cstdio>

// The ladder, the question and the answers of the round's screen, and what
// a chosen answer sets going.

namespace quiz {

namespace {

constexpr Rect LadderPanel{215, 18, 300, 143};
constexpr int32_t MilestoneColor = 0xFFFF;
constexpr int32_t RungColor = 0xB46D;
constexpr int32_t CurrentRungColor = 0xE58F;
constexpr int32_t AnswerColor = 0xFFFF;
constexpr int32_t PressedColor = 0x9CDF;
constexpr int32_t LastRevealFrame = 10; // the reveal ends when the count passes it

struct Place {
    int32_t x, y;
};
constexpr Place AnswerPlaces[4] = {
    {15, AnswerButtonsTop}, {165, AnswerButtonsTop}, {15, 211}, {165, 211}};
constexpr const char* LetterPrefixes[4] = {"A: ", "B: ", "C: ", "D: "};

// The ladder said: the rung played and its sum, then the guaranteed sum
// reached, if any (the label of the white rung that banked it).
void describeLadder(int32_t level, int32_t banked) {
    char line[64];
    std::snprintf(line, sizeof line, texts::RungFormat, static_cast<int>(level), prizeLabel(level));
    describe::Title(line);
    for (int32_t rung = RungCount; rung >= 1; --rung) {
        if (isMilestoneRung(rung) && banked > 0 && prizeAmount(rung) == banked) {
            describe::TextF(texts::GuaranteedFormat, prizeLabel(rung));
            return;
        }
    }
}

bool answerButtonAt(QuizGame& game, Canvas& canvas, int j, AnswerLook look) {
    const int32_t index = menus::playerTable().questionIndex;
    // Answer j answers to the digit j + 1 and to its letter.
    return game.answerButton(canvas, AnswerPlaces[j].x, AnswerPlaces[j].y,
                             currentLevel().answerText[index][j], AnswerColor, PressedColor, j,
                             look, {keys::Digit(j + 1), keys::Letter(static_cast<char>('A' + j))});
}

AnswerLook shownLook(int j) {
    return menus::playerTable().answerRemoved[j] == 1 ? AnswerLook::Hidden : AnswerLook::Plain;
}

} // namespace

void drawLadder(QuizGame& game, Canvas& canvas) {
    const int32_t level = menus::playerTable().level;
    describeLadder(level, menus::playerTable().bankedWinnings);
    canvas.Box(LadderPanel, 0x08C3);
    canvas.Frame(LadderPanel, 0x7472);
    char number[8];
    for (int32_t rung = RungCount; rung >= 1; --rung) {
        const int32_t y = 21 + 8 * (RungCount - rung);
        const int32_t color = isMilestoneRung(rung) ? MilestoneColor : RungColor;
        if (rung == level)
            canvas.Box(Rect{220, y, 294, y + 7}, CurrentRungColor);
        if (rung < level)
            canvas.Put(238, y + 2, *game.picSheet, sheet::ArrowMarker);
        std::snprintf(number, sizeof number, "%2d", static_cast<int>(rung));
        game.drawText(canvas, 225, y, number, color);
        game.drawText(canvas, 245, y, prizeLabel(rung), color);
    }
}

void drawQuestion(QuizGame& game, Canvas& canvas) {
    canvas.Put(0, 149, *game.picSheet, sheet::TitlePanel);
    const int32_t index = menus::playerTable().questionIndex;
    game.drawTextWrapped(canvas, QuestionBoxX, QuestionBoxY, QuestionBoxWidth, QuestionBoxHeight,
                         currentLevel().questionText[index], 0xFFFF);
    describe::Text(currentLevel().questionText[index]);
    canvas.Put(0, 195, *game.picSheet, sheet::Separator);
    canvas.Put(0, 220, *game.picSheet, sheet::Separator);
}

void chooseAnswer(QuizGame& game, Canvas& canvas) {
    menus::PlayerTable& table = menus::playerTable();
    for (int j = 0; j < 4; ++j) {
        if (!answerButtonAt(game, canvas, j, shownLook(j)))
            continue;
        game.animCounter = 0;
        table.chosenAnswer = j;
        const bool right = j + 1 == currentRightAnswer();
        // Its green or red shows at once: the result is said at once, first.
        describe::EventF(true, right ? texts::RightAnswerFormat : texts::WrongAnswerFormat,
                         LetterPrefixes[j], currentLevel().answerText[table.questionIndex][j]);
        if (right) {
            game.playCue(acceptCueIsPlain(platform::Random()) ? CueAccept : CueAcceptAlt);
            game.appState = AppState::RoundCorrect;
        } else {
            game.playCue(CueWrong);
            game.appState = AppState::RoundWrong;
        }
    }
}

namespace {

void endRightReveal(QuizGame& game) {
    menus::PlayerTable& table = menus::playerTable();
    for (uint8_t& flag : table.answerRemoved)
        flag = 0;
    table.bankedWinnings = bankedAfterRightAnswer(table.level, table.bankedWinnings);
    if (table.level >= RungCount) {
        game.playCue(CueFinal);
        std::snprintf(game.textBuffer, sizeof game.textBuffer, texts::FinalMessageFormat,
                      static_cast<int>(table.bankedWinnings));
        endGame(game);
        return;
    }
    game.playCue(CueNextQuestion);
    table.level += 1;
    table.questionIndex = pickQuestion(table.level);
    game.appState = AppState::RoundQuestion;
}

void endWrongReveal(QuizGame& game) {
    game.playCue(CueGameEnd);
    std::snprintf(game.textBuffer, sizeof game.textBuffer, texts::GameOverFormat,
                  static_cast<int>(menus::playerTable().bankedWinnings));
    endGame(game);
}

} // namespace

void revealAnswer(QuizGame& game, Canvas& canvas, bool right) {
    const int32_t chosen = menus::playerTable().chosenAnswer;
    const AnswerLook highlight = right ? AnswerLook::Right : AnswerLook::Wrong;
    for (int j = 0; j < 4; ++j) {
        // The chosen answer blinks to the end of its reveal even when "50 X 50"
        // removed it meanwhile: the player sees what was answered.
        AnswerLook look = shownLook(j);
        if (j == chosen)
            look = game.animCounter % 2 == 0 ? highlight : AnswerLook::Plain;
        // Taps choose nothing during the reveal; the buttons only draw.
        answerButtonAt(game, canvas, j, look);
    }
    game.animCounter += 1;
    // A box opened earlier in this frame (a button, or a lifeline carried out)
    // goes first: the reveal's end waits until that box has been closed and
    // the round runs again, so closing a box always comes back to the round.
    if (game.animCounter <= LastRevealFrame || boxOpen(game))
        return;
    if (right)
        endRightReveal(game);
    else
        endWrongReveal(game);
}

} // namespace quiz
