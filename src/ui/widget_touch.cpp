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
// A press acts only on the screen on which it began: a widget of a screen
// (or question) that appeared after the stylus went down is neither pressed
// nor tapped by it. Without this, a stylus lifted as the next question
// appears would answer it with a letter the player never chose, and a tap
// lifted during the intro would press the button of the main menu under it.
// Such a press stays pending and harmless until the stylus goes down again.

namespace {

int32_t drawnScreen = -1;  // the screen the last frame drew
uint32_t screenSerial = 0; // grows whenever a frame draws another screen
uint32_t pressSerial = 0;  // screenSerial when the stylus went down

} // namespace

void NoteScreenDrawn(int32_t screen) {
    if (screen != drawnScreen) {
        drawnScreen = screen;
        ++screenSerial;
    }
}

void NotePressStarted() {
    pressSerial = screenSerial;
}

Touch TouchWidget(QuizGame& game, bool inHitArea) {
    if (!inHitArea || pressSerial != screenSerial) {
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

void QuizGame::consumeClick() {
    clickArmed = 1;
    penX = 0;
    penY = 0;
}
