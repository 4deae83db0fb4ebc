// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "ui/shortcut.h"

#include <cstdint>

class QuizGame;

// What the stylus or a key does to a widget in this frame.
enum class Touch { None, Pressed, Tapped };

// A widget as the player sees it: its kind, its place and what it shows (the
// label or the answer text it draws, the same pointer every frame while it
// stands there). Two frames show the same widget when their ids are equal.
enum class WidgetKind : int32_t { Image, Text, Lifeline, Key, Answer, Radio, KeyOnly };
struct WidgetId {
    WidgetKind kind = WidgetKind::Image;
    int32_t x = 0;
    int32_t y = 0;
    const void* shows = nullptr;

    [[nodiscard]] bool operator==(const WidgetId&) const = default;
};

// The one input rule of every widget, for the stylus and for the widget's
// keys; see widget_touch.cpp for the table. Every widget calls it once per
// frame as it is drawn, live or not: a dead one is seen but never touched.
Touch TouchWidget(QuizGame& game, const WidgetId& id, bool live, bool inHitArea,
                  Shortcut keys = {});

// A widget drawn this frame that is not read yet (the main menu's buttons
// while their panels unfold): a press begun on it counts once it is live.
void ShowWidget(const WidgetId& id);

// Called once after each frame has drawn: what it showed becomes what the
// player sees; keys and the pen move on to their next phase.
void EndInputFrame();

// The hooks' side of the rule: each press is bound to what the player saw.
void NoteStylusDown(int32_t x, int32_t y);
void NoteStylusUp(int32_t x, int32_t y);
void NoteKeyDown(int32_t code);
// A press of that very widget, as one of its keys would press it (the
// screen's description pressed by the page's mirror of it).
void NoteWidgetPress(const WidgetId& id);

// Forgets every press and every frame shown (a new game object).
void ResetInput();

// Hit areas: strict excludes all four edges of (x, y, x + w, y + h), inclusive
// includes them. Both read the pen point the stylus hooks recorded.
bool PenInsideStrict(int32_t x, int32_t y, int32_t w, int32_t h);
bool PenInsideInclusive(int32_t x, int32_t y, int32_t w, int32_t h);
