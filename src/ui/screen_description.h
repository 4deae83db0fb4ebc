// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

// What the player perceives and can do on the screen, written by each screen
// beside the drawing it describes: the title, the texts, every widget with
// its name and state (the widgets describe themselves), and the events of
// the frame. Texts are Windows-1251, as drawn; the description reaches the
// backend in UTF-8 (platform/description.h) at the end of every frame that
// changed it.

#include "platform/description.h"
#include "ui/shortcut.h"
#include "ui/widget_touch.h"

#include <cstdint>

namespace describe {

using platform::SayGroup;
using platform::SayState;

// The screen's title; a new title is a new screen.
void Title(const char* text);
// The text of a message box: the box is a screen over the one it covers.
void Box(const char* text);
// One text of the screen (several lines where it holds '\n').
void Text(const char* text);
// printf-style Text, formatted into a scratch buffer of the description.
void TextF(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A widget drawn this frame; `name` is what it shows, `prefix` goes before
// it (an answer's letter). `id` as the input rule knows it: a press message
// for this line reaches this very widget.
// `keys` are the widget's own keys.
void Widget(const WidgetId& id, const char* name, SayState state, Shortcut keys = {},
            const char* prefix = nullptr, SayGroup group = SayGroup::Main);
// A key of the on-screen keyboard, described as Widget.
void Key(const WidgetId& id, const char* name, SayState state, Shortcut keys = {},
         const char* prefix = nullptr);
// A widget that is not drawn and cannot be pressed (an answer "50 X 50" removed).
void Absent(const char* name, SayState state, const char* prefix = nullptr);
// Something that happened in this frame; an alert interrupts what is being said.
void Event(const char* text, bool alert = false);
void EventF(bool alert, const char* format, ...) __attribute__((format(printf, 2, 3)));

// After the frame has drawn: hands the description to the backend when it
// changed. A frame that changed the screen state (the last of its screen,
// often cut short) hands over nothing but its events, which wait for the
// next screen.
// `screen` tells the screens apart: lines already said on the same screen
// (the round from question to question) are not said again, a new screen
// says everything.
void EndFrame(bool stateChanged, int32_t screen);

// A press message from the backend: the widget of line `index` of the
// description `serial`, if that is the one handed over last, is pressed as
// its key would press it. False when the description moved on.
bool Press(uint32_t serial, int32_t index);

// The description handed over last (tests).
[[nodiscard]] const platform::Description& Current();
// Forgets everything (a new game object).
void Reset();

} // namespace describe
