// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

// The immediate-mode widgets: each is its hit area, the shared tap rule
// (TouchWidget) and its drawing. They are called once per frame at a fixed
// place and keep nothing between frames.

#include "app/quiz_game.h"
#include "ui/screen_description.h"
#include "ui/sheet_regions.h"
#include "ui/widget_touch.h"

#include <cstring>

using describe::SayState;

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

// What the pictures of the icons and of the lifeline cells stand for, in
// Windows-1251: the words a player would use for them, the lifelines as the
// rules name them.
struct IconName {
    Rect icon;
    const char* name;
    SayState state;
};
constexpr IconName IconNames[] = {
    {icons::Home, "\xC2 \xEC\xE5\xED\xFE", SayState::Live},                // В меню
    {icons::SpeakerOn, "\xC7\xE2\xF3\xEA", SayState::On},                  // Звук
    {icons::SpeakerOff, "\xC7\xE2\xF3\xEA", SayState::Off},                // Звук
    {icons::Minimise, "\xD1\xE2\xE5\xF0\xED\xF3\xF2\xFC", SayState::Live}, // Свернуть
    {icons::Exit, "\xC2\xFB\xF5\xEE\xE4", SayState::Live},                 // Выход
};
constexpr const char* LifelineNames[4] = {
    "50 X 50",
    "\xC7\xE2\xEE\xED\xEE\xEA \xE4\xF0\xF3\xE3\xF3",         // Звонок другу
    "\xCC\xED\xE5\xED\xE8\xE5 \xE7\xE0\xEB\xE0",             // Мнение зала
    "\xC7\xE0\xE1\xF0\xE0\xF2\xFC \xE4\xE5\xED\xFC\xE3\xE8", // Забрать деньги
};
// A: to D: before the answers, as their letter tags show them.
constexpr const char* LetterPrefixes[4] = {"A: ", "B: ", "C: ", "D: "};
// Стереть: what the "<" key does.
constexpr char EraseName[] = " \xF1\xF2\xE5\xF0\xE5\xF2\xFC";

void describeIcon(const WidgetId& id, const Rect& source, Shortcut keys) {
    for (const IconName& n : IconNames) {
        if (n.icon.left == source.left && n.icon.top == source.top &&
            n.icon.right == source.right && n.icon.bottom == source.bottom) {
            describe::Widget(id, n.name, n.state, keys, nullptr, describe::SayGroup::Bar);
            return;
        }
    }
    describe::Widget(id, "?", SayState::Live, keys, nullptr, describe::SayGroup::Bar);
}

} // namespace

bool QuizGame::imageButton(Canvas& canvas, int32_t x, int32_t y, const Rect& source,
                           Shortcut keys) {
    const int32_t w = source.right - source.left;
    const int32_t h = source.bottom - source.top;
    const WidgetId id{WidgetKind::Image, x, y, nullptr};
    describeIcon(id, source, keys);
    const Touch touch = TouchWidget(*this, id, true, PenInsideStrict(x, y, w, h), keys);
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
    const WidgetId id{WidgetKind::Text, x, y, label};
    describe::Widget(id, label, live ? SayState::Live : SayState::Disabled, keys);
    const Touch touch =
        TouchWidget(*this, id, live, PenInsideInclusive(x, y, PanelWidth, PanelHeight), keys);
    canvas.SetOpacity(255);
    canvas.Put(x, y, *picSheet, sheet::PlainPanel);
    drawText(canvas, CenteredLabelX(x, label), y + 6, label,
             touch == Touch::Pressed ? pressedColor : color);
    return touch == Touch::Tapped;
}

bool QuizGame::lifelineButton(Canvas& canvas, int32_t x, int32_t y, int32_t row, int32_t used,
                              Shortcut keys, bool live) {
    const WidgetId id{WidgetKind::Lifeline, x, y, nullptr};
    // Dead only while an answer is revealed, for less than half a second, a
    // lifeline not spent is described as it was: the result is what is said.
    describe::Widget(id, LifelineNames[row & 3], used != 0 ? SayState::Used : SayState::Live, keys,
                     nullptr, describe::SayGroup::Lifelines);
    const Touch touch =
        TouchWidget(*this, id, live && used == 0, PenInsideStrict(x, y, 35, 22), keys);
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
    const WidgetId id{WidgetKind::Key, x, y, label};
    describe::Key(id, label, length < maxLength ? SayState::Live : SayState::Disabled, keys);
    const Touch touch =
        TouchWidget(*this, id, length < maxLength, PenInsideStrict(x, y, 15, 15), keys);
    if (touch == Touch::Tapped) {
        buffer[length] = label[0];
        buffer[length + 1] = '\0';
    }
    drawKey(canvas, x, y, label, color, touch == Touch::Pressed);
}

void QuizGame::eraseKeyButton(Canvas& canvas, int32_t x, int32_t y, const char* label,
                              int32_t color, char* buffer, Shortcut keys) {
    const auto length = static_cast<int32_t>(std::strlen(buffer));
    const WidgetId id{WidgetKind::Key, x, y, label};
    describe::Key(id, EraseName, length > 0 ? SayState::Live : SayState::Disabled, keys, label);
    const Touch touch = TouchWidget(*this, id, length > 0, PenInsideStrict(x, y, 15, 15), keys);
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
    const char* prefix = LetterPrefixes[letter & 3];
    if (code >= 1 && code <= 4) {
        describe::Absent(text, SayState::Removed, prefix);
        return false; // removed by "50 X 50": neither drawn nor live
    }
    // The reveal's blinking is not described: the answer's result is said.
    const WidgetId id{WidgetKind::Answer, x, y, text};
    describe::Widget(id, text, SayState::Live, keys, prefix);
    const Touch touch = TouchWidget(*this, id, look == AnswerLook::Plain,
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
    const WidgetId id{WidgetKind::Radio, x, y, label};
    describe::Widget(id, label, selected == index ? SayState::Selected : SayState::Live, keys);
    if (TouchWidget(*this, id, true, PenInsideStrict(x, y - 2, 100, 11), keys) == Touch::Tapped) {
        selected = index;
    }
}
