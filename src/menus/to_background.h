#pragma once

class QuizGame;

namespace menus {

// The minimise button of the main menu and of the round: stops all music
// and sends the game to the background (the window is minimised), its state
// unchanged.
void sendToBackground(QuizGame& game);

} // namespace menus
