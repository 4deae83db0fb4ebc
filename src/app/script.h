// SPDX-FileCopyrightText: 2026 The Tessaly developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One line of a runner script. Coordinates are logical 320x240 points.
struct ScriptCommand {
    enum class Kind {
        Frames,
        Tap,
        Down,
        Move,
        Up,
        Key,
        KeyUp,
        Deactivate,
        Activate,
        Close,
        Shot,
        Tick,
        Press
    };
    Kind kind = Kind::Frames;
    int64_t a = 0;    // frames: count; tap/down/move/up: x; key/keyup: code; tick: ms
    int64_t b = 0;    // tap/down/move/up: y
    std::string name; // shot: the file name without ".bmp"; press: the widget's name (UTF-8)
    int32_t line = 0; // 1-based, for messages
};

// Parses a whole script. False at the first malformed line; error then names
// the line and quotes it.
bool ParseScript(std::string_view text, std::vector<ScriptCommand>& out, std::string& error);

// A plain file name: not empty, no folder separators, no "..", nothing a
// shell or the file system treats specially.
[[nodiscard]] bool IsPlainFileName(std::string_view name);

} // namespace app
