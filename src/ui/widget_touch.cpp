// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#include "ui/widget_touch.h"

#include "app/quiz_game.h"
#include "platform/backend.h"
#include "platform/clock.h"

// The input rule. The hooks only record input between frames; widgets read
// it here, frame by frame, each with its own hit area. One sentence holds it
// all: a press (stylus or key) counts only for a widget that was on screen,
// live and at that place in the frame the player saw when the press began,
// and each frame takes one action, the first widget in drawing order that
// takes a key or the pen.
//
//   row     before the frame           widget W (or V) in the frame         after the frame
//   ------  -------------------------  -----------------------------------  ----------------------
//   pen 1   stylus down on W           W Pressed: click (clickArmed 1->0)   -
//   pen 2.. (held; moves not recorded) W Pressed, silent                    -
//   pen k   stylus up over V           V Tapped: point := (0, 0); action    -
//   pending stylus up over no widget   none: the point waits for a widget   -
//                                      of the press drawn there later
//   key 1   key down, W holds its code W Pressed: click; the key is W's     Lifted, clickArmed 1
//   key 2   -                          W Tapped (W only); action            freed
//   no key  key down, no widget takes  none                                 dropped
//   named   a press of widget W itself as a key of W's own, bound to W      as a key
//           (the description's mirror) from the start
//   one     an earlier widget of the   W inert: its key waits, its lift     the key as it was;
//   action  frame acted                over it is spent                     pen point (0, 0)
//   seen    W appeared after the press none (a stylus lifted as the next    -
//           began (screen, question)   question appears answers nothing)
//   double  down <= 300 ms and 16 px   bound to the frame seen at the lift: -
//   tap     from the last lift         a screen that lift opened ignores it
//   reveal  take-the-money, lifelines  drawn as always, dead: a press       -
//           while an answer shows      begun now is never theirs
//
// "The frame the player saw" is the last frame drawn before the hook ran:
// a key or a touch made while a frame runs belongs to that frame's screen,
// never to the one it switches to. A widget that stays where it was when the
// screen changes by itself (the top bar across the end of a reveal, the main
// menu's buttons across the end of their unfolding) keeps the press: it is the
// same widget. A key is one whole tap, as the runner's `tap` line is: it
// stands for a stylus down, and one frame later for the lift on the same
// widget. A key has no place, so it is never left pending. Holding a key
// makes no second tap (the framework drops the repeats). Before any frame is
// shown (widgets tried outside the frame loop) every widget is on screen and
// frames are not counted.

namespace {

// What one frame showed: each widget drawn, and whether it was live.
struct Roll {
    static constexpr int Capacity = 48; // the name entry's 29 are the most
    WidgetId ids[Capacity];
    bool live[Capacity] = {};
    int count = 0;
    bool open = true; // no frame shown yet: every widget counts

    void add(const WidgetId& id, bool isLive) {
        if (count < Capacity) {
            ids[count] = id;
            live[count] = isLive;
            ++count;
        }
    }
    [[nodiscard]] bool holdsLive(const WidgetId& id) const {
        if (open)
            return true;
        for (int i = 0; i < count; ++i) {
            if (ids[i] == id)
                return live[i];
        }
        return false;
    }
};

enum class KeyPhase : uint8_t { Down, Pressed, Lifted };
struct KeyPress {
    int32_t code = 0; // device key code, 0 for a free entry
    KeyPhase phase = KeyPhase::Down;
    bool bound = false;   // pressed on `widget`, which alone may take it
    bool touched = false; // taken or kept in this frame
    WidgetId widget;
    Roll seen; // the frame shown when it went down
};

// Several keys, so that keys typed quickly, one still held as the next goes
// down, are all taken; with all four in flight a further key is lost.
constexpr int KeysInFlight = 4;
// The code of a press of a widget by name (NoteWidgetPress); no key has it.
constexpr int32_t WidgetPressCode = -1;
// A second press within 300 ms of a lift and 16 pixels of the player's
// screen from it is the second tap of a double tap (the headless runner's
// points count as the desktop window shows them at its first size, twice).
constexpr uint32_t DoubleTapMs = 300;
constexpr double DoubleTapPixels = 16.0; // of the player's screen

struct InputState {
    Roll drawing;   // the frame being drawn
    Roll shown;     // the last frame drawn: what the player sees
    Roll pressSeen; // the frame the stylus press belongs to
    Roll liftSeen;  // the frame shown at the last lift
    bool lifted = false;
    uint32_t liftTime = 0;
    int32_t liftX = 0;
    int32_t liftY = 0;
    bool acted = false;     // this frame's one action is taken
    bool liftSpent = false; // a lift lost this frame's action to another widget
    KeyPress keys[KeysInFlight];
};

InputState input;

bool nearLastLift(int32_t x, int32_t y) {
    const uint32_t since = platform::TickCount() - input.liftTime;
    if (!input.lifted || since > DoubleTapMs)
        return false;
    const platform::Backend* backend = platform::CurrentBackend();
    const double scale = backend != nullptr ? backend->PixelsPerPoint() : 1.0;
    const double dx = (x - input.liftX) * scale;
    const double dy = (y - input.liftY) * scale;
    return dx * dx + dy * dy <= DoubleTapPixels * DoubleTapPixels;
}

bool oneActionTaken() {
    return input.acted && !input.shown.open;
}

// The keys' side of the rule; None when no key in flight is this widget's.
Touch touchByKey(QuizGame& game, const WidgetId& id, Shortcut shortcut) {
    for (KeyPress& k : input.keys) {
        // A press of the widget itself is bound to it from the start.
        const bool named = k.code == WidgetPressCode;
        if (!named && !shortcut.matches(k.code))
            continue;
        if (k.bound ? !(k.widget == id) : !k.seen.holdsLive(id))
            continue;
        if (named && k.phase == KeyPhase::Down && !k.seen.holdsLive(id))
            continue;
        k.touched = true;
        if (oneActionTaken())
            return Touch::None; // kept: it tries again in the next frame
        if (k.phase == KeyPhase::Lifted) {
            k.code = 0;
            clickArmed = 1;
            input.acted = true;
            return Touch::Tapped;
        }
        k.phase = KeyPhase::Pressed;
        k.bound = true;
        k.widget = id;
        game.clickSound();
        return Touch::Pressed;
    }
    return Touch::None;
}

} // namespace

Touch TouchWidget(QuizGame& game, const WidgetId& id, bool live, bool inHitArea, Shortcut keys) {
    input.drawing.add(id, live);
    if (!live)
        return Touch::None;
    if (const Touch byKey = touchByKey(game, id, keys); byKey != Touch::None)
        return byKey;
    if (!inHitArea || !input.pressSeen.holdsLive(id))
        return Touch::None;
    if (oneActionTaken()) {
        input.liftSpent = penDown == 0;
        return Touch::None;
    }
    if (penDown == 1) {
        game.clickSound();
        return Touch::Pressed;
    }
    game.consumeClick();
    input.acted = true;
    return Touch::Tapped;
}

void ShowWidget(const WidgetId& id) {
    input.drawing.add(id, true);
}

void EndInputFrame() {
    for (KeyPress& k : input.keys) {
        if (k.code == 0)
            continue;
        if (!k.touched) {
            k.code = 0; // no widget of its screen took it
        } else if (k.phase == KeyPhase::Pressed) {
            k.phase = KeyPhase::Lifted;
            clickArmed = 1; // as the stylus up re-arms the click
        }
        k.touched = false;
    }
    if (input.liftSpent) {
        clickArmed = 1;
        penX = 0;
        penY = 0;
    }
    input.shown = input.drawing;
    input.shown.open = false;
    input.drawing.count = 0;
    input.acted = false;
    input.liftSpent = false;
}

void NoteStylusDown(int32_t x, int32_t y) {
    input.pressSeen = nearLastLift(x, y) ? input.liftSeen : input.shown;
}

void NoteStylusUp(int32_t x, int32_t y) {
    input.lifted = true;
    input.liftTime = platform::TickCount();
    input.liftX = x;
    input.liftY = y;
    input.liftSeen = input.shown;
}

void NoteKeyDown(int32_t code) {
    for (KeyPress& k : input.keys) {
        if (k.code == 0) {
            k.code = code;
            k.phase = KeyPhase::Down;
            k.bound = false;
            k.touched = false;
            k.seen = input.shown;
            return;
        }
    }
}

void NoteWidgetPress(const WidgetId& id) {
    for (KeyPress& k : input.keys) {
        if (k.code == 0) {
            k.code = WidgetPressCode;
            k.phase = KeyPhase::Down;
            k.bound = true;
            k.touched = false;
            k.widget = id;
            k.seen = input.shown;
            return;
        }
    }
}

void ResetInput() {
    input = InputState{};
}

bool PenInsideStrict(int32_t x, int32_t y, int32_t w, int32_t h) {
    return x < penX && penX < x + w && y < penY && penY < y + h;
}

bool PenInsideInclusive(int32_t x, int32_t y, int32_t w, int32_t h) {
    return x <= penX && penX <= x + w && y <= penY && penY <= y + h;
}

void QuizGame::clickSound() {
    // Cleared even with the sound off, so one press never clicks twice.
    if (clickArmed == 1) {
        clickArmed = 0;
        playCue(CueClick);
    }
}

void QuizGame::consumeClick() {
    clickArmed = 1;
    penX = 0;
    penY = 0;
}
