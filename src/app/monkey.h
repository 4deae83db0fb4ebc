// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "app/runner.h"

#include <cstdint>
#include <cstdio>

namespace app {

// A seeded random player on the headless backend: taps (mostly on the
// game's buttons), taps within one frame and in the first frame of a reveal
// or a box, drags, long holds, keys, the game
// sent to the background and back, and the exit confirmed now and then
// (the program is then started again). It checks as it plays:
//   - frames keep running (a game that stops drawing is a hang);
//   - a player's gamesPlayed grows by one exactly when a game ends, for the
//     current player only, and totalWinnings by what the ladder can pay
//     (0, a guaranteed sum, a rung's amount taken, 1000000), and neither
//     changes otherwise;
//   - after every game, at every exit and every few frames, the settings
//     file is 228 bytes holding the table in memory (outside a name entry).
// Returns 0 when all held over `frames` frames, 1 after the first failure,
// which it names on standard error; a summary goes to standard output.
int RunMonkey(uint32_t seed, int64_t frames, std::FILE* trace, GameFactory makeGame);

} // namespace app
