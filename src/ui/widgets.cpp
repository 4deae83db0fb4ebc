// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The immediate-mode widgets: each is its hit area, the shared tap rule
// (TouchWidget) and its drawing. They are called once per frame at a fixed
// place and keep nothing between frames.

#include "app/quiz_game.h"
#include "ui/sheet_regions.h"
#include "ui/widget_touch.h"

#include <cstring>

namespace {

constexpr int32_t PanelWidth = 143;
constexpr int32_t PanelHeight = 22;
constexpr int32_t LabelColorThreshold = 0x94B2; // at or below: the button is disabled
constexpr int32_t DimColor = 0x632C;
constexpr int32_t KeyPressedOpacity = 100;

constexpr int32_t LifelinePlainLeft = 198;
constexpr int32_t LifelinePressedLeft = 234;
constexpr int32_t LifelineUsedLeft = 270;

int32_t CenteredLabelX(int32_t x, const char* label) {
    return x + (PanelWidth - 7 * static_cast<int32_t>(std::strlen(label))) / 2;
}

} // namespace

bool QuizGame::imageButton(Canvas& canvas, int32_t x, int32_t y, const Rect& source,
                           Shortcut keys) {
    const int32_t w = source.right - source.left;
    const int32_t h = source.bottom - source.top;
    const Touch touch = TouchWidget(*this, {WidgetKind::Image, x, y, nullptr}, true,
                                    PenInsideStrict(x, y, w, h), keys);
    // The pressed icon stands below the plain one; its first row is skipped.
    Rect look = source;
    if (touch == Touch::Pressed) {
        look = Rect{source.left, source.bottom + 1, source.right, 2 * source.bottom - source.top};
    }
    canvas.SetOpacity(255);
    canvas.Put(x, y, *picIcons, look);
    return touch == Touch::Tapped;
}

bool QuizGame::textButton(Canvas& canvas, int32_t x, int32_t y, const char* label, int32_t color,
                          int32_t pressedColor, Shortcut keys) {
    const bool live = color > LabelColorThreshold;
    const Touch touch = TouchWidget(*this, {WidgetKind::Text, x, y, label}, live,
                                    PenInsideInclusive(x, y, PanelWidth, PanelHeight), keys);
    canvas.SetOpacity(255);
    canvas.Put(x, y, *picSheet, sheet::PlainPanel);
    drawText(canvas, CenteredLabelX(x, label), y + 6, label,
             touch == Touch::Pressed ? pressedColor : color);
    return touch == Touch::Tapped;
}

bool QuizGame::lifelineButton(Canvas& canvas, int32_t x, int32_t y, int32_t row, int32_t used,
                              Shortcut keys, bool live) {
    const Touch touch = TouchWidget(*this, {WidgetKind::Lifeline, x, y, nullptr}, live && used == 0,
                                    PenInsideStrict(x, y, 35, 22), keys);
    int32_t left = LifelineUsedLeft;
    if (used == 0) {
        left = touch == Touch::Pressed ? LifelinePressedLeft : LifelinePlainLeft;
    }
    const Rect cell{left, 23 * row, left + 35, 23 * row + 23};
    canvas.SetOpacity(255);
    canvas.Put(x, y, *picSheet, cell);
    return touch == Touch::Tapped;
}

void QuizGame::keyButton(Canvas& canvas, int32_t x, int32_t y, const char* label, int32_t color,
                         char* buffer, int32_t maxLength, Shortcut keys) {
    const auto length = static_cast<int32_t>(std::strlen(buffer));
    const Touch touch = TouchWidget(*this, {WidgetKind::Key, x, y, label}, length < maxLength,
                                    PenInsideStrict(x, y, 15, 15), keys);
    if (touch == Touch::Tapped) {
        buffer[length] = label[0];
        buffer[length + 1] = '\0';
    }
    drawKey(canvas, x, y, label, color, touch == Touch::Pressed);
}

void QuizGame::eraseKeyButton(Canvas& canvas, int32_t x, int32_t y, const char* label,
                              int32_t color, char* buffer, Shortcut keys) {
    const auto length = static_cast<int32_t>(std::strlen(buffer));
    const Touch touch = TouchWidget(*this, {WidgetKind::Key, x, y, label}, length > 0,
                                    PenInsideStrict(x, y, 15, 15), keys);
    if (touch == Touch::Tapped) {
        buffer[length - 1] = '\0';
    }
    drawKey(canvas, x, y, label, color, touch == Touch::Pressed);
}

void QuizGame::drawKey(Canvas& canvas, int32_t x, int32_t y, const char* label, int32_t color,
                       bool pressed) {
    canvas.SetOpacity(pressed ? KeyPressedOpacity : 255);
    canvas.Put(x, y, *picSheet, sheet::KeyLeftEnd);
    canvas.Put(x + 10, y, *picSheet, sheet::KeyRightEnd);
    drawText(canvas, x + 6, y + 6, label, pressed ? DimColor : color);
}

bool QuizGame::answerButton(Canvas& canvas, int32_t x, int32_t y, const char* text, int32_t color,
                            int32_t pressedColor, int32_t letter, AnswerLook look, Shortcut keys) {
    const auto code = static_cast<int32_t>(look);
    if (code >= 1 && code <= 4) {
        return false; // removed by "50 X 50": neither drawn nor live
    }
    const Touch touch =
        TouchWidget(*this, {WidgetKind::Answer, x, y, text}, look == AnswerLook::Plain,
                    PenInsideInclusive(x, y, PanelWidth, PanelHeight), keys);
    Rect panel = sheet::PlainPanel;
    if (look == AnswerLook::Right) {
        panel = sheet::GreenPanel;
    } else if (look == AnswerLook::Wrong) {
        panel = sheet::RedPanel;
    }
    const Rect tag = sheet::LetterTag(letter);
    canvas.SetOpacity(255);
    canvas.Put(x, y, *picSheet, panel);
    canvas.Put(x + 7, y + 8, *picSheet, sheet::ArrowMarker);
    canvas.Put(x + 14, y + 4, *picSheet, tag);
    drawText(canvas, x + 31, y + 6, text, touch == Touch::Pressed ? pressedColor : color);
    return touch == Touch::Tapped;
}

void QuizGame::radioRow(Canvas& canvas, int32_t x, int32_t y, const char* label, int32_t color,
                        uint8_t& selected, uint8_t index, Shortcut keys) {
    // The mark is drawn before the tap is read: a new choice shows next frame.
    canvas.Put(x, y - 2, *picSheet, selected == index ? sheet::RadioSelected : sheet::RadioEmpty);
    drawText(canvas, x + 15, y, label, color);
    if (TouchWidget(*this, {WidgetKind::Radio, x, y, label}, true,
                    PenInsideStrict(x, y - 2, 100, 11), keys) == Touch::Tapped) {
        selected = index;
    }
}
