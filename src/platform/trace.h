// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdio>

// The scripted runner's trace ("--trace"): one line per event on a stream the
// runner gives. Besides the runner's own frame and sound lines, the game puts
// the lines of events a test must see even when the program is killed (the
// saves of the settings file); those are flushed at once.
namespace platform {

// Installs the trace stream (not owned); null: no trace.
void SetTraceStream(std::FILE* stream);
[[nodiscard]] std::FILE* TraceStream();

// Writes one line to the trace, if there is one, and flushes the stream:
// everything traced before it is on its way to the file too.
void TraceEvent(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace platform
