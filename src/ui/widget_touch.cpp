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
// same look, click and timing. The key hooks record the key (keyPress: code,
// down, and the screen it went down on); key down stands for stylus down,
// key up for stylus up:
//
//   frame   event before it      keyPress.down  widget whose Shortcut holds the code
//   ------  -------------------  -------------  ------------------------------------
//   1       key down             1              W Pressed: click (clickArmed 1->0)
//   2..k    (held; repeats       1              W Pressed: silent
//           are dropped)
//   k+1     key up               0              W Tapped: consumeKey, code := 0
//   k+2     -                    -              nothing
//
// Unlike a pen point a key has no place, so it is never left pending: a key
// released over no widget of its screen is dropped after that frame, and a
// key only ever acts on the screen (AppState) it went down on. A key down
// and up before the same frame is a tap in that frame, as a stylus down and
// up are. The key is looked at before the pen: a key tap leaves the pen alone.
Touch TouchWidget(QuizGame& game, bool inHitArea, Shortcut keys) {
    if (keys.matches(keyPress.code) && keyPress.screen == game.appState) {
        if (keyPress.down == 1) {
            game.clickSound();
            return Touch::Pressed;
        }
        game.consumeKey();
        return Touch::Tapped;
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

void ForgetSpentKey(const QuizGame& game) {
    if (keyPress.down == 0 || keyPress.screen != game.appState)
        keyPress.code = 0;
}

void QuizGame::consumeKey() {
    clickArmed = 1;
    keyPress.code = 0;
}

void QuizGame::consumeClick() {
    clickArmed = 1;
    penX = 0;
    penY = 0;
}
