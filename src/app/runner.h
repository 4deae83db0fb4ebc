// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include "app/command_line.h"
#include "app/script.h"
#include "framework/game.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace app {

// Makes the program's game object. The runner knows games only through this.
using GameFactory = std::unique_ptr<framework::Game> (*)();

// The whole program: the command line, then the desktop or a script. Returns
// the exit code (2 for a bad command line or script).
int RunProgram(int argc, const char* const* argv, GameFactory makeGame);

// Runs a parsed script on the headless backend with a virtual clock; the
// trace, when given, receives "frame N state S" and "sound ID" lines.
// Returns 0, or 1 when a shot could not be written.
// With `say`, the screen's description goes there as "say" lines.
int RunScript(const std::vector<ScriptCommand>& script, const std::string& shotsDir,
              std::FILE* trace, GameFactory makeGame, std::FILE* say = nullptr);

// Runs the game in a desktop window until it ends. Returns 0.
int RunDesktop(const Options& options, GameFactory makeGame);

} // namespace app
