// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The one modal box of the program. openDialog saves the screen state and
// takes over the frame; dialogFrame draws only the box, over what the back
// buffer still holds, until one of its buttons is tapped.

#include "app/quiz_game.h"
#include "ui/screen_description.h"
#include "ui/sheet_regions.h"

#include <cstdio>
#include <cstring>

MessageDialog messageDialog;
int32_t audiencePercent[4] = {};

namespace {

constexpr int32_t BoxWidth = 286;
constexpr int32_t BoxHeight = 70;
constexpr int32_t TallBoxHeight = 120;
constexpr int32_t TopBoxLimit = 50; // a box above it is tall and translucent
constexpr int32_t TranslucentOpacity = 80;
constexpr int32_t BoxColor = 0x08C3;
constexpr int32_t BoxOutline = 0x7472;
constexpr int32_t BarColor = 0x001A;
constexpr int32_t PressedLabel = 0x9CDF;
// A box's only button answers to both keys; of two, Return is "Да", Escape "Нет".
constexpr Shortcut OnlyKeys{keys::Return, keys::Escape};
// Мнение зала: the chart's name, as the rules call the lifeline.
constexpr char ChartName[] = "\xCC\xED\xE5\xED\xE8\xE5 \xE7\xE0\xEB\xE0";
constexpr const char* Letters[4] = {"A", "B", "C", "D"};

// The audience's opinion: a letter, a percentage and a bar per answer.
void DrawAudienceChart(QuizGame& game, Canvas& canvas, int32_t X, int32_t Y, int32_t h) {
    MessageDialog& d = messageDialog;
    const int32_t bottom = Y + h - 40;
    describe::Box(ChartName);
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t left = X + 38 + 60 * i;
        const Rect tag = sheet::LetterTag(i);
        canvas.SetOpacity(255);
        std::snprintf(game.textBuffer, sizeof game.textBuffer, "%d%%", audiencePercent[i]);
        canvas.Put(X + 45 + 60 * i, Y + 4, *game.picSheet, tag);
        game.drawText(canvas, X + 43 + 60 * i, Y + h - 35, game.textBuffer, d.dialogColor);
        describe::TextF("%s: %s", Letters[i], game.textBuffer); // the letter tag above it
        // Single precision, truncated toward zero: 100 % is a bar of 63 pixels.
        const auto top = static_cast<int32_t>(static_cast<float>(bottom) -
                                              static_cast<float>(audiencePercent[i]) * 0.625f);
        canvas.SetOpacity(TranslucentOpacity);
        canvas.Box(left, top, left + 35, bottom, BarColor);
    }
    canvas.SetOpacity(255);
    canvas.Put(X, Y + h - 15, *game.picSheet, sheet::DialogSeparator);
    if (game.textButton(canvas, X + 65, Y + h - 24, "Ok", d.dialogColor, PressedLabel, OnlyKeys)) {
        d.dialogResult = 0;
    }
}

} // namespace

void QuizGame::openDialog(int32_t x, int32_t y, const char* text, int32_t color, int32_t kind) {
    MessageDialog& d = messageDialog;
    d.dialogKind = kind;
    d.dialogX = x;
    d.dialogY = y;
    d.dialogColor = color;
    d.dialogReturnState = appState;
    // The callers' texts are far shorter than the copy; a longer one is cut.
    std::snprintf(d.dialogText, sizeof d.dialogText, "%s", text != nullptr ? text : "");
    d.dialogResult = DialogOpen;
    appState = AppState::DialogShown;
}

void QuizGame::dialogFrame(Canvas& canvas) {
    MessageDialog& d = messageDialog;
    const int32_t X = d.dialogX;
    const int32_t Y = d.dialogY;
    canvas.SetOpacity(255);
    int32_t h = BoxHeight;
    if (Y < TopBoxLimit) {
        // Drawn again every frame over itself, the box darkens frame by frame.
        h = TallBoxHeight;
        canvas.SetOpacity(TranslucentOpacity);
    }
    canvas.Box(X, Y, X + BoxWidth, Y + h, BoxColor);
    canvas.Frame(X, Y, X + BoxWidth, Y + h, BoxOutline);

    switch (d.dialogKind) {
    case DialogInfo:
        drawText(canvas, X + 13, Y + 14, d.dialogText, d.dialogColor);
        describe::Box(d.dialogText);
        canvas.Put(X, Y + 54, *picSheet, sheet::DialogSeparator);
        if (textButton(canvas, X + 65, Y + 45, "Ok", d.dialogColor, PressedLabel, OnlyKeys)) {
            d.dialogResult = 0;
        }
        break;
    case DialogYesNo:
        drawText(canvas, X + 13, Y + 14, d.dialogText, d.dialogColor);
        describe::Box(d.dialogText);
        if (textButton(canvas, X, Y + 45, "\xC4\xE0", d.dialogColor, PressedLabel, // "Да"
                       {keys::Return})) {
            d.dialogResult = 0;
        }
        if (textButton(canvas, X + 143, Y + 45, "\xCD\xE5\xF2", d.dialogColor, // "Нет"
                       PressedLabel, {keys::Escape})) {
            d.dialogResult = 1;
        }
        break;
    case DialogAudience:
        DrawAudienceChart(*this, canvas, X, Y, h);
        break;
    default:
        break;
    }
    if (d.dialogResult != DialogOpen) {
        appState = d.dialogReturnState;
    }
}
