#include "ui/widget_touch.h"

#include "app/quiz_game.h"

// The tap rule. The stylus hooks only record the pen (penDown, penX/penY at
// the last down or up, clickArmed re-armed on the up); widgets read it here,
// frame by frame, each with its own hit area:
//
//   frame   event before it      penDown  pen point   widget under the point
//   ------  -------------------  -------  ----------  ------------------------------
//   1       stylus down on W     1        down point  W Pressed: click (clickArmed 1->0)
//   2..k    (held, maybe moved)  1        down point  W Pressed: silent (clickArmed 0)
//   k+1     stylus up over V     0        up point    V Tapped: consumeClick, point := (0, 0)
//   k+2     -                    0        (0, 0)      nothing (no widget holds (0, 0))
//
// The tap goes to the widget under the lift point (V), which need not be the
// widget touched (W). Lifted over no widget, the point stays as it is and the
// first widget later drawn there reports the tap. Within one frame only the
// first widget in drawing order whose area holds the point sees it, because
// consuming the tap moves the point to (0, 0).
//
// A widget's key is its tap by another way, through the same rule, with the
// same look, click and timing. A key down is one whole tap: it stands for a
// stylus down, and one frame later for the stylus lifted on the same widget,
// as the runner's `tap` line does. Each key in flight (keyPresses) goes:
//
//   frame   phase at its start   widget whose Shortcut holds the code    after the frame
//   ------  -------------------  --------------------------------------  ---------------------
//   1       Down (key went down) W Pressed: click (clickArmed 1->0)      Lifted, clickArmed 1
//   2       Lifted               W Tapped: the entry is freed            -
//
// Unlike a pen point a key has no place, so it is never left pending: a key
// that no widget of its screen took in a frame is dropped after it, and a key
// acts only on the screen (AppState) it went down on, so a tap that changes
// the screen in frame 1 leaves the key nothing to do in frame 2. Holding a
// key makes no second tap (the framework drops the repeats). The keys are
// looked at before the pen: a key tap leaves the pen alone.
Touch TouchWidget(QuizGame& game, bool inHitArea, Shortcut keys) {
    for (KeyPress& k : keyPresses) {
        if (!keys.matches(k.code) || k.screen != game.appState)
            continue;
        if (k.phase == KeyPhase::Lifted) {
            k.code = 0;
            clickArmed = 1;
            return Touch::Tapped;
        }
        k.phase = KeyPhase::Pressed;
        game.clickSound();
        return Touch::Pressed;
    }
    if (!inHitArea) {
        return Touch::None;
    }
    if (penDown == 1) {
        game.clickSound();
        return Touch::Pressed;
    }
    game.consumeClick();
    return Touch::Tapped;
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

void AdvanceKeys(const QuizGame& game) {
    for (KeyPress& k : keyPresses) {
        if (k.code == 0)
            continue;
        if (k.phase == KeyPhase::Pressed && k.screen == game.appState) {
            k.phase = KeyPhase::Lifted;
            clickArmed = 1; // as the stylus up re-arms the click
        } else {
            k.code = 0;
        }
    }
}

void QuizGame::consumeClick() {
    clickArmed = 1;
    penX = 0;
    penY = 0;
}
