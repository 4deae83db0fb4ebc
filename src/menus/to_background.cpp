#include "menus/to_background.h"

#include "app/quiz_game.h"

namespace menus {

void sendToBackground(QuizGame& game) {
    game.speaker.stopMusics();
    game.ShowDesktop(); // the window is minimised
}

} // namespace menus
