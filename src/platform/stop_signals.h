// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

// The system's requests to end the program (SIGINT from the terminal,
// SIGTERM from a shutdown or a service manager, SIGHUP when the terminal or
// the session goes away) end the game in order: the next look at the
// message queue finds the close message, as if the window's close button had
// been pressed, so the players' table is saved and everything is released.
namespace platform {

// Installs the handlers, once, before any library (SDL) installs its own.
void CatchStopSignals();

// True once after a stop signal has arrived (async-signal safe flag).
[[nodiscard]] bool TakeStopRequest();

} // namespace platform
