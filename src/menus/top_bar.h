// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

// What the top-bar buttons of the main menu and of the game round share:
// the speaker, the minimise button and the answer to the exit question.

#include "ui/shortcut.h"

class QuizGame;

namespace menus {

// The keys of the top-bar buttons, the same in the main menu and the round.
inline constexpr Shortcut SoundKey{keys::Letter('S')};
inline constexpr Shortcut MinimiseKey{keys::Letter('M')};
inline constexpr Shortcut ExitKey{keys::Escape};

// The speaker button: soundOn becomes 1 if it was 0, and 0 otherwise.
void toggleSound();

// The minimise button: stops all music and sends the game to the background
// (the window is minimised), its state unchanged.
void sendToBackground(QuizGame& game);

// Acts on an answered exit question, if one is pending: "Да" ends the
// program through Game::Close, which saves the players and releases the
// screen. True when the program was closed: the caller draws nothing more.
[[nodiscard]] bool finishExitQuestion(QuizGame& game);

} // namespace menus
