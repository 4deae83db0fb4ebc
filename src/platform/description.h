// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

// What a screen says: its title, its texts, its live widgets and the events
// of the frame, in UTF-8. The game builds it beside its drawing and hands it
// to the backend whenever it changes, as it hands over the picture; the
// headless trace prints it ("say" lines), the page mirrors it into the
// accessibility tree, the desktop can speak it. Fixed capacity: building,
// comparing and handing it over allocate nothing.
namespace platform {

enum class SayKind : uint8_t {
    Screen, // the screen's title
    Box,    // the text of a message box over the screen
    Text,   // a text of the screen
    Button, // a widget; `widget` is its line, for the press message
    Key,    // a key of the on-screen keyboard, a widget like a button
    Event,  // something that just happened, told politely
    Alert,  // something that just happened and interrupts (an answer's result)
};

// A widget's state besides live; each has its word (SayStateWord).
enum class SayState : uint8_t { Live, Disabled, Used, Removed, On, Off, Selected };

// Where a widget belongs: the screen's own choices, the round's lifelines
// (and taking the money), or the top bar's icons (home, sound, minimise,
// exit). A mirror may order them so; the trace keeps the drawing order.
enum class SayGroup : uint8_t { Main, Lifelines, Bar };

struct SayLine {
    SayKind kind = SayKind::Text;
    SayState state = SayState::Live;
    SayGroup group = SayGroup::Main;
    bool fresh = false;  // not said by the description handed over before
    int16_t widget = -1; // Button: index of the press message; -1: cannot be pressed
    uint16_t key = 0;    // a widget's keys (device codes, 0: none), said on the desktop
    uint16_t altKey = 0;
    uint16_t at = 0; // the line's UTF-8 text in Description::text
    uint16_t length = 0;
};

struct Description {
    static constexpr int MaxLines = 80;
    static constexpr int TextBytes = 16384;

    uint32_t serial = 0;    // grows with every description handed over
    bool newScreen = false; // another screen (or box): every line is fresh
    int count = 0;
    SayLine lines[MaxLines];
    char text[TextBytes] = {};
    int used = 0;

    [[nodiscard]] std::string_view Text(const SayLine& line) const {
        return {text + line.at, line.length};
    }
};

// The spoken word of a state ("" for Live), UTF-8.
[[nodiscard]] const char* SayStateWord(SayState state);
// The name of a device key as a player knows it ("R", "1", "Enter", "F1"),
// written into `out` (at least 12 bytes); "" for 0.
const char* KeyName(uint16_t code, char* out);

// The trace's word of a kind: "screen", "box", "text", "button", "key", "event",
// "alert".
[[nodiscard]] const char* SayKindWord(SayKind kind);

// The line as it is said: its text, and for a button its state word after a
// comma ("50 X 50, использована"). Cut to fit `size`, terminated; returns
// snprintf's count.
int SpokenLine(const Description& d, const SayLine& line, char* out, size_t size);

// Prints the lines to be said as "say KIND TEXT": all of a new screen's,
// else those not said before. The trace's form, the same on every backend.
void PrintSayLines(const Description& d, std::FILE* out);

// The text to speak for a description: the lines a new screen says (all but
// the keys of the on-screen keyboard, which the keyboard's own keys stand
// for), else those not said before; sentences joined, in the order events,
// title, texts, the screen's widgets, the lifelines, the top bar. `cut` is set when it
// should stop what is being said (a new screen, an alert). Returns its
// length; 0: nothing to say.
size_t ComposeSpeech(const Description& d, char* out, size_t size, bool& cut);

// Appends one Windows-1251 text to the description as UTF-8, each run of
// blanks, line breaks and '_' (a blank in the question file) folded into one
// blank; a line break between a line without a stop and one that begins with
// a capital becomes ". ". False when full.
bool AppendWindows1251(Description& d, SayLine line, std::string_view cp1251);

} // namespace platform
